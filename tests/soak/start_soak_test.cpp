// Start pressed 10,000 times in one process, through a round of good and faulting inputs and
// image areas that shrink, grow and lose their height, with the drawing window shown and
// repainting after every press as in the program. Every report must keep its exact text, every
// press must leave the very picture it left the first time, memory must not creep, and a
// default Start at the end must draw what it draws in a fresh window.
#include "default_cube.h"
#include "pixels.h"
#include "program_harness.h"
#include "start/reading_table.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace Graph3d;
using namespace ControlPanel;

namespace {

constexpr std::size_t startCount = 10'000;
// Memory is compared from here on: by then every case has run many times, so caches, the
// backing store and the allocator's pools have reached their working size.
constexpr std::size_t baselineStart = 100;
constexpr long allowedGrowthKiB = 1024;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed blocks in its quarantine and grows shadow memory on purpose, so
// resident memory says nothing about the program there; its leak check at exit speaks instead.
constexpr bool residentMemoryIsTheProgramsOwn = false;
#else
constexpr bool residentMemoryIsTheProgramsOwn = true;
#endif

struct StartCase {
    const char* name;
    QSize area;
    // The fields whose texts differ from the default texts.
    std::vector<std::pair<const char*, const char*>> texts;
    // The error report's exact text; empty when the Start draws to its end.
    std::string report;
};

// One round of the soak. Its first case makes the 350 x 354 picture on the very first Start and
// clears all of it at the start of every later round, so every round begins from the same
// picture and each case must leave the same picture every time.
const std::vector<StartCase> startRound = {
    {"default texts", {350, 354}, {}, ""},
    {"a value beyond the double range",
     {350, 354},
     {{"EditB2", "1e400"}},
     "Floating point overflow."},
    {"an area shrunk inside the picture", {200, 150}, {}, ""},
    {"an empty world window width",
     {350, 354},
     {{"EditX1", "6"}, {"EditX2", "6"}},
     "Floating point division by zero."},
    {"an area grown beyond the picture", {420, 400}, {}, ""},
    {"a row beyond the 32-bit range",
     {350, 354},
     {{"EditC1", "1e9"}},
     "Invalid floating point operation."},
    {"a world window mirrored both ways",
     {300, 320},
     {{"EditX1", "6"}, {"EditX2", "-3"}, {"EditY1", "6"}, {"EditY2", "-3"}},
     ""},
    {"a text that is not a number",
     {350, 354},
     {{"EditB2", "2.5x"}},
     "B y: \"2.5x\" is not a number."},
    {"a vertex 1.9e9 columns off the picture", {350, 354}, {{"EditD2", "50000000"}}, ""},
    {"an area without height", {350, 0}, {}, ""},
};

// Resident memory of this process in KiB, as the kernel counts it.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

// A fresh program with the drawing window shown, so that it repaints as in the program; each
// case starts from the default texts.
class Program {
public:
    Program() {
        for (const ReadingRow& row : readingTable)
            m_defaultTexts[row.field] = ProgramHarness::field(row.field)->text();
        Draw3D->show();
    }

    // Sets the image area and the case's texts, presses Start, lets the window repaint (there is
    // nothing to paint while it is 0 high) and returns the report's text, empty if none.
    std::string start(const StartCase& startCase) {
        if (Draw3D->Image1()->size() != startCase.area)
            ProgramHarness::setImageArea(startCase.area);
        for (const char* name : m_changedFields)
            ProgramHarness::setText(name, m_defaultTexts.at(name));
        m_changedFields.clear();
        for (const auto& [name, text] : startCase.texts) {
            ProgramHarness::setText(name, QLatin1String(text));
            m_changedFields.push_back(name);
        }
        const std::string report = m_harness.pressStart();
        QApplication::processEvents();
        return report;
    }

    static QImage picture() { return ProgramHarness::picture(); }

private:
    ProgramHarness m_harness;
    std::map<std::string, QString> m_defaultTexts;
    std::vector<const char*> m_changedFields;
};

TEST(StartSoak, TenThousandStartsKeepTheirReportsPicturesAndMemoryAndEndOnTheFreshPicture) {
    QImage fresh;
    {
        Program program;
        ASSERT_EQ(program.start(startRound.front()), "");
        fresh = program.picture().copy();
    }

    Program program;
    std::vector<QImage> firstRoundPictures;
    long baselineKiB = 0;
    const auto began = std::chrono::steady_clock::now();
    for (std::size_t n = 1; n <= startCount; ++n) {
        const StartCase& startCase = startRound[(n - 1) % startRound.size()];
        ASSERT_EQ(program.start(startCase), startCase.report)
            << "Start " << n << ", " << startCase.name;
        if (firstRoundPictures.size() < startRound.size()) {
            firstRoundPictures.push_back(program.picture().copy());
        } else {
            ASSERT_TRUE(program.picture() == firstRoundPictures[(n - 1) % startRound.size()])
                << "Start " << n << ", " << startCase.name
                << ": not the picture this case left in the first round";
        }
        if (n == baselineStart)
            baselineKiB = residentKiB();
    }
    const long finalKiB = residentKiB();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << startCount << " Starts in " << seconds << " s; resident memory " << baselineKiB
              << " KiB after Start " << baselineStart << ", " << finalKiB << " KiB after Start "
              << startCount << " (" << finalKiB - baselineKiB << " KiB more)\n";
    if (residentMemoryIsTheProgramsOwn) {
        ASSERT_GT(baselineKiB, 0) << "no VmRSS line in /proc/self/status";
        EXPECT_LT(finalKiB - baselineKiB, allowedGrowthKiB);
    }

    // The picture was made 350 x 354 by the first Start; a default Start at that size covers it
    // all, so nothing of the 10,000 Starts before may show.
    ASSERT_EQ(program.start(startRound.front()), "");
    const QImage& picture = program.picture();
    ASSERT_EQ(picture.size(), qSize(defaultArea));
    int redPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            ASSERT_TRUE(pixel == white || (pixel == red && qRect(defaultCubeBounds).contains(x, y)))
                << "pixel (" << x << ", " << y << ") is " << std::hex << pixel;
            redPixels += pixel == red;
        }
    }
    EXPECT_EQ(redPixels, defaultCubeRedPixels);
    for (const boxproj::PixelPoint vertex : defaultCubeVertexPixels)
        EXPECT_EQ(picture.pixel(vertex.x, vertex.y), red)
            << "vertex pixel " << vertex.x << ", " << vertex.y;
    EXPECT_TRUE(picture == fresh) << "not bit for bit the picture of a Start in a fresh window";
}

} // namespace
