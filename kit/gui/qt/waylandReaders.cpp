#include "kit/gui/qt/waylandReaders.h"

#include <sys/syscall.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kit::qt {

namespace {

// Qt names its Wayland reading threads "WaylandEventThread"; the system keeps the first 15 characters.
constexpr char READER_NAME[] = "WaylandEventThr";

// Whether a thread is blocked in poll(). A thread whose state the system does not show counts as polling:
// waiting for it could not end.
bool inPoll(const std::filesystem::path& task) {
    // The number of the system call the thread is blocked in, or "running".
    std::ifstream in(task / "syscall");
    std::string first;
    if (!(in >> first)) return true;
    if (first == "running") return false;
    const long number = std::strtol(first.c_str(), nullptr, 10);
    return number == SYS_poll || number == SYS_ppoll;
}

}  // namespace

bool waylandReadersPolling() {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name != READER_NAME) continue;
        if (!inPoll(task.path())) return false;
    }
    return true;
}

}  // namespace kit::qt
