// The SVG document written from a vector scene: its structure in SVG's own terms, numbers that
// read back to the scene's doubles, text escaped; what viewers make of it is checked with real
// viewers in the renderer's tests.
#include "figure/svg_writer.h"

#include <gtest/gtest.h>

namespace {

using namespace boxproj;

constexpr Rgb red{255, 0, 0}, navy{0, 0, 128};

// Each caller gets its own copy by value, so a test can change unit, background or strokes without
// touching the others. The description carries the markup characters <, > and & and the double
// quote, so escaping is exercised wherever the whole document is compared.
VectorScene smallScene() {
    VectorScene scene;
    scene.size = {120, 90};
    scene.title = "Parallel Projection of Box";
    scene.description = "A <box> & \"more\"";
    scene.strokes.push_back({red, 1, LineCap::round, {{{0.5, 40.5}, {119.5, 40.5}}}});
    // Two segments in one stroke: they must come out as two lines inside a single group, sharing
    // one set of stroke attributes.
    scene.strokes.push_back(
        {navy, 2.5, LineCap::butt, {{{10, 60.5}, {14, 60.5}}, {{18, 60.5}, {22, 60.5}}}});
    scene.labelColour = red;
    scene.pixelsPerEm = 15;
    scene.labels.push_back({"A\u2032", {30, 20}});
    return scene;
}

} // namespace

// Compares the entire text, so element order, attribute order and line breaks are all pinned:
// title, description, background, strokes in scene order, then labels. The background 240, 230,
// 140 becomes f0e68c, and the prime in the label stays a plain UTF-8 character.
TEST(SvgWriter, TheDocumentHoldsThePageTheStrokesAndTheLabels) {
    VectorScene scene = smallScene();
    scene.background = Rgb{240, 230, 140};
    EXPECT_EQ(svgDocument(scene),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"90\" "
              "viewBox=\"0 0 120 90\">\n"
              "<title>Parallel Projection of Box</title>\n"
              "<desc>A &lt;box&gt; &amp; &quot;more&quot;</desc>\n"
              "<rect width=\"120\" height=\"90\" fill=\"#f0e68c\"/>\n"
              "<g stroke=\"#ff0000\" stroke-width=\"1\" stroke-linecap=\"round\">\n"
              "<line x1=\"0.5\" y1=\"40.5\" x2=\"119.5\" y2=\"40.5\"/>\n"
              "</g>\n"
              "<g stroke=\"#000080\" stroke-width=\"2.5\" stroke-linecap=\"butt\">\n"
              "<line x1=\"10\" y1=\"60.5\" x2=\"14\" y2=\"60.5\"/>\n"
              "<line x1=\"18\" y1=\"60.5\" x2=\"22\" y2=\"60.5\"/>\n"
              "</g>\n"
              "<g fill=\"#ff0000\" font-family=\"DejaVu Sans\" font-size=\"15\">\n"
              "<text x=\"30\" y=\"20\">A\u2032</text>\n"
              "</g>\n"
              "</svg>\n");
}

// The pt row uses another density: 120 pixels at 96 dpi are 1.25 in, times 72 gives 90pt, and 90
// pixels give 67.5pt.
TEST(SvgWriter, ATrueSizeStatesThePageInItsUnitAndKeepsThePixelsAsTheViewBox) {
    struct Case {
        const char* unit;
        int dotsPerInch;
        const char* size;
    };
    // 120 × 90 pixels at 300 dpi are 0.4 × 0.3 in.
    const Case cases[] = {
        {"cm", 300, "width=\"1.016cm\" height=\"0.762cm\""},
        {"mm", 300, "width=\"10.16mm\" height=\"7.62mm\""},
        {"in", 300, "width=\"0.4in\" height=\"0.3in\""},
        {"pt", 96, "width=\"90pt\" height=\"67.5pt\""},
    };
    for (const Case& c : cases) {
        VectorScene scene = smallScene();
        scene.unit = c.unit;
        scene.dotsPerInch = c.dotsPerInch;
        const std::string svg = svgDocument(scene);
        // The needle runs from the size straight into the viewBox and the closing bracket, so a
        // viewBox scaled to the unit would fail.
        EXPECT_NE(svg.find(std::string(c.size) + " viewBox=\"0 0 120 90\">"), std::string::npos)
            << c.unit << '\n'
            << svg;
    }
}

TEST(SvgWriter, NumbersAreShortestDecimalsThatReadBackAndZeroHasNoSign) {
    VectorScene scene = smallScene();
    scene.labels.clear();
    // 0.1 + 0.2 is not the double nearest 0.3, so it needs all 17 digits to read back. 2e9 and
    // 1e-7 are shorter with an exponent, while -0.005 stays plain.
    scene.strokes = {{red,
                      0.01,
                      LineCap::round,
                      {{{-0.0, 0.1 + 0.2}, {1.0 / 3, -0.005}}, {{2e9, 1e-7}, {350.005, 0}}}}};
    const std::string svg = svgDocument(scene);
    EXPECT_NE(svg.find("stroke-width=\"0.01\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<line x1=\"0\" y1=\"0.30000000000000004\" x2=\"0.3333333333333333\" "
                       "y2=\"-0.005\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<line x1=\"2e+09\" y1=\"1e-07\" x2=\"350.005\" y2=\"0\"/>"),
              std::string::npos)
        << svg;
}

TEST(SvgWriter, AFigureWithoutPixelsHasNoSvg) {
    const std::vector<DrawnSegment> segments;
    const std::array<bool, 12> hidden{};
    const FigureStyle style;
    // Either side being zero is enough for refusal, so each is tried alone as well as both
    // together.
    for (const PictureSize size : {PictureSize{0, 0}, PictureSize{0, 5}, PictureSize{5, 0}}) {
        std::string problem;
        EXPECT_EQ(encodeSvg({size, segments, hidden, style, ""}, problem), "");
        EXPECT_EQ(problem, noPixelsProblem);
    }
    std::string problem;
    // The smallest picture with pixels succeeds with the same empty segment list, which shows that
    // the refusals above come from the size alone.
    const std::string svg = encodeSvg({{1, 1}, segments, hidden, style, ""}, problem);
    EXPECT_EQ(problem, "");
    EXPECT_NE(svg.find("width=\"1\" height=\"1\" viewBox=\"0 0 1 1\""), std::string::npos) << svg;
}
