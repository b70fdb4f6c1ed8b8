// What the Windows controls themselves do under a user's hands: a scroll bar's thumb, a box and a
// button clicked twice quickly, and boxes whose text can be copied.

#include "form3.h"
#include "forms.h"
#include "user.h"

#include <doctest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using User::Arrow;

namespace
{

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

// A window of one scroll bar, with the count of its Change events: the bar's own behaviour, without
// a calculator in the way. The tall one has room for a thumb, which the calculator's bars have not.
struct LoneBar {
    explicit LoneBar(int heightTwips = 375)
        : controls{Toolkit::ControlDescription{.kind = Toolkit::Kind::VScrollBar,
                                               .name = "VScroll1",
                                               .place = {300, 300, 195, heightTwips}}}
        , window({.name = "Bar", .caption = "Bar", .clientWidth = 1500, .clientHeight = heightTwips + 600,
                  .controls = controls, .focusOrder = focusOrder})
        , bar(*window.scrollBar("VScroll1"))
    {
        bar.onChange([this] {
            ++changes;
            seen = bar.Value();
        });
        window.Show();
        User::settle();
    }
    [[nodiscard]] HWND handle() const { return User::handle(window, "VScroll1"); }

    static constexpr std::array focusOrder{"VScroll1"};
    std::array<Toolkit::ControlDescription, 1> controls;
    Toolkit::Window window;
    Toolkit::VScrollBar &bar;
    std::atomic<int> changes = 0;
    int seen = -1;
};

} // namespace

// The second of two quick clicks is the system's double click. On a box the focus has left in
// between, by Tab, it is a click that gives the focus back all the same.
TEST_CASE("a box clicked again quickly after Tab took the focus away has the focus again")
{
    const Calculator calculator;
    const HWND box = calculator["Text2"];
    User::click(box);
    REQUIRE(GetFocus() == box);
    User::key(VK_TAB);
    REQUIRE(GetFocus() != box);
    User::click(box);
    CHECK(GetFocus() == box);
}

TEST_CASE("a dragged thumb changes the value once, when it is let go")
{
    LoneBar lone(3000); // 200 pixels: room for a thumb
    const HWND bar = lone.handle();
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    REQUIRE(GetScrollBarInfo(bar, OBJID_CLIENT, &info));
    RECT place{};
    GetWindowRect(bar, &place);
    const POINT thumb{(place.left + place.right) / 2, place.top + (info.xyThumbTop + info.xyThumbBottom) / 2};
    REQUIRE(info.xyThumbBottom > info.xyThumbTop);
    // Value 0 is the bottom end: the thumb sits on the down arrow.
    CHECK(info.xyThumbBottom >= place.bottom - place.top - info.dxyLineButton - 1);

    std::atomic<int> changesWhileDragged = -1;
    User::press(thumb);
    std::thread dragger([&] {
        Sleep(200);
        SetCursorPos(thumb.x, thumb.y - 60);
        Sleep(200);
        SetCursorPos(thumb.x, thumb.y - 80);
        Sleep(200);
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
    REQUIRE(travel > 80);
    const int expected = (80 * 1000 + travel / 2) / travel;
    INFO("travel: ", travel, " pixels, expected about ", expected);
    CHECK(std::abs(lone.bar.Value() - expected) <= 1000 / travel + 1);

    // A click in the track above the thumb is a page step: one up.
    const int before = lone.bar.Value();
    User::click(POINT{thumb.x, place.top + info.dxyLineButton + 2});
    CHECK(lone.bar.Value() == before + 1);
}

// Typing into them is the contract's; the clipboard is the system's.
TEST_CASE("the result boxes' text can be selected and copied")
{
    const Calculator calculator;
    calculator.form.VScroll1->setValue(123);
    calculator.form.VScroll2->setValue(45);
    calculator.form.VScroll3->setValue(27);
    const HWND volume = calculator["Text4"];
    User::click(volume);
    REQUIRE(GetFocus() == volume);
    User::key(VK_HOME);
    User::chord({VK_SHIFT, VK_END});
    User::chord({VK_CONTROL, 'C'});
    REQUIRE(OpenClipboard(nullptr));
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    std::wstring copied;
    if (data != nullptr) {
        copied = static_cast<const wchar_t *>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    CHECK(copied == L"149.445");
}

// A second click that comes quickly is the system's double click; a button takes it as one more
// press, whichever button it is and whatever the first click did.
TEST_CASE("a button clicked twice quickly is pressed twice")
{
    for (const std::string_view name : Forms::names) {
        std::vector<std::string_view> buttons;
        const std::unique_ptr<Toolkit::Window> made = Forms::make(name);
        for (const auto &control : made->controls()) {
            if (control->kind() == Toolkit::Kind::CommandButton) {
                buttons.push_back(control->name());
            }
        }
        for (const std::string_view button : buttons) {
            INFO("window: ", std::string(name));
            INFO("button: ", std::string(button));
            const auto window = User::shown(name);
            for (const auto &control : window->controls()) {
                if (control->kind() == Toolkit::Kind::VScrollBar) {
                    window->scrollBar(control->name())->setValue(10); // the calculator's Quit usable too
                }
            }
            int clicks = 0;
            window->button(button)->onClick([&clicks] { ++clicks; });
            User::doubleClick(User::handle(*window, button));
            CHECK(clicks == 2);
        }
    }
}
