#pragma once
// One Start done with the processor's own double-extended arithmetic: the number reader's steps,
// the scale factors, the projection and the pixels, all on long double. The reference that the
// program's software arithmetic is compared with, in the tests and in the benchmarks.
//
// It reads texts given in the reading order (A x … Scale y top) and draws on a canvas, so that a
// trace of that canvas can be set beside the program's. Only where BOXPROJ_HARDWARE_EXTENDED.

#include "core/canvas.h"
#include "core/faults.h"
#include "core/powers_of_ten.h"
#include "hardware_extended.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#if BOXPROJ_HARDWARE_EXTENDED
namespace hardware {

// The reader's value steps on the unit, for the syntax the program accepts. Texts that are not
// numbers raise ENumberFormat with the program's message for ASCII texts (TEXT cut to 40
// characters and "…").
inline long double readNumber(std::string_view text, std::string_view fieldName) {
    std::size_t i = 0;
    const auto notANumber = [&] {
        std::string shown(text.substr(0, 40));
        if (text.size() > 40)
            shown += "\xE2\x80\xA6";
        return boxproj::ENumberFormat(std::string(fieldName) + ": \"" + shown +
                                      "\" is not a number");
    };
    const auto digit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        throw notANumber();
    long double m = 0;
    std::int64_t n = 0;
    bool afterPoint = false;
    for (; digit(i) || (i < text.size() && text[i] == '.' && !afterPoint); ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        m = add(mul(m, 10.0L), static_cast<long double>(text[i] - '0'));
        n -= afterPoint ? 1 : 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (!digit(i))
            throw notANumber();
        std::int64_t e = 0;
        for (; digit(i); ++i)
            e = std::min<std::int64_t>(e * 10 + (text[i] - '0'), 1'000'000'000'000'000);
        n += negativeExponent ? -e : e;
    }
    if (i != text.size())
        throw notANumber();

    long double value = m;
    const std::uint64_t magnitude =
        n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
    if (magnitude >= 5120) {
        value = n > 0 ? HUGE_VALL : 0.0L;
    } else if (n != 0) {
        namespace tables = boxproj::powersOfTen;
        const auto apply = [&](boxproj::Extended power) {
            value = n > 0 ? mul(value, toHardware(power)) : div(value, toHardware(power));
        };
        apply(tables::tenToThe[magnitude % 32]);
        if ((magnitude / 32) % 16 != 0)
            apply(tables::tenToThe32k[(magnitude / 32) % 16 - 1]);
        if (magnitude / 512 != 0)
            apply(tables::tenToThe512m[magnitude / 512 - 1]);
    }
    return negative ? -value : value;
}

// What a Start leaves behind: the values read, in the reading order, and the scale factors.
// A fault leaves what was stored before it, as in the program.
struct StartState {
    std::array<double, 34> values{};
    double ScaleX = 0, ScaleY = 0, OriginX = 0, OriginY = 0;
};

// Reads the texts, sets the scale factors for an area of width × height and draws the box on
// the canvas in red; returns the error report's text, empty when there was no fault.
inline std::string start(StartState& state, const std::array<std::string_view, 34>& texts,
                         const std::array<std::string_view, 34>& fieldNames, int width, int height,
                         boxproj::Canvas& canvas) {
    try {
        for (std::size_t i = 0; i < texts.size(); ++i)
            state.values[i] = toDouble(readNumber(texts[i], fieldNames[i]));
        const double* v = state.values.data();
        const double I1 = v[24], I2 = v[25], J1 = v[26], J2 = v[27], K1 = v[28], K2 = v[29];
        const double X1 = v[30], X2 = v[31], Y1 = v[32], Y2 = v[33];

        state.ScaleX = toDouble(div(width, sub(X2, X1)));
        state.ScaleY = toDouble(div(height, sub(Y2, Y1)));
        state.OriginX = toDouble(mul(-static_cast<long double>(X1), state.ScaleX));
        state.OriginY = toDouble(mul(Y2, state.ScaleY));

        struct Plane {
            double x, y;
        };
        const auto project = [&](int vertex) {
            const double X = v[3 * vertex], Y = v[3 * vertex + 1], Z = v[3 * vertex + 2];
            return Plane{toDouble(add(add(mul(I1, X), mul(J1, Y)), mul(K1, Z))),
                         toDouble(add(add(mul(I2, X), mul(J2, Y)), mul(K2, Z)))};
        };
        const auto pixel = [&](Plane q) { // the row first
            const std::int32_t row = truncToInt32(sub(state.OriginY, mul(state.ScaleY, q.y)));
            const std::int32_t column = truncToInt32(add(mul(state.ScaleX, q.x), state.OriginX));
            return boxproj::PixelPoint{column, row};
        };
        const auto moveTo = [&](int vertex) { canvas.moveTo(pixel(project(vertex))); };
        const auto lineTo = [&](int vertex) {
            const Plane q = project(vertex);
            canvas.setPenColor(boxproj::colorValue(255, 0, 0));
            canvas.lineTo(pixel(q));
        };
        const auto line = [&](int from, int to) {
            const Plane p = project(from), q = project(to);
            canvas.setPenColor(boxproj::colorValue(255, 0, 0));
            canvas.moveTo(pixel(p));
            canvas.lineTo(pixel(q));
        };
        // Vertices 0 … 7 are A, B, C, D, A', B', C', D'.
        moveTo(0);
        for (int vertex : {1, 2, 3, 0})
            lineTo(vertex);
        moveTo(4);
        for (int vertex : {5, 6, 7, 4})
            lineTo(vertex);
        for (int vertex = 0; vertex < 4; ++vertex)
            line(vertex, vertex + 4);
    } catch (const boxproj::Fault& fault) {
        return boxproj::reportText(fault.message());
    }
    return {};
}

} // namespace hardware
#endif
