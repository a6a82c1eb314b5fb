// Label text's contrast: WCAG 2's ratio against a reference computed with the C library's pow in
// long double, and the shade taken where a colour reads too faintly on its background.
#include "figure/label_contrast.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using boxproj::contrastRatio;
using boxproj::hexColour;
using boxproj::readableShade;
using boxproj::Rgb;

long double referenceLuminance(Rgb colour) {
    const auto linear = [](int channel) {
        const long double c = channel / 255.0L;
        return c <= 0.04045L ? c / 12.92L : std::pow((c + 0.055L) / 1.055L, 2.4L);
    };
    return 0.2126L * linear(colour.red) + 0.7152L * linear(colour.green) +
           0.0722L * linear(colour.blue);
}

long double referenceContrast(Rgb a, Rgb b) {
    const long double la = referenceLuminance(a), lb = referenceLuminance(b);
    return (std::max(la, lb) + 0.05L) / (std::min(la, lb) + 0.05L);
}

constexpr Rgb white{255, 255, 255}, black{0, 0, 0}, red{255, 0, 0};

} // namespace

TEST(LabelContrast, TheRatioIsWcagsOnEveryLevelOfEachChannel) {
    for (int level = 0; level < 256; ++level) {
        const auto v = static_cast<std::uint8_t>(level);
        for (const Rgb colour : {Rgb{v, 0, 0}, Rgb{0, v, 0}, Rgb{0, 0, v}, Rgb{v, v, v}})
            for (const Rgb background : {white, black})
                EXPECT_NEAR(contrastRatio(colour, background),
                            static_cast<double>(referenceContrast(colour, background)), 1e-12)
                    << hexColour(colour) << " on " << hexColour(background);
    }
    EXPECT_DOUBLE_EQ(contrastRatio(black, white), 21);
    EXPECT_DOUBLE_EQ(contrastRatio(red, red), 1);
    // The Start's red on white, below WCAG AA's 4.5 : 1.
    EXPECT_NEAR(contrastRatio(red, white), 3.998, 0.001);
}

TEST(LabelContrast, TheLabelsTakeTheLightestShadeOfTheirHueThatReads) {
    const struct {
        Rgb colour, background;
        const char* shade;
    } cases[] = {
        {red, white, "#ee0000"},              // the default figure
        {white, white, "#767676"},            // the lightest grey that reads on white
        {Rgb{255, 255, 0}, white, "#7a7a00"}, // yellow
        {Rgb{255, 128, 0}, white, "#ba5d00"}, // orange, both channels scaled together
        {Rgb{0, 0, 255}, white, "#0000ff"},   // blue reads as it is (8.6 : 1)
        {black, white, "#000000"},            // black reads as it is (21 : 1)
        {red, black, "#ff0000"},              // red on black reads (5.25 : 1)
        {Rgb{0, 0, 128}, black, "#000080"},   // navy on black: darker cannot help
        {red, Rgb{128, 128, 128}, "#3a0000"}, // on mid grey, a dark red
        {black, Rgb{20, 20, 20}, "#000000"},  // black on near-black stays black
    };
    for (const auto& c : cases) {
        const Rgb shade = readableShade(c.colour, c.background);
        const std::string name = hexColour(c.colour) + " on " + hexColour(c.background);
        EXPECT_EQ(hexColour(shade), c.shade) << name;
        if (shade == c.colour)
            continue;
        // It reads, and the next lighter shade of the hue would not.
        EXPECT_GE(referenceContrast(shade, c.background), 4.5L) << name;
        const int m = std::max({c.colour.red, c.colour.green, c.colour.blue});
        const int k = std::max({shade.red, shade.green, shade.blue}) + 1;
        const auto scaled = [&](int channel) {
            return static_cast<std::uint8_t>((2 * channel * k + m) / (2 * m));
        };
        const Rgb lighter{scaled(c.colour.red), scaled(c.colour.green), scaled(c.colour.blue)};
        EXPECT_LT(referenceContrast(lighter, c.background), 4.5L) << name;
    }
}

TEST(LabelContrast, AFigureWithoutABackgroundIsReadOnWhitePaper) {
    using boxproj::Background;
    EXPECT_EQ(boxproj::labelBackground({Background::Kind::none, {}}), white);
    EXPECT_EQ(boxproj::labelBackground({Background::Kind::formatDefault, {}}), white);
    EXPECT_EQ(boxproj::labelBackground({Background::Kind::colour, Rgb{1, 2, 3}}), (Rgb{1, 2, 3}));
}
