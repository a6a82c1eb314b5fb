// The texts of the figure options: colours and lengths on paper.
#include "figure/figure_style.h"

#include "core/decimal_text.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace boxproj;

// Walks Qt's own list, so the names checked follow the toolkit the tests are built with rather
// than a copy kept here.
TEST(Colours, EveryCssNameTheToolkitKnowsGivesTheToolkitsColour) {
    // The toolkit's list is the CSS/SVG keywords plus "transparent", which is not a colour.
    for (const QString& name : QColor::colorNames()) {
        if (name == QLatin1String("transparent"))
            continue;
        const auto rgb = colourNamed(name.toStdString());
        // Must be an ASSERT: the lines below dereference the optional, so an unknown name has to
        // end the test here.
        ASSERT_TRUE(rgb) << name.toStdString();
        const QColor expected = QColor::fromString(name);
        EXPECT_EQ(QColor(rgb->red, rgb->green, rgb->blue), expected) << name.toStdString();
    }
}

// Case matters neither in names nor in hex digits. After a hash exactly six hex digits are taken,
// so the three-digit #fff yields no colour, as do seven digits or a g.
TEST(Colours, TextsReadAsCssReadsThem) {
    const struct {
        const char* text;
        std::optional<Rgb> expected;
    } cases[] = {
        {"black", Rgb{0, 0, 0}},
        {"Red", Rgb{255, 0, 0}},
        {"STEELBLUE", Rgb{70, 130, 180}},
        {"rebeccapurple", Rgb{102, 51, 153}},
        {"#1a2B3c", Rgb{0x1a, 0x2b, 0x3c}},
        {"#000000", Rgb{0, 0, 0}},
        {"#fff", std::nullopt},
        {"#12345g", std::nullopt},
        {"#1234567", std::nullopt},
        {"transparent", std::nullopt},
        {"", std::nullopt},
        {"re d", std::nullopt},
        {"zzz", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourNamed(c.text), c.expected) << c.text;
}

TEST(Colours, AColourIsWrittenAsSixLowerCaseDigitsThatReadBackAsIt) {
    EXPECT_EQ(hexColour({0, 0, 0}), "#000000");
    EXPECT_EQ(hexColour({255, 0, 16}), "#ff0010");
    EXPECT_EQ(hexColour({0x1a, 0x2b, 0x3c}), "#1a2b3c");
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int value = 0; value < 256; ++value) {
        const auto part = static_cast<std::uint8_t>(value);
        // The three channels differ at every step, so swapped channels would show: 0 gives 0, 255,
        // 0 and 255 gives 255, 0, 85. Red and green each pass through all 256 byte values.
        const Rgb rgb{part, static_cast<std::uint8_t>(255 - value),
                      static_cast<std::uint8_t>(value / 3)};
        EXPECT_EQ(colourNamed(hexColour(rgb)), rgb) << value;
    }
}

TEST(PaperLengths, ReadInTheirUnitAndInPoints) {
    const struct {
        const char* text;
        double points;
    } cases[] = {
        {"1cm", 72 / 2.54}, {"5mm", 5 * (72 / 25.4)}, {"0.5in", 36}, {"12pt", 12}, {"2.54cm", 72},
    };
    for (const auto& c : cases) {
        const auto length = paperLengthNamed(c.text);
        ASSERT_TRUE(length) << c.text;
        // Allows a few units in the last place, since the conversion may round in another order
        // than the expected expression.
        EXPECT_DOUBLE_EQ(length->points, c.points) << c.text;
    }
    // Dereferenced unchecked: both texts have passed the ASSERT in the loop above.
    EXPECT_EQ(paperLengthNamed("5mm")->unit, "mm");
    EXPECT_EQ(paperLengthNamed("0.5in")->value, 0.5);
}

TEST(PaperLengths, MalformedOrNotPositiveAreRefused) {
    // "infin" and "nanpt" are inf and nan followed by a valid unit, and 1e400 overflows a double;
    // a number parser may let these through, so they need refusing separately.
    for (const char* text :
         {"", "cm", "1", "1 cm", "1km", "-1cm", "0mm", "infin", "nanpt", "1e400cm", "1cmm", "+1cm"})
        EXPECT_FALSE(paperLengthNamed(text)) << text;
}

TEST(LineWidths, ABareNumberIsPixelsAndALengthIsOnPaperWithinTheirLimits) {
    // The expected length comes from paperLengthNamed itself, so these cases check the limits and
    // the pairing with a pixel width of 1; the conversion to points is tested above.
    const auto paper = [](double value, const char* unit) {
        return LineWidth{1, paperLengthNamed(shortestText(value) + unit)};
    };
    const struct {
        const char* text;
        // Empty means refused. Both ranges include their ends: 0.01 to 100 pixels, and 0.05 to 20
        // points whatever the unit, so 7.1mm, about 20.13 points, is out.
        std::optional<LineWidth> expected;
    } cases[] = {
        {"2", LineWidth{2, std::nullopt}},
        {"0.01", LineWidth{0.01, std::nullopt}},
        {"100", LineWidth{100, std::nullopt}},
        {"1e1", LineWidth{10, std::nullopt}},
        {"0.8pt", paper(0.8, "pt")},
        {"0.3mm", paper(0.3, "mm")},
        {"0.03cm", paper(0.03, "cm")},
        {"0.01in", paper(0.01, "in")},
        {"0.05pt", paper(0.05, "pt")},
        {"20pt", paper(20, "pt")},
        // 7 mm is 19.84 pt, 0.02 mm 0.057 pt.
        {"7mm", paper(7, "mm")},
        {"0.02mm", paper(0.02, "mm")},
        {"0.009", std::nullopt},
        {"100.5", std::nullopt},
        {"0.049pt", std::nullopt},
        {"20.01pt", std::nullopt},
        {"7.1mm", std::nullopt},
        {"1in", std::nullopt},
        {"", std::nullopt},
        {"pt", std::nullopt},
        {"-1pt", std::nullopt},
        {"0.8 pt", std::nullopt},
        {"2px", std::nullopt},
        {"+2", std::nullopt},
        {"nan", std::nullopt},
        {"infpt", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineWidthNamed(c.text), c.expected) << c.text;
}
