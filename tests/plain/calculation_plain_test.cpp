// Runs the shared rooms and properties and reports the plain "N passed, N failed" line.

#include "room_cases.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace
{

int passed = 0;
int failed = 0;

// Counts a failure and carries on, so one run lists the mismatches instead of stopping at the
// first.
void expect(bool ok, const std::string &what)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

} // namespace

int main()
{
    for (const auto &room : RoomCases::roomCases) {
        const std::string name(room.name);
        std::array<std::int16_t, 3> dimensions{room.width, room.length, room.height};
        // next_permutation ends at the last order in ascending sequence, so an unsorted start
        // would skip orders. Equal sides repeat nothing: 66, 33, 33 gives three orders, not six.
        std::sort(dimensions.begin(), dimensions.end());
        do {
            const auto result = Module1::Recalculate(dimensions[0], dimensions[1], dimensions[2]);
            const auto texts = RoomCases::shownTexts(result);
            const auto where = name + " as " + RoomCases::describeRoom(dimensions[0], dimensions[1], dimensions[2]);
            // The expected texts stay the same while the sides swap places, so a result that
            // depends on which side is the width fails here.
            expect(texts.volume == room.volume, where + ": volume " + texts.volume);
            expect(texts.quantity == room.quantity, where + ": quantity " + texts.quantity);
            expect(texts.cylinders == room.cylinders, where + ": cylinders " + texts.cylinders);
            expect(texts.total == room.total, where + ": total " + texts.total);
            expect(result.HasVolume == room.hasVolume, where + ": has volume");
        } while (std::next_permutation(dimensions.begin(), dimensions.end()));
    }
    const auto broken = RoomCases::firstRoomBreakingProperties();
    // No value means that the properties hold; otherwise the text inside becomes the failure
    // message.
    expect(!broken, broken.value_or(""));

    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
