/*
 * Builds a complete PNG file in memory from plain RGB rows and writes it to disk in one go. The
 * rows, each behind a filter byte, go into a zlib stream of stored blocks that ends with a
 * checksum of the rows. That stream, the header and the end marker are then framed as chunks, each
 * with its length in front and a CRC behind. The CRC table is the only state kept between calls;
 * it is built on first use.
 */
#include "png.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Png
{

namespace
{

// Works a byte at a time through a table of the reflected polynomial. The value is inverted on
// entry and on exit, so passing an earlier result as crc carries on from where that call stopped.
std::uint32_t crc32(const std::uint8_t *data, std::size_t size, std::uint32_t crc = 0)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
            }
            entries[n] = c;
        }
        return entries;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFFU] ^ (crc >> 8U);
    }
    return ~crc;
}

void bigEndian(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> static_cast<unsigned>(shift)));
    }
}

// The length counts the data alone, while the CRC covers the type and the data but not the length;
// start marks where that range begins. The type is an array of five because of the terminating
// zero, which is not written.
void chunk(std::vector<std::uint8_t> &out, const char (&type)[5], const std::vector<std::uint8_t> &data)
{
    bigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    bigEndian(out, crc32(out.data() + start, out.size() - start));
}

} // namespace

// rgb must hold at least width × height × 3 bytes; its size is not checked here.
bool write(const std::string &path, int width, int height, const std::vector<std::uint8_t> &rgb)
{
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> raw; // each row behind filter type 0
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row = rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }

    // The zlib header: deflate with a 32 KB window. Read as one number, 0x7801 is 30,721 = 31 ×
    // 991, and readers check that it divides by 31.
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    std::size_t offset = 0;
    // The body runs at least once, so even an empty picture gets the final block a deflate stream
    // needs.
    do {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        // Bit 0 marks the last block and the two type bits are 0 for stored. The block's data
        // starts on a byte boundary, so the flags can take a whole byte.
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(length & 0xFFU));
        zlib.push_back(static_cast<std::uint8_t>(length >> 8U));
        // The length is repeated inverted as a check. For 1,805 (0x070D) the four bytes are 0D 07
        // F2 F8.
        zlib.push_back(static_cast<std::uint8_t>(~length & 0xFFU));
        zlib.push_back(static_cast<std::uint8_t>((~length >> 8U) & 0xFFU));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                    raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    // Adler-32 over the uncompressed bytes, filter bytes included but block headers not. Taking
    // the remainder at each step keeps both sums within 16 bits, as packing them into one number
    // requires.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521U;
        b = (b + a) % 65521U;
    }
    bigEndian(zlib, (b << 16U) | a);

    std::vector<std::uint8_t> header;
    bigEndian(header, static_cast<std::uint32_t>(width));
    bigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter choice, no interlace

    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", zlib);
    chunk(file, "IEND", {});

    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first so that the file is closed even after a short write; it also flushes, so
    // an error that shows only then still gives false.
    return std::fclose(out) == 0 && written;
}

} // namespace Png
