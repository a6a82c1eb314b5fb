// The Start without a window: the one reading function, and a session's Starts, their reports
// and the picture a fault leaves.
#include "core/faults.h"
#include "default_cube.h"
#include "session/start_session.h"
#include "start/module_variables.h"
#include "start/reading_table.h"

#include <gtest/gtest.h>

using namespace boxproj;

namespace {

constexpr double untouched = -7.25;

// Targets that hold `untouched` everywhere, so a test sees which values a reading stored.
struct MarkedTargets {
    std::array<Graph3d::TPoint3D, 8> vertices;
    Graph3d::TDrawingValues drawing;
    ControlPanel::ReadTargets targets;

    MarkedTargets() {
        vertices.fill({untouched, untouched, untouched, untouched});
        drawing = {untouched, untouched, untouched, untouched, untouched,
                   untouched, untouched, untouched, untouched, untouched};
        for (std::size_t v = 0; v < vertices.size(); ++v)
            targets.vertices[v] = &vertices[v];
        targets.drawing = &drawing;
    }
};

// Every Start pixel off the box is white; the box's are red.
int pixelsOf(const Picture& picture, std::uint32_t colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

TEST(Reading, StoresTheDefaultTextsInTheirTargetsAndMakesEveryWOne) {
    MarkedTargets marked;
    ControlPanel::readTexts(ControlPanel::defaultFieldTexts(), marked.targets);
    // B = (5, 0, 0), C' = (5, 5, 5); the window runs from -3 on the left to 6 at the top.
    EXPECT_EQ(marked.vertices[1].X, 5);
    EXPECT_EQ(marked.vertices[6].Z, 5);
    for (const Graph3d::TPoint3D& vertex : marked.vertices)
        EXPECT_EQ(vertex.W, 1);
    EXPECT_EQ(marked.drawing.X1, -3);
    EXPECT_EQ(marked.drawing.Y2, 6);
}

TEST(Reading, StopsAtTheFirstTextThatDoesNotReadKeepingWhatWasReadBeforeIt) {
    struct Case {
        const char* field;
        bool vertexW; // whether the W := 1 step came before the fault
    };
    for (const Case& c : {Case{"EditC2", false}, Case{"EditJ1", true}, Case{"EditY2", true}}) {
        SCOPED_TRACE(c.field);
        MarkedTargets marked;
        ControlPanel::FieldTexts texts = ControlPanel::defaultFieldTexts();
        const std::size_t bad = ControlPanel::fieldRow(c.field);
        ASSERT_LT(bad, ControlPanel::fieldCount);
        texts[bad] = "1,5";
        try {
            ControlPanel::readTexts(texts, marked.targets);
            ADD_FAILURE() << "no fault";
        } catch (const ENumberFormat& fault) {
            EXPECT_EQ(fault.message(), std::string(ControlPanel::readingTable[bad].label) +
                                           ": \"1,5\" is not a number");
        }
        for (std::size_t i = 0; i < ControlPanel::fieldCount; ++i) {
            const double value = ControlPanel::readingTable[i].target(marked.targets);
            EXPECT_EQ(value == untouched, i >= bad) << ControlPanel::readingTable[i].field;
        }
        EXPECT_EQ(marked.vertices[0].W == 1, c.vertexW);
    }
}

TEST(HeadlessStart, DrawsTheDefaultCubeInRedOnWhite) {
    StartSession session;
    const StartOutcome outcome = session.run(CaseSettings{}, true, false);
    EXPECT_EQ(outcome.report, "");
    EXPECT_EQ(outcome.trace, defaultCubeTrace);
    ASSERT_EQ(outcome.segments.size(), 12u);
    EXPECT_EQ(outcome.segments.front().from, defaultCubeVertexPixels[0]);
    const Picture& picture = session.picture();
    ASSERT_EQ((PictureSize{picture.width(), picture.height()}), defaultArea);
    EXPECT_EQ(pixelsOf(picture, red), defaultCubeRedPixels);
    EXPECT_EQ(pixelsOf(picture, white), defaultAreaPixels - defaultCubeRedPixels);
    for (const PixelPoint vertex : defaultCubeVertexPixels)
        EXPECT_EQ(picture.pixel(vertex.x, vertex.y), red) << vertex.x << ',' << vertex.y;
}

TEST(HeadlessStart, AFaultIsReportedAndLeavesTheClearedPictureAndItsEarlierValues) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> texts;
        const char* report;
    };
    const Case cases[] = {
        {"text", {{"EditX1", "ten"}}, "Scale x left: \"ten\" is not a number."},
        {"empty window", {{"EditX1", "3"}, {"EditX2", "3"}}, nullptr},
    };
    StartSession session;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A Start that draws first, so the fault's Start has something to clear.
        session.run(CaseSettings{}, false, false);
        CaseSettings settings;
        settings.fieldTexts = c.texts;
        const StartOutcome outcome = session.run(settings, false, true);
        EXPECT_NE(outcome.report, "");
        if (c.report) {
            EXPECT_EQ(outcome.report, c.report);
        }
        EXPECT_TRUE(outcome.segments.empty());
        EXPECT_EQ(pixelsOf(session.picture(), white), defaultAreaPixels);
        // The vertices were read before the window's texts.
        EXPECT_NE(outcome.values.find("EditB1 5\n"), std::string::npos) << outcome.values;
    }
}
