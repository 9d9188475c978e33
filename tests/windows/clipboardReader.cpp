// Reads the clipboard as another Windows program would, for the hardcopy tests:
//   clipboardReader W H GROUND OUT.ppm [DIB.ppm PNG.png]
// Fails (status 1) while the clipboard holds no enhanced metafile. Otherwise prints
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

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

int CALLBACK collectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM types) {
    reinterpret_cast<std::set<DWORD>*>(types)->insert(record->iType);
    return 1;
}

bool writePpm(const char* path, int width, int height, const std::uint32_t* bits) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    std::vector<unsigned char> row(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = bits[std::size_t(y) * width + x];
            row[std::size_t(x) * 3] = (p >> 16) & 0xFF;
            row[std::size_t(x) * 3 + 1] = (p >> 8) & 0xFF;
            row[std::size_t(x) * 3 + 2] = p & 0xFF;
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    return std::fclose(file) == 0;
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
        std::vector<std::uint32_t> top(std::size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            const int from = header->biHeight < 0 ? y : height - 1 - y;
            for (int x = 0; x < width; ++x) top[std::size_t(y) * width + x] = rows[std::size_t(from) * width + x];
        }
        written = writePpm(path, width, height, top.data());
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

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap) return 1;
    auto* bits = static_cast<std::uint32_t*>(pixels);
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) bits[i] = ground;
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    PlayEnhMetaFile(dc, picture, &all);
    GdiFlush();
    const bool written = writePpm(argv[4], width, height, bits);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteEnhMetaFile(picture);
    std::fflush(stdout);
    return written ? 0 : 1;
}
