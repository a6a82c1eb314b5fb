#pragma once
// A world window that fits the projected figure onto the picture, or a picture and window that
// show it at a true size on the page.
//
// The figure is the box's eight vertices and any extra points of space (the ends of the axes
// when they are drawn), each projected exactly as the Start projects it; its extent is the
// bounding rectangle of their images, w × h world units. A room of r pixels is kept free around
// it on every side for what is drawn beside it (the vertex labels; 0 when none). The window is
// centred on the rectangle and has equal scales across and up, s pixels per world unit; it is
// W / s wide and H / s high for a picture of W × H pixels.
//
// Fitted to a picture of W × H pixels: the room is taken off the picture's edges first, and the
// figure spans 90 % of what is left along its tighter side:
//     s = 0.9 · min((W − 2r) / w, (H − 2r) / h),
// which leaves, at either end of that side, the room and a 5 % margin of what is left. With no
// extra points and no room this is the box alone with a 5 % margin of the picture. A figure
// that projects onto a point or a line has no such window.
//
// At a true size, one world unit measuring L points on the page at D dots per inch: the
// scale is s = L · D / 72, and the picture is made for the figure: its extent with the room,
// w · s + 2r across and h · s + 2r up, is 90 % of each side, so that a 5 % margin is left at
// either end both ways:
//     W = ⌈(w · s + 2r) / 0.9⌉,  H = ⌈(h · s + 2r) / 0.9⌉,  each at least 1 pixel.
// A figure on a line or a point has no area to show and gets no page, as it gets no fitted
// window. No side may exceed largestSide; the problem then names the largest length of a unit
// that fits. A unit so small that a pixel spans more world units than a double holds is a
// problem too.
//
// All of it runs in the program's extended arithmetic and is rounded to double at the end, so
// every processor gives the same window.

#include "figure/box_geometry.h"
#include "figure/figure_style.h"
#include "start/reading_table.h"

#include "core/pixel_geometry.h"
#include <array>
#include <string>
#include <vector>

namespace boxproj {

// What the window must show beside the box.
struct FigureExtras {
    // Further points of space, projected as the vertices are: for the axes, both ends of each.
    std::vector<Graph3d::TPoint3D> points;
    // Pixels kept free around the projected figure on every side; 0 when nothing is drawn there.
    int room = 0;
};

struct FittedWindow {
    // X1, X2, Y1, Y2, valid when problem is empty.
    std::array<double, 4> bounds{};
    // The picture the window is for, in pixels: the one given, or the one made at a true size.
    int width = 0, height = 0;
    // Why no window fits, as a sentence for the user.
    std::string problem;
};

// mirrorX and mirrorY keep a window that runs right-to-left (X1 > X2) or top-to-bottom
// (Y1 > Y2) the same way round.
FittedWindow fitWindow(const BoxVertices& box, const Basis& basis, PictureSize picture,
                       bool mirrorX, bool mirrorY, const FigureExtras& extras = {});

// The picture and window that show one world unit as `unit` on the page.
FittedWindow trueSizeWindow(const BoxVertices& box, const Basis& basis, const PaperLength& unit,
                            int dotsPerInch, bool mirrorX, bool mirrorY,
                            const FigureExtras& extras = {});

// Puts a window that fits (problem empty) into the fields EditX1, EditX2, EditY1 and EditY2,
// each as the shortest text that reads back as its bound.
void writeWindowTexts(const FittedWindow& window, ControlPanel::FieldTexts& texts);

} // namespace boxproj
