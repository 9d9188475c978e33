// firstframe [--color RRGGBB] [--settle MS] [--timeout S] COMMAND [ARGS...]
//
// Starts COMMAND and watches the X screen (DISPLAY) from outside, as a user's eye would, until the program's
// first painted frame appears: a pixel of the colour (default C0C0C0, the canvas's background) in a small
// square at the centre of the screen, where a dialog centred on the screen has its canvas. The screen is
// read only once a window has been mapped: until then the watcher sleeps on the X connection and takes
// nothing from the program or the server. Then, after
// settle milliseconds (default 500) of letting it idle, reads its peak resident memory (VmHWM) and ends it
// with SIGTERM. Prints "first_frame_ms=<ms> peak_rss_kb=<kB>".
// Exit status 0; 1 when the frame was not seen (the program ended, or the timeout passed, default 20 s);
// 2 on a usage or display error.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int half = 4;  // the square watched is (2·half + 1)² pixels
constexpr auto pollPause = std::chrono::microseconds(250);

bool colorShown(Display* display, Window root, int cx, int cy, unsigned long color) {
    XImage* image = XGetImage(display, root, cx - half, cy - half, 2 * half + 1, 2 * half + 1, AllPlanes, ZPixmap);
    if (!image) return false;
    bool found = false;
    for (int y = 0; y < image->height && !found; ++y)
        for (int x = 0; x < image->width && !found; ++x) found = (XGetPixel(image, x, y) & 0xFFFFFF) == color;
    XDestroyImage(image);
    return found;
}

long peakRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Waits up to the pause for an event; true once a window has been mapped on the screen.
bool windowMapped(Display* display, int pauseMs) {
    pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    if (!XPending(display)) poll(&fd, 1, pauseMs);
    bool mapped = false;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        mapped |= event.type == MapNotify;
    }
    return mapped;
}

bool exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void end(pid_t pid) {
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        if (exited(pid)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int usage() {
    std::fprintf(stderr, "usage: firstframe [--color RRGGBB] [--settle MS] [--timeout S] COMMAND [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long color = 0xC0C0C0;
    long settleMs = 500;
    long timeoutS = 20;
    int first = 1;
    for (; first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
        const std::string option = argv[first];
        if (option == "--color")
            color = std::strtoul(argv[first + 1], nullptr, 16);
        else if (option == "--settle")
            settleMs = std::strtol(argv[first + 1], nullptr, 10);
        else if (option == "--timeout")
            timeoutS = std::strtol(argv[first + 1], nullptr, 10);
        else
            return usage();
    }
    if (first >= argc) return usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "firstframe: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    const int cx = DisplayWidth(display, DefaultScreen(display)) / 2;
    const int cy = DisplayHeight(display, DefaultScreen(display)) / 2;

    // A window of an earlier run may still be going away.
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (colorShown(display, root, cx, cy, color)) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "firstframe: the colour %06lx is on the screen before the start\n", color);
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // The program's standard output is not ours to print.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawnp(&pid, argv[first], &actions, nullptr, argv + first, environ) != 0) {
        std::fprintf(stderr, "firstframe: cannot start %s\n", argv[first]);
        return 2;
    }
    posix_spawn_file_actions_destroy(&actions);

    deadline = start + std::chrono::seconds(timeoutS);
    bool mapped = false;
    while (!mapped && Clock::now() < deadline && !exited(pid)) mapped = windowMapped(display, 20);
    bool seen = false;
    while (mapped && !(seen = colorShown(display, root, cx, cy, color))) {
        if (Clock::now() > deadline || exited(pid)) break;
        std::this_thread::sleep_for(pollPause);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!seen) {
        std::fprintf(stderr, "firstframe: no frame of %s seen\n", argv[first]);
        end(pid);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = peakRssKb(pid);
    end(pid);
    XCloseDisplay(display);
    std::printf("first_frame_ms=%.2f peak_rss_kb=%ld\n", ms, rss);
    return 0;
}
