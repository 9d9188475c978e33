// Tells kelvo's dialog that its dpi has changed, as Windows does when the window moves to a monitor of another
// scale, which Wine never does by itself:
//     postdpichange DPI LEFT TOP RIGHT BOTTOM
// posts WM_DPICHANGED with the new dpi and the suggested window rectangle (screen pixels). The message carries
// a pointer to the rectangle, so the rectangle is written into the dialog's own process first; that page stays
// there until the program ends.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "kit/gui/win32/windowClassNames.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: postdpichange DPI LEFT TOP RIGHT BOTTOM\n");
        return 2;
    }
    const int dpi = std::atoi(argv[1]);
    const RECT suggested{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    HWND dialog = FindWindowW(kit::win32::DIALOG_CLASS_NAME, nullptr);
    if (!dialog) {
        std::fprintf(stderr, "no kelvo dialog\n");
        return 1;
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(dialog, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    void* remote = process
                       ? VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                       : nullptr;
    if (!remote || !WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr)) {
        std::fprintf(stderr, "cannot write the rectangle into process %lu (error %lu)\n", pid, GetLastError());
        return 1;
    }
    CloseHandle(process);
    if (!PostMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote))) {
        std::fprintf(stderr, "PostMessage failed (error %lu)\n", GetLastError());
        return 1;
    }
    return 0;
}
