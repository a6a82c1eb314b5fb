// The renderer's options, read from the command line and from batch lines through one table.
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

TEST(RenderOptions, BadValuesAreRefusedWithTheSameMessageFromEitherPlace) {
    const struct {
        const char* option;
        const char* value;
        const char* message;
    } cases[] = {
        {"size", "5x", "malformed size \"5x\" (expected WxH, each side 0 ... 16384)"},
        {"line-width", "0.001",
         "malformed line width \"0.001\" (expected a number of pixels, 0.01 <= W <= 100)"},
        {"line-width", "1e-320",
         "malformed line width \"1e-320\" (expected a number of pixels, 0.01 <= W <= 100)"},
        {"color", "blurple",
         "unknown colour \"blurple\" (expected a CSS colour name such as black, or #RRGGBB)"},
        {"unit", "3km",
         "malformed unit \"3km\" (expected a positive length in cm, mm, in or pt, such as 1cm)"},
        {"dpi", "72.5", "malformed density \"72.5\" (expected whole dots per inch, 10 ... 9600)"},
        {"view", "top",
         "unknown view \"top\" (expected isometric, dimetric, cavalier, cabinet or planometric)"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = parseCommandLine({std::string("--") + c.option, c.value});
        EXPECT_FALSE(parsed.options) << c.option;
        EXPECT_EQ(parsed.error, c.message);
        const BatchLine line = readBatchLine(
            QByteArray("{\"") + c.option + "\": \"" + c.value + "\"}", CaseSettings{});
        EXPECT_FALSE(line.settings) << c.option;
        EXPECT_EQ(line.problem, c.message);
    }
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
    EXPECT_EQ(readBatchLine(R"({"labels": "yes"})", CaseSettings{}).problem,
              "\"labels\" must be true or false");
    EXPECT_EQ(readBatchLine(R"({"unit": 1})", CaseSettings{}).problem, "\"unit\" must be a string");
}
