// Captions and their sub- and superscripts, in pixels of their container.

#include "captions.h"

namespace Toolkit
{

namespace
{

// Where a one-line text begins in its box; centred, it spills over both sides alike when wider.
[[nodiscard]] int textLeftIn(Rect box, bool centred, int textWidth)
{
    return centred ? box.left + (box.width - textWidth) / 2 : box.left;
}

[[nodiscard]] int floorHalf(int doubled)
{
    return doubled >= 0 ? doubled / 2 : -((-doubled + 1) / 2);
}

} // namespace

CaptionLayout layOutCaption(Rect box, bool centred, int textWidth, int lineHeight)
{
    return layOutCaption(box, centred, textWidth, lineHeight, textWidth, box.width);
}

CaptionLayout layOutCaption(Rect box, bool centred, int textWidth, int lineHeight, int designTextWidth,
                            int designBoxWidth)
{
    CaptionLayout layout{box, box.height >= 2 * lineHeight && designTextWidth > designBoxWidth, box.left};
    if (layout.wraps) {
        return layout;
    }
    layout.textLeft = textLeftIn(box, centred, textWidth);
    if (textWidth > box.width) {
        layout.box.left = layout.textLeft;
        layout.box.width = textWidth;
    }
    return layout;
}

Gap scriptGapIn(std::string_view caption)
{
    const std::size_t begin = caption.find("  ");
    if (begin == std::string_view::npos) {
        return {caption.size(), caption.size()};
    }
    const std::size_t end = caption.find_first_not_of(' ', begin);
    return {begin, end == std::string_view::npos ? caption.size() : end};
}

TextAnchor anchorOf(const CaptionLayout &caption, int widthBeforeGap, int widthThroughGap, int ascent)
{
    return {caption.textLeft + widthBeforeGap, caption.textLeft + widthThroughGap, caption.box.top + ascent};
}

Rect placeScript(const ControlDescription &script, int dpi, TextAnchor designedGap, ScriptText designed,
                 TextAnchor drawnGap, ScriptText drawn)
{
    constexpr int twipsPerPixel = twipsPerInch / 96;
    const Place &place = script.place;
    const auto boxAt = [&place](int scale) {
        return Rect{pixels(place.left, scale), pixels(place.top, scale),
                    pixels(place.left + place.width, scale) - pixels(place.left, scale),
                    pixels(place.top + place.height, scale) - pixels(place.top, scale)};
    };
    // The design's distances at 96 dpi: from the middle of the gap to the middle of the script's
    // text, in half pixels, and from the caption's baseline down to the script's, in twips.
    const int designedLeft = textLeftIn(boxAt(96), script.centred, designed.width);
    const int across = 2 * designedLeft + designed.width - (designedGap.gapLeft + designedGap.gapRight);
    const int down = place.top + (designed.ascent - designedGap.baseline) * twipsPerPixel;
    const int textLeft
        = floorHalf(drawnGap.gapLeft + drawnGap.gapRight + pixels(across * twipsPerPixel, dpi) - drawn.width);
    // The box in which the label puts its text there.
    const Rect box = boxAt(dpi);
    const int left = script.centred ? textLeft - (box.width - drawn.width) / 2 : textLeft;
    return {left, drawnGap.baseline + pixels(down, dpi) - drawn.ascent, box.width, box.height};
}

} // namespace Toolkit
