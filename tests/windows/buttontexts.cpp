// buttontexts TITLE: writes the text of each visible button of the top-level window titled TITLE, one a line in
// UTF-8, as Windows holds it; status 1 when no such window is shown. The Windows tests read the program's boxes
// with it: their buttons are windows of their own, which the X side cannot see into.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK writeButton(HWND child, LPARAM) {
    wchar_t kind[16] = {};
    GetClassNameW(child, kind, 16);
    if (lstrcmpiW(kind, L"Button") != 0 || !IsWindowVisible(child)) return TRUE;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                     utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
    std::printf("%s\n", utf8.c_str());
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    HWND window = argc == 2 ? FindWindowW(nullptr, argv[1]) : nullptr;
    if (!window || !IsWindowVisible(window)) {
        std::fprintf(stderr, "buttontexts: no window with that title is shown\n");
        return 1;
    }
    EnumChildWindows(window, writeButton, 0);
    return 0;
}
