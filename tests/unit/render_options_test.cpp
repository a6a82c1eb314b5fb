// The renderer's options, read from the command line and from batch lines through the engine's
// one table of a Start's options. (Bad values and their messages: tests/support/bad_start_values.)
#include "figure/stroke_rule.h"
#include "render/batch_lines.h"
#include "render/render_options.h"

#include <gtest/gtest.h>

using namespace boxproj;
using namespace boxproj::render;

TEST(RenderOptions, CommandLineAndBatchKeysSetTheSameSettings) {
    const ParsedCommandLine parsed = parseCommandLine(
        {"--labels",     "--axes", "--color",      "black",  "--hidden-color", "#808080",
         "--background", "none",   "--line-width", "0.3mm",  "--unit",         "1cm",
         "--dpi",        "600",    "--hidden",     "dashed", "--view",         "isometric",
         "--fit",        "--size", "10x20"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const BatchLine line = readBatchLine(
        R"({"labels": true, "axes": true, "color": "black", "hidden-color": "#808080",
            "background": "none", "line-width": "0.3mm", "unit": "1cm", "dpi": "600",
            "hidden": "dashed", "view": "isometric", "fit": true, "size": "10x20"})",
        CaseSettings{});
    ASSERT_TRUE(line.settings) << line.problem;
    const CaseSettings& fromCommandLine = parsed.options->start;
    EXPECT_EQ(line.settings->figure, fromCommandLine.figure);
    EXPECT_EQ(line.settings->size, fromCommandLine.size);
    EXPECT_EQ(line.settings->view, fromCommandLine.view);
    EXPECT_EQ(line.settings->fit, fromCommandLine.fit);
    EXPECT_EQ(fromCommandLine.figure.color, (Rgb{0, 0, 0}));
    EXPECT_EQ(fromCommandLine.figure.background.kind, Background::Kind::none);
    EXPECT_EQ(fromCommandLine.figure.dotsPerInch, 600);
    EXPECT_EQ(fromCommandLine.figure.lineWidth.paper, paperLengthNamed("0.3mm"));
}

TEST(RenderOptions, ADensityWithoutAUnitIsRefusedUnlessABatchMayGiveOne) {
    EXPECT_EQ(parseCommandLine({"--dpi", "600"}).error, "--dpi acts only with --unit");
    EXPECT_EQ(readBatchLine(R"({"dpi": "600"})", CaseSettings{}).problem,
              "--dpi acts only with --unit");
    const ParsedCommandLine withUnit = parseCommandLine({"--unit", "5mm"});
    ASSERT_TRUE(withUnit.options);
    const BatchLine line = readBatchLine(R"({"dpi": "600"})", withUnit.options->start);
    ASSERT_TRUE(line.settings) << line.problem;
    EXPECT_EQ(line.settings->figure.dotsPerInch, 600);
    // With --batch the lines may give the unit the command line's density acts with.
    const ParsedCommandLine batch = parseCommandLine({"--dpi", "600", "--batch", "-"});
    ASSERT_TRUE(batch.options) << batch.error;
    const BatchLine withItsUnit = readBatchLine(R"({"unit": "1in"})", batch.options->start);
    ASSERT_TRUE(withItsUnit.settings) << withItsUnit.problem;
    EXPECT_EQ(withItsUnit.settings->figure.dotsPerInch, 600);
}

TEST(RenderOptions, AWidthOfTheOtherKindThanItsFigureIsRefusedWhereItIsGiven) {
    const std::string pixels = "--line-width 2 is a number of pixels; with --unit give a length "
                               "on paper, such as 0.8pt or 0.3mm";
    const std::string paper = "--line-width 0.8pt is a length on paper, which acts only with "
                              "--unit (without it, give a number of pixels)";
    // On the command line, in either order; the last width given is the one in effect.
    EXPECT_EQ(parseCommandLine({"--line-width", "2", "--unit", "1cm"}).error, pixels);
    EXPECT_EQ(parseCommandLine({"--unit", "1cm", "--line-width", "2"}).error, pixels);
    EXPECT_EQ(parseCommandLine({"--line-width", "0.8pt"}).error, paper);
    EXPECT_TRUE(
        parseCommandLine({"--line-width", "2", "--unit", "1cm", "--line-width", "0.8pt"}).options);
    EXPECT_TRUE(parseCommandLine({"--line-width", "0.8pt", "--line-width", "2"}).options);
    // A batch's lines may give a unit but never take one away.
    EXPECT_EQ(parseCommandLine({"--unit", "1cm", "--line-width", "2", "--batch", "-"}).error,
              pixels);
    const ParsedCommandLine withUnit = parseCommandLine({"--unit", "1cm"});
    ASSERT_TRUE(withUnit.options);
    // A line's own width, against its own unit or the command line's.
    EXPECT_EQ(readBatchLine(R"({"unit": "1cm", "line-width": "2"})", CaseSettings{}).problem,
              pixels);
    EXPECT_EQ(readBatchLine(R"({"line-width": "2"})", withUnit.options->start).problem, pixels);
    EXPECT_EQ(readBatchLine(R"({"line-width": "0.8pt"})", CaseSettings{}).problem, paper);

    // The command line's width acts on the lines of its kind, as --dpi does; the others draw
    // their own default: 1 pixel, or 0.8 pt (3 1/3 pixels at 300 per inch).
    const ParsedCommandLine pixelBatch = parseCommandLine({"--line-width", "2", "--batch", "-"});
    const ParsedCommandLine paperBatch =
        parseCommandLine({"--line-width", "1.2pt", "--batch", "-"});
    ASSERT_TRUE(pixelBatch.options) << pixelBatch.error;
    ASSERT_TRUE(paperBatch.options) << paperBatch.error;
    const struct {
        const CaseSettings& start;
        const char* line;
        double pixels; // the exact width drawn
    } lines[] = {
        {pixelBatch.options->start, "{}", 2},
        {pixelBatch.options->start, R"({"unit": "1cm"})", 0.8 * 300 / 72},
        {paperBatch.options->start, "{}", 1},
        {paperBatch.options->start, R"({"unit": "1cm"})", 1.2 * 300 / 72},
        {paperBatch.options->start, R"({"unit": "1cm", "dpi": "96", "line-width": "0.5mm"})",
         0.5 / 25.4 * 96},
    };
    for (const auto& c : lines) {
        const BatchLine line = readBatchLine(c.line, c.start);
        ASSERT_TRUE(line.settings) << c.line << ": " << line.problem;
        EXPECT_DOUBLE_EQ(lineWidthInPixels(line.settings->figure), c.pixels) << c.line;
    }
}

TEST(RenderOptions, OnlyTheOptionsOfAStartAreBatchKeys) {
    for (const char* line : {R"({"png": "x{n}.png"})", R"({"trace": true})", R"({"batch": "f"})"}) {
        const BatchLine read = readBatchLine(line, CaseSettings{});
        EXPECT_FALSE(read.settings) << line;
        EXPECT_TRUE(read.problem.starts_with("unknown key")) << read.problem;
    }
}

TEST(RenderOptions, AnOutputOrBatchGivenTwiceIsRefusedRatherThanOneDropped) {
    EXPECT_EQ(parseCommandLine({"--tikz", "a.tikz", "--tikz", "b.tikz"}).error,
              "--tikz is given twice (one FILE each)");
    EXPECT_EQ(parseCommandLine({"--batch", "-", "--png", "x{n}.png", "--batch", "f"}).error,
              "--batch is given twice (one FILE each)");
    // Flags may be repeated, and each output once beside the others is what a figure is.
    const ParsedCommandLine fine =
        parseCommandLine({"--values", "--values", "--png", "a.png", "--svg", "a.svg"});
    ASSERT_TRUE(fine.options) << fine.error;
    EXPECT_EQ(fine.options->svgFile, "a.svg");
}
