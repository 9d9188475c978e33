// The default printer as Windows programs see it, for the print tests: prints
//   printer <name>
//   page <HORZRES> <VERTRES> <LOGPIXELSX> <LOGPIXELSY> <PHYSICALOFFSETX> <PHYSICALOFFSETY> <PHYSICALWIDTH>
//        <PHYSICALHEIGHT>                       (on one line)
// of its device context with the default settings; status 1 when there is no default printer.

#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    DWORD length = 0;
    GetDefaultPrinterW(nullptr, &length);
    if (length == 0) return 1;
    std::wstring name(length, L'\0');
    if (!GetDefaultPrinterW(name.data(), &length)) return 1;
    name.resize(length - 1);
    HDC dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr);
    if (!dc) return 1;
    std::printf("printer %ls\n", name.c_str());
    std::printf("page");
    for (const int cap :
         {HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY, PHYSICALOFFSETX, PHYSICALOFFSETY, PHYSICALWIDTH, PHYSICALHEIGHT})
        std::printf(" %d", GetDeviceCaps(dc, cap));
    std::printf("\n");
    DeleteDC(dc);
    return 0;
}
