#pragma once
// The dashes of a dashed line in the vector outputs, on the steps the raster picture dashes
// (stroke_rule.h), so that a dash covers the same pixels in every format.

#include "figure/stroke_rule.h"

#include <QPointF>
#include <QRectF>
#include <cstdint>

class QPainter;

namespace boxproj::render {

// Paints the dashes of the line from `from` to `to`, the centres of its end pixels, `steps`
// (> 0) pixels along its major axis, each dash a line of its own with the painter's pen, from
// half a step before its first pixel to half a step after its last one. Only the dashes that
// reach into `reach` are painted, which keeps a line 2·10^9 pixels long cheap.
void paintDashes(QPainter& painter, QPointF from, QPointF to, std::int64_t steps,
                 const StrokeRule& rule, const QRectF& reach);

} // namespace boxproj::render
