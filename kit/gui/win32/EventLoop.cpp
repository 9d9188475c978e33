// The kit's life on Windows (its window classes and the clipboard's owner) and its event loop.

#include "kit/gui/win32/EventLoop.h"

#include "kit/gui/Backend.h"
#include "kit/gui/Gui.h"
#include "kit/gui/win32/CanvasWindow.h"
#include "kit/gui/win32/Console.h"
#include "kit/gui/win32/DialogWindow.h"

namespace kit {

namespace {

struct Loop {
    bool open = false;
    bool ending = false;
    HWND clipboardOwner = nullptr;
};

Loop& loop() {
    static Loop l;
    return l;
}

void registerClass(const wchar_t* name, WNDPROC procedure, UINT style, HBRUSH background) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.style = style;
    c.lpfnWndProc = procedure;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The program's icon is its first icon resource, as Explorer takes it; without one, Windows' default.
    c.hIcon = LoadIconW(c.hInstance, MAKEINTRESOURCEW(1));
    c.hbrBackground = background;
    c.lpszClassName = name;
    RegisterClassExW(&c);
}

}  // namespace

HWND win32::clipboardOwner() {
    return loop().clipboardOwner;
}

namespace backend {

void open(int*, char***) {
    Loop& l = loop();
    if (l.open) return;
    // A DLL loaded from here on (by Windows for the program, or by the program) comes from the system folder
    // alone, never from the folder the program was unpacked into.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The canvas counts device pixels: a manifest asks for the same, and Wine takes every program as aware
    // already, refusing the call; either way the program goes on.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    registerClass(DialogWindow::CLASS_NAME, windowProcedure<DialogWindow>, 0, GetSysColorBrush(COLOR_BTNFACE));
    registerClass(CanvasWindow::CLASS_NAME, windowProcedure<CanvasWindow>, CS_DBLCLKS, nullptr);
    l.clipboardOwner =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    win32::takeConsoleControl(GetCurrentThreadId());
    l.open = true;
}

ToolkitArguments toolkitArguments() {
    return {"", "Every other argument is ignored."};
}

bool isOpen() {
    return loop().open;
}

void close() {
    Loop& l = loop();
    if (!l.open) return;
    win32::releaseConsoleControl();
    if (l.clipboardOwner) DestroyWindow(l.clipboardOwner);
    l.clipboardOwner = nullptr;
    UnregisterClassW(DialogWindow::CLASS_NAME, GetModuleHandleW(nullptr));
    UnregisterClassW(CanvasWindow::CLASS_NAME, GetModuleHandleW(nullptr));
    l.open = false;
}

void runEventLoop() {
    Loop& l = loop();
    if (!l.open) return;
    l.ending = false;
    MSG message;
    while (!l.ending && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A flag rather than WM_QUIT, which would also end a message box's nested loop; the empty message wakes the
// loop to see it.
void endEventLoop() {
    loop().ending = true;
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

}  // namespace backend
}  // namespace kit
