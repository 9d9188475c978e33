// Reads the clipboard as another Windows program would, for the hardcopy tests:
//   clipboardReader W H GROUND OUT.ppm [DIB.ppm PNG.png]
// Prints first
//   sequence <the clipboard's sequence number>   which grows with every change of its contents
// and fails (status 1) while the clipboard holds no enhanced metafile. Otherwise prints
//   formats <every format the clipboard offers, as numbers>
//   png-format <the number of the registered format "PNG">
//   frame <left> <top> <right> <bottom>      the metafile's frame, hundredths of a millimetre
//   screen <HORZRES> <HORZSIZE> <VERTRES> <VERTSIZE>   of the screen's device context
//   records <every record type in the metafile, once each, as numbers>
// and writes the metafile played into a W × H bitmap filled with GROUND (0xRRGGBB) first, as a binary PPM.
// Given two more paths, it writes there the CF_DIB bitmap (32 bits a pixel, as a PPM) and the "PNG" bytes as
// they are, and prints
//   dib <width> <height> <bits a pixel> <compression>
//   png <bytes>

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

// The CF_DIB bitmap as a PPM, if it is 32-bit BI_RGB; its header's facts printed either way.
bool writeDib(const char* path) {
    HGLOBAL memory = GetClipboardData(CF_DIB);
    const auto* header = memory ? static_cast<const BITMAPINFOHEADER*>(GlobalLock(memory)) : nullptr;
    if (!header) return false;
    const int width = header->biWidth;
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    std::printf("dib %d %ld %u %lu\n", width, header->biHeight, header->biBitCount, header->biCompression);
    bool written = false;
    if (header->biBitCount == 32 && header->biCompression == BI_RGB) {
        const auto* rows =
            reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(header) + header->biSize);
        const bool bottomUp = header->biHeight > 0;
        written = writePpm(path, width, height,
                           [&](int x, int y) { return rows[std::size_t(bottomUp ? height - 1 - y : y) * width + x]; });
    }
    GlobalUnlock(memory);
    return written;
}

bool writePng(const char* path) {
    HGLOBAL memory = GetClipboardData(RegisterClipboardFormatW(L"PNG"));
    const void* bytes = memory ? GlobalLock(memory) : nullptr;
    if (!bytes) return false;
    const SIZE_T size = GlobalSize(memory);
    std::printf("png %zu\n", std::size_t(size));
    FILE* file = std::fopen(path, "wb");
    const bool written = file && std::fwrite(bytes, 1, size, file) == size;
    if (file) std::fclose(file);
    GlobalUnlock(memory);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 7) {
        std::fprintf(stderr, "usage: clipboardReader W H GROUND OUT.ppm [DIB.ppm PNG.png]\n");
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
    std::printf("png-format %u\n", RegisterClipboardFormatW(L"PNG"));
    if (argc == 7 && (!writeDib(argv[5]) || !writePng(argv[6]))) {
        CloseClipboard();
        return 1;
    }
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
