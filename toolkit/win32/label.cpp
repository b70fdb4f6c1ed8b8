// Labels: static texts drawn by their container (owner-drawn STATIC), transparent over whatever the
// container shows beneath them, left or centred, and wrapped only in a box with room for two lines.

#include "handles.h"
#include "captions.h"
#include "native.h"
#include "readers.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>

namespace Win32Toolkit
{

namespace
{

[[nodiscard]] Toolkit::FontDescription fontOf(const Toolkit::Control &label)
{
    return label.description().font.value_or(label.window().description().font);
}

// Static text to a screen reader (readers.cpp), which the system's own object may not know it is.
LRESULT CALLBACK labelProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_GETOBJECT) {
        if (const LRESULT object = answerForReaders(hwnd, wParam, lParam)) {
            return object;
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, labelProcedure, 0);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

struct Measured {
    int width = 0, beforeGap = 0, throughGap = 0, lineHeight = 0, ascent = 0;
};

// Where the ink of a text drawn from x = 0 begins and ends (one past its last column): in the
// font's own drawing, which above 96 dpi Wine does by the font's unrounded advances while its text
// extents add rounded ones, so that the two part by pixels along a caption ("Total quantity of CO"
// at 17 px: its extent 150, its ink ending at 143).
struct InkSpan {
    int begin = 0, end = 0;
};
InkSpan inkOf(HDC dc, const std::wstring &text, int extent, int height)
{
    const int margin = height; // room for what reaches past the advances
    const int width = extent + 2 * margin;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    InkSpan span{extent, 0};
    if (!bitmap) {
        return {0, extent};
    }
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, margin, 0, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();
    const auto *pixels = static_cast<const std::uint32_t *>(bits);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if ((pixels[y * width + x] & 0xffffffu) != 0xffffffu) {
                span.begin = std::min(span.begin, x - margin);
                span.end = std::max(span.end, x - margin + 1);
                break;
            }
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    return span;
}

[[nodiscard]] bool hasScript(const Toolkit::Control &label)
{
    for (const Toolkit::ControlDescription &control : label.window().description().controls) {
        if (control.scriptOf && label.name() == control.scriptOf) {
            return true;
        }
    }
    return false;
}

// byInk: the gap for a script from where the caption's ink leaves off and takes up again, rather
// than from its extents, which above 96 dpi do not say where the letters are drawn.
Measured measure(const Toolkit::Control &label, int dpi, bool byInk)
{
    const std::wstring &text = label.native().caption;
    const HDC dc = measuringContext();
    SelectObject(dc, font(fontOf(label), dpi));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const auto width = [dc, &text](std::size_t characters) {
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(characters), &extent);
        return static_cast<int>(extent.cx);
    };
    Measured measured{width(text.size()), 0, 0, metrics.tmHeight, metrics.tmAscent};
    const std::string_view caption = label.description().text;
    const Toolkit::Gap gap = Toolkit::scriptGapIn(caption);
    const auto at = [&caption](std::size_t bytes) { return wide(caption.substr(0, bytes)).size(); };
    measured.beforeGap = gap.begin == caption.size() ? measured.width : width(at(gap.begin));
    measured.throughGap = gap.end == caption.size() ? measured.width : width(at(gap.end));
    if (byInk) {
        const std::wstring before = text.substr(0, at(gap.begin));
        const InkSpan inkBefore = inkOf(dc, before, width(before.size()), metrics.tmHeight);
        const int gapBegin = inkBefore.end;
        int gapEnd = gapBegin;
        if (gap.end != caption.size()) {
            // The first ink after the gap: the text after it drawn where the whole caption puts it.
            const InkSpan all = inkOf(dc, text, measured.width, metrics.tmHeight);
            const std::wstring after = text.substr(at(gap.end));
            const InkSpan inkAfter = inkOf(dc, after, width(after.size()), metrics.tmHeight);
            gapEnd = all.end - (inkAfter.end - inkAfter.begin);
        }
        measured.beforeGap = gapBegin;
        measured.throughGap = std::max(gapEnd, gapBegin);
    }
    return measured;
}

[[nodiscard]] Toolkit::Rect rectOf(const RECT &rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

[[nodiscard]] Toolkit::Rect designedBox(const Toolkit::Place &place)
{
    using Toolkit::pixels;
    return {pixels(place.left), pixels(place.top), pixels(place.left + place.width) - pixels(place.left),
            pixels(place.top + place.height) - pixels(place.top)};
}

void drawLabel(HDC dc, const RECT &, const Toolkit::Control &label, int dpi)
{
    const Toolkit::ControlDescription &description = label.description();
    const Toolkit::Control::Native &native = label.native();
    SelectObject(dc, font(fontOf(label), dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, description.colour ? rgb(*description.colour) : GetSysColor(COLOR_WINDOWTEXT));
    const auto length = static_cast<int>(native.caption.size());
    if (native.wraps) {
        RECT area = native.captionBox;
        DrawTextW(dc, native.caption.c_str(), length, &area,
                  DT_NOPREFIX | DT_TOP | DT_WORDBREAK | (description.centred ? DT_CENTER : DT_LEFT));
    } else {
        ExtTextOutW(dc, native.textLeft, native.captionBox.top, 0, nullptr, native.caption.c_str(),
                    static_cast<UINT>(length), nullptr);
    }
}

bool answer(Toolkit::Control &, UINT message, WPARAM, LPARAM, LRESULT &result)
{
    if (message != WM_DRAWITEM) {
        return false;
    }
    result = TRUE; // its container has painted it
    return true;
}

} // namespace

void layOutLabel(Toolkit::Control &label, int dpi)
{
    Toolkit::Control::Native &native = label.native();
    const Toolkit::ControlDescription &description = label.description();
    if (native.caption.empty()) {
        native.caption = wide(description.text);
    }
    // The design's own scale needs nothing of it: there the twips are what the text was sized for.
    const bool designScale = dpi == 96;
    const bool byInk = !designScale && hasScript(label);
    const Measured drawn = measure(label, dpi, byInk);
    const Measured designed = designScale ? drawn : measure(label, 96, byInk);
    if (description.scriptOf && !designScale) {
        const Toolkit::Control::Native &caption = label.window().control(description.scriptOf)->native();
        const Toolkit::Rect at
            = Toolkit::placeScript(description, dpi, caption.designedAnchor, {designed.width, designed.ascent},
                                   caption.drawnAnchor, {drawn.width, drawn.ascent});
        native.box = {at.left, at.top, at.left + at.width, at.top + at.height};
    }
    const Toolkit::Rect box = designedBox(description.place);
    const Toolkit::CaptionLayout layout = Toolkit::layOutCaption(rectOf(native.box), description.centred, drawn.width,
                                                                 drawn.lineHeight, designed.width, box.width);
    native.captionBox
        = {layout.box.left, layout.box.top, layout.box.left + layout.box.width, layout.box.top + layout.box.height};
    native.wraps = layout.wraps;
    native.textLeft = layout.textLeft;
    native.drawnAnchor = Toolkit::anchorOf(layout, drawn.beforeGap, drawn.throughGap, drawn.ascent);
    native.designedAnchor = designScale
        ? native.drawnAnchor
        : Toolkit::anchorOf(Toolkit::layOutCaption(box, description.centred, designed.width, designed.lineHeight),
                            designed.beforeGap, designed.throughGap, designed.ascent);
}

} // namespace Win32Toolkit

namespace Toolkit::Platform
{

void makeLabel(Control &label)
{
    using namespace Win32Toolkit;
    // Owner-drawn, and drawn by its container. The window text is what a screen reader reads: the
    // caption, or the name given where the caption has gaps for sub- and superscripts. A sub- or
    // superscript is hidden, to a reader invisible: its container paints it all the same.
    const HWND made = makeControl(label, L"STATIC", wide(Toolkit::Readers::name(label)).c_str(), SS_OWNERDRAW, 0,
                                  answer, drawLabel);
    if (Toolkit::Readers::role(label) == Toolkit::Readers::Role::None) {
        ShowWindow(made, SW_HIDE);
    }
    SetWindowSubclass(made, labelProcedure, 0, 0);
}

} // namespace Toolkit::Platform
