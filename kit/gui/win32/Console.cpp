#include "kit/gui/win32/Console.h"

#include <atomic>

namespace kit::win32 {

namespace {

std::atomic<DWORD> closedThread{0};

BOOL CALLBACK postClose(HWND window, LPARAM) {
    if (IsWindowVisible(window)) PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

// Runs on a thread of its own that Windows starts for the event. Every visible window of the GUI thread (the
// dialog, and a box open over it) is asked to close, as its close control would.
BOOL WINAPI onConsoleEvent(DWORD event) {
    const DWORD thread = closedThread.load();
    if (thread == 0) return FALSE;
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            EnumThreadWindows(thread, postClose, 0);
            return TRUE;
        case CTRL_CLOSE_EVENT:
            // Windows ends the process when this returns (or after a few seconds): the program's own exit
            // comes first and ends this thread with it.
            EnumThreadWindows(thread, postClose, 0);
            Sleep(INFINITE);
            return TRUE;
        default:
            return FALSE;
    }
}

// Whether kelvo is the only process on its console: Windows made the console for it.
bool consoleIsOwn() {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

}  // namespace

void takeConsoleControl(DWORD guiThread) {
    closedThread = guiThread;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    if (!consoleIsOwn()) return;
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode))
        SetConsoleMode(input, (mode & ~DWORD(ENABLE_QUICK_EDIT_MODE)) | ENABLE_EXTENDED_FLAGS);
}

void releaseConsoleControl() {
    if (closedThread.exchange(0) != 0) SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}

}  // namespace kit::win32
