// The user of the web toolkit: real input through the browser's DevTools protocol, the mouse and
// keys a person's would be (trusted events, the browser's own focus moves and button presses), and
// what the page shows of the windows: the elements' places, values and states, which one lies in
// front, and where the keyboard focus is.
//
// The suite runs in the page (tests/web/contract.html). While the suite waits for an action, its
// WebAssembly stack is suspended (JavaScript Promise Integration): the browser's loop runs, the
// events go into the module through zelvor_event as they would for a person, and the suite goes on
// once the page has handled them.

#include "user.h"

#include "handles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <doctest.h>
#include <string_view>

namespace Imported
{

// Each declaration below becomes an import of the WebAssembly module "user". The page has to
// supply a function under exactly that name and signature, or the module cannot be instantiated.
#define ZELVOR_USER(name) __attribute__((import_module("user"), import_name(name)))
// Suspending: they return once the page has handled the input and what it brought along.
ZELVOR_USER("click") void clickAt(double x, double y);
// The key is a number the page and press agree on. The second argument is 0 for the key alone, 1
// with Shift and 2 with Control, as press passes them.
ZELVOR_USER("press") void pressKey(std::int32_t key, std::int32_t shift);
ZELVOR_USER("wheel") void turnWheel(double x, double y, std::int32_t delta);
ZELVOR_USER("settle") void settlePage();
// This import and the others that fill a buffer return a length that may exceed the capacity as
// far as the callers here are concerned: each of them clamps it before reading.
ZELVOR_USER("clipboard") std::size_t clipboardOf(char *buffer, std::size_t capacity);
ZELVOR_USER("hold") void holdAt(double x, double y); // the main button pressed there, not let go
ZELVOR_USER("let_go") void letGo();
ZELVOR_USER("type") void typeText(const char *text, std::size_t length);
ZELVOR_USER("told") std::size_t toldOf(Dom::Handle element, char *buffer, std::size_t capacity);
// A click event sent to the element by the page, not by the mouse.
ZELVOR_USER("click_element") void clickElement(Dom::Handle element);
// What the page shows.
ZELVOR_USER("element_at") Dom::Handle elementAt(double x, double y);
ZELVOR_USER("focused") Dom::Handle focusedElement();
// Fills four doubles, read by boxOf as left, top, width and height, so the box must have room for
// four.
ZELVOR_USER("rect") void rectOf(Dom::Handle element, double *box);
ZELVOR_USER("value") std::size_t valueOf(Dom::Handle element, char *buffer, std::size_t capacity);
ZELVOR_USER("enabled") std::int32_t enabledOf(Dom::Handle element);
ZELVOR_USER("shown") std::int32_t shownOf(Dom::Handle element);
ZELVOR_USER("layer") std::int32_t layerOf(Dom::Handle element);
ZELVOR_USER("viewport") void viewportOf(double *box);
ZELVOR_USER("ratio") double deviceRatio();
#undef ZELVOR_USER

} // namespace Imported

namespace
{

using namespace Imported;

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    [[nodiscard]] double centreX() const { return left + width / 2; }
    [[nodiscard]] double centreY() const { return top + height / 2; }
};

// Asks the page anew at every call and keeps nothing, so a box is good only until the next input:
// measure after a window may have moved, not before.
[[nodiscard]] Box boxOf(Dom::Handle element)
{
    std::array<double, 4> box{};
    rectOf(element, box.data());
    return {box[0], box[1], box[2], box[3]};
}

} // namespace

namespace Contract
{

namespace
{

// Holds no state of its own: every answer is read from the page at the moment of asking, and every
// input is aimed at a place measured just before it.
class WebUser final : public User
{
public:
    void click(const Toolkit::Control &control) override
    {
        const Box box = boxOf(WebToolkit::element(control));
        clickAt(box.centreX(), box.centreY());
    }

    void clickArrow(const Toolkit::VScrollBar &bar, Arrow arrow) override
    {
        const Box box = boxOf(arrow == Arrow::Up ? WebToolkit::upArrow(bar) : WebToolkit::downArrow(bar));
        clickAt(box.centreX(), box.centreY());
    }

    void clickInto(const Toolkit::Window &window) override
    {
        const Box box = boxOf(WebToolkit::client(window));
        clickAt(box.left + 3, box.top + 3); // the window's own grey, in every window
    }

    // The button stays down while the condition is awaited and while the keys are pressed, so the
    // keys arrive during the hold. The result of the wait is only kept at first and checked at the
    // very end.
    void holdArrow(const Toolkit::VScrollBar &bar, Arrow arrow, const std::function<bool()> &until,
                   std::initializer_list<Key> meanwhile) override
    {
        const Box box = boxOf(arrow == Arrow::Up ? WebToolkit::upArrow(bar) : WebToolkit::downArrow(bar));
        holdAt(box.centreX(), box.centreY());
        const bool held = waitUntil(until);
        for (const Key each : meanwhile) {
            press(each);
        }
        // Let go before the check and whether or not the condition came, since a button left down
        // would spoil every later click.
        letGo();
        CHECK_MESSAGE(held, "what the held arrow was to bring never came");
    }

    // The click gives the box the focus, which the characters and keys then go to. Key 9 is the
    // number press uses for Backspace; 10 is a number that press has no Key for.
    void typeInto(const Toolkit::TextBox &box, std::string_view characters) override
    {
        click(box);
        typeText(characters.data(), characters.size());
        pressKey(9, 0);
        pressKey(10, 0);
    }

    // The place is measured from the corner of the window's client area and given in device
    // pixels. The difference is taken first and rounded once: with a ratio of 2, a control at
    // 110.5 in a client area at 100 lies at 10.5 CSS pixels, which gives 21.
    Toolkit::Rect place(const Toolkit::Control &control) override
    {
        const Box box = boxOf(WebToolkit::element(control));
        const Box client = boxOf(WebToolkit::client(control.window()));
        const double ratio = deviceRatio();
        const auto device = [ratio](double css) { return static_cast<int>(std::lround(css * ratio)); };
        return {device(box.left - client.left), device(box.top - client.top), device(box.width), device(box.height)};
    }

    // Always 96 dots per inch, with the device ratio as a whole number beside it: a ratio of 2
    // gives {96, 2}.
    Scale scale() override { return {96, static_cast<int>(std::lround(deviceRatio()))}; }

    // The page answers with up to five lines: the role first, three texts handed on in the order
    // of Told's members, and last "1" if the control is read-only. An answer longer than the
    // buffer is cut at 512 bytes.
    Told told(const Toolkit::Control &control) override
    {
        std::array<char, 512> buffer{};
        const std::size_t length = toldOf(WebToolkit::element(control), buffer.data(), buffer.size());
        std::string_view lines(buffer.data(), std::min(length, buffer.size()));
        std::array<std::string, 5> fields;
        for (std::string &field : fields) {
            // Without a newline, find gives npos and the minimum takes the rest of the text. From
            // "img\nA" the first round takes "img" and drops four characters, the second takes
            // "A", and the remaining fields stay empty.
            const std::size_t end = std::min(lines.find('\n'), lines.size());
            field = lines.substr(0, end);
            lines.remove_prefix(std::min(end + 1, lines.size()));
        }
        // The tree's roles in the contract's words.
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> roles{{
            {"StaticText", "static text"},
            {"group", "group"},
            {"img", "picture"},
            {"image", "picture"},
            {"button", "push button"},
            {"textbox", "text"},
            {"spinbutton", "spin button"},
        }};
        // Stays "none" for a role the table does not hold, so a new kind of control needs its row
        // there before a test can tell its role.
        std::string role = "none";
        for (const auto &[tree, contract] : roles) {
            if (fields[0] == tree) {
                role = contract;
            }
        }
        return {role, fields[1], fields[2], fields[3], fields[4] == "1"};
    }

    // Must not be reached in a page: cannot gives the reason under ReaderSetting, and a call here
    // fails the test.
    void readerSets(const Toolkit::VScrollBar &, double) override { FAIL("no reader sets a bar's value in a page"); }

    // BackTab is Tab's number with Shift, and the two chords carry Control. The numbers must
    // change together with the page's; they skip 10, which typeInto sends directly.
    void press(Key key) override
    {
        // The numbers of tests/web/contract.html's keys.
        switch (key) {
        case Key::Tab:
            return pressKey(0, 0);
        case Key::BackTab:
            return pressKey(0, 1);
        case Key::Enter:
            return pressKey(1, 0);
        case Key::Space:
            return pressKey(2, 0);
        case Key::Up:
            return pressKey(3, 0);
        case Key::Down:
            return pressKey(4, 0);
        case Key::PageUp:
            return pressKey(5, 0);
        case Key::PageDown:
            return pressKey(6, 0);
        case Key::Home:
            return pressKey(7, 0);
        case Key::End:
            return pressKey(8, 0);
        case Key::Backspace:
            return pressKey(9, 0);
        case Key::Escape:
            return pressKey(11, 0);
        case Key::Copy:
            return pressKey(12, 2); // with Control
        case Key::SelectAll:
            return pressKey(13, 2);
        }
    }

    void type(std::string_view characters) override
    {
        typeText(characters.data(), characters.size());
    }

    // The wheel is turned over the middle of the control, with the delta passed to the page
    // unchanged.
    void wheel(const Toolkit::Control &control, int delta) override
    {
        const Box box = boxOf(WebToolkit::element(control));
        turnWheel(box.centreX(), box.centreY(), delta);
    }

    std::string clipboardText() override
    {
        std::string text(4096, '\0');
        // The string is shrunk from its 4096 bytes to what the page reported, so no padding zeros
        // remain at its end; a longer clipboard text is cut there.
        text.resize(std::min(text.size(), clipboardOf(text.data(), text.size())));
        return text;
    }

    void closeBox(const Toolkit::Window &window) override
    {
        const Dom::Handle close = WebToolkit::closeBox(window);
        if (!shownOf(close)) {
            // Nobody can click a hidden window's close box; what comes nearest is a click the page
            // itself sends to it, which goes the way of a person's.
            clickElement(close);
            settle();
            return;
        }
        const Box box = boxOf(close);
        clickAt(box.centreX(), box.centreY());
    }

    void minimise(const Toolkit::Window &) override { FAIL("a page's windows cannot be made icons"); }

    // Reads at most 64 bytes of the value. The string is built from the length, as a value that
    // fills the buffer has no terminating zero.
    std::string text(const Toolkit::TextBox &box) override
    {
        std::array<char, 64> buffer{};
        const std::size_t length = valueOf(WebToolkit::element(box), buffer.data(), buffer.size());
        return {buffer.data(), std::min(length, buffer.size())};
    }

    bool enabled(const Toolkit::Control &control) override { return enabledOf(WebToolkit::element(control)) != 0; }
    bool visible(const Toolkit::Window &window) override { return shownOf(WebToolkit::element(window)) != 0; }
    bool minimised(const Toolkit::Window &) override { return false; }

    // The active window is worked out from the keyboard focus: it is the window around the focused
    // element. With no focus, with the focus outside the windows, or in a window not shown, there
    // is none.
    const Toolkit::Window *active() override
    {
        const Dom::Handle focused = focusedElement();
        Toolkit::Window *window = focused == Dom::none ? nullptr : WebToolkit::windowOf(focused);
        return window && visible(*window) ? window : nullptr;
    }

    // A control counts as focused only while its window is the active one, so one in a hidden
    // window gives null although the page still names it.
    const Toolkit::Control *focused() override
    {
        const Dom::Handle focusedNow = focusedElement();
        Toolkit::Control *control = focusedNow == Dom::none ? nullptr : WebToolkit::controlOf(focusedNow);
        return control && active() == &control->window() ? control : nullptr;
    }

    const Toolkit::Window *frontmost(const std::vector<const Toolkit::Window *> &windows) override
    {
        const Toolkit::Window *front = nullptr;
        int frontLayer = 0;
        for (const Toolkit::Window *window : windows) {
            const int layer = layerOf(WebToolkit::element(*window));
            // The first visible window is taken whatever its layer; after that only a higher layer
            // wins, so on a tie the earlier one stays. With layers 3, 5 and 4 and the second
            // window hidden, the third is in front.
            if (visible(*window) && (!front || layer > frontLayer)) {
                front = window;
                frontLayer = layer;
            }
        }
        return front;
    }

    // Asks what lies at the middle of the control. If another window covers that point, the
    // element found there belongs to a different control or to none, and the answer is false.
    bool reachable(const Toolkit::Control &control) override
    {
        const Box box = boxOf(WebToolkit::element(control));
        const Dom::Handle there = elementAt(box.centreX(), box.centreY());
        return there != Dom::none && WebToolkit::controlOf(there) == &control;
    }

    // The element's box is moved by the work area's corner, so that frame and workArea can be
    // compared with each other.
    Toolkit::Rect frame(const Toolkit::Window &window) override
    {
        const Box box = boxOf(WebToolkit::element(window));
        const Toolkit::Rect area = workArea();
        return {area.left + static_cast<int>(std::lround(box.left)), area.top + static_cast<int>(std::lround(box.top)),
                static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
    }

    Toolkit::Rect workArea() override
    {
        std::array<double, 4> box{};
        viewportOf(box.data());
        // The conversion drops fractions instead of rounding, so the area never comes out larger
        // than the viewport: a width of 1279.6 gives 1279.
        return {static_cast<int>(box[0]), static_cast<int>(box[1]), static_cast<int>(box[2]), static_cast<int>(box[3])};
    }

    // Gives the reason why an ability is missing, or nullopt for everything not listed. Both
    // abilities named here belong to methods that fail the test when called.
    std::optional<std::string> cannot(Ability ability) override
    {
        if (ability == Ability::Minimising) {
            return std::string("a page's windows have no minimise box: the browser minimises the whole page");
        }
        if (ability == Ability::ReaderSetting) {
            return std::string("ARIA gives a reader no way to set a spin button's value: it presses the keys");
        }
        return std::nullopt;
    }

    void settle() override { settlePage(); }
};

} // namespace

// The one user of the program, built at the first call and kept until the end; callers get a
// reference and must not delete it.
User &user()
{
    static WebUser webUser;
    return webUser;
}

} // namespace Contract
