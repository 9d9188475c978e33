#include "kit/canvas/pngFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using kit::adler32;
using kit::crc32;
using kit::PixelBuffer;
using kit::pngFile;

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

struct Chunk {
    std::string type;
    std::string data;
    std::uint32_t crc;
};

// The chunks after the signature, as a reader walks them.
std::vector<Chunk> chunks(const std::string& file) {
    std::vector<Chunk> found;
    std::size_t at = 8;
    while (at + 12 <= file.size()) {
        const std::uint32_t length = bigEndian(file, at);
        found.push_back({file.substr(at + 4, 4), file.substr(at + 8, length), bigEndian(file, at + 8 + length)});
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size()) << "bytes after the last chunk";
    return found;
}

// Undoes a zlib stream of stored blocks, checking each block's length against its complement.
std::string storedData(const std::string& zlib) {
    EXPECT_EQ(zlib.substr(0, 2), std::string("\x78\x01", 2));
    std::string out;
    std::size_t at = 2;
    for (bool last = false; !last && at + 5 <= zlib.size();) {
        last = zlib[at] & 1;
        EXPECT_EQ(zlib[at] & 6, 0) << "a stored block";
        const unsigned length =
            static_cast<unsigned char>(zlib[at + 1]) | unsigned(static_cast<unsigned char>(zlib[at + 2])) << 8;
        const unsigned complement =
            static_cast<unsigned char>(zlib[at + 3]) | unsigned(static_cast<unsigned char>(zlib[at + 4])) << 8;
        EXPECT_EQ(length ^ complement, 0xFFFFu);
        out += zlib.substr(at + 5, length);
        at += 5 + length;
    }
    EXPECT_EQ(at + 4, zlib.size()) << "the Adler-32 ends the stream";
    EXPECT_EQ(bigEndian(zlib, at), adler32(out));
    return out;
}

TEST(PngFileTest, ChecksumsMatchTheirPublishedValues) {
    // The check value of CRC-32 (ISO 3309, as PNG uses it) and the worked example of Adler-32 (RFC 1950).
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32("IEND"), 0xAE426082u);
    EXPECT_EQ(adler32("Wikipedia"), 0x11E60398u);
    EXPECT_EQ(adler32(""), 1u);
    // Running values continue a checksum over a second part.
    EXPECT_EQ(crc32("6789", crc32("12345")), crc32("123456789"));
    EXPECT_EQ(adler32("pedia", adler32("Wiki")), adler32("Wikipedia"));
}

TEST(PngFileTest, WritesRgbaRowsWithTheirAlpha) {
    // 2 × 2: opaque red, transparent, half-transparent green, opaque white; rows one pixel apart in memory.
    std::uint32_t pixels[] = {0xFFFF0000u, 0x00000000u, 0xDEAD, 0x80008000u, 0xFFFFFFFFu, 0xBEEF};
    const std::string file = pngFile(PixelBuffer{2, 2, 3, pixels});
    ASSERT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    const std::vector<Chunk> found = chunks(file);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].type, "IHDR");
    EXPECT_EQ(found[0].data, std::string("\0\0\0\x02\0\0\0\x02\x08\x06\0\0\0", 13));
    EXPECT_EQ(found[1].type, "IDAT");
    EXPECT_EQ(found[2].type, "IEND");
    EXPECT_EQ(found[2].data, "");
    for (const Chunk& c : found) EXPECT_EQ(c.crc, crc32(c.type + c.data)) << c.type;
    EXPECT_EQ(storedData(found[1].data), std::string("\0\xFF\0\0\xFF\0\0\0\0"
                                                     "\0\0\x80\0\x80\xFF\xFF\xFF\xFF",
                                                     18));
}

TEST(PngFileTest, SplitsLargeImagesIntoStoredBlocks) {
    // 200 × 100: 100 rows of 801 bytes, 80,100 bytes in two blocks (65,535 and 14,565).
    std::vector<std::uint32_t> pixels(200 * 100);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint32_t(i * 2654435761u);
    const std::string file = pngFile(PixelBuffer{200, 100, 200, pixels.data()});
    const std::vector<Chunk> found = chunks(file);
    ASSERT_EQ(found.size(), 3u);
    const std::string& zlib = found[1].data;
    EXPECT_EQ(zlib[2], 0) << "the first block is not the last";
    const std::string raw = storedData(zlib);
    ASSERT_EQ(raw.size(), 80100u);
    // The last pixel of the last row, RGBA.
    const std::uint32_t p = pixels.back();
    EXPECT_EQ(raw.substr(raw.size() - 4), std::string({char(p >> 16), char(p >> 8), char(p), char(p >> 24)}));
    EXPECT_EQ(raw[801 * 99], 0) << "each row starts with filter 0";
}

TEST(PngFileTest, GivesNothingForNoPixels) {
    EXPECT_EQ(pngFile(PixelBuffer{}), "");
}

}  // namespace
