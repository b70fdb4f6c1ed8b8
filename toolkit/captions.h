#pragma once

// Where a label's caption goes in its box, and where a sub- or superscript stands beside its
// caption, worked out alike by every toolkit from what its fonts measure.

#include "description.h"

#include <cstddef>
#include <string_view>

namespace Toolkit
{

// How a caption is laid out in its box: a box with room for two lines wraps a caption too wide for one;
// a one-line caption wider than its box, where a font's widths differ from those the box was sized
// for, spills over its sides (both, when centred) rather than losing its last letters.
struct CaptionLayout {
    Rect box;
    bool wraps = false;
    int textLeft = 0; // a caption on one line: where its text begins
};
[[nodiscard]] CaptionLayout layOutCaption(Rect box, bool centred, int textWidth, int lineHeight);
// The same where the text does not grow in step with the boxes, as with fonts of whole pixels at
// another scale than the design's: whether a caption takes one line or several is decided as at the
// design's scale (96 dpi), from its width there (designTextWidth) and its box's (designBoxWidth), so
// that a caption on one line there stays on one line, spilling over by what the fonts' rounding adds.
[[nodiscard]] CaptionLayout layOutCaption(Rect box, bool centred, int textWidth, int lineHeight, int designTextWidth,
                                          int designBoxWidth);

// Sub- and superscripts: a small label that stands in the gap its caption leaves for it (the blanks
// after "CO" in "CO  CALCULATION PROGRAM"), or after the caption's last letter (the "3" of m³). The
// gap is the caption's first run of two or more blanks, or the caption's end where there is none;
// begin and end count the caption's bytes before it and through it.
struct Gap {
    std::size_t begin = 0, end = 0;
};
[[nodiscard]] Gap scriptGapIn(std::string_view caption);

// Where a caption's gap lies, and its baseline, in pixels of its container; from its layout and the
// widths of its text before the gap and through it.
struct TextAnchor {
    int gapLeft = 0, gapRight = 0, baseline = 0;
};
[[nodiscard]] TextAnchor anchorOf(const CaptionLayout &caption, int widthBeforeGap, int widthThroughGap, int ascent);

// A script's own text, measured with its font.
struct ScriptText {
    int width = 0, ascent = 0;
};

// Where a script's box goes at the given dots per inch, where text does not grow in step with the
// twips: its text as far from the middle of its caption's gap, and its baseline as far from the
// caption's, as the design puts them at 96 dpi, scaled; the box as large as its twips make it.
// Fonts round their heights to whole pixels and the gap moves with the width of the text before it,
// so the script follows the gap rather than its own twips. designed... at 96 dpi, drawn... at dpi.
[[nodiscard]] Rect placeScript(const ControlDescription &script, int dpi, TextAnchor designedGap, ScriptText designed,
                               TextAnchor drawnGap, ScriptText drawn);

} // namespace Toolkit
