// Cost of the Start action and of its clearing, each beside the plain work it cannot avoid:
// - the clearing of a 3840 x 2160 picture against filling the same pixels with QImage::fill or
//   std::fill, and the clearing after the window shrank against filling just the area left;
// - a whole Start (button click through BoxConstruct, default texts) against filling the
//   picture white and drawing the same twelve edges with the same rasteriser;
// - a Start with one vertex 1.9·10^9 columns off the picture against the default Start;
// - a whole Start against the same Start with its arithmetic done by the processor's x87 unit
//   (reading, scale factors, projection and pixels on long double; x86 only).
//
// The drawing window and the panel are built outside the timed loops; the picture is made by
// the first clearing, as in the program, and is the same picture in every later iteration.
#include "core/canvas.h"
#include "core/line_raster.h"
#include "default_cube.h"
#include "graph3d/draw3d.h"
#include "hardware_start.h"
#include "pixels.h"
#include "program_harness.h"
#include "start/reading_table.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <utility>
#include <vector>

using ControlPanel::Control_Panel;
using Graph3d::Draw3D;

namespace {

void reportPixelsPerIteration(benchmark::State& state, qint64 pixelsPerIteration) {
    state.SetItemsProcessed(state.iterations() * pixelsPerIteration);
}

// --- Clearing -----------------------------------------------------------------------------

void clearImageOf3840x2160(benchmark::State& state) {
    ProgramHarness scene(QSize(3840, 2160));
    Control_Panel->ClearImage(); // makes the picture
    for (auto _ : state) {
        Control_Panel->ClearImage();
        benchmark::DoNotOptimize(scene.picture().constBits());
    }
    reportPixelsPerIteration(state, 3840 * 2160);
}

void qimageFillOf3840x2160(benchmark::State& state) {
    QImage image(3840, 2160, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(white);
        benchmark::DoNotOptimize(image.constBits());
    }
    reportPixelsPerIteration(state, 3840 * 2160);
}

// Fills the top-left width x height pixels of image row by row.
void fillRows(QImage& image, int width, int height) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row, row + width, white);
    }
}

void stdFillOf3840x2160(benchmark::State& state) {
    QImage image(3840, 2160, QImage::Format_RGB32);
    for (auto _ : state) {
        fillRows(image, 3840, 2160);
        benchmark::DoNotOptimize(image.constBits());
    }
    reportPixelsPerIteration(state, 3840 * 2160);
}

// After the window shrank to 1920 x 1080 the clearing covers columns 0 … 1920 of rows
// 0 … 1079: 1921 x 1080 pixels of the 3840 x 2160 picture.
void clearImageAfterShrinkTo1920x1080(benchmark::State& state) {
    ProgramHarness scene(QSize(3840, 2160));
    Control_Panel->ClearImage();
    ProgramHarness::setImageArea(QSize(1920, 1080));
    for (auto _ : state) {
        Control_Panel->ClearImage();
        benchmark::DoNotOptimize(scene.picture().constBits());
    }
    reportPixelsPerIteration(state, 1921 * 1080);
}

void stdFillOf1921x1080In3840x2160(benchmark::State& state) {
    QImage image(3840, 2160, QImage::Format_RGB32);
    for (auto _ : state) {
        fillRows(image, 1921, 1080);
        benchmark::DoNotOptimize(image.constBits());
    }
    reportPixelsPerIteration(state, 1921 * 1080);
}

// --- Start --------------------------------------------------------------------------------

struct Segment {
    boxproj::PixelPoint from;
    boxproj::PixelPoint to;
};

// Keeps the segments the box drawing draws, leaving out the clearing that comes first.
class SegmentRecorder : public boxproj::CanvasObserver {
public:
    std::vector<Segment> segments;

    void penColorSet(boxproj::ColorValue) override {}
    void movedTo(boxproj::PixelPoint position) override { m_position = position; }
    void lineDrawnTo(boxproj::PixelPoint position) override {
        if (m_clearingDone)
            segments.push_back({m_position, position});
        m_position = position;
    }
    void columnsDrawn(int, int) override { m_clearingDone = true; }

private:
    boxproj::PixelPoint m_position;
    bool m_clearingDone = false;
};

// Presses Start over and over; the first press must draw without a fault, or there is
// nothing worth timing.
void startRepeatedly(benchmark::State& state, QSize area,
                     std::vector<std::pair<const char*, const char*>> texts = {}) {
    ProgramHarness scene(area);
    for (const auto& [field, text] : texts)
        scene.setText(field, text);
    const std::string report = scene.pressStart();
    if (!report.empty()) {
        state.SkipWithError(("Start reported: " + report).c_str());
        return;
    }
    for (auto _ : state) {
        scene.pressStart();
        benchmark::DoNotOptimize(scene.picture().constBits());
    }
}

void startAt350x354(benchmark::State& state) {
    startRepeatedly(state, QSize(350, 354));
}

void startAt3840x2160(benchmark::State& state) {
    startRepeatedly(state, QSize(3840, 2160));
}

#if BOXPROJ_HARDWARE_EXTENDED
// The Start of the program with the arithmetic on the unit: the same clearing, the same texts
// taken from the same fields, the same canvas; only the numbers are long double. It must draw
// the program's picture, or the comparison means nothing.
void startOnTheUnitRepeatedly(benchmark::State& state, QSize area) {
    ProgramHarness scene(area);
    scene.pressStart();
    const QImage programPicture = scene.picture().copy();
    hardware::StartState values;
    std::array<std::string_view, 34> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = ControlPanel::readingTable[i].label;
    const auto start = [&] {
        Control_Panel->ClearImage();
        std::array<QByteArray, 34> texts;
        std::array<std::string_view, 34> views;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = scene.field(ControlPanel::readingTable[i].field)->text().toUtf8();
            views[i] =
                std::string_view(texts[i].constData(), static_cast<std::size_t>(texts[i].size()));
        }
        return hardware::start(values, views, names, Draw3D->Image1()->width(),
                               Draw3D->Image1()->height(), Draw3D->Image1()->canvas());
    };
    if (!start().empty() || scene.picture() != programPicture) {
        state.SkipWithError("the Start on the unit does not draw the program's picture");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(start());
        benchmark::DoNotOptimize(scene.picture().constBits());
    }
}

void startOnTheUnitAt350x354(benchmark::State& state) {
    startOnTheUnitRepeatedly(state, QSize(350, 354));
}

void startOnTheUnitAt3840x2160(benchmark::State& state) {
    startOnTheUnitRepeatedly(state, QSize(3840, 2160));
}
#endif

// What a Start at 3840 x 2160 cannot do without: fill the picture white and draw the twelve
// edges. The edges are taken from a real Start, and the reference must give its picture.
void fillAndTwelveEdgesAt3840x2160(benchmark::State& state) {
    SegmentRecorder recorder;
    QImage started;
    {
        ProgramHarness scene(QSize(3840, 2160));
        Draw3D->Image1()->canvas().addObserver(&recorder);
        scene.pressStart();
        Draw3D->Image1()->canvas().removeObserver(&recorder);
        started = scene.picture().copy();
    }
    QImage image(3840, 2160, QImage::Format_RGB32);
    const auto draw = [&] {
        image.fill(white);
        for (const Segment& segment : recorder.segments)
            boxproj::drawLine({reinterpret_cast<std::uint32_t*>(image.bits()), 3840, 2160},
                              segment.from, segment.to, red);
    };
    draw();
    if (recorder.segments.size() != 12 || image != started) {
        state.SkipWithError("the reference does not draw the Start's picture");
        return;
    }
    for (auto _ : state) {
        draw();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// D = (0, 50000000, 0) projects to x = 5·10^7, column 1944444561 on row 236, inside the signed
// 32-bit range: the edges C–D, D–A and D–D' run 1.9·10^9 columns past the picture's right edge.
void startWithFarVertexAt350x354(benchmark::State& state) {
    {
        // D–A runs along row 236 from far right to column 116: its visible part must reach the
        // picture's last column, or the far edges were not drawn at all.
        ProgramHarness scene(qSize(defaultArea));
        scene.setText("EditD2", "50000000");
        const std::string report = scene.pressStart();
        const QPoint a = qPoint(defaultCubeVertexPixels[0]);
        if (!report.empty() || scene.picture().pixel(defaultArea.width - 1, a.y()) != red ||
            scene.picture().pixel(a) != red) {
            state.SkipWithError("the far vertex did not draw the edge D-A to the picture's edge");
            return;
        }
    }
    startRepeatedly(state, QSize(350, 354), {{"EditD2", "50000000"}});
}

// Box alone, on a picture already made and with the factors set: the default cube, and the
// cube with D at world x = 50000000, column 1944444561.
void drawBoxRepeatedly(benchmark::State& state, QSize area, double dX) {
    ProgramHarness scene(area);
    Draw3D->I1 = -0.4, Draw3D->I2 = -0.4, Draw3D->J1 = 1, Draw3D->K2 = 1;
    Draw3D->SetWindow(-3, 6, -3, 6);
    Draw3D->Image1()->canvas();
    const Graph3d::TPoint3D A{0, 0, 0, 1}, B{5, 0, 0, 1}, C{5, 5, 0, 1}, D{dX, 5, 0, 1};
    const Graph3d::TPoint3D Ac{0, 0, 5, 1}, Bc{5, 0, 5, 1}, Cc{5, 5, 5, 1}, Dc{0, 5, 5, 1};
    for (auto _ : state)
        Draw3D->Box(A, B, C, D, Ac, Bc, Cc, Dc, 255, 0, 0);
}

void boxAt350x354(benchmark::State& state) {
    drawBoxRepeatedly(state, QSize(350, 354), 0);
}
void boxAt3840x2160(benchmark::State& state) {
    drawBoxRepeatedly(state, QSize(3840, 2160), 0);
}
// -0.4 × X + 5 = 50000000 puts D's projection at world x = 5·10^7.
void boxWithAVertexAtWorldX5e7(benchmark::State& state) {
    drawBoxRepeatedly(state, QSize(350, 354), (5 - 50000000.0) / 0.4);
}

} // namespace

BENCHMARK(clearImageOf3840x2160)->Unit(benchmark::kMicrosecond);
BENCHMARK(qimageFillOf3840x2160)->Unit(benchmark::kMicrosecond);
BENCHMARK(stdFillOf3840x2160)->Unit(benchmark::kMicrosecond);
BENCHMARK(clearImageAfterShrinkTo1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(stdFillOf1921x1080In3840x2160)->Unit(benchmark::kMicrosecond);
BENCHMARK(startAt350x354)->Unit(benchmark::kMicrosecond);
BENCHMARK(startAt3840x2160)->Unit(benchmark::kMicrosecond);
#if BOXPROJ_HARDWARE_EXTENDED
BENCHMARK(startOnTheUnitAt350x354)->Unit(benchmark::kMicrosecond);
BENCHMARK(startOnTheUnitAt3840x2160)->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(fillAndTwelveEdgesAt3840x2160)->Unit(benchmark::kMicrosecond);
BENCHMARK(startWithFarVertexAt350x354)->Unit(benchmark::kMicrosecond);
BENCHMARK(boxAt350x354)->Unit(benchmark::kMicrosecond);
BENCHMARK(boxAt3840x2160)->Unit(benchmark::kMicrosecond);
BENCHMARK(boxWithAVertexAtWorldX5e7)->Unit(benchmark::kMicrosecond);
