// Cost of drawing lines on the picture: a line reaching 2·10^9 pixels past the picture must
// cost about what its visible part costs, and a long line on a large picture shows the cost
// per pixel.
#include "core/picture.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

using namespace boxproj;

namespace {

// Slope 1/2 from inside the 350 x 354 picture. The far end lies 2·10^9 columns away; the near
// end (350, 325) is the first point of the same slope past the right edge, so both lines set
// the same 250 pixels (the pixels depend only on the start and the slope dy/dx).
constexpr PixelPoint start{100, 200};
constexpr PixelPoint farEnd{2'000'000'100, 1'000'000'200};
constexpr PixelPoint nearEnd{350, 325};
constexpr int visiblePixels = 250;

void drawRepeatedly(benchmark::State& state, Picture& picture, PixelPoint from, PixelPoint to,
                    int pixelsPerLine) {
    Canvas& canvas = picture.canvas();
    canvas.setPenColor(colorValue(255, 0, 0));
    for (auto _ : state) {
        canvas.moveTo(from);
        canvas.lineTo(to);
        benchmark::DoNotOptimize(picture.pixels());
    }
    state.SetItemsProcessed(state.iterations() * pixelsPerLine);
}

std::vector<std::uint32_t> drawnOnce(PixelPoint from, PixelPoint to) {
    Picture picture(350, 354);
    picture.canvas().moveTo(from);
    picture.canvas().lineTo(to);
    return {picture.pixels(), picture.pixels() + 350 * 354};
}

void lineToFarPoint(benchmark::State& state) {
    // The comparison with the near line means nothing unless they draw the same pixels.
    if (drawnOnce(start, farEnd) != drawnOnce(start, nearEnd)) {
        state.SkipWithError("the far and the near line differ");
        return;
    }
    Picture picture(350, 354);
    drawRepeatedly(state, picture, start, farEnd, visiblePixels);
}

void lineToPictureEdge(benchmark::State& state) {
    Picture picture(350, 354);
    drawRepeatedly(state, picture, start, nearEnd, visiblePixels);
}

void diagonalOfLargePicture(benchmark::State& state) {
    Picture picture(3840, 2160);
    drawRepeatedly(state, picture, PixelPoint{0, 0}, PixelPoint{3840, 2160}, 3840);
}

} // namespace

BENCHMARK(lineToFarPoint);
BENCHMARK(lineToPictureEdge);
BENCHMARK(diagonalOfLargePicture);

BENCHMARK_MAIN();
