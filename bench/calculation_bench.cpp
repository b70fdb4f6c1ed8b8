// One change of a dimension: the recalculation and the five texts the calculator then writes. And
// FormatSingle alone beside its yardstick, the standard library's conversion written positionally,
// on the same values: the ones the calculator shows, and the floats that take the most digits.

#include "module1.h"
#include "to_chars_positional.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{

void oneChange(benchmark::State &state)
{
    std::int16_t height = 1;
    for (auto _ : state) {
        const auto result = Module1::Recalculate(123, 45, height);
        benchmark::DoNotOptimize(Module1::FormatSingle(result.Volume, "."));
        benchmark::DoNotOptimize(Module1::FormatSingle(static_cast<float>(result.Quantity), "."));
        benchmark::DoNotOptimize(Module1::FormatInteger(result.Cylinders));
        benchmark::DoNotOptimize(Module1::FormatInteger(result.TotalQuantity));
        benchmark::DoNotOptimize(Module1::FormatSingle(static_cast<float>(height) / 10.0F, "."));
        height = static_cast<std::int16_t>(height % 1000 + 1);
    }
}
BENCHMARK(oneChange);

// Volumes, quantities and dimensions of rooms from the smallest to the largest.
std::vector<float> shownValues()
{
    std::vector<float> values;
    for (int side = 1; side <= 1000; ++side) {
        const auto result = Module1::Recalculate(static_cast<std::int16_t>(side), static_cast<std::int16_t>(side),
                                                 static_cast<std::int16_t>(1001 - side));
        values.push_back(result.Volume);
        values.push_back(static_cast<float>(result.Quantity));
        values.push_back(static_cast<float>(side) / 10.0F);
    }
    return values;
}

// The smallest floats have the longest exact decimal forms, the largest the most whole digits.
std::vector<float> longestValues()
{
    return {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
            std::numeric_limits<float>::max(), 1.17e-38F};
}

void eachValue(benchmark::State &state, std::string (*format)(float, std::string_view),
               const std::vector<float> &values)
{
    for (auto _ : state) {
        for (const float value : values) {
            benchmark::DoNotOptimize(format(value, "."));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

BENCHMARK_CAPTURE(eachValue, FormatSingle_shown, Module1::FormatSingle, shownValues());
BENCHMARK_CAPTURE(eachValue, to_chars_shown, ToCharsPositional::format, shownValues());
BENCHMARK_CAPTURE(eachValue, FormatSingle_longest, Module1::FormatSingle, longestValues());
BENCHMARK_CAPTURE(eachValue, to_chars_longest, ToCharsPositional::format, longestValues());

} // namespace

BENCHMARK_MAIN();
