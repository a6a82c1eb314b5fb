// Cost of the renderer's Starts, each beside a plain Start in the same run:
// - a plain Start: the panel's button on a fresh program, default texts (ProgramHarness);
// - a batch Start: StartSession::run with default settings, the fresh-program reset included,
//   no output; its inverse is the batch throughput in Starts per second;
// - a batch Start with each figure option: a standard view, a fitted window, dashed hidden
//   edges (the picture drawn again), placed labels, and each encoder: PNG, SVG, PDF, TikZ; the
//   PNG also as the toolkit's own writer encodes it, which the renderer used before, as the
//   reference;
// - one process per Start: boxproj-render run to its end with no output, as a script that
//   starts the renderer once per figure pays for it;
// - the labels and axes of the default and the isometric cube worked out after a Start
//   (annotateFigure), and painted into the raster picture;
// - a section's construction drawn frame by frame: its overlay mapped and its points named
//   once, then each frame's picture.
//
// All at 350 × 354 pixels.
#include "annotated_start.h"
#include "figure/figure_pixels.h"
#include "figure/svg_writer.h"
#include "overlay_start.h"
#include "program_harness.h"
#include "render/annotation_painting.h"
#include "render/figure_output.h"
#include "session/figure_texts.h"
#include "session/start_session.h"
#include "toolkit_picture/picture_image.h"

#include <QBuffer>
#include <QImageWriter>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

using namespace boxproj;
using namespace boxproj::render;

void plainStart(benchmark::State& state) {
    ProgramHarness scene(QSize(350, 354));
    for (auto _ : state) {
        scene.pressStart();
        benchmark::DoNotOptimize(scene.picture().constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

// Runs one batch Start per iteration and, when `encode` is given, encodes its figure; the
// first Start must draw twelve edges without a report, or there is nothing worth timing.
template <class Encode>
void batchStarts(benchmark::State& state, const CaseSettings& settings, Encode encode) {
    StartSession session;
    const StartOutcome first = session.run(settings, false, false);
    if (!first.report.empty() || !first.figureProblem.empty() || first.segments.size() != 12) {
        state.SkipWithError("the Start did not draw the box");
        return;
    }
    for (auto _ : state) {
        const StartOutcome outcome = session.run(settings, false, false);
        benchmark::DoNotOptimize(encode(session, settings, outcome));
    }
    state.SetItemsProcessed(state.iterations());
}

const auto noOutput = [](const StartSession& session, const CaseSettings&, const StartOutcome&) {
    return session.picture().pixels();
};

void batchStart(benchmark::State& state) {
    batchStarts(state, CaseSettings{}, noOutput);
}

void batchStartWithView(benchmark::State& state) {
    CaseSettings settings;
    settings.view = "isometric";
    batchStarts(state, settings, noOutput);
}

void batchStartWithFit(benchmark::State& state) {
    CaseSettings settings;
    settings.fit = true;
    batchStarts(state, settings, noOutput);
}

void batchStartWithDashedHiddenEdges(benchmark::State& state) {
    CaseSettings settings;
    settings.figure.hidden = HiddenStyle::dashed;
    batchStarts(state, settings,
                [](const StartSession& session, const CaseSettings& s, const StartOutcome& o) {
                    return rasterFigure(pictureImage(session.picture()),
                                        Figure{s.size, o.segments, o.hidden, s.figure, s.view})
                        .constBits();
                });
}

void batchStartWithPng(benchmark::State& state) {
    batchStarts(state, CaseSettings{},
                [](const StartSession& session, const CaseSettings& s, const StartOutcome& o) {
                    std::string problem;
                    return encodePng(pictureImage(session.picture()),
                                     Figure{s.size, o.segments, o.hidden, s.figure, s.view},
                                     problem)
                        .size();
                });
}

void batchStartWithToolkitPng(benchmark::State& state) {
    batchStarts(state, CaseSettings{},
                [](const StartSession& session, const CaseSettings&, const StartOutcome&) {
                    QByteArray bytes;
                    QBuffer buffer(&bytes);
                    buffer.open(QIODevice::WriteOnly);
                    QImageWriter(&buffer, "PNG").write(pictureImage(session.picture()));
                    return bytes.size();
                });
}

void batchStartWithSvg(benchmark::State& state) {
    batchStarts(state, CaseSettings{},
                [](const StartSession&, const CaseSettings& s, const StartOutcome& o) {
                    std::string problem;
                    return encodeSvg(Figure{s.size, o.segments, o.hidden, s.figure, s.view},
                                     problem)
                        .size();
                });
}

void batchStartWithPdf(benchmark::State& state) {
    batchStarts(state, CaseSettings{},
                [](const StartSession&, const CaseSettings& s, const StartOutcome& o) {
                    std::string problem;
                    return encodePdf(Figure{s.size, o.segments, o.hidden, s.figure, s.view},
                                     problem)
                        .size();
                });
}

// A Start whose session places the labels (the figure a worksheet asks for), against
// batchStart: what the labels add to a Start, painting aside.
void batchStartWithLabels(benchmark::State& state) {
    CaseSettings settings;
    settings.figure.labels = true;
    batchStarts(state, settings, noOutput);
}

void batchStartWithTikz(benchmark::State& state) {
    batchStarts(state, CaseSettings{},
                [](const StartSession&, const CaseSettings& s, const StartOutcome& o) {
                    std::string problem;
                    return encodeTikz(tikzScene(o), s.figure, problem).size();
                });
}

void processPerStart(benchmark::State& state) {
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral(BOXPROJ_RENDER), {});
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            state.SkipWithError("boxproj-render did not run to its end with status 0");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// A Start with labels (and axes when asked) of the default cube, in the default window or one
// that holds its axes, or of the isometric cube, or of the default cube fitted into 48 × 48
// pixels, where no label can be clear and every place is weighed; the session stays, so the
// window the axes are mapped with is its.
enum class Scene { defaultCube, isometricCube, crowdedCube };

AnnotatedStart annotationScene(StartSession& session, Scene scene, bool axes) {
    CaseSettings settings;
    settings.figure.labels = true;
    settings.figure.axes = axes;
    std::array<const char*, 4> window{};
    if (scene == Scene::isometricCube) {
        settings.view = "isometric";
        window = {"-7.5", "7.5", "-5.5", "8.5"};
    } else if (scene == Scene::crowdedCube) {
        settings.size = {48, 48};
        settings.fit = true;
    } else if (axes) {
        window = {"-4", "8", "-4", "8"};
    }
    const std::array<const char*, 4> names{"EditX1", "EditX2", "EditY1", "EditY2"};
    for (std::size_t k = 0; k < names.size(); ++k)
        if (window[k])
            settings.fieldTexts[names[k]] = window[k];
    return annotatedStart(session, settings);
}

void annotate(benchmark::State& state, Scene scene, bool axes) {
    StartSession session;
    const AnnotatedStart start = annotationScene(session, scene, axes);
    const bool allClear = start.annotations.notes.empty();
    if (start.annotations.labels.size() < 8 || allClear != (scene != Scene::crowdedCube)) {
        state.SkipWithError("the labels were not placed as the scene should place them");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(annotateFigure(start.request).labels.data());
    state.SetItemsProcessed(state.iterations());
}

void labelsOfTheDefaultCube(benchmark::State& state) {
    annotate(state, Scene::defaultCube, false);
}

void labelsAndAxesOfTheDefaultCube(benchmark::State& state) {
    annotate(state, Scene::defaultCube, true);
}

void labelsAndAxesOfTheIsometricCube(benchmark::State& state) {
    annotate(state, Scene::isometricCube, true);
}

void labelsOfACrowdedCube(benchmark::State& state) {
    annotate(state, Scene::crowdedCube, false);
}

void paintLabelsAndAxes(benchmark::State& state) {
    StartSession session;
    const AnnotatedStart start = annotationScene(session, Scene::isometricCube, true);
    std::string problem;
    for (auto _ : state) {
        QImage image = start.picture;
        const EdgeLook blue{true, false, {0, 0, 255}};
        drawAxes(viewOf(image), start.annotations, {blue, blue, {}});
        if (!paintLabels(image, start.annotations.labels, start.annotations.pixelsPerEm,
                         blue.colour, problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

// The corner section of overlay_start.h after its Start: its points mapped and named
// (annotateFigure), then each of its five frames drawn as the PNG's picture, its labels painted.
void sectionFrames(benchmark::State& state) {
    StartSession session;
    FigureStyle style;
    style.hidden = HiddenStyle::dashed;
    const auto start = overlayStart(session, cornerOverlay(), style);
    if (start->annotations.pointLabels.size() != 4) {
        state.SkipWithError("the points were not named");
        return;
    }
    std::string problem;
    for (auto _ : state) {
        const FigureAnnotations annotations = annotateFigure(start->request);
        for (int frame = 0; frame <= start->overlay.steps; ++frame) {
            const Figure figure{start->outcome.pictureSize,
                                start->outcome.segments,
                                start->outcome.hidden,
                                style,
                                {},
                                &annotations,
                                &start->overlay,
                                frame};
            benchmark::DoNotOptimize(finishedPicture(QImage(), figure, problem).constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * (start->overlay.steps + 1));
}

} // namespace

BENCHMARK(plainStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(batchStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(batchStartWithView)->Unit(benchmark::kMicrosecond);
BENCHMARK(batchStartWithFit)->Unit(benchmark::kMicrosecond);
BENCHMARK(batchStartWithDashedHiddenEdges)->Unit(benchmark::kMicrosecond);
BENCHMARK(batchStartWithPng)->Unit(benchmark::kMicrosecond);
BENCHMARK(batchStartWithToolkitPng)->Unit(benchmark::kMicrosecond);
BENCHMARK(batchStartWithSvg)->Unit(benchmark::kMicrosecond);
BENCHMARK(batchStartWithPdf)->Unit(benchmark::kMicrosecond);
BENCHMARK(batchStartWithLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(batchStartWithTikz)->Unit(benchmark::kMicrosecond);
BENCHMARK(processPerStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(labelsOfTheDefaultCube)->Unit(benchmark::kMicrosecond);
BENCHMARK(labelsAndAxesOfTheDefaultCube)->Unit(benchmark::kMicrosecond);
BENCHMARK(labelsAndAxesOfTheIsometricCube)->Unit(benchmark::kMicrosecond);
BENCHMARK(labelsOfACrowdedCube)->Unit(benchmark::kMicrosecond);
BENCHMARK(paintLabelsAndAxes)->Unit(benchmark::kMicrosecond);
BENCHMARK(sectionFrames)->Unit(benchmark::kMicrosecond);
