#include "module1.h"

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace Module1
{
namespace
{

constexpr std::int32_t positionProductDivisor = 1000;
constexpr float volumeThreshold = 71.874F;
constexpr double factorUpToThreshold = 1.6;
constexpr double factorAboveThreshold = 1.33;
constexpr std::int16_t cylinderSize = 45;
constexpr double cylinderSizeInTotal = 45.0;

// An x87 build keeps intermediates in 80 bits, which moves results at exact boundaries
// (a quantity of exactly 45 kg would need two cylinders). A store through volatile
// rounds a value to its declared type there; elsewhere the value already is.
template<typename T>
[[nodiscard]] T inDeclaredPrecision(T value)
{
#if FLT_EVAL_METHOD == 0
    return value;
#else
    const volatile T stored = value;
    return stored;
#endif
}

// The product of a non-negative float and a positive double rounded once to double (to nearest,
// ties to even), as a double multiplication does. x87 arithmetic rounds it to 64 bits first and
// then to 53, and std::fma cannot stand in everywhere: MinGW-w64's, on 32-bit x86, rounds twice
// too. So the exact product of the two significands (24 x 53 bits) is formed in integers. Both
// numbers and the product are normal numbers here (a volume is 0 or at least 0.001).
[[nodiscard]] double productRoundedOnce(float single, double factor)
{
    if (single == 0.0F) {
        return 0.0;
    }
    const auto singleBits = std::bit_cast<std::uint32_t>(single);
    const auto factorBits = std::bit_cast<std::uint64_t>(factor);
    const std::uint64_t singleSignificand = (singleBits & 0x7FFFFFU) | 0x800000U;
    const std::uint64_t factorSignificand = (factorBits & 0xFFFFFFFFFFFFFU) | 0x10000000000000U;
    // single = singleSignificand * 2^singleExponent, factor likewise
    const int singleExponent = static_cast<int>((singleBits >> 23U) & 0xFFU) - 150;
    const int factorExponent = static_cast<int>((factorBits >> 52U) & 0x7FFU) - 1075;

    // The product, from 2^75 up to below 2^77, as high and low 64-bit words.
    const std::uint64_t lowTimes = singleSignificand * (factorSignificand & 0xFFFFFFFFU); // below 2^56
    const std::uint64_t highTimes = singleSignificand * (factorSignificand >> 32U); // below 2^45, weighs 2^32
    const std::uint64_t low = (highTimes << 32U) + lowTimes;
    const std::uint64_t high = (highTimes >> 32U) + (low < lowTimes ? 1U : 0U);

    // Keep its top 53 bits, rounding on the ones dropped.
    unsigned dropped = high >= (std::uint64_t{1} << 12U) ? 24U : 23U;
    std::uint64_t kept = (high << (64U - dropped)) | (low >> dropped);
    const std::uint64_t rest = low & ((std::uint64_t{1} << dropped) - 1U);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1U);
    if (rest > half || (rest == half && (kept & 1U) != 0U)) {
        ++kept;
    }
    if (kept == (std::uint64_t{1} << 53U)) {
        kept >>= 1U;
        ++dropped;
    }
    const int exponent = singleExponent + factorExponent + static_cast<int>(dropped);
    const auto biased = static_cast<std::uint64_t>(exponent + 1075);
    return std::bit_cast<double>((biased << 52U) | (kept & 0xFFFFFFFFFFFFFU));
}

// The exact decimal form of significand * 2^exponent, a positive float's value: digits * 10^-decimals,
// where digits = significand * 2^exponent, or significand * 5^-exponent for a negative exponent.
// That whole number is built in base 10^9 limbs (13 of them for the 112 digits of the smallest
// floats), so its digits come out exactly, with no floating-point step and no tables.
struct ExactDecimal {
    std::array<char, 13 * 9> digits; // the most significant first, no leading zeros
    std::size_t count;
    int decimals;
};

[[nodiscard]] ExactDecimal exactDecimal(std::uint32_t significand, int exponent)
{
    constexpr std::uint32_t limbBase = 1000000000U;
    std::array<std::uint32_t, 13> limbs{significand}; // least significant first; a significand is below 2^24
    std::size_t limbCount = 1;
    auto multiply = [&](std::uint32_t factor) { // factor below 2^31: no step overflows 64 bits
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbCount; ++i) {
            const std::uint64_t product = std::uint64_t{limbs[i]} * factor + carry;
            limbs[i] = static_cast<std::uint32_t>(product % limbBase);
            carry = product / limbBase;
        }
        for (; carry != 0U; carry /= limbBase) {
            limbs[limbCount++] = static_cast<std::uint32_t>(carry % limbBase);
        }
    };

    const int decimals = exponent < 0 ? -exponent : 0;
    for (; exponent >= 30; exponent -= 30) {
        multiply(std::uint32_t{1} << 30U);
    }
    if (exponent > 0) {
        multiply(std::uint32_t{1} << static_cast<unsigned>(exponent));
    }
    for (; exponent <= -13; exponent += 13) {
        multiply(1220703125U); // 5^13
    }
    if (exponent < 0) {
        std::uint32_t powerOfFive = 1;
        for (; exponent < 0; ++exponent) {
            powerOfFive *= 5U;
        }
        multiply(powerOfFive);
    }

    ExactDecimal exact{{}, 0, decimals};
    for (std::size_t i = limbCount; i-- > 0;) {
        const std::size_t width = i + 1 == limbCount ? 1 : 9; // leading zeros only inside the number
        std::array<char, 9> reversed{};
        std::size_t count = 0;
        for (std::uint32_t rest = limbs[i]; rest != 0U || count < width; rest /= 10U) {
            reversed[count++] = static_cast<char>('0' + rest % 10U);
        }
        while (count > 0) {
            exact.digits[exact.count++] = reversed[--count];
        }
    }
    return exact;
}

} // namespace

RoomResult Recalculate(std::int16_t width, std::int16_t length, std::int16_t height)
{
    RoomResult result;
    const std::int32_t product = std::int32_t{width} * std::int32_t{length} * std::int32_t{height};
    const double quotient = inDeclaredPrecision(static_cast<double>(product) / positionProductDivisor);
    result.Volume = inDeclaredPrecision(static_cast<float>(quotient));
    result.HasVolume = result.Volume != 0.0F;

    const double factor = result.Volume <= volumeThreshold ? factorUpToThreshold : factorAboveThreshold;
    result.Quantity = productRoundedOnce(result.Volume, factor);

    const double cylindersNeeded = inDeclaredPrecision(result.Quantity / cylinderSize);
    result.Cylinders = static_cast<std::int16_t>(std::ceil(cylindersNeeded));
    result.TotalQuantity = static_cast<std::int32_t>(std::lround(result.Cylinders * cylinderSizeInTotal));
    return result;
}

std::string FormatSingle(float value, std::string_view decimalSeparator)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t biasedExponent = (bits >> 23U) & 0xFFU;
    const std::uint32_t fraction = bits & 0x7FFFFFU;
    std::string text = (bits >> 31U) != 0U ? "-" : "";
    if (biasedExponent == 0xFFU) {
        return text + (fraction == 0U ? "inf" : "nan"); // never produced by the calculator
    }
    if (biasedExponent == 0U && fraction == 0U) {
        return "0"; // negative zero too
    }
    const std::uint32_t significand = biasedExponent == 0U ? fraction : fraction | 0x800000U;
    const int exponent = (biasedExponent == 0U ? 1 : static_cast<int>(biasedExponent)) - 150;
    auto [digits, digitCount, decimals] = exactDecimal(significand, exponent);
    int integerDigits = static_cast<int>(digitCount) - decimals;

    // Seven significant digits, rounded once, ties to even.
    constexpr std::size_t shownDigits = 7;
    if (digitCount > shownDigits) {
        const char next = digits[shownDigits];
        bool aboveHalf = next > '5';
        for (std::size_t i = shownDigits + 1; next == '5' && !aboveHalf && i < digitCount; ++i) {
            aboveHalf = digits[i] != '0';
        }
        const bool odd = (digits[shownDigits - 1] - '0') % 2 != 0;
        digitCount = shownDigits;
        if (aboveHalf || (next == '5' && odd)) {
            std::size_t i = shownDigits;
            while (i > 0 && digits[i - 1] == '9') {
                digits[--i] = '0';
            }
            if (i == 0) {
                digits[0] = '1'; // 9999999 became 10000000
                ++integerDigits;
            } else {
                ++digits[i - 1];
            }
        }
    }
    while (digitCount > 1 && digits[digitCount - 1] == '0') {
        --digitCount;
    }

    const std::string_view shown(digits.data(), digitCount);
    if (integerDigits <= 0) {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-integerDigits), '0');
        text += shown;
    } else if (static_cast<std::size_t>(integerDigits) >= shown.size()) {
        text += shown;
        text.append(static_cast<std::size_t>(integerDigits) - shown.size(), '0');
    } else {
        text += shown.substr(0, static_cast<std::size_t>(integerDigits));
        text += decimalSeparator;
        text += shown.substr(static_cast<std::size_t>(integerDigits));
    }
    return text;
}

std::string FormatInteger(std::int32_t value)
{
    std::array<char, 16> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string{};
}

} // namespace Module1
