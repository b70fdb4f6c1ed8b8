#pragma once

// Reading the PNG pictures the exe carries: 8-bit RGB or RGBA, not interlaced, which is what
// resources/draw makes. Small enough to carry instead of Windows Imaging Component, which would
// bring COM into the program's start; gdi32 itself reads only BMP.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Win32Toolkit
{

struct DecodedPng {
    int width = 0, height = 0;
    int channels = 3; // red, green, blue, and with 4 a straight (not premultiplied) alpha
    bool hasAlpha = false; // an alpha channel with at least one pixel not fully opaque

    // Row y, top row first: width pixels of `channels` bytes.
    [[nodiscard]] const std::uint8_t *row(int y) const
    {
        return rows.data() + static_cast<std::size_t>(y) * (static_cast<std::size_t>(width * channels) + 1) + 1;
    }

    std::vector<std::uint8_t> rows; // as inflated: each row behind the byte that named its filter
};

// Nothing for data that is not such a PNG or is cut short.
[[nodiscard]] std::optional<DecodedPng> decodePng(const std::uint8_t *data, std::size_t size);

} // namespace Win32Toolkit
