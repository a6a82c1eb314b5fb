// boxproj-render as a user runs it: its trace, values, PNG, report and exit statuses.
#include "default_cube.h"
#include "pixels.h"
#include "render_run.h"

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

// The whole trace is compared as one string, so a changed order, coordinate or pen value fails,
// and standard error has to stay empty.
TEST(Renderer, TracesTheFourteenCallsOfTheDefaultCube) {
    const RenderRun run = render({"--trace"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, defaultCubeTrace);
}

TEST(Renderer, PrintsTheValuesReadAndTheScaleFactors) {
    const RenderRun run = render(
        {"--values", "EditA1=-0", "EditB1=1e-320", "EditC1=1e9999", "EditD1=-1e9999", "EditX1=-3"});
    EXPECT_EQ(run.status, 1); // C's row lies outside the integer range
    const std::string expectedStart = "EditA1 -0\nEditA2 0\nEditA3 0\nEditB1 1e-320\n";
    // Comparing the prefix also fixes the order of the lines. The sign of -0 and the subnormal
    // 1e-320 must survive reading and printing.
    EXPECT_EQ(run.out.substr(0, expectedStart.size()), expectedStart);
    EXPECT_NE(run.out.find("EditC1 inf\n"), std::string::npos);
    EXPECT_NE(run.out.find("EditD1 -inf\n"), std::string::npos);
    EXPECT_NE(run.out.find("EditI1 -0.4\nEditI2 -0.4\n"), std::string::npos);
    // With x and y both running from -3 to 6, the factors are 350 / 9 = 38.89 and 354 / 9 = 39.33.
    // The origin lies 3 units from the left, 3 * 38.89 = 116.67, and 3 units above the bottom, 354
    // - 118 = 236.
    EXPECT_NE(run.out.find("EditY2 6\nScaleX 38.888888888888886\nScaleY 39.333333333333336\n"
                           "OriginX 116.66666666666666\nOriginY 236\n"),
              std::string::npos);
}

TEST(Renderer, AfterAFaultTheValuesShowWhatStandsThen) {
    // 1e400 is too large for a double and faults, whereas 1e9999 in the test above is read as inf
    // without stopping the reading. The two cases must stay distinct.
    const RenderRun run = render({"--values", "EditB2=1e400"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Floating point overflow.\n");
    // B x was read; B y and everything after it keep their values of a fresh process.
    EXPECT_NE(run.out.find("EditB1 5\nEditB2 0\nEditB3 0\nEditC1 0\n"), std::string::npos);
    EXPECT_NE(run.out.find("EditI1 0\n"), std::string::npos);
    EXPECT_NE(run.out.find("ScaleX 0\nScaleY 0\nOriginX 0\nOriginY 0\n"), std::string::npos);
}

TEST(Renderer, ReportsEachFaultAsTheMessageBoxWouldAndExitsWithOne) {
    struct Case {
        QStringList arguments;
        std::string report;
    };
    // Equal x limits divide 350 by 6 - 6 = 0. With a height of 0 and equal y limits it is 0 / 0,
    // which is reported as invalid instead. For C, 1e9 * -0.4 * 39.33 is about 1.6e10 pixels,
    // beyond a 32-bit integer.
    const Case cases[] = {
        {{"EditX1=6", "EditX2=6"}, "Floating point division by zero.\n"},
        {{"EditC1=1e9"}, "Invalid floating point operation.\n"},
        {{"EditB2=2.5x"}, "B y: \"2.5x\" is not a number.\n"},
        {{"EditY2=6 "}, "Scale y top: \"6 \" is not a number.\n"}, // taken exactly, no trimming
        {{"--size", "350x0", "EditY1=1", "EditY2=1"}, "Invalid floating point operation.\n"},
    };
    for (const Case& c : cases) {
        const RenderRun run = render(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, c.report) << c.arguments.join(' ').toStdString();
    }
}

TEST(Renderer, WritesThePictureAlsoAfterAFault) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.png"), faulted = dir.filePath("faulted.png");
    EXPECT_EQ(render({"--png", good}).status, 0);
    EXPECT_EQ(render({"--png", faulted, "EditC1=1e9"}).status, 1);
    const QImage goodImage(good), faultedImage(faulted);
    ASSERT_EQ(goodImage.size(), qSize(defaultArea));
    EXPECT_EQ(countPixels(goodImage, red), defaultCubeRedPixels);
    // A is at (116, 236) and B at (38, 314), 78 steps apart both ways. The line leaves out one end
    // pixel, so 78 are red.
    EXPECT_EQ(countPixels(faultedImage, red), 78); // the edge A-B, drawn before the fault
}

TEST(Renderer, DrawsOnTheRequestedSize) {
    QTemporaryDir dir;
    const QString file = dir.filePath("big.png");
    ASSERT_EQ(render({"--size", "700x708", "--png", file}).status, 0);
    const QImage image(file);
    EXPECT_EQ(image.size(), QSize(700, 708));
    // Twice the default area: A at (233.3, 472) and B at (77.8, 629.3), truncated.
    EXPECT_EQ(image.pixel(233, 472), red);
    EXPECT_EQ(image.pixel(77, 629), red);
    // The trace has to name the same pixels as the picture: 77.8 becomes 77, so coordinates are
    // cut, not rounded.
    EXPECT_TRUE(render({"--size", "700x708", "--trace"})
                    .out.starts_with("move 233 472\npen 255\nline 77 629\n"));
    // A width of 0 gives a scale factor of 0 / 9 = 0, which is no fault, so the run succeeds until
    // a picture is asked for.
    EXPECT_EQ(render({"--size", "0x354"}).status, 0);
    const RenderRun empty = render({"--size", "0x354", "--png", file});
    EXPECT_EQ(empty.status, 3);
    EXPECT_NE(empty.err.find("holds no pixels"), std::string::npos);
}

TEST(Renderer, RefusesBadUsageWithOneLineThatPointsToTheHelp) {
    for (const QStringList& arguments :
         {QStringList{"--bogus"}, QStringList{"EditZ9=1"}, QStringList{"EditA1"},
          QStringList{"--size", "350"}, QStringList{"--size", "-1x5"},
          QStringList{"--size", "99999x5"}, QStringList{"--png"},
          QStringList{"EditC2=" + QString(32768, '5')}}) {
        const RenderRun run = render(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("boxproj-render: ")) << run.err;
        EXPECT_TRUE(run.err.ends_with(" (boxproj-render --help lists the options)\n")) << run.err;
        // Together with the checks of start and end, a single newline means the message is one
        // line and nothing else is printed.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // A text longer than a field holds is refused, not cut; one that fills a field is taken, and
    // its length counts characters, not bytes.
    EXPECT_NE(render({"EditC2=" + QString(32768, '5')}).err.find("EditC2"), std::string::npos);
    // A text of 32767 zeros is still the number 0, so the run succeeds at the longest length
    // taken.
    EXPECT_EQ(render({"EditC2=" + QString(32767, '0')}).status, 0);
    // This character takes two bytes in UTF-8, 65534 in all. Status 1 instead of 2 shows that the
    // text passed the length check and failed only when read as a number.
    const RenderRun accented = render({"EditC2=" + QString(32767, QChar(0xE9))});
    EXPECT_EQ(accented.status, 1);
    EXPECT_TRUE(accented.err.starts_with("C y: \"")) << accented.err;
    // Help that is asked for goes to standard output with status 0, unlike the refusals above.
    const RenderRun help = render({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: boxproj-render")) << help.out;
    EXPECT_EQ(help.err, "");
}

TEST(Renderer, PrintsTheProjectVersion) {
    const RenderRun run = render({"--version"});
    EXPECT_EQ(run.status, 0);
    // The version is joined to the literal at compile time, so this test and the renderer must be
    // built with the same BOXPROJ_VERSION.
    EXPECT_EQ(run.out, "boxproj-render " BOXPROJ_VERSION "\n");
    EXPECT_EQ(run.err, "");
}
