// Takes the mouse capture from kelvo's canvas as Windows does when a system dialog or Alt+Tab comes between:
//     postcancelmode
// checks that the canvas holds the capture (a drag is on), posts it WM_CANCELMODE and waits, up to 5 seconds,
// until its thread holds no capture any more. Status 0 when it is gone, 1 otherwise.

#include <windows.h>

#include <cstdio>

#include "kit/gui/win32/windowClassNames.h"

namespace {

HWND captureOf(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread, &info) ? info.hwndCapture : nullptr;
}

}  // namespace

int main() {
    HWND dialog = FindWindowW(kit::win32::DIALOG_CLASS_NAME, nullptr);
    HWND canvas = dialog ? FindWindowExW(dialog, nullptr, kit::win32::CANVAS_CLASS_NAME, nullptr) : nullptr;
    if (!canvas) {
        std::fprintf(stderr, "no kelvo canvas\n");
        return 1;
    }
    const DWORD thread = GetWindowThreadProcessId(canvas, nullptr);
    if (captureOf(thread) != canvas) {
        std::fprintf(stderr, "the canvas does not hold the mouse capture\n");
        return 1;
    }
    if (!PostMessageW(canvas, WM_CANCELMODE, 0, 0)) {
        std::fprintf(stderr, "PostMessage failed (error %lu)\n", GetLastError());
        return 1;
    }
    for (int waited = 0; waited < 5000; waited += 10) {
        if (!captureOf(thread)) return 0;
        Sleep(10);
    }
    std::fprintf(stderr, "the canvas still holds the capture\n");
    return 1;
}
