// Cost of the renderer's Starts, each beside a plain Start in the same run:
// - a plain Start: the panel's button on a fresh program, default texts (ProgramHarness);
// - a batch Start: StartSession::run with default settings, the fresh-program reset included,
//   no output; its inverse is the batch throughput in Starts per second;
// - a batch Start with each figure option: a standard view, a fitted window, dashed hidden
//   edges (the picture drawn again), and each encoder: PNG, SVG, PDF; the PNG also as the
//   toolkit's own writer encodes it, which the renderer used before, as the reference;
// - one process per Start: boxproj-render run to its end with no output, as a script that
//   starts the renderer once per figure pays for it.
//
// All at 350 × 354 pixels.
#include "program_harness.h"
#include "render/figure_output.h"
#include "render/start_session.h"

#include <QBuffer>
#include <QImageWriter>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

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
    return session.picture().constBits();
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
                    return rasterFigure(session.picture(),
                                        Figure{s.size, o.segments, o.hidden, s.figure.hidden})
                        .constBits();
                });
}

void batchStartWithPng(benchmark::State& state) {
    batchStarts(state, CaseSettings{},
                [](const StartSession& session, const CaseSettings& s, const StartOutcome&) {
                    std::string problem;
                    return encodePng(session.picture(), s.size, problem).size();
                });
}

void batchStartWithToolkitPng(benchmark::State& state) {
    batchStarts(state, CaseSettings{},
                [](const StartSession& session, const CaseSettings&, const StartOutcome&) {
                    QByteArray bytes;
                    QBuffer buffer(&bytes);
                    buffer.open(QIODevice::WriteOnly);
                    QImageWriter(&buffer, "PNG").write(session.picture());
                    return bytes.size();
                });
}

void batchStartWithSvg(benchmark::State& state) {
    batchStarts(state, CaseSettings{},
                [](const StartSession&, const CaseSettings& s, const StartOutcome& o) {
                    std::string problem;
                    return encodeSvg(Figure{s.size, o.segments, o.hidden, s.figure.hidden}, 1,
                                     problem)
                        .size();
                });
}

void batchStartWithPdf(benchmark::State& state) {
    batchStarts(state, CaseSettings{},
                [](const StartSession&, const CaseSettings& s, const StartOutcome& o) {
                    std::string problem;
                    return encodePdf(Figure{s.size, o.segments, o.hidden, s.figure.hidden}, 1,
                                     problem)
                        .size();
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
BENCHMARK(processPerStart)->Unit(benchmark::kMillisecond)->UseRealTime();
