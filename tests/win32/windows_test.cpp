// The four windows as they stand on the screen: where each control is, the windows' frames,
// captions and icons, the default buttons and the focus orders.

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "handles.h"
#include "native.h"
#include "user.h"

#include <doctest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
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

// Shows each window in turn, converts the designed places to pixels in client coordinates and
// compares all four edges with where the native control is. CHECK goes on after a failure, so one
// run reports every edge that is off.
TEST_CASE("each control stands where it was designed, at 96 dpi")
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The dpi decides how many pixels a twip makes, so at another setting the test stops here
    // instead of reporting each control as misplaced.
    REQUIRE(dpi == 96);
    using Toolkit::pixels;
    for (const auto &[windowName, controls] : layouts) {
        const auto window = shown(windowName);
        // Top left corners of this window's frames, in client pixels. It starts empty for each
        // window because names such as Frame1 occur in several of them.
        std::map<std::string, POINT> frames;
        for (const Placed &control : controls) {
            INFO("windowName: ", std::string(windowName));
            INFO("name: ", std::string(control.name));
            POINT origin{0, 0};
            if (control.frame != nullptr) {
                // Throws when the frame was not listed earlier, which ends the test as failed
                // rather than measuring from the wrong corner.
                origin = frames.at(control.frame);
            }
            // Place and size are converted separately and then added. Command2 of Form1, for
            // example: Frame2 starts at (12, 132), the button lies (156, 177) further in and is 61
            // by 19 pixels, so the edges are left 168, top 309, right 229 and bottom 328.
            const RECT expected{origin.x + pixels(control.left), origin.y + pixels(control.top),
                                origin.x + pixels(control.left) + pixels(control.width),
                                origin.y + pixels(control.top) + pixels(control.height)};
            if (control.kind == Frame) {
                // The designed corner is kept, not the measured one, so the controls in a
                // misplaced frame are still held against the design.
                frames[control.name] = {expected.left, expected.top};
            }
            const RECT actual = User::clientPlace(User::handle(*window, control.name));
            CHECK(actual.left == expected.left);
            CHECK(actual.top == expected.top);
            CHECK(actual.right == expected.right);
            CHECK(actual.bottom == expected.bottom);
        }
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
        CHECK(client.cx == Toolkit::pixels(look.clientWidth));
        CHECK(client.cy == Toolkit::pixels(look.clientHeight));

        const auto style = GetWindowLongW(handle, GWL_STYLE);
        // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask
        // asks for both; a test for non-zero would pass with a border alone.
        CHECK((style & WS_CAPTION) == WS_CAPTION);
        CHECK((style & WS_SYSMENU) != 0);
        CHECK((style & WS_MINIMIZEBOX) != 0);
        CHECK((style & WS_THICKFRAME) != 0);
        CHECK((style & WS_MAXIMIZEBOX) == 0);
        // A child window would give its parent here, and an owned popup its owner.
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
        // Without an icon there is nothing to measure, so the test ends here instead of passing
        // null on to iconSize.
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
        // The work area is the primary screen without the taskbar, so its middle can differ from
        // the middle of the whole screen.
        REQUIRE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
        // Left plus right is twice the centre, which avoids halving odd numbers; a difference of 2
        // in the sums is therefore one pixel. A frame from 765 to 1154 on a work area from 0 to
        // 1920 gives 1919 against 1920 and passes.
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
