// What the windows are drawn with: colours, brushes, fonts and pictures, each made the first time it
// is needed and kept for the whole run.

#include "native.h"
#include "resource_ids.h"

#include <cmath>
#include <cwchar>
#include <map>
#include <tuple>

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

int bitmapResource(Toolkit::Picture picture)
{
    switch (picture) {
    case Toolkit::Picture::Logo:
        return ZELVOR_BITMAP_LOGO;
    case Toolkit::Picture::Emblem:
        return ZELVOR_BITMAP_EMBLEM;
    case Toolkit::Picture::Cylinder:
        return ZELVOR_BITMAP_CYLINDER;
    case Toolkit::Picture::None:
        break;
    }
    return 0;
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

const Bitmap &picture(Toolkit::Picture which)
{
    static std::map<Toolkit::Picture, Bitmap> pictures;
    auto [found, added] = pictures.try_emplace(which);
    if (added && which != Toolkit::Picture::None) {
        Bitmap &bitmap = found->second;
        bitmap.handle = static_cast<HBITMAP>(LoadImageW(instance(), MAKEINTRESOURCEW(bitmapResource(which)),
                                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        BITMAP info{};
        if (bitmap.handle && GetObjectW(bitmap.handle, sizeof info, &info)) {
            bitmap.width = info.bmWidth;
            bitmap.height = info.bmHeight;
            bitmap.alpha = info.bmBitsPixel == 32;
        }
    }
    return found->second;
}

} // namespace Win32Toolkit
