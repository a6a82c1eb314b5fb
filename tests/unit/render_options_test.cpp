// The renderer's options, read from the command line and from batch lines through the engine's
// one table of a Start's options. (Bad values and their messages: tests/support/bad_start_values.)
#include "render/batch_lines.h"
#include "render/render_options.h"

#include <gtest/gtest.h>

using namespace boxproj;
using namespace boxproj::render;

TEST(RenderOptions, CommandLineAndBatchKeysSetTheSameSettings) {
    const ParsedCommandLine parsed = parseCommandLine(
        {"--labels",     "--axes", "--color",      "black",  "--hidden-color", "#808080",
         "--background", "none",   "--line-width", "2.5",    "--unit",         "1cm",
         "--dpi",        "600",    "--hidden",     "dashed", "--view",         "isometric",
         "--fit",        "--size", "10x20"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const BatchLine line = readBatchLine(
        R"({"labels": true, "axes": true, "color": "black", "hidden-color": "#808080",
            "background": "none", "line-width": "2.5", "unit": "1cm", "dpi": "600",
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
    EXPECT_EQ(fromCommandLine.figure.lineWidth, 2.5);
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

TEST(RenderOptions, OnlyTheOptionsOfAStartAreBatchKeys) {
    for (const char* line : {R"({"png": "x{n}.png"})", R"({"trace": true})", R"({"batch": "f"})"}) {
        const BatchLine read = readBatchLine(line, CaseSettings{});
        EXPECT_FALSE(read.settings) << line;
        EXPECT_TRUE(read.problem.starts_with("unknown key")) << read.problem;
    }
}
