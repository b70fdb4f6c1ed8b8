// The captions as Wine draws them at the scale of the screen the test runs on (96 dpi, and 120, 144
// and 192 in prefixes of their own): every caption whole, where its box puts it, and each sub- and
// superscript in its caption's gap at the designed distance below or above the baseline.

#include "forms.h"
#include "handles.h"
#include "user.h"

#include <doctest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

// A sub- or superscript and the label whose caption it belongs to, as the descriptions say.
struct Script {
    std::string_view window, name, caption;
};

std::vector<Script> scripts()
{
    std::vector<Script> found;
    for (const std::string_view window : Forms::names) {
        const std::unique_ptr<Toolkit::Window> made = Forms::make(window);
        for (const auto &control : made->controls()) {
            if (const char *caption = control->description().scriptOf) {
                found.push_back({window, control->name(), caption});
            }
        }
    }
    return found;
}

// Pixels as 0x00RRGGBB, rows top to bottom.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    [[nodiscard]] std::uint32_t at(int x, int y) const
    {
        return x < 0 || y < 0 || x >= width || y >= height
            ? 0xFF000000
            : pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

Picture pictureOf(HDC source, int left, int top, int width, int height)
{
    Picture picture{width, height, {}};
    const HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
    GdiFlush();
    const auto *from = static_cast<const std::uint32_t *>(bits);
    picture.pixels.assign(from, from + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::uint32_t &pixel : picture.pixels) {
        pixel &= 0xFFFFFF;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return picture;
}

// What the screen shows of a window's client area.
Picture screenPicture(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const HDC screen = GetDC(nullptr);
    Picture picture = pictureOf(screen, origin.x, origin.y, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    return picture;
}

[[nodiscard]] std::uint32_t rgbOf(COLORREF colour)
{
    return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | static_cast<std::uint32_t>(GetGValue(colour)) << 8
        | GetBValue(colour);
}

// A one-line caption drawn alone with its font and colour on its background: which pixels it
// inks, from its text's origin at (margin, 0).
struct Ink {
    Picture picture;
    std::uint32_t background = 0;
    int margin = 0, textWidth = 0, ascent = 0;
    [[nodiscard]] bool inked(int x, int y) const { return picture.at(x, y) != background; }
    [[nodiscard]] bool columnInked(int x) const
    {
        for (int y = 0; y < picture.height; ++y) {
            if (inked(x, y)) {
                return true;
            }
        }
        return false;
    }
};

Ink inkOf(const std::wstring &text, HFONT font, COLORREF colour, COLORREF background)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    Ink ink;
    ink.margin = metrics.tmHeight; // room for what reaches past the advance
    ink.textWidth = extent.cx;
    ink.ascent = metrics.tmAscent;
    const int width = extent.cx + 2 * ink.margin;
    const int height = metrics.tmHeight;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    TextOutW(dc, ink.margin, 0, text.c_str(), static_cast<int>(text.size()));
    ink.picture = pictureOf(dc, 0, 0, width, height);
    ink.background = rgbOf(background);
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ink;
}

// Where on the screen every inked pixel of the caption stands as drawn alone: its text's origin,
// searched across the given columns and rows.
std::optional<POINT> find(const Picture &screen, const Ink &ink, int fromX, int toX, int fromY, int toY)
{
    std::vector<POINT> inked;
    for (int y = 0; y < ink.picture.height; ++y) {
        for (int x = 0; x < ink.picture.width; ++x) {
            if (ink.inked(x, y)) {
                inked.push_back({x - ink.margin, y});
            }
        }
    }
    for (int y = fromY; y <= toY; ++y) {
        for (int x = fromX; x <= toX; ++x) {
            bool all = true;
            for (const POINT &p : inked) {
                if (screen.at(x + p.x, y + p.y) != ink.picture.at(p.x + ink.margin, p.y)) {
                    all = false;
                    break;
                }
            }
            if (all) {
                return POINT{x, y};
            }
        }
    }
    return std::nullopt;
}

[[nodiscard]] Toolkit::FontDescription fontOf(const Toolkit::Control &control)
{
    return control.description().font.value_or(control.window().description().font);
}

[[nodiscard]] COLORREF colourOf(const Toolkit::Control &label)
{
    const auto colour = label.description().colour;
    return colour ? RGB(colour->red, colour->green, colour->blue) : GetSysColor(COLOR_WINDOWTEXT);
}

[[nodiscard]] COLORREF backgroundOf(const Toolkit::Control &label)
{
    const Toolkit::Colour colour
        = label.container() ? label.container()->description().background.value_or(Toolkit::Colours::grey)
                            : Toolkit::Colours::grey;
    return RGB(colour.red, colour.green, colour.blue);
}

// A label's caption as the screen shows it: where its text begins, and how it inks.
struct Drawn {
    POINT origin;
    Ink ink;
};

std::optional<Drawn> findCaption(const Toolkit::Window &window, const Picture &screen, const Toolkit::Control &label,
                                 int dpi)
{
    const Ink ink = inkOf(Win32Toolkit::wide(label.description().text), Win32Toolkit::font(fontOf(label), dpi),
                          colourOf(label), backgroundOf(label));
    const RECT box = User::clientPlace(User::handle(window, label.name()));
    const auto found = find(screen, ink, static_cast<int>(box.left) - ink.textWidth, static_cast<int>(box.right),
                            static_cast<int>(box.top) - 3, static_cast<int>(box.top) + 3);
    if (!found) {
        return std::nullopt;
    }
    return Drawn{*found, ink};
}

} // namespace

TEST_CASE("every caption is drawn whole, on one line unless it is too wide for one at 96 dpi and its box holds two")
{
    const int dpi = User::screenDpi();
    INFO("dpi: ", dpi);
    for (const std::string_view windowName : Forms::names) {
        const auto window = User::shown(windowName);
        const Picture screen = screenPicture(User::handle(*window));
        for (const auto &control : window->controls()) {
            const Toolkit::Control &label = *control;
            if (label.kind() != Toolkit::Kind::Label) {
                continue;
            }
            INFO("label: ", std::string(windowName), " ", std::string(label.name()));
            const std::wstring text = Win32Toolkit::wide(label.description().text);
            const RECT box = User::clientPlace(User::handle(*window, label.name()));
            const HDC dc = CreateCompatibleDC(nullptr);
            SelectObject(dc, Win32Toolkit::font(fontOf(label), 96));
            SIZE designed{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &designed);
            SelectObject(dc, Win32Toolkit::font(fontOf(label), dpi));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            // A caption wraps only in a box with room for two lines, and only where it is too wide
            // for one at the design's scale; else it keeps to one line, spilling over if it must.
            const bool oneLine
                = designed.cx <= Toolkit::pixels(label.description().place.width) || box.bottom - box.top < 2 * metrics.tmHeight;
            RECT needed{0, 0, box.right - box.left, 0};
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            DeleteDC(dc);
            if (!oneLine) {
                CHECK(needed.bottom <= box.bottom - box.top); // every line in the box
                continue;
            }
            const auto drawn = findCaption(*window, screen, label, dpi);
            REQUIRE_MESSAGE(drawn, "the caption is not on the screen whole, on one line");
            // Left, or centred on its box, spilling over both sides alike when wider than it.
            const int expected = label.description().centred
                ? static_cast<int>(box.left) + (static_cast<int>(box.right - box.left) - drawn->ink.textWidth) / 2
                : static_cast<int>(box.left);
            CHECK(std::abs(drawn->origin.x - expected) <= (label.description().centred ? 1 : 0));
            CHECK(drawn->origin.y == box.top);
        }
    }
}

TEST_CASE("each sub- and superscript stands in its caption's gap, as far below its baseline as designed")
{
    const int dpi = User::screenDpi();
    INFO("dpi: ", dpi);
    for (const Script &script : scripts()) {
        INFO("script: ", std::string(script.window), " ", std::string(script.name));
        const auto window = User::shown(script.window);
        const Picture screen = screenPicture(User::handle(*window));
        const Toolkit::Control &captionLabel = *window->control(script.caption);
        const Toolkit::Control &scriptLabel = *window->control(script.name);
        const auto caption = findCaption(*window, screen, captionLabel, dpi);
        const auto drawn = findCaption(*window, screen, scriptLabel, dpi);
        REQUIRE(caption);
        REQUIRE(drawn);
        // The gap: the blanks of the caption, between the ink before and after them; or, after a
        // caption without blanks, all that follows its last letter. Columns from the text's origin.
        const bool blanks = std::string_view(captionLabel.description().text).find("  ") != std::string_view::npos;
        const auto gapIn = [blanks](const Ink &ink) {
            int lastInk = -1;
            for (int x = 0; x < ink.picture.width; ++x) {
                lastInk = ink.columnInked(x) ? x : lastInk;
            }
            int gapLeft = lastInk, gapRight = 1 << 20;
            if (blanks) {
                int widest = 0;
                for (int x = 0, run = 0, start = 0; x <= lastInk; ++x) {
                    if (ink.columnInked(x)) {
                        if (run > widest && start > 0) {
                            widest = run;
                            gapLeft = start - 1;
                            gapRight = x;
                        }
                        run = 0;
                    } else if (run++ == 0) {
                        start = x;
                    }
                }
            }
            return std::pair{gapLeft - ink.margin, gapRight - ink.margin};
        };
        const auto inkSpan = [](const Ink &ink) {
            int left = 1 << 20, right = -1;
            for (int x = 0; x < ink.picture.width; ++x) {
                if (ink.columnInked(x)) {
                    left = std::min(left, x - ink.margin);
                    right = std::max(right, x - ink.margin);
                }
            }
            return std::pair{left, right};
        };
        const auto [gapLeftInText, gapRightInText] = gapIn(caption->ink);
        const int gapLeft = static_cast<int>(caption->origin.x) + gapLeftInText; // its last inked column before the gap, on the screen
        const int gapRight = static_cast<int>(caption->origin.x) + gapRightInText; // and its first one after it
        const auto [scriptLeft, scriptRight] = inkSpan(drawn->ink);
        const int left = static_cast<int>(drawn->origin.x) + scriptLeft;
        const int right = static_cast<int>(drawn->origin.x) + scriptRight;
        INFO("gap between columns ", gapLeft, " and ", gapRight, "; the script inks ", left, " to ", right);
        CHECK(left > gapLeft);
        CHECK(right < gapRight);

        // Where the design has it at 96 dpi, scaled, within a pixel: as far off the middle of the
        // gap (the blanks do not widen in step with the letters), or after a caption's last
        // letter as far from its ink. The caption and the script drawn at 96 dpi where their twips
        // put them.
        const auto designedOrigin = [](const Toolkit::Control &label, const Ink &ink) {
            const Toolkit::Place &place = label.description().place;
            const int boxWidth = Toolkit::pixels(place.left + place.width) - Toolkit::pixels(place.left);
            return Toolkit::pixels(place.left) + (label.description().centred ? (boxWidth - ink.textWidth) / 2 : 0);
        };
        const auto inkAt96 = [](const Toolkit::Control &label) {
            return inkOf(Win32Toolkit::wide(label.description().text), Win32Toolkit::font(fontOf(label), 96),
                         RGB(0, 0, 0), RGB(255, 255, 255));
        };
        const Ink caption96 = inkAt96(captionLabel);
        const Ink script96 = inkAt96(scriptLabel);
        const auto [gapLeft96, gapRight96] = gapIn(caption96);
        const auto [scriptLeft96, scriptRight96] = inkSpan(script96);
        const int captionAt96 = designedOrigin(captionLabel, caption96);
        const int scriptAt96 = designedOrigin(scriptLabel, script96);
        const int clearLeft96 = scriptAt96 + scriptLeft96 - (captionAt96 + gapLeft96) - 1;
        const int clearLeft = left - gapLeft - 1;
        const auto scaled = [dpi](int pixels) { return (pixels * dpi + (pixels >= 0 ? 48 : -48)) / 96; };
        if (blanks) {
            // Twice its distance off the middle: clear on the right less clear on the left.
            const int off96 = captionAt96 + gapRight96 - (scriptAt96 + scriptRight96) - 1 - clearLeft96;
            const int off = gapRight - right - 1 - clearLeft;
            INFO("clear on the right less clear on the left: ", off, " px; ", off96, " px at 96 dpi");
            CHECK(std::abs(off - scaled(off96)) <= 2);
        } else {
            INFO("clear of the caption's ink: ", clearLeft, " px; ", clearLeft96, " px at 96 dpi");
            CHECK(std::abs(clearLeft - scaled(clearLeft96)) <= 1);
        }

        // Below the caption's baseline (or above, for a superscript) by the design's distance at
        // 96 dpi, scaled and rounded to the pixel.
        const auto ascent = [](const Toolkit::Control &label, int scale) {
            const HDC dc = CreateCompatibleDC(nullptr);
            SelectObject(dc, Win32Toolkit::font(fontOf(label), scale));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            DeleteDC(dc);
            return static_cast<int>(metrics.tmAscent);
        };
        const int designed = Toolkit::pixels(scriptLabel.description().place.top) + ascent(scriptLabel, 96)
            - Toolkit::pixels(captionLabel.description().place.top) - ascent(captionLabel, 96);
        const int measured = static_cast<int>(drawn->origin.y - caption->origin.y) + drawn->ink.ascent - caption->ink.ascent;
        INFO("designed ", designed, " px at 96 dpi, measured ", measured);
        CHECK(measured == Toolkit::pixels(designed * (Toolkit::twipsPerInch / 96), dpi));
    }
}
