#pragma once
// Lines wider than one pixel in the raster picture, built from the canvas's exact one-pixel
// line so that they stay exact under every clip.
//
// A line of whole width w ≥ 1 from `from` to `to` is the one-pixel line (core/line_raster.h:
// start pixel included, end pixel left out) laid down w times, moved by o pixels across its
// minor axis for o = −a … w − 1 − a with a = floor((w − 1) / 2). The minor axis is y when
// |dx| ≥ |dy| and x otherwise; so the line's own pixel is the first of the two middle ones, and
// the extra pixel of an even width goes toward larger coordinates (down on a line closer to
// horizontal, right on a steeper one). The copies never share a pixel. Only the pixels on the
// picture are drawn, whatever the end points: each copy is the line clipped to the picture
// moved back by its offset, so no end point is moved out of the 32-bit range.

#include "core/line_raster.h"
#include "core/pixel_geometry.h"

#include <vector>

namespace boxproj {

// The copies' pixels on a picture of width × height, each as a run of the rasteriser (empty
// runs left out); forEachPixel visits them.
std::vector<LineRun> wideLineRuns(const PixelSegment& line, int lineWidth, int width, int height);

// The last pixel forEachPixel visits on a run that holds at least one.
PixelPoint lastPixel(const LineRun& run);

} // namespace boxproj
