// One change of a dimension: the recalculation and the five texts the calculator then writes.

#include "module1.h"

#include <benchmark/benchmark.h>

#include <cstdint>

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

} // namespace

BENCHMARK_MAIN();
