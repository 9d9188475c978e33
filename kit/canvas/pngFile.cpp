/*
 * Writes a PNG without compression: rows of a zero filter byte and RGBA bytes go into one zlib
 * stream of stored deflate blocks, and each chunk is framed by its length, type and CRC-32. Both
 * checksums take a running value, so a value one call returns can be passed to the next to
 * continue over more bytes.
 */
#include "kit/canvas/pngFile.h"

#include <algorithm>
#include <array>

namespace kit {

namespace {

// A stored block's length field has 16 bits, so no block can hold more than this.
constexpr std::size_t STORED_BLOCK_LIMIT = 65535;

// One entry per byte value, so crc32 needs one lookup per byte.
std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers type and data but not the length.
    const std::string typed = type + data;
    out += typed;
    putBigEndian(out, crc32(typed));
}

// The zlib stream of the rows: a header for deflate without a preset dictionary, stored blocks, the Adler-32.
std::string zlibStored(const std::string& raw) {
    std::string out("\x78\x01", 2);
    std::size_t at = 0;
    // A do-while loop, so empty input still gets one final block of length 0. For 65545 bytes the
    // stream holds a block of 65535, then a final one of 10.
    do {
        const std::size_t length = std::min(STORED_BLOCK_LIMIT, raw.size() - at);
        const bool last = at + length == raw.size();
        // Block header: 1 marks the last block, and the type bits are 0, meaning stored; then
        // comes the length, low byte first, and its ones' complement.
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    putBigEndian(out, adler32(raw));
    return out;
}

}  // namespace

std::uint32_t crc32(const std::string& bytes, std::uint32_t running) {
    static const std::array<std::uint32_t, 256> table = crcTable();
    std::uint32_t c = ~running;
    for (const char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return ~c;
}

std::uint32_t adler32(const std::string& bytes, std::uint32_t running) {
    constexpr std::uint32_t MOD = 65521;
    std::uint32_t a = running & 0xFFFF;
    std::uint32_t b = running >> 16;
    for (const char c : bytes) {
        a = (a + static_cast<unsigned char>(c)) % MOD;
        b = (b + a) % MOD;
    }
    return (b << 16) | a;
}

std::string pngFile(const PixelBuffer& pixels) {
    if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0) return "";
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(pixels.width));
    putBigEndian(header, static_cast<std::uint32_t>(pixels.height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits a sample, RGBA, deflate, no filter, no interlace

    std::string raw;
    // Each row is one filter byte plus four per pixel: a width of 3 gives 13 bytes a row.
    raw.reserve(std::size_t(pixels.height) * (1 + std::size_t(pixels.width) * 4));
    for (int y = 0; y < pixels.height; ++y) {
        raw += '\0';  // the row's filter: none
        const std::uint32_t* row = pixels.pixels + y * pixels.stride;
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t p = row[x];
            // The value's bytes from the top are A, R, G, B, while the file wants R, G, B, A.
            raw += static_cast<char>((p >> 16) & 0xFF);
            raw += static_cast<char>((p >> 8) & 0xFF);
            raw += static_cast<char>(p & 0xFF);
            raw += static_cast<char>(p >> 24);
        }
    }
    std::string out("\x89PNG\r\n\x1A\n", 8);
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", "");
    return out;
}

}  // namespace kit
