#include "core/decimal_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if !defined(__EMSCRIPTEN__)
#include <charconv>
#endif

namespace boxproj {

namespace decimal_by_printf {

// x in scientific form with `digits` digits after the point: "d.ddde±XX".
std::string printed(double x, int digits) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", digits, x);
    return std::string(buffer, static_cast<std::size_t>(length));
}

namespace {

// A decimal of `digits.size()` significant digits: d.ddd × 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits digitsOf(const std::string& scientific) {
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    if (digits.size() > 1)
        digits.erase(1, 1); // the point
    return {digits, std::atoi(scientific.c_str() + e + 1)};
}

// The neighbour of d one unit of its last digit up (step 1) or down (step -1), as many digits.
std::optional<Digits> neighbour(Digits d, int step) {
    std::string& s = d.digits;
    int i = static_cast<int>(s.size()) - 1;
    const char carry = step > 0 ? '9' : '0';
    for (; i >= 0 && s[static_cast<std::size_t>(i)] == carry; --i)
        s[static_cast<std::size_t>(i)] = step > 0 ? '0' : '9';
    if (i < 0) {
        if (step < 0)
            return std::nullopt;  // below 1.000…
        s.insert(s.begin(), '1'); // 9.99… up to 10.00…
        s.pop_back();
        ++d.exponent;
    } else {
        s[static_cast<std::size_t>(i)] = static_cast<char>(s[static_cast<std::size_t>(i)] + step);
    }
    if (s[0] == '0')
        return std::nullopt; // 1.000… down to 0.999…: one digit fewer
    return d;
}

std::string scientificForm(const Digits& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        text += "." + d.digits.substr(1);
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    return text + (d.exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
           std::to_string(magnitude);
}

bool readsBackTo(const Digits& d, double value) {
    return std::strtod(scientificForm(d).c_str(), nullptr) == value;
}

// The fewest significant digits that read back to value > 0 and, of those, the nearest to it:
// the rounded digits, or, where the doubles lie farther apart above value than below (at a
// power of two), the digits one unit above them.
Digits shortestDigits(double value) {
    for (int digits = 0; digits < 17; ++digits) {
        Digits rounded = digitsOf(printed(value, digits));
        if (readsBackTo(rounded, value))
            return rounded;
        for (const int step : {1, -1})
            if (const auto other = neighbour(rounded, step); other && readsBackTo(*other, value))
                return *other;
    }
    return digitsOf(printed(value, 16));
}

} // namespace

std::string shortestText(double value) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return sign + "0";
    const Digits d = shortestDigits(magnitude);
    const std::string scientific = scientificForm(d);
    const auto count = static_cast<int>(d.digits.size());
    std::string fixed;
    if (d.exponent >= count - 1) {
        // A whole number is written with all its digits, exact.
        char buffer[400];
        const int length = std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        fixed.assign(buffer, static_cast<std::size_t>(length));
    } else if (d.exponent < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else {
        const std::size_t point = static_cast<std::size_t>(d.exponent) + 1;
        fixed = d.digits.substr(0, point) + "." + d.digits.substr(point);
    }
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::optional<double> readDecimal(std::string_view text) {
    // What strtod takes beyond from_chars: blanks, '+', hexadecimal.
    const std::string_view rest = text.substr(text.starts_with('-') ? 1 : 0);
    if (rest.empty() || rest[0] == '+' || rest[0] == '-' ||
        std::strchr(" \t\n\v\f\r", rest[0]) != nullptr ||
        (rest.size() > 1 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')))
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // Beyond the doubles, or below the least one: strtod says ERANGE, as it does for a value
    // among the denormals, which from_chars reads.
    if (end != copy.c_str() + copy.size() || (errno == ERANGE && (value == 0 || std::isinf(value))))
        return std::nullopt;
    return value;
}

} // namespace decimal_by_printf

#if defined(__EMSCRIPTEN__)

std::string shortestText(double value) {
    return decimal_by_printf::shortestText(value);
}

std::optional<double> readDecimal(std::string_view text) {
    return decimal_by_printf::readDecimal(text);
}

std::string scientificText(double value, int digits) {
    return decimal_by_printf::printed(value, digits);
}

#else

std::string shortestText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Not printf: the renderer's toolkit sets the C library's locale from the environment, which may
// write the point as a comma.
std::string scientificText(double value, int digits) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits);
    return std::string(buffer, result.ptr);
}

std::optional<double> readDecimal(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

#endif

} // namespace boxproj
