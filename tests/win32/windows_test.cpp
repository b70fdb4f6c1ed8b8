// The four windows as they stand on the screen, at the scale of the screen the test runs on (96
// dpi, and 120, 144 and 192 in prefixes of their own): where each control is, every caption whole
// and where its box puts it, the sub- and superscripts in their captions' gaps, the windows' frames,
// captions and icons, the default buttons and the focus orders.

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "handles.h"
#include "native.h"
#include "user.h"

#include <doctest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Any name but the first three gives Form4, so a further form needs its own branch before the last
// line. The window comes back built but not yet shown.
std::unique_ptr<Toolkit::Window> make(std::string_view name)
{
    if (name == "Form1") {
        return std::make_unique<Form1>();
    }
    if (name == "Form2") {
        return std::make_unique<Form2>();
    }
    if (name == "Form3") {
        return std::make_unique<Form3>();
    }
    return std::make_unique<Form4>();
}

// The callers read places, styles and the focus straight away, so the messages that showing brings
// along are handled before the window is handed over. The caller owns it: held in a local, it goes
// at the end of that scope, and the loops below therefore have one window at a time.
std::unique_ptr<Toolkit::Window> shown(std::string_view name)
{
    auto window = make(name);
    window->Show();
    User::settle();
    return window;
}

// Where each control belongs, in twips, as the windows were designed; inside a frame relative to
// the frame. Written out here again rather than taken from the program's descriptions, so that a
// slip in those is caught.
struct Placed {
    // Looked up in the window through User::handle, which fails the test for a name the window
    // does not have.
    const char *name;
    Toolkit::Kind kind; // frames place the controls after them
    const char *frame; // nullptr: the window
    int left, top, width, height;
};

using enum Toolkit::Kind;

// A frame has to be listed before the controls inside it, because the test notes the frames'
// corners as it walks down the list. Places may be negative or reach past the frame: Shape3 in
// Form1 starts 45 twips above its frame, which is 3 pixels at 96 dpi, where a pixel is 15 twips.
const std::map<std::string, std::vector<Placed>> layouts{
    {"Form1",
     {
         {"Frame1", Frame, nullptr, 180, 180, 5370, 1365},
         {"Shape3", Shape, "Frame1", 0, -45, 5640, 195},
         {"Label1", Label, "Frame1", 90, 360, 5370, 420},
         {"Label3", Label, "Frame1", 1260, 495, 285, 240},
         {"Label4", Label, "Frame1", 0, 900, 5370, 240},
         {"Shape4", Shape, "Frame1", -135, 1215, 5640, 240},
         {"Frame2", Frame, nullptr, 180, 1980, 5370, 3165},
         {"Shape2", Shape, "Frame2", 0, 0, 5640, 240},
         {"Label2", Label, "Frame2", 1485, 270, 2625, 465},
         {"Image1", Image, "Frame2", 945, 1080, 2100, 1200},
         {"Image2", Image, "Frame2", 2700, 720, 1800, 1800},
         {"Shape1", Shape, "Frame2", 0, 2430, 5595, 780},
         {"Command1", CommandButton, "Frame2", 1305, 2655, 915, 285},
         {"Command2", CommandButton, "Frame2", 2340, 2655, 915, 285},
         {"Command3", CommandButton, "Frame2", 3375, 2655, 915, 285},
     }},
    {"Form2",
     {
         {"Label3", Label, nullptr, 0, 135, 5370, 285},
         {"Label4", Label, nullptr, 1485, 225, 240, 285},
         {"Frame1", Frame, nullptr, 270, 540, 4830, 4470},
         {"Label1", Label, "Frame1", 495, 405, 4110, 1545},
         {"Image2", Image, "Frame1", 495, 2070, 1155, 1485},
         {"Label2", Label, "Frame1", 2205, 2070, 2175, 870},
         {"Shape1", Shape, "Frame1", -90, 3780, 5190, 735},
         {"Command1", CommandButton, "Frame1", 3825, 4005, 915, 285},
     }},
    {"Form3",
     {
         {"Label4", Label, nullptr, 135, 90, 5370, 285},
         {"Label5", Label, nullptr, 1620, 180, 240, 285},
         {"Frame1", Frame, nullptr, 225, 585, 5325, 2175},
         {"Label1", Label, "Frame1", 540, 630, 555, 285},
         {"Text1", TextBox, "Frame1", 1260, 585, 555, 375},
         {"VScroll1", VScrollBar, "Frame1", 1800, 585, 195, 375},
         {"Label6", Label, "Frame1", 2115, 630, 195, 285},
         {"Label2", Label, "Frame1", 540, 1080, 555, 285},
         {"Text2", TextBox, "Frame1", 1260, 1035, 555, 375},
         {"VScroll2", VScrollBar, "Frame1", 1800, 1035, 195, 375},
         {"Label7", Label, "Frame1", 2115, 1080, 195, 285},
         {"Label3", Label, "Frame1", 540, 1530, 555, 285},
         {"Text3", TextBox, "Frame1", 1260, 1485, 555, 375},
         {"VScroll3", VScrollBar, "Frame1", 1800, 1485, 195, 375},
         {"Label8", Label, "Frame1", 2115, 1530, 195, 285},
         {"Label9", Label, "Frame1", 3195, 630, 555, 285},
         {"Text4", TextBox, "Frame1", 3915, 585, 825, 375},
         {"Label10", Label, "Frame1", 4860, 630, 195, 285},
         {"Label11", Label, "Frame1", 4995, 630, 150, 285},
         {"Frame2", Frame, nullptr, 225, 2925, 5325, 2670},
         {"Label12", Label, "Frame2", 630, 585, 1815, 285},
         {"Label13", Label, "Frame2", 1710, 675, 150, 285},
         {"Text5", TextBox, "Frame2", 3195, 495, 870, 375},
         {"Label14", Label, "Frame2", 4275, 585, 195, 285},
         {"Label15", Label, "Frame2", 630, 990, 2310, 285},
         {"Text6", TextBox, "Frame2", 3195, 900, 870, 375},
         {"Label16", Label, "Frame2", 4275, 990, 420, 285},
         {"Label17", Label, "Frame2", 630, 1395, 2310, 285},
         {"Label18", Label, "Frame2", 2070, 1485, 150, 285},
         {"Text7", TextBox, "Frame2", 3195, 1305, 870, 375},
         {"Label19", Label, "Frame2", 4275, 1395, 195, 285},
         {"Shape1", Shape, "Frame2", 45, 1935, 5505, 735},
         {"Command1", CommandButton, "Frame2", 1890, 2160, 915, 285},
         {"Command2", CommandButton, "Frame2", 2925, 2160, 915, 285},
     }},
    {"Form4",
     {
         {"Frame1", Frame, nullptr, 180, 315, 4290, 1275},
         {"Shape1", Shape, "Frame1", -90, 405, 5505, 915},
         {"Command1", CommandButton, "Frame1", 1125, 720, 915, 285},
         {"Command2", CommandButton, "Frame1", 2160, 720, 915, 285},
     }},
};

// The size is that of the client area, so the expected values do not depend on how thick a border
// or caption the system puts around it.
struct WindowLook {
    const char *name;
    const char *caption;
    int clientWidth, clientHeight; // twips
};
// The names go through shown(), so each must be one that make() tells apart. Form1's 5730 by 5295
// twips come to 382 by 353 pixels at 96 dpi.
constexpr std::array looks{
    WindowLook{"Form1", "ZELVOR 1.0", 5730, 5295},
    WindowLook{"Form2", "ZELVOR 1.0", 5355, 5235},
    WindowLook{"Form3", "ZELVOR 1.0", 5760, 5760},
    WindowLook{"Form4", "Exiting...", 4680, 1815},
};

// The sub- and superscripts, and the labels whose captions they belong to.
struct Script {
    const char *window, *name, *caption;
};
constexpr std::array scripts{
    Script{"Form1", "Label3", "Label1"},  Script{"Form2", "Label4", "Label3"},
    Script{"Form3", "Label5", "Label4"},  Script{"Form3", "Label11", "Label10"},
    Script{"Form3", "Label13", "Label12"}, Script{"Form3", "Label18", "Label17"},
};

[[nodiscard]] bool isScript(std::string_view window, std::string_view name)
{
    for (const Script &script : scripts) {
        if (window == script.window && name == script.name) {
            return true;
        }
    }
    return false;
}

[[nodiscard]] int screenDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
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

// Measures an icon by its bitmaps. An icon without a colour bitmap keeps two masks, one above the
// other, in a single bitmap of twice its height: a 32 by 32 icon then has a mask of 32 by 64, so
// the height is halved.
SIZE iconSize(HICON icon)
{
    ICONINFO info{};
    // GetIconInfo makes new bitmaps for the caller, who has to delete them; the icon itself still
    // belongs to the window or its class and is left alone.
    REQUIRE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    // Copies the measurements out, so they outlast the bitmaps deleted next.
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    DeleteObject(info.hbmMask);
    // The colour handle is only compared with null here; its bitmap is already gone.
    return {bitmap.bmWidth, info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

} // namespace

TEST_CASE("each control stands where it was designed, at the screen's scale")
{
    const int dpi = screenDpi();
    INFO("dpi: ", dpi);
    const auto pixels = [dpi](int twips) { return Toolkit::pixels(twips, dpi); };
    for (const auto &[windowName, controls] : layouts) {
        const auto window = shown(windowName);
        std::map<std::string, POINT> frames;
        for (const Placed &control : controls) {
            INFO("windowName: ", std::string(windowName));
            INFO("name: ", std::string(control.name));
            POINT origin{0, 0};
            if (control.frame != nullptr) {
                origin = frames.at(control.frame);
            }
            // Each edge where its twips fall: controls that meet in twips meet on the screen.
            const RECT expected{origin.x + pixels(control.left), origin.y + pixels(control.top),
                                origin.x + pixels(control.left + control.width),
                                origin.y + pixels(control.top + control.height)};
            if (control.kind == Frame) {
                frames[control.name] = {expected.left, expected.top};
            }
            const RECT actual = User::clientPlace(User::handle(*window, control.name));
            CHECK(actual.right - actual.left == expected.right - expected.left);
            CHECK(actual.bottom - actual.top == expected.bottom - expected.top);
            // A sub- or superscript follows its caption's gap where the text does not scale with
            // the twips (the next test case holds it there).
            if (dpi == 96 || !isScript(windowName, control.name)) {
                CHECK(actual.left == expected.left);
                CHECK(actual.top == expected.top);
            }
        }
    }
}

TEST_CASE("every caption is drawn whole, on one line unless it is too wide for one at 96 dpi and its box holds two")
{
    const int dpi = screenDpi();
    INFO("dpi: ", dpi);
    for (const auto &[windowName, controls] : layouts) {
        const auto window = shown(windowName);
        const Picture screen = screenPicture(User::handle(*window));
        for (const Placed &placed : controls) {
            const Toolkit::Control &label = *window->control(placed.name);
            if (label.kind() != Label) {
                continue;
            }
            INFO("label: ", windowName, " ", std::string(placed.name));
            const std::wstring text = Win32Toolkit::wide(label.description().text);
            const RECT box = User::clientPlace(User::handle(*window, placed.name));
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
                = designed.cx <= Toolkit::pixels(placed.width) || box.bottom - box.top < 2 * metrics.tmHeight;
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
    const int dpi = screenDpi();
    INFO("dpi: ", dpi);
    for (const Script &script : scripts) {
        INFO("script: ", std::string(script.window), " ", std::string(script.name));
        const auto window = shown(script.window);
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

TEST_CASE("the windows: caption, client size, icon, a frame with minimise and close but no maximise, centred")
{
    for (const WindowLook &look : looks) {
        INFO("name: ", std::string(look.name));
        const auto window = shown(look.name);
        const HWND handle = User::handle(*window);
        CHECK(User::text(handle) == look.caption);
        const SIZE client = User::clientSize(handle);
        CHECK(client.cx == Toolkit::pixels(look.clientWidth, screenDpi()));
        CHECK(client.cy == Toolkit::pixels(look.clientHeight, screenDpi()));

        const auto style = GetWindowLongW(handle, GWL_STYLE);
        CHECK((style & WS_CAPTION) == WS_CAPTION);
        CHECK((style & WS_SYSMENU) != 0);
        CHECK((style & WS_MINIMIZEBOX) != 0);
        CHECK((style & WS_THICKFRAME) != 0);
        CHECK((style & WS_MAXIMIZEBOX) == 0);
        CHECK(GetParent(handle) == nullptr);

        // The window's own icons, else its class's: the system shows whichever there is.
        auto big = reinterpret_cast<HICON>(SendMessageW(handle, WM_GETICON, ICON_BIG, 0));
        auto small = reinterpret_cast<HICON>(SendMessageW(handle, WM_GETICON, ICON_SMALL, 0));
        if (big == nullptr) {
            big = reinterpret_cast<HICON>(GetClassLongPtrW(handle, GCLP_HICON));
        }
        if (small == nullptr) {
            small = reinterpret_cast<HICON>(GetClassLongPtrW(handle, GCLP_HICONSM));
        }
        REQUIRE(big != nullptr);
        REQUIRE(small != nullptr);
        const SIZE bigSize = iconSize(big);
        const SIZE smallSize = iconSize(small);
        CHECK(bigSize.cx == GetSystemMetrics(SM_CXICON));
        CHECK(bigSize.cy == GetSystemMetrics(SM_CYICON));
        CHECK(smallSize.cx == GetSystemMetrics(SM_CXSMICON));
        CHECK(smallSize.cy == GetSystemMetrics(SM_CYSMICON));

        // Centred on the screen's work area, to a pixel.
        RECT frame{};
        REQUIRE(GetWindowRect(handle, &frame));
        RECT work{};
        REQUIRE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
        CHECK(std::abs((frame.left + frame.right) - (work.left + work.right)) <= 2);
        CHECK(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)) <= 2);
    }
}

// A second click that comes quickly is the system's double click; a button takes it as one more
// press, whichever button it is and whatever the first click did.
TEST_CASE("a button clicked twice quickly is pressed twice")
{
    const std::map<std::string, std::vector<const char *>> buttons{
        {"Form1", {"Command1", "Command2", "Command3"}},
        {"Form2", {"Command1"}},
        {"Form3", {"Command1", "Command2"}},
        {"Form4", {"Command1", "Command2"}},
    };
    for (const auto &[name, windowButtons] : buttons) {
        for (const char *button : windowButtons) {
            INFO("window: ", name);
            INFO("button: ", std::string(button));
            // A new window for each button, so that nothing an earlier pair of clicks changed
            // carries over to the next.
            const auto window = shown(name);
            if (name == "Form3") {
                // The cast holds because make() builds a Form3 for exactly this name.
                auto &calculator = static_cast<Form3 &>(*window);
                calculator.VScroll1->setValue(10); // Quit usable too
                calculator.VScroll2->setValue(10);
                calculator.VScroll3->setValue(10);
            }
            int clicks = 0;
            // The handler counts in a local variable. That is enough because doubleClick returns
            // only after the program has handled the input, so the count is final when it is
            // checked.
            window->button(button)->onClick([&clicks] { ++clicks; });
            User::doubleClick(User::handle(*window, button));
            // Windows can deliver the second press as a double-click message instead of an
            // ordinary one. A count of 1 would mean that this message was lost, and 3 that it was
            // taken twice.
            CHECK(clicks == 2);
        }
    }
}

// SetFocus into a window that is not active would activate it: the focus the program gives a
// window behind the active one waits for that window to be activated.
TEST_CASE("the focus given to a window behind leaves the active one active, with the keyboard")
{
    // The order matters: the window shown last is expected to be the active one, and the REQUIREs
    // below confirm it before anything is tried.
    const auto behind = shown("Form4");
    const auto front = shown("Form1");
    const HWND focus = GetFocus();
    REQUIRE(GetActiveWindow() == User::handle(*front));
    // The focus must be on a control inside the front window; were it null or elsewhere, finding
    // it unchanged at the end would prove nothing.
    REQUIRE(IsChild(User::handle(*front), focus));
    Toolkit::Platform::focus(*behind, behind->control("Command2"));
    // An activation could also arrive by way of a waiting message, so the queue is emptied before
    // looking.
    User::settle();
    // Both are checked, since the focus could move to another control while the same window stays
    // active.
    CHECK(GetActiveWindow() == User::handle(*front));
    CHECK(GetFocus() == focus);
}
