// Reads the clipboard as another Windows program would, for the hardcopy tests:
//   clipboardReader W H GROUND OUT.ppm
// Prints first
//   sequence <the clipboard's sequence number>   which grows with every change of its contents
// and fails (status 1) while the clipboard holds no enhanced metafile. Otherwise prints
//   formats <every format the clipboard offers, as numbers>
//   frame <left> <top> <right> <bottom>      the metafile's frame, hundredths of a millimetre
//   screen <HORZRES> <HORZSIZE> <VERTRES> <VERTSIZE>   of the screen's device context
//   records <every record type in the metafile, once each, as numbers>
// and writes the metafile played into a W × H bitmap filled with GROUND (0xRRGGBB) first, as a binary PPM.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "kit/gui/win32/dibSection.h"
#include "tests/support/ppmFile.h"

namespace {

int CALLBACK collectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM types) {
    reinterpret_cast<std::set<DWORD>*>(types)->insert(record->iType);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: clipboardReader W H GROUND OUT.ppm\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const auto ground = std::uint32_t(std::strtoul(argv[3], nullptr, 16));

    if (!OpenClipboard(nullptr)) return 1;
    // Read while the clipboard is open, when no other program can change it.
    std::printf("sequence %lu\n", GetClipboardSequenceNumber());
    if (!IsClipboardFormatAvailable(CF_ENHMETAFILE)) {
        CloseClipboard();
        std::printf("no enhanced metafile\n");
        return 1;
    }
    std::printf("formats");
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
        std::printf(" %u", format);
    std::printf("\n");
    HENHMETAFILE picture = CopyEnhMetaFile(static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE)), nullptr);
    CloseClipboard();
    if (!picture) return 1;

    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(picture, sizeof header, &header);
    std::printf("frame %ld %ld %ld %ld\n", header.rclFrame.left, header.rclFrame.top, header.rclFrame.right,
                header.rclFrame.bottom);
    HDC screen = GetDC(nullptr);
    std::printf("screen %d %d %d %d\n", GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, HORZSIZE),
                GetDeviceCaps(screen, VERTRES), GetDeviceCaps(screen, VERTSIZE));
    ReleaseDC(nullptr, screen);

    std::set<DWORD> types;
    EnumEnhMetaFile(nullptr, picture, collectRecord, &types, nullptr);
    std::printf("records");
    for (const DWORD type : types) std::printf(" %lu", type);
    std::printf("\n");

    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = kit::dibSection(width, height, bits);
    if (!bitmap) return 1;
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) bits[i] = ground;
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    PlayEnhMetaFile(dc, picture, &all);
    GdiFlush();
    const bool written =
        writePpm(argv[4], width, height, [&](int x, int y) { return bits[std::size_t(y) * width + x]; });
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteEnhMetaFile(picture);
    std::fflush(stdout);
    return written ? 0 : 1;
}
