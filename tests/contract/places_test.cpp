// Where each control of each window stands on the screen, against its description, at the scale
// of the screen the suite runs on (CTest runs it again at each scale the toolkit supports).

#include "program.h"

#include <doctest.h>

#include <map>
#include <string>

using namespace Contract;

TEST_SUITE("places")
{

TEST_CASE("each control stands where its description puts it, at the screen's scale")
{
    const Scale scale = user().scale();
    INFO("dots per inch ", scale.dotsPerInch, ", device pixels to a pixel ", scale.factor);
    const auto pixels = [&scale](int twips) { return scale.factor * Toolkit::pixels(twips, scale.dotsPerInch); };
    const bool designedScale = scale.dotsPerInch == 96;
    Program program;
    for (const std::string_view name : Program::windowNames()) {
        Toolkit::Window &window = program.window(name);
        window.Show();
        user().settle();
        std::map<std::string_view, Toolkit::Rect> frames; // the edges of each frame, in the window
        for (const auto &control : window.controls()) {
            const Toolkit::ControlDescription &described = control->description();
            INFO(std::string(name), ".", described.name);
            Toolkit::Rect origin{};
            if (described.container) {
                origin = frames.at(described.container);
            }
            // Each edge where its twips fall: controls that meet in twips meet on the screen.
            const Toolkit::Place &place = described.place;
            const int left = origin.left + pixels(place.left);
            const int top = origin.top + pixels(place.top);
            const Toolkit::Rect expected{left, top, origin.left + pixels(place.left + place.width) - left,
                                         origin.top + pixels(place.top + place.height) - top};
            if (described.kind == Toolkit::Kind::Frame) {
                frames[described.name] = expected;
            }
            const Toolkit::Rect actual = user().place(*control);
            if (described.kind == Toolkit::Kind::Label && !described.scriptOf) {
                // A caption wider in the platform's font than its box spills over its sides
                // rather than losing letters: its box is the described one or wider.
                CHECK(actual.top == expected.top);
                CHECK(actual.height == expected.height);
                CHECK(actual.left <= expected.left);
                CHECK(actual.left + actual.width >= expected.left + expected.width);
            } else if (described.scriptOf && !designedScale) {
                // Where fonts round to whole pixels, a sub- or superscript follows its caption's gap,
                // not its own twips; its size is still theirs.
                CHECK(actual.width == expected.width);
                CHECK(actual.height == expected.height);
            } else {
                CHECK(actual == expected);
            }
        }
        window.Hide();
        user().settle();
    }
}

}
