#pragma once
// What a Start's settings draw beside the box (--point, --segment, --section, --steps), worked
// out from the values the Start reads: the named points placed, each segment split where the
// box hides it, the section cut exactly and, with --steps, built by traces; then all of it as
// the figure's overlay (figure_overlay.h) and the --values lines that state it exactly.
//
// The overlay, frame by frame:
//   step 0         the given points, the segments, and without --steps the section: its sides
//                  (on a face turned away from the reader in the hidden look), the corners it
//                  makes, named, and its fill;
//   step k ≥ 1     the construction's step k: a join draws its trace as a construction line; a
//                  meet or a parallel marks its point and draws the lines that reach it beyond
//                  the points they join (the trace past P or Q, the edge's line past U or V); a
//                  side draws the side as above. The fill comes with the last step.
// A segment's part the box hides is in the hidden look, the rest in the edges' (all of it where
// the hidden-edge rule does not apply). Every point is drawn where its coordinates, rounded to
// the nearest doubles, project.

#include "figure/box_geometry.h"
#include "figure/figure_overlay.h"
#include "figure/section_points.h"
#include "session/case_settings.h"

#include <string>
#include <vector>

namespace boxproj {

struct SectionFigure {
    FigureOverlay overlay;
    // Why the figure cannot be drawn as asked (points on one line, a plane that misses the box,
    // a point that cannot be found from these values), and the option it is told under
    // ("section", "point"); the Start then does not run.
    std::string problem;
    std::string problemOption;
    // Said to the user beside the figure: a plane that touches the box only at a vertex or
    // along an edge, a construction that cannot be drawn step by step.
    std::vector<std::string> notes;
    // The given and made points in the order the --values lines list them, and those lines'
    // rest (section, side, segment, step), which need no pixel.
    std::vector<NamedPoint> points;
    std::vector<std::string> lines;
};

// Nothing to draw (an empty figure) when the settings name no point, segment or section.
// mirrorX, mirrorY: the window's mirroring, which tells the reader's side (edge_visibility.h).
SectionFigure sectionFigure(const CaseSettings& settings, const BoxVertices& box,
                            const Basis& basis, bool mirrorX, bool mirrorY);

// The --values lines of the figure, after a Start that set its pixel mapping:
//   point NAME X Y Z COL ROW   every given and made point, X Y Z exact (an integer or a reduced
//                              fraction p/q), COL ROW its pixel (- - when it lies too far off
//                              the picture to have one)
//   section N1 N2 …            the section's corners in order around it
//   side P Q FACE visible|hidden
//   segment P Q visible|hidden T0 T1 …   its parts in order, T along PQ exact
//   step K join P Q FACE, step K meet X P Q U V, step K side P Q FACE,
//   step K parallel X P Q R U V FACE
// Names in ASCII (asciiName), faces by their four vertices (ABB'A').
std::string sectionValues(const SectionFigure& figure, const Basis& basis);

} // namespace boxproj
