// The calculator window and its scroll bars, driven the way a user drives them: the mouse on the
// arrows, the keys on a focused bar, and what the boxes then show.

#include "form3.h"
#include "module1.h"
#include "calculation/room_cases.h"
#include "user.h"

#include <doctest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

using User::Arrow;

namespace
{

// The fixture of the calculator tests. It shows the form and lets it settle before a test touches
// it. Tests set positions through `form`, while the index operator and `text` go through native
// window handles, so a check on a box reads what its window holds and not what the form's own
// objects say.
struct Calculator {
    Calculator()
    {
        form.Show();
        User::settle();
    }

    [[nodiscard]] HWND operator[](const char *name) const { return User::handle(form, name); }
    [[nodiscard]] std::string text(const char *box) const { return User::text((*this)[box]); }

    Form3 form;
};

// These go back to "0" together as soon as one side of the room is 0, which is why tests walk them
// as a group.
constexpr std::array resultBoxes{"Text4", "Text5", "Text6", "Text7"};
constexpr std::array bars{"VScroll1", "VScroll2", "VScroll3"};

// Turns a bar's position, counted in tenths, into the text its box should show: 123 gives 12.3,
// and 1000 gives "100" without a decimal. The division is in single precision because FormatSingle
// is given a float.
std::string tenths(int position, std::string_view separator = ".")
{
    return Module1::FormatSingle(static_cast<float>(position) / 10.0F, separator);
}

// A window of one scroll bar, with the count of its Change events: the bar's own behaviour, without
// a calculator in the way. The tall one has room for a thumb, which the calculator's bars have not.
struct LoneBar {
    // At 15 twips to the pixel the default 375 makes a bar 25 pixels high, and 3000 makes one of
    // 200. The client area is 600 twips higher than the bar, which leaves 300 above it and 300
    // below.
    explicit LoneBar(int heightTwips = 375)
        : controls{Toolkit::ControlDescription{.kind = Toolkit::Kind::VScrollBar,
                                               .name = "VScroll1",
                                               .place = {300, 300, 195, heightTwips}}}
        , window({.name = "Bar", .caption = "Bar", .clientWidth = 1500, .clientHeight = heightTwips + 600,
                  .controls = controls, .focusOrder = focusOrder})
        , bar(*window.scrollBar("VScroll1"))
    {
        // The handler is in place before the window is shown, so no Change can slip by uncounted.
        // It captures `this`, so the object has to stay where it was built.
        bar.onChange([this] {
            ++changes;
            seen = bar.Value();
        });
        window.Show();
        User::settle();
    }
    [[nodiscard]] HWND handle() const { return User::handle(window, "VScroll1"); }

    static constexpr std::array focusOrder{"VScroll1"};
    // Members are initialised in the order of declaration: the window is built from `controls`,
    // and `bar` refers to a scroll bar looked up in the window. Moving one of these three before
    // what it needs would read an object not yet built.
    std::array<Toolkit::ControlDescription, 1> controls;
    Toolkit::Window window;
    Toolkit::VScrollBar &bar;
    // Atomic because the drag test reads it from a second thread while this one may be handling
    // the bar's events. `seen` is read only on the test's own thread and can stay a plain int.
    std::atomic<int> changes = 0;
    // No position is negative, so -1 means that no Change has come yet.
    int seen = -1;
};

} // namespace

TEST_CASE("the calculator starts empty, with the focus in the width box")
{
    const Calculator calculator;
    for (const char *box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
        CHECK_MESSAGE(calculator.text(box) == "0", box);
        const auto style = GetWindowLongW(calculator[box], GWL_STYLE);
        // The style is read from the native window, so this holds for the result boxes and for the
        // boxes of the three sides alike: values come in through the bars.
        CHECK_MESSAGE((style & ES_READONLY) != 0, box);
    }
    for (const char *bar : bars) {
        CHECK(calculator.form.scrollBar(bar)->Value() == 0);
        CHECK(User::enabled(calculator[bar]));
    }
    CHECK(User::enabled(calculator["Command1"]));
    // Command2 is enabled only while the room has a volume, and at the start the three sides are
    // 0.
    CHECK_FALSE(User::enabled(calculator["Command2"]));
    CHECK(GetForegroundWindow() == User::handle(calculator.form));
    CHECK(User::focusedName(calculator.form, {"Text1", "VScroll1", "Command1"}) == "Text1");
}

TEST_CASE("one click on the width's up arrow shows 0.1 and nothing else")
{
    const Calculator calculator;
    User::clickArrow(calculator["VScroll1"], Arrow::Up);
    CHECK(calculator.form.VScroll1->Value() == 1);
    CHECK(calculator.text("Text1") == "0.1");
    // With width 1 and the other sides still 0 the product is 0, so the results must not move from
    // "0".
    for (const char *box : {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
        CHECK_MESSAGE(calculator.text(box) == "0", box);
    }
    CHECK_FALSE(User::enabled(calculator["Command2"]));
}

TEST_CASE("the smallest room by three clicks, and back to nothing by one")
{
    const Calculator calculator;
    for (const char *bar : bars) {
        User::clickArrow(calculator[bar], Arrow::Up);
    }
    // Three sides of 0.1 give 0.1 × 0.1 × 0.1 = 0.001 of volume and a quantity of 0.0016. Even so
    // small a quantity takes one whole cylinder, so the total is 1 × 45 = 45.
    const std::array<std::string, 7> expected{"0.1", "0.1", "0.1", "0.001", "0.0016", "1", "45"};
    const std::array<const char *, 7> boxes{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        CHECK_MESSAGE(calculator.text(boxes[i]) == expected[i], boxes[i]);
    }
    CHECK(User::enabled(calculator["Command2"]));

    // doctest runs the whole case again for each subcase, so each starts from a new calculator
    // with the three clicks done, and the checks below see exactly one side back at 0.
    SUBCASE("width") { User::clickArrow(calculator["VScroll1"], Arrow::Down); }
    SUBCASE("length") { User::clickArrow(calculator["VScroll2"], Arrow::Down); }
    SUBCASE("height") { User::clickArrow(calculator["VScroll3"], Arrow::Down); }
    CHECK_FALSE(User::enabled(calculator["Command2"]));
    for (const char *box : resultBoxes) {
        CHECK_MESSAGE(calculator.text(box) == "0", box);
    }
}

TEST_CASE("the arrows step by one and stop at 0 and at 1000")
{
    LoneBar lone;
    const HWND bar = lone.handle();
    User::clickArrow(bar, Arrow::Up);
    User::clickArrow(bar, Arrow::Up);
    CHECK(lone.bar.Value() == 2);
    User::clickArrow(bar, Arrow::Down);
    CHECK(lone.bar.Value() == 1);
    // Two steps up and one down: three new values, three events.
    CHECK(lone.changes == 3);
    User::clickArrow(bar, Arrow::Down);
    User::clickArrow(bar, Arrow::Down);
    CHECK(lone.bar.Value() == 0);
    // The first of the two clicks goes from 1 to 0 and is the fourth event. The second finds the
    // bar at its end and must raise none.
    CHECK(lone.changes == 4);

    lone.bar.setValue(1000);
    // The set to 1000 raised a Change of its own, so the count is cleared after it and not before.
    lone.changes = 0;
    User::clickArrow(bar, Arrow::Up);
    CHECK(lone.bar.Value() == 1000);
    CHECK(lone.changes == 0);

    // The calculator shows the top end as 100.
    const Calculator calculator;
    calculator.form.VScroll1->setValue(1000);
    User::clickArrow(calculator["VScroll1"], Arrow::Up);
    CHECK(calculator.form.VScroll1->Value() == 1000);
    CHECK(calculator.text("Text1") == "100");
}

TEST_CASE("an arrow held down repeats until it is let go")
{
    const Calculator calculator;
    const HWND bar = calculator["VScroll3"];
    User::press(User::arrow(bar, Arrow::Up));
    // The bar tracks the press in a loop of its own until the button comes up: the release comes
    // from another thread while this one handles the press.
    std::thread releaser([] {
        // Long enough for the first step and the repeats that follow the system's delay. The test
        // asks for at least 3 steps and no exact number, since the repeat rate depends on settings
        // and load.
        Sleep(900);
        User::release();
    });
    User::settle();
    // Once joined, the release has certainly been sent. The settle after it handles what is still
    // queued, so the value read next is the final one.
    releaser.join();
    User::settle();
    const int released = calculator.form.VScroll3->Value();
    CHECK(released >= 3);
    CHECK(calculator.text("Text3") == tenths(released));
    // A bar that had missed the release would go on stepping during this wait, and its value would
    // no longer match.
    Sleep(300);
    User::settle();
    CHECK(calculator.form.VScroll3->Value() == released);
}

// The second of two quick clicks is the system's double click. On a box the focus has left in
// between, by Tab, it is a click that gives the focus back all the same.
TEST_CASE("a box clicked again quickly after Tab took the focus away has the focus again")
{
    const Calculator calculator;
    const HWND box = calculator["Text2"];
    User::click(box);
    // GetFocus answers for the calling thread's windows only, which is enough here because the
    // form was made on this thread. Were the focus not in the box now, the later checks would
    // prove nothing.
    REQUIRE(GetFocus() == box);
    User::key(VK_TAB);
    REQUIRE(GetFocus() != box);
    User::click(box);
    CHECK(GetFocus() == box);
}

TEST_CASE("the keys step a focused bar")
{
    struct Case {
        const char *name;
        WORD key;
        int expected;
    };
    constexpr std::array cases{
        Case{"Up raises", VK_UP, 11},
        Case{"Down lowers", VK_DOWN, 9},
        Case{"Page Up raises by one", VK_PRIOR, 11},
        Case{"Page Down lowers by one", VK_NEXT, 9},
        Case{"Home goes to the top end", VK_HOME, 1000},
        Case{"End goes to the bottom end", VK_END, 0},
    };
    for (const Case &each : cases) {
        INFO("name: ", std::string(each.name));
        const Calculator calculator;
        // Starting at 10 keeps the bar clear of both ends, so a step either way shows as 11 or 9
        // and a jump to an end cannot be taken for a step. The calculator is new for each key, so
        // no position carries over.
        calculator.form.VScroll1->setValue(10);
        const HWND bar = calculator["VScroll1"];
        SetFocus(bar);
        User::settle();
        REQUIRE(GetFocus() == bar);
        User::key(each.key);
        CHECK(calculator.form.VScroll1->Value() == each.expected);
        CHECK(calculator.text("Text1") == tenths(each.expected));
    }
}

TEST_CASE("a set raises Change only for a new value, and before it returns")
{
    SUBCASE("a lone bar")
    {
        LoneBar lone;
        // The bar already stands at 0, so this first set is no change either.
        lone.bar.setValue(0);
        CHECK(lone.changes == 0);
        lone.bar.setValue(42);
        // Checked straight after the set with nothing run in between, so an event that was merely
        // queued would fail here.
        CHECK(lone.changes == 1);
        CHECK(lone.seen == 42);
        lone.bar.setValue(42);
        CHECK(lone.changes == 1);
        CHECK(lone.bar.Value() == 42);
    }
    SUBCASE("the calculator")
    {
        const Calculator calculator;
        // The length box shows what the change handling last wrote; a marker shows it did not run.
        calculator.form.Text2->setText("marker");
        calculator.form.VScroll2->setValue(0);
        CHECK(calculator.text("Text2") == "marker");
        calculator.form.VScroll2->setValue(42);
        CHECK(calculator.text("Text2") == "4.2");
        calculator.form.Text2->setText("marker");
        calculator.form.VScroll2->setValue(42);
        CHECK(calculator.text("Text2") == "marker");
    }
}

TEST_CASE("a dragged thumb changes the value once, when it is let go")
{
    LoneBar lone(3000); // 200 pixels: room for a thumb
    const HWND bar = lone.handle();
    SCROLLBARINFO info{};
    // Windows needs the size filled in before the call, or the call fails.
    info.cbSize = sizeof info;
    REQUIRE(GetScrollBarInfo(bar, OBJID_CLIENT, &info));
    RECT place{};
    GetWindowRect(bar, &place);
    // The thumb's top and bottom count from the top of the bar, while the mouse works in screen
    // coordinates, hence the added `place.top`. The press lands in the middle of the thumb.
    const POINT thumb{(place.left + place.right) / 2, place.top + (info.xyThumbTop + info.xyThumbBottom) / 2};
    REQUIRE(info.xyThumbBottom > info.xyThumbTop);
    // Value 0 is the bottom end: the thumb sits on the down arrow.
    CHECK(info.xyThumbBottom >= place.bottom - place.top - info.dxyLineButton - 1);

    // Starts at -1 so that the check for 0 passes only if the dragging thread really stored a
    // count.
    std::atomic<int> changesWhileDragged = -1;
    User::press(thumb);
    std::thread dragger([&] {
        Sleep(200);
        SetCursorPos(thumb.x, thumb.y - 60);
        Sleep(200);
        SetCursorPos(thumb.x, thumb.y - 80);
        Sleep(200);
        // Taken while the button is still down. After the release the count would include the one
        // Change the drag is allowed.
        changesWhileDragged = lone.changes.load();
        User::release();
    });
    User::settle();
    dragger.join();
    User::settle();
    CHECK(changesWhileDragged == 0);
    CHECK(lone.changes == 1);
    // The value under the thumb where it was let go, 80 pixels up from the bottom end, to within
    // the values one pixel of the thumb's travel stands for.
    const int travel = (place.bottom - place.top) - 2 * info.dxyLineButton - (info.xyThumbBottom - info.xyThumbTop);
    // The 80 pixel drag must end within the thumb's path, otherwise the value would be cut off at
    // 1000 and the estimate below would not apply.
    REQUIRE(travel > 80);
    // Scales 80 pixels to the range of 1000, and adding half the divisor rounds to the nearest. A
    // travel of 170, for example, gives 80085 / 170 = 471, with 1000 / 170 + 1 = 6 allowed either
    // way.
    const int expected = (80 * 1000 + travel / 2) / travel;
    INFO("travel: ", travel, " pixels, expected about ", expected);
    CHECK(std::abs(lone.bar.Value() - expected) <= 1000 / travel + 1);

    // A click in the track above the thumb is a page step: one up.
    const int before = lone.bar.Value();
    // Two pixels below the up arrow is still track, because the thumb was let go well short of the
    // top.
    User::click(POINT{thumb.x, place.top + info.dxyLineButton + 2});
    CHECK(lone.bar.Value() == before + 1);
}

TEST_CASE("every room shows its texts")
{
    for (const RoomCases::RoomCase &room : RoomCases::roomCases) {
        INFO("name: ", std::string(room.name));
        const Calculator calculator;
        calculator.form.VScroll1->setValue(room.width);
        calculator.form.VScroll2->setValue(room.length);
        calculator.form.VScroll3->setValue(room.height);
        CHECK(calculator.text("Text1") == tenths(room.width));
        CHECK(calculator.text("Text2") == tenths(room.length));
        CHECK(calculator.text("Text3") == tenths(room.height));
        CHECK(calculator.text("Text4") == room.volume);
        CHECK(calculator.text("Text5") == room.quantity);
        CHECK(calculator.text("Text6") == room.cylinders);
        CHECK(calculator.text("Text7") == room.total);
        // A room with a side of 0 has no volume, and Command2 must then stay disabled.
        CHECK(User::enabled(calculator["Command2"]) == room.hasVolume);
    }
}

TEST_CASE("the result boxes can be read and copied, not edited")
{
    const Calculator calculator;
    calculator.form.VScroll1->setValue(123);
    calculator.form.VScroll2->setValue(45);
    calculator.form.VScroll3->setValue(27);
    const HWND volume = calculator["Text4"];
    User::click(volume);
    REQUIRE(GetFocus() == volume);
    // Typing, Backspace and Delete are three separate ways to alter a box, and the text must
    // survive them: 12.3 × 4.5 × 2.7 = 149.445.
    User::type(L"99");
    User::key(VK_BACK);
    User::key(VK_DELETE);
    CHECK(calculator.text("Text4") == "149.445");

    // Home, then Shift+End, selects the whole text wherever the click put the caret, so the copy
    // does not depend on where it landed.
    User::key(VK_HOME);
    User::chord({VK_SHIFT, VK_END});
    User::chord({VK_CONTROL, 'C'});
    REQUIRE(OpenClipboard(nullptr));
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    std::wstring copied;
    // The handle belongs to the clipboard, so it is locked and unlocked but not freed, and the
    // text is copied out before the clipboard is closed. Without Unicode text `copied` stays empty
    // and the last check fails.
    if (data != nullptr) {
        copied = static_cast<const wchar_t *>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    CHECK(copied == L"149.445");
}

TEST_CASE("a hidden calculator keeps its room")
{
    Calculator calculator;
    calculator.form.VScroll1->setValue(72);
    calculator.form.VScroll2->setValue(100);
    calculator.form.VScroll3->setValue(10);
    calculator.form.Hide();
    User::settle();
    // The form's own idea of being visible and the native window's state are checked apart, since
    // one could change without the other.
    CHECK_FALSE(calculator.form.Visible());
    CHECK_FALSE(User::visible(User::handle(calculator.form)));
    calculator.form.Show();
    User::settle();
    CHECK(calculator.form.VScroll1->Value() == 72);
    // 7.2 × 10 × 1 is a volume of 72, for which the quantity is 95.76. Finding it again after the
    // second Show means the results were kept as well as the positions.
    CHECK(calculator.text("Text5") == "95.76");
    CHECK(User::enabled(calculator["Command2"]));
}

// Run once as it is and once more with LC_ALL=de_DE.UTF-8, which Wine takes for the user's locale.
TEST_CASE("the boxes use the decimal separator of the user's locale")
{
    wchar_t separator[8]{};
    REQUIRE(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) > 0);
    const char *wanted = std::getenv("ZELVOR_EXPECTED_SEPARATOR");
    // Only a comma counts as different; whatever else the locale gives is expected to show as a
    // point.
    const std::string shown = separator[0] == L',' ? "," : ".";
    // When the variable is set, this makes sure the run really has the locale it was meant for.
    // Without it, a locale that was not taken up would let the test pass on points alone.
    if (wanted != nullptr) {
        REQUIRE(shown == wanted);
    }
    const Calculator calculator;
    calculator.form.VScroll1->setValue(66);
    calculator.form.VScroll2->setValue(33);
    calculator.form.VScroll3->setValue(33);
    // 6.6 × 3.3 × 3.3 = 71.874, so sides, volume and quantity each have decimals and the separator
    // shows in every box checked here.
    CHECK(calculator.text("Text4") == "71" + shown + "874");
    CHECK(calculator.text("Text1") == "6" + shown + "6");
    CHECK(calculator.text("Text2") == "3" + shown + "3");
    CHECK(calculator.text("Text5") == "114" + shown + "9984");
    CHECK(Toolkit::decimalSeparator() == shown);
}
