#include "figure/label_contrast.h"

#include <algorithm>
#include <cmath>

namespace boxproj {

namespace {

// a^(1/5) for 0 < a <= 1: Newton's steps y ← (4y + a / y^4) / 5 from y = 1, which fall toward
// the root from above, taken until a step no longer falls.
double fifthRoot(double a) {
    double y = 1;
    for (;;) {
        const double y2 = y * y;
        const double next = (4 * y + a / (y2 * y2)) / 5;
        if (!(next < y))
            return y;
        y = next;
    }
}

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    if (c <= 0.04045)
        return c / 12.92;
    const double x = (c + 0.055) / 1.055;
    const double x2 = x * x;
    return x2 * fifthRoot(x2);
}

Rgb shade(Rgb colour, int k) {
    const int m = std::max({colour.red, colour.green, colour.blue});
    const auto scaled = [&](std::uint8_t c) {
        return static_cast<std::uint8_t>((2 * c * k + m) / (2 * m));
    };
    return {scaled(colour.red), scaled(colour.green), scaled(colour.blue)};
}

} // namespace

double relativeLuminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb first, Rgb second) {
    const double a = relativeLuminance(first), b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb readableShade(Rgb colour, Rgb background) {
    if (contrastRatio(colour, background) >= leastTextContrast)
        return colour;
    // Darker only helps on a background no darker than the colour.
    if (relativeLuminance(background) >= relativeLuminance(colour)) {
        const int m = std::max({colour.red, colour.green, colour.blue});
        for (int k = m - 1; k >= 0; --k)
            if (contrastRatio(shade(colour, k), background) >= leastTextContrast)
                return shade(colour, k);
    }
    return colour;
}

Rgb labelBackground(const Background& background) {
    return background.kind == Background::Kind::colour ? background.colour : Rgb{255, 255, 255};
}

} // namespace boxproj
