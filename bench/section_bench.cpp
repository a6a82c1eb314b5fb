// Cost of a plane section built step by step, frame by frame, beside a plain Start, all at
// 350 × 354, through the engine alone (no toolkit):
// - plainStart: a session's Start of the default settings, the batch's Start;
// - sectionStart: the session's Start of the hexagon through the midpoints of AB, BC and CC′ of
//   the default cube with --steps: the points placed, the section cut and built by traces from
//   the values read before the Start, then the Start with its overlay;
// - sectionFramePixels, sectionFrameSvg: after that Start, every frame's pixels (figurePixels)
//   or every frame's SVG text;
// - sectionWithSteps: all of it, as the renderer makes a PNG and an SVG of each frame (the PNG's
//   encoding aside): the Start, then every frame's pixels and SVG text; in the default style,
//   and as a worksheet draws it (labels, hidden edges dashed, the section filled).
// Each gives its time per frame as the counter "frame": the time of an iteration over the
// frames it makes, one for the plain Start. The 1 ms a frame may cost is held against the
// counter of sectionWithSteps.
#include "figure/figure_pixels.h"
#include "session/figure_texts.h"
#include "session/start_session.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace boxproj;

enum class Style { plain, worksheet };

CaseSettings hexagonWithSteps(Style style) {
    CaseSettings settings;
    settings.points = {"M=AB:1/2", "N=BC:1/2", "P=CC':1/2"};
    settings.section = "M,N,P";
    settings.steps = true;
    if (style == Style::worksheet) {
        settings.figure.labels = true;
        settings.figure.hidden = HiddenStyle::dashed;
        settings.figure.sectionFill = colourNamed("lightblue");
    }
    return settings;
}

void perFrame(benchmark::State& state, int frames) {
    state.counters["frame"] = benchmark::Counter(
        frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The Start of the settings, which must draw the box and the construction's frames, or there is
// nothing worth timing: false after telling the state why.
bool startsTheSection(benchmark::State& state, const StartOutcome& outcome) {
    if (!outcome.report.empty() || !outcome.figureProblem.empty() ||
        outcome.segments.size() != 12 || outcome.frames < 2) {
        state.SkipWithError("the Start did not draw the box with the section's frames");
        return false;
    }
    return true;
}

// Whether the last frame's pixels are those of frame 0: then the overlay is not drawn, which the
// figures must say.
void labelUndrawnOverlay(benchmark::State& state, const StartOutcome& outcome,
                         const CaseSettings& settings) {
    if (figurePixels(finishedFigure(outcome, settings, 0)) ==
        figurePixels(finishedFigure(outcome, settings, outcome.frames - 1)))
        state.SetLabel("every frame's pixels alike: the overlay is not drawn");
}

void plainStart(benchmark::State& state) {
    StartSession session;
    const CaseSettings settings;
    if (session.run(settings, false, false).segments.size() != 12) {
        state.SkipWithError("the Start did not draw the box");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(session.run(settings, false, false).segments.data());
    perFrame(state, 1);
}

void sectionStart(benchmark::State& state) {
    StartSession session;
    const CaseSettings settings = hexagonWithSteps(Style::plain);
    const StartOutcome first = session.run(settings, false, false);
    if (!startsTheSection(state, first))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(session.run(settings, false, false).overlay.lines.data());
    perFrame(state, first.frames);
}

// Draws every frame of one Start of the hexagon, by `draw`, per iteration.
template <class Draw> void everyFrame(benchmark::State& state, Draw draw) {
    StartSession session;
    const CaseSettings settings = hexagonWithSteps(Style::plain);
    const StartOutcome outcome = session.run(settings, false, false);
    if (!startsTheSection(state, outcome))
        return;
    labelUndrawnOverlay(state, outcome, settings);
    for (auto _ : state)
        for (int frame = 0; frame < outcome.frames; ++frame)
            draw(finishedFigure(outcome, settings, frame));
    perFrame(state, outcome.frames);
}

void sectionFramePixels(benchmark::State& state) {
    everyFrame(state,
               [](const Figure& figure) { benchmark::DoNotOptimize(figurePixels(figure).data()); });
}

void sectionFrameSvg(benchmark::State& state) {
    everyFrame(state, [](const Figure& figure) {
        std::string problem;
        benchmark::DoNotOptimize(figureSvg(figure, problem).data());
    });
}

void sectionWithSteps(benchmark::State& state, Style style) {
    StartSession session;
    const CaseSettings settings = hexagonWithSteps(style);
    const StartOutcome first = session.run(settings, false, false);
    if (!startsTheSection(state, first))
        return;
    labelUndrawnOverlay(state, first, settings);
    std::string problem;
    for (auto _ : state) {
        const StartOutcome outcome = session.run(settings, false, false);
        for (int frame = 0; frame < outcome.frames; ++frame) {
            const Figure figure = finishedFigure(outcome, settings, frame);
            benchmark::DoNotOptimize(figurePixels(figure).data());
            benchmark::DoNotOptimize(figureSvg(figure, problem).data());
        }
    }
    perFrame(state, first.frames);
}

} // namespace

BENCHMARK(plainStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(sectionStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(sectionFramePixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(sectionFrameSvg)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sectionWithSteps, defaultStyle, Style::plain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sectionWithSteps, worksheet, Style::worksheet)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
