#include "kit/canvas/win32/PrinterTarget.h"

#include <string>

#include "kit/gui/lengthUnits.h"
#include "kit/gui/win32/wideText.h"

namespace kit {

namespace {

using DefaultPrinterName = BOOL(WINAPI*)(LPWSTR, LPDWORD);

// The spooler's GetDefaultPrinterW, loaded from the system folder the first time a page is printed: linked
// at build time, the spooler and its helpers would load with every start of the program.
DefaultPrinterName defaultPrinterName() {
    static const DefaultPrinterName function = [] {
        HMODULE spooler = LoadLibraryExW(L"winspool.drv", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return spooler ? reinterpret_cast<DefaultPrinterName>(
                             reinterpret_cast<void (*)()>(GetProcAddress(spooler, "GetDefaultPrinterW")))
                       : nullptr;
    }();
    return function;
}

// The default printer's device context, or nullptr when there is none.
HDC defaultPrinter() {
    const DefaultPrinterName getName = defaultPrinterName();
    if (!getName) return nullptr;
    DWORD length = 0;
    getName(nullptr, &length);
    if (length == 0) return nullptr;
    std::wstring name(length, L'\0');
    if (!getName(name.data(), &length)) return nullptr;
    name.resize(length > 0 ? length - 1 : 0);  // the length counted the terminating zero
    return CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr);
}

}  // namespace

std::unique_ptr<PrinterTarget> PrinterTarget::create(const std::string& jobName) {
    // From the driver's first word to the end of the document.
    auto pause = std::make_unique<win32::InputPause>();
    HDC dc = defaultPrinter();
    if (!dc) return nullptr;
    const std::wstring docName = wideText(jobName);
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = docName.c_str();
    if (StartDocW(dc, &doc) <= 0) {
        DeleteDC(dc);
        return nullptr;
    }
    if (StartPage(dc) <= 0) {
        AbortDoc(dc);
        DeleteDC(dc);
        return nullptr;
    }
    return std::unique_ptr<PrinterTarget>(new PrinterTarget(dc, std::move(pause)));
}

PrinterTarget::PrinterTarget(HDC dc, std::unique_ptr<win32::InputPause> pause)
    : pause_(std::move(pause)),
      dc_(dc),
      width_(GetDeviceCaps(dc, HORZRES)),
      height_(GetDeviceCaps(dc, VERTRES)),
      pixelsPerMmX_(GetDeviceCaps(dc, LOGPIXELSX) / MM_PER_INCH),
      surface_(std::in_place, dc, width_, height_) {}

PrinterTarget::~PrinterTarget() {
    surface_.reset();
    EndPage(dc_);
    EndDoc(dc_);
    DeleteDC(dc_);
}

}  // namespace kit
