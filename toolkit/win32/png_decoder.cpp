// A PNG is a zlib stream of filtered rows in chunks: inflate (RFC 1951) undoes the deflate
// compression, then each row's filter is undone against the row above it (PNG's five filters).
// Every read and every copy is checked against the data's end and the picture's size, so that
// data cut short or made up gives nothing rather than a wild read.

#include "png_decoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace Win32Toolkit
{

namespace
{

// Hands out a byte array as a stream of bits. Unread bits wait in buffer_, the next one lowest,
// and refill tops them up before they are looked at or dropped. Failure is sticky: once a drop
// asks for more than remains, failed() stays true and later reads give zeros, so callers may read
// several fields and check once afterwards.
class BitReader
{
public:
    BitReader(const std::uint8_t *data, std::size_t size)
        : data_(data)
        , size_(size)
    {
    }

    // The next count bits (up to 16), least significant first as deflate packs them.
    [[nodiscard]] std::uint32_t take(int count)
    {
        // A read past the end still returns a value, with the missing bits as zeros; only failed()
        // tells it from a real one.
        const std::uint32_t value = peek(count);
        drop(count);
        return value;
    }
    // The next count bits without using them; past the end they read as zeros.
    [[nodiscard]] std::uint32_t peek(int count)
    {
        refill();
        return buffer_ & ((1U << static_cast<unsigned>(count)) - 1);
    }
    void drop(int count)
    {
        refill();
        // After refill, too few held bits can only mean that the data has run out, so nothing can
        // arrive later to fill the emptied buffer.
        if (count > held_) {
            failed_ = true;
            held_ = 0;
            buffer_ = 0;
            return;
        }
        buffer_ >>= static_cast<unsigned>(count);
        held_ -= count;
    }
    // Stored blocks start at a byte.
    void toByte() { drop(held_ % 8); }
    [[nodiscard]] bool failed() const { return failed_; }

private:
    void refill()
    {
        // A whole byte fits only while at most 24 of the 32 bits are in use. This leaves at least
        // 25 bits held unless the data has ended, enough for the 16 that one take may ask for.
        while (held_ <= 24 && position_ < size_) {
            buffer_ |= std::uint32_t{data_[position_++]} << static_cast<unsigned>(held_);
            held_ += 8;
        }
    }

    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t position_ = 0;
    std::uint32_t buffer_ = 0;
    int held_ = 0;
    bool failed_ = false;
};

// A canonical Huffman code as a table indexed by the next `bits` bits of the stream: each entry
// holds the symbol and its code's length (zero where no code leads).
class Huffman
{
public:
    // Builds the table from each symbol's code length, 0 meaning unused and 15 the longest.
    // Lengths 1, 2, 2 give the codes 0, 10 and 11; with two index bits, the first symbol fills
    // entries 0 and 2, the second entry 1, the third entry 3. A set of lengths that leaves codes
    // over is accepted, and their entries stay zero.
    bool build(const std::uint8_t *lengths, int count)
    {
        std::array<int, 16> counts{};
        for (int i = 0; i < count; ++i) {
            ++counts[lengths[i]];
        }
        // Unused symbols take no code, so they must not count when the first codes are worked out
        // below.
        counts[0] = 0;
        bits_ = 1;
        int left = 1;
        for (int length = 1; length < 16; ++length) {
            // left is the number of codes of this length still free: each free shorter code splits
            // into two, less those used here.
            left = left * 2 - counts[static_cast<std::size_t>(length)];
            if (left < 0) {
                return false; // more codes than the lengths allow
            }
            if (counts[static_cast<std::size_t>(length)] != 0) {
                bits_ = length;
            }
        }
        std::array<unsigned, 16> next{};
        unsigned code = 0;
        for (std::size_t length = 1; length < 16; ++length) {
            // The first code of a length follows the last one of the length before, with a zero
            // appended. For lengths 1, 2, 2 that is 0 for length 1 and (0 + 1) << 1 = 2, binary
            // 10, for length 2.
            code = (code + static_cast<unsigned>(counts[length - 1])) << 1U;
            next[length] = code;
        }
        table_.assign(std::size_t{1} << static_cast<unsigned>(bits_), 0);
        for (int symbol = 0; symbol < count; ++symbol) {
            const unsigned length = lengths[symbol];
            if (length == 0) {
                continue;
            }
            const unsigned assigned = next[length]++;
            // Codes are sent highest bit first but peek puts the first bit lowest, so the code is
            // mirrored to serve as an index.
            unsigned reversed = 0;
            for (unsigned bit = 0; bit < length; ++bit) {
                reversed |= ((assigned >> bit) & 1U) << (length - 1 - bit);
            }
            // A code shorter than the index leaves the upper index bits free; every value of them
            // must lead to the same symbol.
            for (std::size_t at = reversed; at < table_.size(); at += std::size_t{1} << length) {
                // Four bits hold a length up to 15, and the largest symbol, 287, still fits in the
                // twelve above them.
                table_[at] = static_cast<std::uint16_t>(static_cast<unsigned>(symbol) << 4U | length);
            }
        }
        return true;
    }

    // The next symbol, or -1 where the stream holds no code of this table.
    [[nodiscard]] int decode(BitReader &in) const
    {
        // Near the end of the data the index is padded with zeros, so a short last code is still
        // found; the drop below then fails if the code itself reached past the end.
        const std::uint16_t entry = table_[in.peek(bits_)];
        const int length = entry & 15;
        if (length == 0) {
            return -1;
        }
        in.drop(length);
        return in.failed() ? -1 : entry >> 4;
    }

private:
    std::vector<std::uint16_t> table_;
    int bits_ = 1;
};

// Indexed by symbol - 257: the shortest copy a symbol stands for, to which its extra bits are
// added. Symbol 266 has index 9, base 13 and one extra bit, so it means 13 or 14 bytes.
constexpr std::array<std::uint16_t, 29> lengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same scheme for how far back a copy starts: code 4 has base 5 and one extra bit, so 5 or 6
// bytes.
constexpr std::array<std::uint16_t, 30> distanceBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                     33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Inflates a zlib stream into out, which must come out exactly `expected` bytes long.
bool inflate(const std::uint8_t *data, std::size_t size, std::size_t expected, std::vector<std::uint8_t> &out)
{
    // The two header bytes, read as one big-endian number, must divide by 31: 0x78 0x9C is 30876,
    // or 31 * 996.
    if (size < 2 || (data[0] & 0x0FU) != 8 || ((data[0] << 8U) | data[1]) % 31 != 0 || (data[1] & 0x20U) != 0) {
        return false; // not deflate, a damaged header, or a preset dictionary
    }
    BitReader in(data + 2, size - 2);
    // Sized once and not grown, so pointers into it hold throughout. made never passes expected;
    // each write below depends on that.
    out.assign(expected, 0);
    std::size_t made = 0;
    Huffman literals;
    Huffman distances;
    bool last = false;
    // Data that ends between blocks cannot keep this loop going: the zeros then read look like a
    // stored block of length 0 whose complement is also 0, which is refused.
    while (!last) {
        last = in.take(1) == 1;
        const std::uint32_t type = in.take(2);
        if (type == 0) {
            in.toByte();
            const std::uint32_t length = in.take(16);
            // The length is followed by its complement, so 5 must come with 0xFFFA.
            if ((in.take(16) ^ 0xFFFFU) != length || expected - made < length) {
                return false;
            }
            // Running out of data here only writes zeros within the space just checked, so one
            // test after the loop is enough.
            for (std::uint32_t i = 0; i < length; ++i) {
                out[made++] = static_cast<std::uint8_t>(in.take(8));
            }
            if (in.failed()) {
                return false;
            }
            continue;
        }
        // Literal lengths with the distance lengths straight after them: 288 + 30 for the fixed
        // code, at most 286 + 30 for a described one.
        std::array<std::uint8_t, 320> lengths{};
        if (type == 1) {
            std::fill(lengths.begin(), lengths.begin() + 144, 8);
            std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
            std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
            std::fill(lengths.begin() + 280, lengths.begin() + 288, 8);
            std::fill(lengths.begin() + 288, lengths.begin() + 318, 5);
            literals.build(lengths.data(), 288);
            distances.build(lengths.data() + 288, 30);
        } else if (type == 2) {
            const int literalCount = static_cast<int>(in.take(5)) + 257;
            const int distanceCount = static_cast<int>(in.take(5)) + 1;
            const int codeLengthCount = static_cast<int>(in.take(4)) + 4;
            static constexpr std::array<std::uint8_t, 19> order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                11, 4,  12, 3, 13, 2, 14, 1, 15};
            std::array<std::uint8_t, 19> codeLengths{};
            for (int i = 0; i < codeLengthCount; ++i) {
                // The lengths come in this fixed order, not by symbol; those the stream leaves out
                // stay zero, unused.
                codeLengths[order[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(in.take(3));
            }
            Huffman codeLengthCode;
            if (literalCount > 286 || distanceCount > 30 || !codeLengthCode.build(codeLengths.data(), 19)) {
                return false;
            }
            const auto total = static_cast<std::size_t>(literalCount + distanceCount);
            // Both sets of lengths are read as one run, since a repeat may begin among the
            // literals and end among the distances.
            for (std::size_t i = 0; i < total;) {
                const int symbol = codeLengthCode.decode(in);
                if (symbol < 0) {
                    return false;
                }
                if (symbol < 16) {
                    lengths[i++] = static_cast<std::uint8_t>(symbol);
                    continue;
                }
                std::uint8_t repeated = 0;
                std::uint32_t times = 0;
                // 16 repeats the previous length 3 to 6 times, so it needs one before it; 17 gives
                // 3 to 10 zeros and 18 gives 11 to 138.
                if (symbol == 16) {
                    if (i == 0) {
                        return false;
                    }
                    repeated = lengths[i - 1];
                    times = 3 + in.take(2);
                } else if (symbol == 17) {
                    times = 3 + in.take(3);
                } else {
                    times = 11 + in.take(7);
                }
                if (i + times > total) {
                    return false;
                }
                std::fill_n(lengths.begin() + static_cast<std::ptrdiff_t>(i), times, repeated);
                i += times;
            }
            // Symbol 256 ends a block, so a block whose code lacks it could not end properly.
            if (lengths[256] == 0 || !literals.build(lengths.data(), literalCount)
                || !distances.build(lengths.data() + literalCount, distanceCount)) {
                return false;
            }
        } else {
            return false;
        }
        for (;;) {
            const int symbol = literals.decode(in);
            if (symbol < 0) {
                return false;
            }
            if (symbol < 256) {
                if (made == expected) {
                    return false;
                }
                out[made++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            if (symbol == 256) {
                break;
            }
            // A length's extra bits come before its distance's code.
            const auto lengthCode = static_cast<std::size_t>(symbol - 257);
            if (lengthCode >= lengthBase.size()) {
                return false;
            }
            const std::size_t length = lengthBase[lengthCode] + in.take(lengthExtra[lengthCode]);
            const int distanceCode = distances.decode(in);
            if (distanceCode < 0 || distanceCode >= 30) {
                return false;
            }
            const auto code = static_cast<std::size_t>(distanceCode);
            const std::size_t distance = distanceBase[code] + in.take(distanceExtra[code]);
            // One check covers both sets of extra bits and the distance's code. It must come
            // before the copy: the source may not start before out, nor the copy run past its end.
            if (in.failed() || distance > made || expected - made < length) {
                return false;
            }
            // Where the copy overlaps what it makes, what it makes repeats every `distance` bytes:
            // copied once, that repeat is copied on in ever longer pieces.
            std::uint8_t *to = out.data() + made;
            std::memcpy(to, to - distance, std::min(distance, length));
            // With distance 3 and length 10 the pieces are 3, 3 and 4 bytes. A piece is never
            // longer than what is done, so source and target do not overlap as memcpy requires.
            for (std::size_t done = distance; done < length;) {
                const std::size_t piece = std::min(done, length - done);
                std::memcpy(to + done, to, piece);
                done += piece;
            }
            made += length;
        }
    }
    // Too little output is refused as well, because unfilter walks rows of the full expected size.
    return !in.failed() && made == expected;
}

std::uint32_t bigEndian(const std::uint8_t *at)
{
    return std::uint32_t{at[0]} << 24U | std::uint32_t{at[1]} << 16U | std::uint32_t{at[2]} << 8U | at[3];
}

// Predicts a byte from its neighbours by choosing the one nearest to left + up - corner. For 10,
// 20 and 12 the estimate is 18, so up is chosen. Ties go to left, then up, then corner; another
// order would decode wrong pixels.
std::uint8_t paeth(int left, int up, int corner)
{
    const int estimate = left + up - corner;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toCorner = std::abs(estimate - corner);
    if (toLeft <= toUp && toLeft <= toCorner) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toUp <= toCorner ? up : corner);
}

// Undoes each row's filter in place; rows are stride bytes behind their filter byte. The first
// `channels` bytes of a row have no left neighbour, the first row no row above: both count as zeros.
bool unfilter(std::vector<std::uint8_t> &rows, std::size_t height, std::size_t stride, std::size_t channels)
{
    const std::vector<std::uint8_t> zeros(stride);
    for (std::size_t y = 0; y < height; ++y) {
        // row points past the filter byte, which is therefore row[-1].
        std::uint8_t *row = rows.data() + y * (stride + 1) + 1;
        // The row above has already been restored, which the filters rely on, so rows must be done
        // from the top down.
        const std::uint8_t *up = y > 0 ? row - (stride + 1) : zeros.data();
        const auto add
            = [row](std::size_t i, int predicted) { row[i] = static_cast<std::uint8_t>(row[i] + predicted); };
        switch (row[-1]) {
        case 0:
            break;
        case 1:
            // Left to right, because each byte builds on the restored one a pixel before it.
            for (std::size_t i = channels; i < stride; ++i) {
                add(i, row[i - channels]);
            }
            break;
        case 2:
            for (std::size_t i = 0; i < stride; ++i) {
                add(i, up[i]);
            }
            break;
        case 3:
            for (std::size_t i = 0; i < stride; ++i) {
                // Added as int before halving, so the sum does not wrap: 255 and 254 give 254.
                add(i, ((i >= channels ? row[i - channels] : 0) + up[i]) / 2);
            }
            break;
        case 4:
            for (std::size_t i = 0; i < stride; ++i) {
                // With left and corner both zero the Paeth prediction is simply up.
                add(i, i >= channels ? paeth(row[i - channels], up[i], up[i - channels]) : up[i]);
            }
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

// Checks the signature, walks the chunks to gather the header and the compressed data, then
// inflates and unfilters the rows in place. Any failure on the way gives nullopt, never part of a
// picture.
std::optional<DecodedPng> decodePng(const std::uint8_t *data, std::size_t size)
{
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, signature, 8) != 0) {
        return std::nullopt;
    }
    DecodedPng picture;
    std::vector<std::uint8_t> compressed;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        // A chunk has 12 bytes besides its body: length, type and checksum. at never passes size,
        // so the subtraction cannot wrap, and data that stops before IEND ends here.
        if (size - at < 12) {
            return std::nullopt;
        }
        const std::uint32_t length = bigEndian(data + at);
        const std::uint8_t *type = data + at + 4;
        const std::uint8_t *body = data + at + 8;
        // The two sides must agree, so IHDR has to be the first chunk and may not appear again.
        if (length > size - at - 12 || (at == 8) != (std::memcmp(type, "IHDR", 4) == 0)) {
            return std::nullopt; // cut short, or the header not first
        }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // Makes sure that body[12], read below, belongs to this chunk.
            if (length != 13) {
                return std::nullopt;
            }
            const std::uint32_t width = bigEndian(body);
            const std::uint32_t height = bigEndian(body + 4);
            const std::uint8_t depth = body[8];
            const std::uint8_t colourType = body[9];
            // 8-bit truecolour with or without alpha, deflate, PNG's filters, not interlaced.
            if (width == 0 || height == 0 || width > 8192 || height > 8192 || depth != 8
                || (colourType != 2 && colourType != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0) {
                return std::nullopt;
            }
            picture.width = static_cast<int>(width);
            picture.height = static_cast<int>(height);
            picture.channels = colourType == 6 ? 4 : 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split anywhere between IDAT chunks, so it is joined
            // before inflating. Chunk types not named here are passed over.
            compressed.insert(compressed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + length;
    }
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    const std::size_t stride = width * static_cast<std::size_t>(picture.channels);
    // Each row carries one filter byte besides its pixels. At the largest size allowed, 8192 by
    // 8192 with alpha, that makes 268,443,648 bytes, which a 32-bit size_t still holds.
    if (!inflate(compressed.data(), compressed.size(), height * (stride + 1), picture.rows)
        || !unfilter(picture.rows, height, stride, static_cast<std::size_t>(picture.channels))) {
        return std::nullopt;
    }
    if (picture.channels == 4) {
        unsigned opaque = 255;
        for (int y = 0; y < picture.height; ++y) {
            const std::uint8_t *pixel = picture.row(y);
            for (std::size_t x = 0; x < width; ++x) {
                // Stays 255 only if every alpha is 255, since any lower value clears at least one
                // bit.
                opaque &= pixel[x * 4 + 3];
            }
        }
        // A fully opaque picture is reported as having no alpha, yet channels stays 4, so whoever
        // reads the rows must step by channels.
        picture.hasAlpha = opaque != 255;
    }
    return picture;
}

} // namespace Win32Toolkit
