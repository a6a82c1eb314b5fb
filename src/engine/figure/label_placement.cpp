#include "figure/label_placement.h"

#include "core/integer_arithmetic.h"
#include "core/precondition.h"
#include "figure/wide_line.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace boxproj {

namespace {

// A half-open rectangle: columns left … right − 1, rows top … bottom − 1.
struct Rect {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
};

Rect rectOf(const PixelBox& box) {
    return {box.left, box.top, box.right(), box.bottom()};
}

Rect intersection(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

std::int64_t area(const Rect& r) {
    return r.right > r.left && r.bottom > r.top ? (r.right - r.left) * (r.bottom - r.top) : 0;
}

// A run of the rasteriser, as forEachPixel walks it, in closed form: after i steps it stands at
//     major = major0 + majorSign · i,   minor = minor0 + minorSign · c(i),
//     c(i) = floor((error + i · errorStep) / errorLimit),
// the number of minor steps taken so far (the error term starts below errorLimit and grows by
// at most errorLimit a step). The run lies on the picture, so i < 2^15 and every product below
// stays far inside 64 bits.
struct RunForm {
    bool xMajor = true;
    std::int64_t major0 = 0, minor0 = 0;
    int majorSign = 1, minorSign = 1;
    const LineRun* run = nullptr;

    explicit RunForm(const LineRun& r)
        : xMajor(r.majorX != 0), major0(xMajor ? r.x : r.y), minor0(xMajor ? r.y : r.x),
          majorSign(xMajor ? r.majorX : r.majorY), minorSign(xMajor ? r.minorY : r.minorX),
          run(&r) {}

    // The smallest rectangle holding the run.
    Rect bounds() const {
        const PixelPoint last = lastPixel(*run);
        return {std::min<std::int64_t>(run->x, last.x), std::min<std::int64_t>(run->y, last.y),
                std::max<std::int64_t>(run->x, last.x) + 1,
                std::max<std::int64_t>(run->y, last.y) + 1};
    }

    // How many of the run's pixels lie in r: the steps whose major coordinate lies in r form
    // one interval, and so do those whose minor coordinate does, since c never decreases.
    std::int64_t pixelsIn(const Rect& r) const {
        const std::int64_t majorLo = xMajor ? r.left : r.top;
        const std::int64_t majorHi = (xMajor ? r.right : r.bottom) - 1;
        const std::int64_t minorLo = xMajor ? r.top : r.left;
        const std::int64_t minorHi = (xMajor ? r.bottom : r.right) - 1;
        std::int64_t first = majorSign > 0 ? majorLo - major0 : major0 - majorHi;
        std::int64_t last = majorSign > 0 ? majorHi - major0 : major0 - majorLo;
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, run->count - 1);
        if (first > last)
            return 0;
        // The minor steps taken must lie in stepsLo … stepsHi.
        std::int64_t stepsLo = minorSign > 0 ? minorLo - minor0 : minor0 - minorHi;
        std::int64_t stepsHi = minorSign > 0 ? minorHi - minor0 : minor0 - minorLo;
        if (run->errorStep == 0)
            return stepsLo <= 0 && 0 <= stepsHi ? last - first + 1 : 0;
        stepsLo = std::max<std::int64_t>(stepsLo, 0);
        stepsHi = std::min<std::int64_t>(stepsHi, run->count);
        if (stepsLo > stepsHi)
            return 0;
        // c(i) ≥ q  ⇔  error + i · step ≥ q · limit;  c(i) ≤ q  ⇔  error + i · step < (q + 1) ·
        // limit.
        const std::int64_t e = run->error, step = run->errorStep, limit = run->errorLimit;
        first = std::max(first, ceilDiv(stepsLo * limit - e, step));
        last = std::min(last, floorDiv((stepsHi + 1) * limit - e - 1, step));
        return first > last ? 0 : last - first + 1;
    }
};

bool overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

constexpr const auto& places = labelPlaces;

// The rings of places, one em apart.
constexpr int rings = 3;

// The first column (or row) of a box `size` long for the place s ∈ −2 … 2 around `anchor`.
int placeStart(int anchor, int size, int s, int gap) {
    const int centred = anchor - (size - 1) / 2;
    const int after = anchor + gap + 1;
    const int before = anchor - gap - size;
    switch (s) {
    case 2:
        return after;
    case -2:
        return before;
    case 1:
        return static_cast<int>(floorDiv(std::int64_t{centred} + after, 2));
    case -1:
        return static_cast<int>(floorDiv(std::int64_t{centred} + before, 2));
    default:
        return centred;
    }
}

PixelBox placeBox(PixelPoint anchor, int width, int height, std::size_t place, int gap) {
    return {placeStart(anchor.x, width, places[place][0], gap),
            placeStart(anchor.y, height, places[place][1], gap), width, height};
}

// The places in the order they are tried for a label preferring (preferX, preferY).
std::array<std::size_t, 16> placeOrder(std::int64_t preferX, std::int64_t preferY) {
    constexpr std::int64_t limit = std::int64_t{1} << 24;
    while (preferX >= limit || preferX <= -limit || preferY >= limit || preferY <= -limit)
        preferX /= 2, preferY /= 2;
    // cos of the angle to place k is p_k / (|s_k| |prefer|) with p_k = s_k · prefer; comparing
    // sign(p) · p² / |s|² orders the cosines alike and needs no square root.
    std::array<std::int64_t, 16> dot{};
    std::array<std::int64_t, 16> norm{};
    for (std::size_t k = 0; k < places.size(); ++k) {
        dot[k] = places[k][0] * preferX + places[k][1] * preferY;
        norm[k] = places[k][0] * places[k][0] + places[k][1] * places[k][1];
    }
    const auto signedSquare = [&](std::size_t k, std::size_t other) {
        return (dot[k] < 0 ? -1 : 1) * dot[k] * dot[k] * norm[other];
    };
    std::array<std::size_t, 16> order{};
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return signedSquare(a, b) > signedSquare(b, a);
    });
    return order;
}

// Everything a candidate box is measured against.
class Obstacles {
public:
    Obstacles(const LabelScene& scene, const std::vector<PlacedLabel>& labels)
        : m_picture{0, 0, scene.width, scene.height}, m_labels(labels) {
        for (const PixelPoint dot : scene.dots)
            m_dots.push_back({std::int64_t{dot.x} - scene.dotRadius,
                              std::int64_t{dot.y} - scene.dotRadius,
                              std::int64_t{dot.x} + scene.dotRadius + 1,
                              std::int64_t{dot.y} + scene.dotRadius + 1});
        for (const PixelSegment& line : scene.lines)
            for (const LineRun& run :
                 wideLineRuns(line, scene.lineWidth, scene.width, scene.height))
                m_runs.push_back(run);
        m_forms.reserve(m_runs.size());
        for (const LineRun& run : m_runs) {
            m_forms.emplace_back(run);
            m_bounds.push_back(m_forms.back().bounds());
        }
    }
    Obstacles(const Obstacles&) = delete;
    Obstacles& operator=(const Obstacles&) = delete;

    // How bad the box is (0: clear); with stopEarly, any non-zero value once it is known to be
    // bad.
    std::int64_t badness(const PixelBox& box, bool stopEarly) const {
        const Rect ink = rectOf(box);
        std::int64_t bad = area(ink) - area(intersection(ink, m_picture));
        if (stopEarly && bad > 0)
            return bad;
        const Rect zone = intersection({ink.left - clearance, ink.top - clearance,
                                        ink.right + clearance, ink.bottom + clearance},
                                       m_picture);
        for (const PlacedLabel& label : m_labels) {
            bad += area(intersection(zone, rectOf(label.box)));
            if (stopEarly && bad > 0)
                return bad;
        }
        for (const Rect& dot : m_dots) {
            bad += area(intersection(zone, dot));
            if (stopEarly && bad > 0)
                return bad;
        }
        for (std::size_t i = 0; i < m_forms.size(); ++i) {
            if (!overlaps(m_bounds[i], zone))
                continue;
            bad += m_forms[i].pixelsIn(zone);
            if (stopEarly && bad > 0)
                return bad;
        }
        return bad;
    }

private:
    Rect m_picture;
    const std::vector<PlacedLabel>& m_labels;
    std::vector<Rect> m_dots;
    std::vector<LineRun> m_runs;
    std::vector<RunForm> m_forms; // point into m_runs, which no longer grows
    std::vector<Rect> m_bounds;
};

bool onPicture(PixelPoint p, const LabelScene& scene) {
    return p.x >= 0 && p.y >= 0 && p.x < scene.width && p.y < scene.height;
}

// The square of the distance from a pixel to the nearest pixel of a box.
std::int64_t distanceSquared(const PixelBox& box, PixelPoint p) {
    const std::int64_t dx = std::max({0, box.left - p.x, p.x - (box.right() - 1)});
    const std::int64_t dy = std::max({0, box.top - p.y, p.y - (box.bottom() - 1)});
    return dx * dx + dy * dy;
}

// Whether no other anchor lies nearer the box than its own, so that it reads as its own's.
bool nearestItsOwn(const PixelBox& box, PixelPoint own, std::span<const PixelPoint> anchors) {
    const std::int64_t distance = distanceSquared(box, own);
    return std::none_of(anchors.begin(), anchors.end(),
                        [&](PixelPoint other) { return distanceSquared(box, other) < distance; });
}

} // namespace

int labelPixelsPerEm(int points, int dotsPerInch) {
    const std::int64_t twice = 2 * std::int64_t{points} * dotsPerInch;
    return static_cast<int>(
        std::clamp<std::int64_t>(floorDiv(twice + 72, 144), 1, largestPixelsPerEm));
}

int labelGap(int lineWidth, int dotRadius) {
    BOXPROJ_EXPECTS(lineWidth >= 1 && dotRadius >= 0);
    return clearance + std::max(lineWidth / 2, dotRadius) + 1;
}

void placeLabels(const LabelScene& scene, std::span<const LabelRequest> requests,
                 std::vector<PlacedLabel>& placed) {
    const Obstacles obstacles(scene, placed);
    std::vector<PixelPoint> anchors;
    for (const LabelRequest& request : requests)
        if (onPicture(request.anchor, scene))
            anchors.push_back(request.anchor);
    for (const LabelRequest& request : requests) {
        if (!onPicture(request.anchor, scene))
            continue;
        const SetText set = setText(request.text, scene.pixelsPerEm);
        const bool dotted =
            std::find(scene.dots.begin(), scene.dots.end(), request.anchor) != scene.dots.end();
        const int gap = labelGap(scene.lineWidth, dotted ? scene.dotRadius : 0);
        const std::array<std::size_t, 16> order = placeOrder(request.preferX, request.preferY);
        const auto boxAt = [&](int ring, std::size_t place) {
            return placeBox(request.anchor, set.ink.width, set.ink.height, place,
                            gap + ring * scene.pixelsPerEm);
        };
        const auto near = [&](const PixelBox& box) {
            return nearestItsOwn(box, request.anchor, anchors);
        };
        PixelBox chosen;
        bool clear = false;
        for (int ring = 0; ring < rings && !clear; ++ring)
            for (std::size_t place : order)
                if (near(boxAt(ring, place)) && obstacles.badness(boxAt(ring, place), true) == 0) {
                    chosen = boxAt(ring, place);
                    clear = true;
                    break;
                }
        // Otherwise the least bad of the places near the anchor, or of all when none is.
        bool nearest = true;
        if (!clear) {
            std::int64_t least = -1;
            for (const bool nearOnly : {true, false}) {
                for (int ring = 0; ring < rings; ++ring)
                    for (std::size_t place : order) {
                        if (nearOnly && !near(boxAt(ring, place)))
                            continue;
                        const std::int64_t bad = obstacles.badness(boxAt(ring, place), false);
                        if (least < 0 || bad < least)
                            least = bad, chosen = boxAt(ring, place);
                    }
                if (least >= 0) {
                    nearest = nearOnly;
                    break;
                }
            }
        }
        placed.push_back({request.text,
                          chosen,
                          {chosen.left - set.ink.left, chosen.top - set.ink.top},
                          clear,
                          nearest});
    }
}

int labelRoom(std::span<const std::string_view> texts, int pixelsPerEm, int lineWidth,
              int dotRadius) {
    const int gap = labelGap(lineWidth, dotRadius);
    int room = 0;
    for (std::string_view text : texts) {
        const SetText set = setText(text, pixelsPerEm);
        for (std::size_t place = 0; place < places.size(); ++place) {
            const PixelBox box = placeBox({0, 0}, set.ink.width, set.ink.height, place, gap);
            room = std::max({room, -box.left, box.right() - 1, -box.top, box.bottom() - 1});
        }
    }
    return room;
}

} // namespace boxproj
