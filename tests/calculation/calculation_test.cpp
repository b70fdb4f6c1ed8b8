// The room arithmetic and the number texts, on every build that ships or that CI proves: the same
// program for x86-64, 32-bit x87, Windows under Wine and 64-bit Arm, so that each one is shown to
// give the calculator's texts itself.

#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include "module1.h"
#include "record.h"
#include "record_cases.h"
#include "room_cases.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <doctest.h>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace
{

// Gives the dimensions in tenths of a metre, as Recalculate takes them: "66 x 33 x 33" is 6.6 x
// 3.3 x 3.3 m.
std::string describeRoom(int width, int length, int height)
{
    return std::to_string(width) + " x " + std::to_string(length) + " x " + std::to_string(height);
}

// Lets the loops and tables count in int. The casts keep the value only within 16 bits, which the
// tests' largest dimension, 1000, is well inside.
Module1::RoomResult recalculate(int width, int length, int height)
{
    return Module1::Recalculate(static_cast<std::int16_t>(width), static_cast<std::int16_t>(length),
                                static_cast<std::int16_t>(height));
}

// Walks the height of many rooms from 0 to 100 m and returns the first room that breaks a property:
// the cylinders hold the quantity and one fewer would not, the total is the cylinders' content,
// the count never falls as the room grows, and a room has a volume exactly when no dimension is zero.
std::optional<std::string> firstRoomBreakingProperties(int width, int length)
{
    std::int16_t previousCylinders = 0;
    for (int height = 0; height <= 1000; ++height) {
        const auto result = recalculate(width, length, height);
        const auto room = describeRoom(width, length, height);
        // 45 kg is the content of one cylinder. For 7.2 x 10 x 1 m the quantity is 95.76 kg: three
        // cylinders hold 135 kg, two only 90 kg.
        const double held = result.Cylinders * 45.0;
        if (held < result.Quantity) {
            return room + ": the cylinders hold less than the quantity";
        }
        // A count of zero has no cylinder to take away. The comparison includes equality, so a
        // quantity of exactly 45 kg must give one cylinder: with two, 90 - 45 would still be
        // enough.
        if (result.Cylinders > 0 && held - 45.0 >= result.Quantity) {
            return room + ": one cylinder fewer would do";
        }
        // The product is taken in int, so it does not wrap where the total leaves 16 bits: 729 *
        // 45 is 32805, above 32767.
        if (result.TotalQuantity != result.Cylinders * 45) {
            return room + ": the total is not the cylinders' content";
        }
        // This holds across the change of factor too, although the quantity itself falls there:
        // 114.9984 kg at 71.874 m³ and 95.59375 kg at 71.875 m³ both need three cylinders.
        if (result.Cylinders < previousCylinders) {
            return room + ": the count fell as the room grew";
        }
        if (result.HasVolume != (width != 0 && length != 0 && height != 0)) {
            return room + ": has a volume when a dimension is zero, or none when all are set";
        }
        previousCylinders = result.Cylinders;
    }
    return std::nullopt;
}

} // namespace

TEST_CASE("every room shows its figures, in whichever order its dimensions are given")
{
    for (const RoomCases::RoomCase &room : RoomCases::roomCases) {
        // doctest runs the test case again for each subcase and tells those of one loop apart by
        // name, so the rows of a table need different names.
        SUBCASE(std::string(room.name).c_str())
        {
            std::array<std::int16_t, 3> dimensions{room.width, room.length, room.height};
            // next_permutation goes through every order only when it starts from the sorted one.
            // Equal dimensions give fewer orders: 33, 33, 66 has three, a cube one.
            std::sort(dimensions.begin(), dimensions.end());
            do {
                INFO("as ", describeRoom(dimensions[0], dimensions[1], dimensions[2]));
                const auto result = recalculate(dimensions[0], dimensions[1], dimensions[2]);
                const auto texts = RoomCases::shownTexts(result);
                CHECK(texts.volume == room.volume);
                CHECK(texts.quantity == room.quantity);
                CHECK(texts.cylinders == room.cylinders);
                CHECK(texts.total == room.total);
                CHECK(result.HasVolume == room.hasVolume);
            } while (std::next_permutation(dimensions.begin(), dimensions.end()));
        }
    }
}

// Volumes are multiples of 0.001 m³: 71.874 is the last to take 1.6, and 71.875 the first to take 1.33.
TEST_CASE("the factor changes after 71.874 m³")
{
    // The dimensions are in tenths of a metre, the factor in kg per m³, and the quantity is the
    // text expected after rounding to a single.
    struct Row {
        const char *name;
        int width, length, height;
        double factor;
        std::string_view quantity;
    };
    constexpr std::array rows{
        Row{"71.874 m³ (6.6 x 3.3 x 3.3 m) takes 1.6", 66, 33, 33, 1.6, "114.9984"},
        Row{"71.875 m³ (11.5 x 2.5 x 2.5 m) takes 1.33", 115, 25, 25, 1.33, "95.59375"},
        Row{"72 m³ (7.2 x 10 x 1 m) takes 1.33", 72, 100, 10, 1.33, "95.76"},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            const auto result = recalculate(row.width, row.length, row.height);
            // The product starts from the volume as the result holds it. The tolerance leaves room
            // for the last bits of double arithmetic, but is far too narrow for the wrong factor.
            CHECK(result.Quantity == doctest::Approx(static_cast<double>(result.Volume) * row.factor).epsilon(1e-12));
            CHECK(Module1::FormatSingle(static_cast<float>(result.Quantity), ".") == row.quantity);
        }
    }
}

TEST_CASE("every room's cylinders hold its quantity, and one fewer would not")
{
    // Keeps the first failure; both loops stop as soon as it is set.
    std::optional<std::string> broken;
    // Steps of 13 and 17 give 77 widths and 59 lengths, about 4.5 million rooms with all heights.
    // They start at zero, so rooms without a width or length are included, but they end at 988 and
    // 986, short of the largest room.
    for (int width = 0; width <= 1000 && !broken; width += 13) {
        for (int length = 0; length <= 1000 && !broken; length += 17) {
            broken = firstRoomBreakingProperties(width, length);
        }
    }
    // Lines through the threshold and past the 16-bit total.
    for (const auto &[width, length] : {std::pair{66, 33}, {115, 25}, {300, 300}, {1000, 1000}}) {
        if (!broken) {
            // With 66 x 33 the height 33 is the last below the change of factor, and with 115 x 25
            // the height 25 is the first above it. With 300 x 300 the total passes 32767 between
            // heights 273 and 274, and 1000 x 1000 ends at the largest room.
            broken = firstRoomBreakingProperties(width, length);
        }
    }
    // One check stands for the whole walk, and its message names the room and the property it
    // broke.
    CHECK_MESSAGE(!broken, broken.value_or(""));
}

TEST_CASE("a single is shown with at most seven significant digits")
{
    // The text is an owning string because one row puts its zeros together at run time, which is
    // also why the table is not constexpr.
    struct Row {
        const char *name;
        float value;
        std::string_view separator;
        std::string text;
    };
    // The ties are exact in binary, so they are real halves: 1234.5625 lies midway between
    // 1234.562 and 1234.563. Zeros before the first other digit do not count towards the seven.
    // The literals with a two-byte separator are split because a hex escape would take the digits
    // after it as its own.
    const std::array rows{
        Row{"zero", 0.0F, ".", "0"},
        Row{"negative zero", -0.0F, ".", "0"},
        Row{"0.1 keeps its leading zero", 0.1F, ".", "0.1"},
        Row{"12.3", 12.3F, ".", "12.3"},
        Row{"100 has no separator", 100.0F, ".", "100"},
        Row{"0.001", 0.001F, ".", "0.001"},
        Row{"0.0016", 0.0016000000759959221F, ".", "0.0016"},
        Row{"114.9984", 114.99840087890625F, ".", "114.9984"},
        Row{"198.7619", 198.76185974121094F, ".", "198.7619"},
        Row{"32797.8", 32797.8F, ".", "32797.8"},
        Row{"1000000", 1000000.0F, ".", "1000000"},
        Row{"1330000", 1330000.0F, ".", "1330000"},
        Row{"negative", -2.5F, ".", "-2.5"},
        // Exact halves between two seven-digit texts go to the even one.
        Row{"tie rounds down to even", 1234.5625F, ".", "1234.562"},
        Row{"tie rounds up to even", 1234.4375F, ".", "1234.438"},
        Row{"tie below one rounds up to even", 0.0029296875F, ".", "0.002929688"},
        Row{"tie below one rounds down to even", 0.0048828125F, ".", "0.004882812"},
        Row{"rounding up carries into a new digit", 0.0099999998F, ".", "0.01"},
        // Beyond what the calculator shows: still positional, still seven digits.
        Row{"eight digits round to seven", 12345678.0F, ".", "12345680"},
        Row{"ten to the tenth", 1e10F, ".", "10000000000"},
        Row{"largest single", std::numeric_limits<float>::max(), ".", "340282300000000000000000000000000000000"},
        Row{"below 0.001", 0.0001F, ".", "0.0001"},
        Row{"smallest subnormal", std::numeric_limits<float>::denorm_min(), ".",
            "0." + std::string(44, '0') + "1401298"},
        Row{"comma", 71.874F, ",", "71,874"},
        Row{"comma below one", 0.0016F, ",", "0,0016"},
        Row{"comma, whole number", 96.0F, ",", "96"},
        Row{"two-byte separator", 71.874F, "\xd9\xab",
            "71\xd9\xab"
            "874"},
        Row{"two-byte separator below one", 0.1F, "\xd9\xab",
            "0\xd9\xab"
            "1"},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            CHECK(Module1::FormatSingle(row.value, row.separator) == row.text);
        }
    }
}

TEST_CASE("an integer is shown with its digits and a minus sign")
{
    struct Row {
        const char *name;
        std::int32_t value;
        std::string_view text;
    };
    // The largest count and total belong to the 100 m cube: 1330000 / 45 is 29555.6, so 29556
    // cylinders, holding 1330020 kg. The most negative value has no positive counterpart in 32
    // bits, so its digits cannot be had by simply negating it.
    constexpr std::array rows{
        Row{"zero", 0, "0"},
        Row{"largest count", 29556, "29556"},
        Row{"largest total", 1330020, "1330020"},
        Row{"negative", -45, "-45"},
        Row{"most negative", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            CHECK(Module1::FormatInteger(row.value) == row.text);
        }
    }
}

TEST_CASE("the record of a room holds the texts the boxes show, in the locale's separator")
{
    for (const std::string_view separator : {".", ","}) {
        for (const RecordCases::RecordCase &row : RecordCases::recordCases) {
            SUBCASE((std::string(row.name) + ", separator " + std::string(separator)).c_str())
            {
                // The whole text is compared, so wording, line order and the final line break
                // count as well as the figures.
                CHECK(Module1::Record(row.width, row.length, row.height, separator)
                      == RecordCases::inLocale(row.record, separator));
            }
        }
    }
}

TEST_CASE("the record of every room of the table shows its figures")
{
    for (const RoomCases::RoomCase &room : RoomCases::roomCases) {
        SUBCASE(std::string(room.name).c_str())
        {
            const std::string record = Module1::Record(room.width, room.length, room.height, ".");
            // Without a volume the record has no lines for quantity, cylinders or total, so the
            // checks below do not apply.
            if (!room.hasVolume) {
                CHECK(record.find("Volume: none;") != std::string::npos);
                CHECK(record.find("kg") == std::string::npos);
                continue;
            }
            CHECK(record.find("Volume: " + std::string(room.volume) + " m³\n") != std::string::npos);
            // The bracket after "kg" ties this to the quantity's line, since the total's line ends
            // right after the unit.
            CHECK(record.find("required: " + std::string(room.quantity) + " kg (") != std::string::npos);
            // The line break closes the figure, so that 72 would not be found in 727.
            CHECK(record.find("cylinders required: " + std::string(room.cylinders) + "\n") != std::string::npos);
            CHECK(record.find("Total quantity of CO2 required: " + std::string(room.total) + " kg\n") != std::string::npos);
        }
    }
}
