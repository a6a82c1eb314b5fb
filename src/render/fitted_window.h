#pragma once
// A world window that fits the projected box onto the picture.
//
// The eight vertices are projected exactly as the Start projects them. The window is centred on
// the bounding rectangle of their images and has equal scales across and up: s pixels per world
// unit with s = 0.9 · min(W / w, H / h) for a picture of W × H pixels and a rectangle w × h
// world units, so the box spans 90 % of the picture along its longer side and leaves a 5 %
// margin at either end. The window is then W / s wide and H / s high. All of it runs in the
// program's extended arithmetic and is rounded to double at the end, so every processor gives
// the same window.

#include "render/box_geometry.h"

#include <QSize>
#include <array>
#include <string>

namespace boxproj::render {

struct FittedWindow {
    // X1, X2, Y1, Y2, valid when problem is empty.
    std::array<double, 4> bounds{};
    // Why no window fits, as a sentence for the user.
    std::string problem;
};

// mirrorX and mirrorY keep a window that runs right-to-left (X1 > X2) or top-to-bottom
// (Y1 > Y2) the same way round.
FittedWindow fitWindow(const BoxVertices& box, const Basis& basis, QSize picture, bool mirrorX,
                       bool mirrorY);

} // namespace boxproj::render
