/*
 * Runs one Start from the clearing to the last edge; the window can be fitted only after readTexts
 * has stored X1 … Y2 in the place.
 */
#include "start/box_start.h"

#include "start/module_variables.h"

namespace ControlPanel {

void clearImage(Graph3d::TDrawingPlace& place) {
    boxproj::Canvas& canvas = place.canvas();
    canvas.setPenColor(boxproj::colorValue(255, 255, 255));
    canvas.drawColumns(place.areaWidth(), place.areaHeight());
}

void boxConstruct(const FieldTexts& texts, Graph3d::TDrawingPlace& place) {
    using namespace Graph3d;
    clearImage(place);
    readTexts(texts, startTargets(place));
    // Set after the reading, so a fault in a text leaves the earlier colour.
    ColorR = 255;
    ColorG = 0;
    ColorB = 0;
    setWindow(place, place.X1, place.X2, place.Y1, place.Y2);
    drawBox(place, PointA, PointB, PointC, PointD, PointAc, PointBc, PointCc, PointDc, ColorR,
            ColorG, ColorB);
}

} // namespace ControlPanel
