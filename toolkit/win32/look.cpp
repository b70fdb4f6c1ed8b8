// What the windows are drawn with: colours, brushes, fonts and pictures, each made the first time it
// is needed and kept for the whole run.

#include "handles.h"
#include "png_decoder.h"
#include "resource_ids.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <map>
#include <tuple>
#include <vector>

namespace Win32Toolkit
{

namespace
{

template<typename Handle>
struct Kept {
    std::map<COLORREF, Handle> byColour;
    ~Kept()
    {
        for (auto &[key, handle] : byColour) {
            DeleteObject(handle);
        }
    }
};

// Which drawing of a picture suits a screen: logo and emblem are drawn at twice their size too, for
// screens of more than 96 dots per inch, so that they stay sharp there. The cylinder has only its
// one large drawing, which is always shown shrunk to its box.
struct Drawing {
    int resource = 0;
    int scale = 1;
};

Drawing drawing(Toolkit::Picture picture, int dpi)
{
    const bool large = dpi > 96;
    switch (picture) {
    case Toolkit::Picture::Logo:
        return large ? Drawing{ZELVOR_PICTURE_LOGO_2X, 2} : Drawing{ZELVOR_PICTURE_LOGO, 1};
    case Toolkit::Picture::Emblem:
        return large ? Drawing{ZELVOR_PICTURE_EMBLEM_2X, 2} : Drawing{ZELVOR_PICTURE_EMBLEM, 1};
    case Toolkit::Picture::Cylinder:
        return {ZELVOR_PICTURE_CYLINDER, 1};
    case Toolkit::Picture::None:
        break;
    }
    return {};
}

// A device-independent bitmap, bottom row first as in a BMP file; pixels is where its bits are.
HBITMAP dibSection(int width, int height, int bits, void *&pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
}

// A device-independent bitmap of the PNG in the exe's resources, bottom row first as in a BMP file:
// 24 bits a pixel where the picture is opaque, else 32 with premultiplied alpha, which is what
// GdiAlphaBlend blends over whatever lies beneath.
Bitmap load(Drawing drawing)
{
    Bitmap bitmap;
    const HRSRC found = FindResourceW(instance(), MAKEINTRESOURCEW(drawing.resource), RT_RCDATA);
    const HGLOBAL loaded = found ? LoadResource(instance(), found) : nullptr;
    const void *bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) {
        return bitmap;
    }
    const auto png = decodePng(static_cast<const std::uint8_t *>(bytes), SizeofResource(instance(), found));
    if (!png) {
        return bitmap;
    }
    const int bits = png->hasAlpha ? 32 : 24;
    void *pixels = nullptr;
    bitmap.handle = dibSection(png->width, png->height, bits, pixels);
    if (!bitmap.handle) {
        return bitmap;
    }
    const auto width = static_cast<std::size_t>(png->width);
    const auto height = static_cast<std::size_t>(png->height);
    const std::size_t stride = (width * static_cast<std::size_t>(bits) / 8 + 3) & ~std::size_t{3};
    const auto channels = static_cast<std::size_t>(png->channels);
    for (int y = 0; y < png->height; ++y) {
        const std::uint8_t *from = png->row(y);
        std::uint8_t *to = static_cast<std::uint8_t *>(pixels) + (height - 1 - static_cast<std::size_t>(y)) * stride;
        for (std::size_t x = 0; x < width; ++x, from += channels) {
            if (bits == 24) {
                *to++ = from[2];
                *to++ = from[1];
                *to++ = from[0];
            } else {
                const unsigned alpha = from[3];
                const auto premultiplied = [alpha](unsigned value) {
                    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
                };
                *to++ = premultiplied(from[2]);
                *to++ = premultiplied(from[1]);
                *to++ = premultiplied(from[0]);
                *to++ = from[3];
            }
        }
    }
    bitmap.width = png->width;
    bitmap.height = png->height;
    bitmap.scale = drawing.scale;
    bitmap.alpha = png->hasAlpha;
    return bitmap;
}

// For each of `to` pixels along a line that had `from`, the old pixels it covers and how much of
// each: the whole of some, parts of those at its edges.
struct Share {
    std::size_t from;
    float weight;
};
std::vector<std::vector<Share>> shares(int from, int to)
{
    std::vector<std::vector<Share>> result(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * step;
        const double end = (i + 1) * step;
        for (int j = static_cast<int>(start); j < from && j < end; ++j) {
            const double covered = std::min(end, j + 1.0) - std::max(start, static_cast<double>(j));
            if (covered > 0) {
                result[static_cast<std::size_t>(i)].push_back(
                    {static_cast<std::size_t>(j), static_cast<float>(covered / step)});
            }
        }
    }
    return result;
}

// A picture with transparency at another size, each new pixel the average of the old ones it
// covers (premultiplied, so that transparent pixels lend no colour): GdiAlphaBlend would instead
// drop or repeat whole pixels, which frays the emblem's rings.
Bitmap averaged(const Bitmap &bitmap, int width, int height)
{
    Bitmap result;
    DIBSECTION section{};
    if (GetObjectW(bitmap.handle, sizeof section, &section) != sizeof section || section.dsBm.bmBitsPixel != 32 ||
        width <= 0 || height <= 0) {
        return result;
    }
    void *pixels = nullptr;
    result.handle = dibSection(width, height, 32, pixels);
    if (!result.handle) {
        return result;
    }
    const auto oldWidth = static_cast<std::size_t>(bitmap.width);
    const auto oldHeight = static_cast<std::size_t>(bitmap.height);
    const auto newWidth = static_cast<std::size_t>(width);
    const auto newHeight = static_cast<std::size_t>(height);
    // Rows counted from the top; both bitmaps keep theirs bottom row first.
    const auto *from = static_cast<const std::uint8_t *>(section.dsBm.bmBits);
    const auto oldRow = [&](std::size_t y) { return from + (oldHeight - 1 - y) * oldWidth * 4; };
    const auto across = shares(bitmap.width, width);
    std::vector<float> narrowed(newWidth * oldHeight * 4);
    for (std::size_t y = 0; y < oldHeight; ++y) {
        for (std::size_t x = 0; x < newWidth; ++x) {
            float *to = &narrowed[(y * newWidth + x) * 4];
            for (const Share &share : across[x]) {
                for (std::size_t channel = 0; channel < 4; ++channel) {
                    to[channel] += share.weight * oldRow(y)[share.from * 4 + channel];
                }
            }
        }
    }
    const auto down = shares(bitmap.height, height);
    auto *to = static_cast<std::uint8_t *>(pixels);
    for (std::size_t y = 0; y < newHeight; ++y) {
        std::uint8_t *row = to + (newHeight - 1 - y) * newWidth * 4;
        for (std::size_t x = 0; x < newWidth * 4; ++x) {
            float sum = 0;
            for (const Share &share : down[y]) {
                sum += share.weight * narrowed[share.from * newWidth * 4 + x];
            }
            row[x] = static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
        }
    }
    result.width = width;
    result.height = height;
    result.scale = bitmap.scale;
    result.alpha = true;
    return result;
}

} // namespace

COLORREF rgb(Toolkit::Colour colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

HBRUSH brush(COLORREF colour)
{
    static Kept<HBRUSH> brushes;
    auto [found, added] = brushes.byColour.try_emplace(colour, nullptr);
    if (added) {
        found->second = CreateSolidBrush(colour);
    }
    return found->second;
}

HFONT font(Toolkit::FontDescription description, int dpi)
{
    struct Fonts {
        std::map<std::tuple<long, bool, int>, HFONT> byKey;
        ~Fonts()
        {
            for (auto &[key, handle] : byKey) {
                DeleteObject(handle);
            }
        }
    };
    static Fonts fonts;
    const auto key = std::tuple{std::lround(description.points * 100), description.bold, dpi};
    auto [found, added] = fonts.byKey.try_emplace(key, nullptr);
    if (added) {
        LOGFONTW logical{};
        // Fractional points (8.25) round to the pixel height Windows itself would give them.
        logical.lfHeight = -static_cast<LONG>(std::lround(description.points * dpi / 72.0));
        logical.lfWeight = description.bold ? FW_BOLD : FW_NORMAL;
        logical.lfCharSet = DEFAULT_CHARSET;
        logical.lfQuality = DEFAULT_QUALITY;
        wcscpy(logical.lfFaceName, L"Arial");
        found->second = CreateFontIndirectW(&logical);
    }
    return found->second;
}

HDC measuringContext()
{
    static const HDC context = CreateCompatibleDC(nullptr);
    return context;
}

const Bitmap &picture(Toolkit::Picture which, int dpi)
{
    static std::map<int, Bitmap> pictures; // by resource
    const Drawing wanted = drawing(which, dpi);
    auto [found, added] = pictures.try_emplace(wanted.resource);
    if (added && wanted.resource != 0) {
        found->second = load(wanted);
    }
    return found->second;
}

const Bitmap &resized(const Bitmap &bitmap, int width, int height)
{
    static std::map<std::tuple<HBITMAP, int, int>, Bitmap> sizes;
    auto [found, added] = sizes.try_emplace({bitmap.handle, width, height});
    if (added) {
        found->second = averaged(bitmap, width, height);
    }
    return found->second.handle ? found->second : bitmap;
}

} // namespace Win32Toolkit
