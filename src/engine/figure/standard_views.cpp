#include "figure/standard_views.h"

#include <algorithm>

namespace boxproj {

// Computed to 200 bits from the angles and rounded once to double; the unit test recomputes
// them from the angles.
const std::array<StandardView, 6> standardViews = {{
    {"isometric",
     210,
     1,
     330,
     1,
     {"-0.8660254037844386", "-0.5", "0.8660254037844386", "-0.5", "0", "1"}},
    // The technical-drawing dimetric: x 42° below the horizontal at half scale, y 7° below.
    {"dimetric",
     222,
     0.5,
     353,
     1,
     {"-0.3715724127386971", "-0.3345653031794291", "0.992546151641322", "-0.12186934340514748",
      "0", "1"}},
    {"cavalier", 225, 1, 0, 1, {"-0.7071067811865476", "-0.7071067811865476", "1", "0", "0", "1"}},
    {"cabinet", 225, 0.5, 0, 1, {"-0.3535533905932738", "-0.3535533905932738", "1", "0", "0", "1"}},
    {"planometric",
     225,
     1,
     315,
     1,
     {"-0.7071067811865476", "-0.7071067811865476", "0.7071067811865476", "-0.7071067811865476",
      "0", "1"}},
    // Squared paper's view: x along the squares' diagonal, one unit two squares across and one
    // down, so that with a grid of half a unit every whole-number vertex lies on a grid point.
    {"squared", 225, 0.7071067811865476, 0, 1, {"-0.5", "-0.5", "1", "0", "0", "1"}},
}};

const std::array<const char*, 6> viewFieldNames = {"EditI1", "EditI2", "EditJ1",
                                                   "EditJ2", "EditK1", "EditK2"};

const StandardView* standardViewNamed(std::string_view name) {
    const auto found = std::find_if(standardViews.begin(), standardViews.end(),
                                    [name](const StandardView& view) { return view.name == name; });
    return found == standardViews.end() ? nullptr : &*found;
}

} // namespace boxproj
