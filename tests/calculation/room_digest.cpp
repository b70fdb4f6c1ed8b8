// Prints one digest of the full results (every bit of them) of every distinct room. Two builds
// that print the same digest compute the same figures, e.g. a 32-bit x87 build and a 64-bit one.
// Dimensions are walked in non-decreasing order: the product, and so the result, ignores order.

#include "module1.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{

std::uint64_t digest = 14695981039346656037ULL;

void mix(std::uint64_t value)
{
    digest = (digest ^ value) * 1099511628211ULL;
}

} // namespace

int main()
{
    for (std::int16_t width = 0; width <= 1000; ++width) {
        for (std::int16_t length = width; length <= 1000; ++length) {
            for (std::int16_t height = length; height <= 1000; ++height) {
                const auto result = Module1::Recalculate(width, length, height);
                std::uint32_t volumeBits = 0;
                std::uint64_t quantityBits = 0;
                std::memcpy(&volumeBits, &result.Volume, sizeof volumeBits);
                std::memcpy(&quantityBits, &result.Quantity, sizeof quantityBits);
                mix(volumeBits);
                mix(quantityBits);
                mix(static_cast<std::uint64_t>(result.Cylinders));
                mix(static_cast<std::uint64_t>(result.TotalQuantity));
                mix(result.HasVolume ? 1U : 0U);
            }
        }
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(digest));
    return 0;
}
