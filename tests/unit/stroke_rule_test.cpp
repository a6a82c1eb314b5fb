// The stroke rule: the width each kind of figure draws, in whole pixels for the picture, and its
// dashes in steps, in pixels or on paper.
#include "figure/stroke_rule.h"

#include <gtest/gtest.h>

using namespace boxproj;

namespace {

FigureStyle styleOf(const char* width, const char* unit = nullptr, int dotsPerInch = 300) {
    FigureStyle style;
    if (width)
        style.lineWidth = *lineWidthNamed(width);
    if (unit)
        style.unit = paperLengthNamed(unit);
    style.dotsPerInch = dotsPerInch;
    return style;
}

} // namespace

TEST(StrokeRule, EachKindOfFigureDrawsItsWidthAndDashes) {
    const struct {
        FigureStyle style;
        double exact; // pixels
        StrokeRule rule;
    } cases[] = {
        // In pixels: the width rounded, halves up, and dashes of 4 and gaps of 4 whole widths.
        {styleOf(nullptr), 1, {1, 8, 4}},
        {styleOf("0.01"), 0.01, {1, 8, 4}},
        {styleOf("1.49"), 1.49, {1, 8, 4}},
        {styleOf("2.5"), 2.5, {3, 24, 12}},
        {styleOf("100"), 100, {100, 800, 400}},
        // A length on paper has no density to be measured at without a true size.
        {styleOf("0.8pt"), 1, {1, 8, 4}},
        // At a true size the width on paper, 0.8 pt unless given, at the density: dashes of 8
        // and gaps of 4 exact widths, 2.26 mm and 1.13 mm at 0.8 pt, to a step at any density.
        {styleOf(nullptr, "1cm"), 0.8 * 300 / 72, {3, 27 + 13, 27}},
        {styleOf(nullptr, "1cm", 96), 0.8 * 96 / 72, {1, 9 + 4, 9}},
        {styleOf(nullptr, "1cm", 600), 0.8 * 600 / 72, {7, 53 + 27, 53}},
        {styleOf(nullptr, "1cm", 254), 0.8 * 254 / 72, {3, 23 + 11, 23}},
        // A number of pixels would be the faint line of the density: the default is drawn.
        {styleOf("2", "1cm"), 0.8 * 300 / 72, {3, 27 + 13, 27}},
        {styleOf("0.3mm", "1cm"), 0.3 / 25.4 * 300, {4, 28 + 14, 28}},
        {styleOf("20pt", "5mm", 9600), 20.0 * 9600 / 72, {2667, 21333 + 10667, 21333}},
        // The thinnest at the lowest density: a pixel wide, a dash and a gap of a step each.
        {styleOf("0.05pt", "1cm", 10), 0.05 * 10 / 72, {1, 2, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(lineWidthInPixels(c.style), c.exact);
        const StrokeRule rule = strokeRule(c.style);
        EXPECT_EQ(rule.width, c.rule.width) << c.exact;
        EXPECT_EQ(rule.dashPeriod, c.rule.dashPeriod) << c.exact;
        EXPECT_EQ(rule.dashLength, c.rule.dashLength) << c.exact;
    }
}
