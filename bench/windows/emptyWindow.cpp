// emptywindow [WIDTHxHEIGHT]: the floor of the start-up figure under Wine. A plain Win32 program that shows
// what kelvo.exe's dialog shows at first sight, with nothing behind it: a window centred on the screen, a
// one-line label in the system's message font over a grey area of the given size (default 640x480, kelvo's
// canvas). Like kelvo.exe a console program, started the same way; it runs until its window is closed.

#include <windows.h>

#include <cstdio>

namespace {

constexpr DWORD STYLE = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

LRESULT CALLBACK frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

ATOM registerClass(const wchar_t* name, HBRUSH background) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = frameProcedure;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.hbrBackground = background;
    c.lpszClassName = name;
    return RegisterClassExW(&c);
}

}  // namespace

int main(int argc, char** argv) {
    int width = 640, height = 480;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: emptywindow [WIDTHxHEIGHT]\n");
        return 2;
    }
    registerClass(L"emptywindow.frame", GetSysColorBrush(COLOR_BTNFACE));
    registerClass(L"emptywindow.area", CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0)));
    HWND frame = CreateWindowExW(0, L"emptywindow.frame", L"emptywindow", STYLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HWND label = CreateWindowExW(0, L"STATIC", L" ", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 0, 0, 0, 0, frame,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HDC dc = GetDC(label);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW text{};
    GetTextMetricsW(dc, &text);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    const int labelHeight = text.tmHeight;
    MoveWindow(label, 0, 0, width, labelHeight, FALSE);
    CreateWindowExW(0, L"emptywindow.area", L"", WS_CHILD | WS_VISIBLE, 0, labelHeight, width, height, frame, nullptr,
                    GetModuleHandleW(nullptr), nullptr);

    RECT outer{0, 0, width, labelHeight + height};
    AdjustWindowRectEx(&outer, STYLE, FALSE, 0);
    RECT area;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    SetWindowPos(frame, HWND_TOP, area.left + (area.right - area.left - w) / 2,
                 area.top + (area.bottom - area.top - h) / 2, w, h, 0);
    ShowWindow(frame, SW_SHOW);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
