#include "module1.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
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
// too. So the exact product of the two significands (24 x 53 bits) is formed in integers.
[[nodiscard]] double productRoundedOnce(float single, double factor)
{
    if (single == 0.0F) {
        return 0.0;
    }
    int singleExponent = 0;
    int factorExponent = 0;
    const auto singleSignificand = static_cast<std::uint64_t>(std::ldexp(std::frexp(single, &singleExponent), 24));
    const auto factorSignificand = static_cast<std::uint64_t>(std::ldexp(std::frexp(factor, &factorExponent), 53));

    // The product, below 2^77, as high and low 64-bit words.
    const std::uint64_t lowTimes = singleSignificand * (factorSignificand & 0xFFFFFFFFU); // below 2^56
    const std::uint64_t highTimes = singleSignificand * (factorSignificand >> 32U); // below 2^45, weighs 2^32
    const std::uint64_t low = (highTimes << 32U) + lowTimes;
    const std::uint64_t high = (highTimes >> 32U) + (low < lowTimes ? 1U : 0U);

    // Its top bit is bit 75 or 76: keep the top 53 bits, round on the ones dropped.
    const unsigned dropped = high >= (std::uint64_t{1} << 12U) ? 24U : 23U;
    std::uint64_t kept = (high << (64U - dropped)) | (low >> dropped);
    const std::uint64_t rest = low & ((std::uint64_t{1} << dropped) - 1U);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1U);
    if (rest > half || (rest == half && (kept & 1U) != 0U)) {
        ++kept; // 2^53 at most, still exact
    }
    return std::ldexp(static_cast<double>(kept), singleExponent + factorExponent - 77 + static_cast<int>(dropped));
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
    if (value == 0.0F) {
        return "0";
    }
    // Seven significant digits of the float's exact value, rounded once (ties to even):
    // "d.dddddde±x", which is then written out positionally.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 6);
    if (error != std::errc{}) {
        return {};
    }
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const auto exponentAt = scientific.find('e');
    if (exponentAt == std::string_view::npos) {
        return std::string(scientific); // inf or nan: never produced by the calculator
    }

    std::string_view mantissa = scientific.substr(0, exponentAt);
    std::string text;
    if (mantissa.front() == '-') {
        text += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string_view exponentText = scientific.substr(exponentAt + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1); // from_chars takes a minus sign only
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-integerDigits), '0');
        text += digits;
    } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
        text += digits;
        text.append(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
    } else {
        text.append(digits, 0, static_cast<std::size_t>(integerDigits));
        text += decimalSeparator;
        text.append(digits, static_cast<std::size_t>(integerDigits));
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
