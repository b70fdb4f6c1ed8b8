// FormatSingle against the standard library's exact conversion (to_chars_positional.h), for every
// value the calculator can show: the volume and the quantity of every room, and every dimension.
// Beyond those, every 1031st float of either sign (subnormals, infinities and NaNs among them) and
// each power of two with its neighbours, where the text must be right as well. Prints what differs
// and exits with 1 if anything does. Spread over the machine's processors, since under an emulator
// the work takes minutes on one.

#include "module1.h"
#include "to_chars_positional.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

// Calls work(0) to work(count - 1), each once, from as many threads as there are processors.
void inParallel(std::uint32_t count, const std::function<void(std::uint32_t)> &work)
{
    std::atomic<std::uint32_t> next{0};
    std::vector<std::jthread> threads(std::max(1U, std::thread::hardware_concurrency()));
    for (auto &thread : threads) {
        thread = std::jthread([&] {
            for (std::uint32_t index = next++; index < count; index = next++) {
                work(index);
            }
        });
    }
}

// The bits of every non-negative float seen, set from many threads at once.
class ValueSet
{
public:
    void insert(float value)
    {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        auto &word = words_[bits / 32U];
        const std::uint32_t bit = 1U << (bits % 32U);
        if ((word.load(std::memory_order_relaxed) & bit) == 0U) {
            word.fetch_or(bit, std::memory_order_relaxed);
        }
    }

    [[nodiscard]] std::uint32_t wordCount() const { return static_cast<std::uint32_t>(words_.size()); }

    template<typename Each>
    void forEachIn(std::uint32_t wordIndex, Each each) const
    {
        for (std::uint32_t word = words_[wordIndex].load(std::memory_order_relaxed); word != 0U; word &= word - 1U) {
            each(std::bit_cast<float>(wordIndex * 32U + static_cast<std::uint32_t>(std::countr_zero(word))));
        }
    }

private:
    std::vector<std::atomic<std::uint32_t>> words_ = std::vector<std::atomic<std::uint32_t>>(std::size_t{1} << 26U);
};

// Counts kept apart by each piece of work, so that the threads do not contend for them, and added up.
struct Tally {
    long long compared = 0;
    long long differing = 0;
};

class Comparison
{
public:
    void compare(float value, Tally &tally)
    {
        ++tally.compared;
        const auto text = Module1::FormatSingle(value, ".");
        const auto expected = ToCharsPositional::format(value, ".");
        if (text == expected) {
            return;
        }
        ++tally.differing;
        const std::lock_guard lock(mutex_);
        if (++printed_ <= 20) {
            std::printf("%08x: \"%s\", not \"%s\"\n", static_cast<unsigned>(std::bit_cast<std::uint32_t>(value)),
                        text.c_str(), expected.c_str());
        }
    }

    void add(const Tally &tally)
    {
        const std::lock_guard lock(mutex_);
        total_.compared += tally.compared;
        total_.differing += tally.differing;
    }

    [[nodiscard]] Tally total() const { return total_; }

private:
    Tally total_;
    int printed_ = 0;
    std::mutex mutex_;
};

} // namespace

int main()
{
    // Many rooms share a volume or a quantity: each value is compared once.
    ValueSet shown;
    inParallel(1001, [&](std::uint32_t width) {
        for (auto length = static_cast<std::int16_t>(width); length <= 1000; ++length) {
            for (std::int16_t height = length; height <= 1000; ++height) { // the order of the three is immaterial
                const auto result = Module1::Recalculate(static_cast<std::int16_t>(width), length, height);
                shown.insert(result.Volume);
                shown.insert(static_cast<float>(result.Quantity));
            }
        }
    });
    for (int position = 0; position <= 1000; ++position) {
        shown.insert(static_cast<float>(position) / 10.0F); // as the calculator writes a dimension
    }

    Comparison calculatorValues;
    constexpr std::uint32_t wordsPerPiece = 1U << 12U;
    inParallel(shown.wordCount() / wordsPerPiece, [&](std::uint32_t piece) {
        Tally tally;
        for (std::uint32_t word = piece * wordsPerPiece; word < (piece + 1U) * wordsPerPiece; ++word) {
            shown.forEachIn(word, [&](float value) { calculatorValues.compare(value, tally); });
        }
        calculatorValues.add(tally);
    });

    // Texts of out-of-range values are long and take the heap, which Wine's threads contend for
    // badly (minutes instead of seconds): one thread compares them.
    Comparison otherValues;
    Tally others;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFU; bits += 1031U) {
        otherValues.compare(std::bit_cast<float>(static_cast<std::uint32_t>(bits)), others);
    }
    for (std::uint32_t sign = 0; sign <= 1U; ++sign) {
        for (std::uint32_t exponent = 0; exponent <= 0xFFU; ++exponent) {
            const std::uint32_t power = (sign << 31U) | (exponent << 23U);
            for (const std::uint32_t fraction : {0U, 1U, 2U, 0x400000U, 0x7FFFFEU, 0x7FFFFFU}) {
                otherValues.compare(std::bit_cast<float>(power | fraction), others);
            }
        }
    }

    const Tally calculator = calculatorValues.total();
    std::printf("FormatSingle compared with std::to_chars: %lld values the calculator shows, %lld differ; "
                "%lld other floats, %lld differ\n",
                calculator.compared, calculator.differing, others.compared, others.differing);
    return calculator.differing == 0 && others.differing == 0 ? 0 : 1;
}
