#include "figure/section_points.h"

#include "core/extended.h"
#include "core/faults.h"
#include "core/number_reader.h"
#include "core/precondition.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace boxproj {

namespace {

// T's exponent, as written, lies within ±maxExponent: far past what a point of doubles can
// use (|T| · |Y − X| stays below 2^1024 only for |T| < 10^633, since |Y − X| ≥ 2^−1074), and
// small enough that 10^exponent is a number of a few thousand bits, computed at once.
constexpr int maxExponent = 1000;

std::string malformed(std::string_view text) {
    return "malformed point " + quotedText(text) +
           " (expected NAME=XY:T or NAME=x,y,z, such as M=AB:1/2)";
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

// The length of the mark (' or ′, or ₁ where allowed) at text[at], 0 when there is none.
std::size_t markLength(std::string_view text, std::size_t at, bool subscripts) {
    if (text[at] == '\'' || isDigit(text[at]))
        return 1;
    const std::string_view rest = text.substr(at);
    if (rest.starts_with(primeMark))
        return primeMark.size();
    if (subscripts && rest.starts_with(subscriptOneMark))
        return subscriptOneMark.size();
    return 0;
}

// The length of the name that starts `text`: a capital letter, then digits and primes (and, in
// a name that refers to a point, the subscript one of a vertex's name); 0 when it starts none.
std::size_t nameLength(std::string_view text, bool subscripts) {
    if (text.empty() || !isCapital(text[0]))
        return 0;
    std::size_t at = 1;
    while (at < text.size()) {
        const std::size_t mark = markLength(text, at, subscripts);
        if (mark == 0)
            break;
        at += mark;
    }
    return at;
}

// A name as it is shown: every prime typed as ' written ′.
std::string shownName(std::string_view typed) {
    std::string shown;
    for (const char c : typed) {
        if (c == '\'')
            shown += primeMark;
        else
            shown += c;
    }
    return shown;
}

BigInteger powerOfTen(int exponent) {
    BigInteger power = 1;
    BigInteger square = 10;
    for (unsigned e = static_cast<unsigned>(exponent); e != 0; e >>= 1) {
        if ((e & 1) != 0)
            power = power * square;
        square = square * square;
    }
    return power;
}

// The value of a run of decimal digits.
BigInteger digitsValue(std::string_view digits) {
    constexpr std::size_t chunk = 18; // 10^18 < 2^63
    BigInteger value;
    for (std::size_t at = 0; at < digits.size(); at += chunk) {
        const std::string_view part = digits.substr(at, chunk);
        std::int64_t partValue = 0;
        for (const char c : part)
            partValue = partValue * 10 + (c - '0');
        value = value * powerOfTen(static_cast<int>(part.size())) + BigInteger(partValue);
    }
    return value;
}

// An optional sign, then a run of digits that is not empty: the integer, and where it ends.
std::optional<BigInteger> readInteger(std::string_view text, std::size_t& at) {
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const std::size_t first = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at == first)
        return std::nullopt;
    const BigInteger magnitude = digitsValue(text.substr(first, at - first));
    return negative ? -magnitude : magnitude;
}

// T, exactly: why the text is not a value of it, or "" with the value in `t`.
std::string readParameter(std::string_view text, Rational& t) {
    const auto expected = [&] {
        return "malformed T " + quotedText(text) +
               " (expected a decimal such as 0.25 or 1e-3, or a fraction p/q such as 1/3)";
    };
    std::size_t at = 0;
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        const std::optional<BigInteger> p = readInteger(text, at);
        if (!p || at != slash)
            return expected();
        ++at;
        const std::optional<BigInteger> q = readInteger(text, at);
        if (!q || at != text.size())
            return expected();
        if (q->isZero())
            return "T " + quotedText(text) + " divides by zero";
        t = Rational(*p, *q);
        return "";
    }

    // [sign] digits [. digits] [e [sign] digits], with a digit on one side of the point.
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    std::string digits;
    int afterPoint = 0;
    bool point = false;
    for (; at < text.size() && (isDigit(text[at]) || (text[at] == '.' && !point)); ++at) {
        if (text[at] == '.') {
            point = true;
            continue;
        }
        digits += text[at];
        afterPoint += point ? 1 : 0;
    }
    if (digits.empty())
        return expected();
    std::int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negativeExponent = text[at++] == '-';
        const std::size_t first = at;
        for (; at < text.size() && isDigit(text[at]); ++at)
            if (exponent <= maxExponent) // past the limit the value no longer matters
                exponent = exponent * 10 + (text[at] - '0');
        if (at == first)
            return expected();
        if (exponent > maxExponent)
            return "T " + quotedText(text) + " is out of range (expected an exponent from -" +
                   std::to_string(maxExponent) + " to " + std::to_string(maxExponent) + ")";
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (at != text.size())
        return expected();

    BigInteger numerator = digitsValue(digits);
    if (negative)
        numerator = -numerator;
    // digits · 10^(exponent − afterPoint); afterPoint is at most the text's length.
    const std::int64_t scale = exponent - afterPoint;
    if (scale >= 0)
        t = Rational(numerator * powerOfTen(static_cast<int>(scale)), 1);
    else
        t = Rational(numerator, powerOfTen(static_cast<int>(-scale)));
    return "";
}

// One --point text taken apart, before any name in it is looked up.
struct PointText {
    std::string_view name; // as typed
    bool onLine = false;   // XY:T, else x,y,z
    std::string_view from, to;
    Rational t;
    std::array<std::string_view, 3> coordinates;
};

// Why the text is not a point's, or "" with its parts in `parts`.
std::string readPointText(std::string_view text, PointText& parts) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return malformed(text);
    parts.name = text.substr(0, equals);
    // A name with a subscript is told apart later: it may be a vertex's, which is not free.
    if (parts.name.empty() || nameLength(parts.name, true) != parts.name.size())
        return malformed(text);
    const std::string_view place = text.substr(equals + 1);

    if (const std::size_t colon = place.find(':'); colon != std::string_view::npos) {
        const std::string_view line = place.substr(0, colon);
        const std::size_t first = nameLength(line, true);
        const std::size_t second = nameLength(line.substr(first), true);
        if (first == 0 || second == 0 || first + second != line.size())
            return malformed(text);
        parts.onLine = true;
        parts.from = line.substr(0, first);
        parts.to = line.substr(first);
        if (std::string why = readParameter(place.substr(colon + 1), parts.t); !why.empty())
            return "point " + quotedText(text) + ": " + why;
        return "";
    }

    std::size_t start = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t comma = place.find(',', start);
        if ((k < 2) == (comma == std::string_view::npos))
            return malformed(text);
        parts.coordinates[k] = place.substr(start, k < 2 ? comma - start : std::string_view::npos);
        start = comma + 1;
    }
    return "";
}

// The point of the three coordinates, each read as the Start reads a field's text and named as
// a field is in the reader's message ("M x"): why there is none, or "" with it in `at`.
std::string readCoordinates(const PointText& parts, const std::string& name,
                            Graph3d::TPoint3D& at) {
    constexpr std::array<const char*, 3> axes = {" x", " y", " z"};
    std::array<double, 3> values{};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string fieldName = name + axes[k];
        try {
            values[k] = ext::toDouble(readNumber(parts.coordinates[k], fieldName));
        } catch (const ENumberFormat& fault) {
            return fault.message();
        } catch (const Fault& fault) {
            return fieldName + ": " + quotedText(parts.coordinates[k]) + ": " + fault.message();
        }
    }
    at = {values[0], values[1], values[2], 0};
    return "";
}

std::string unknownName(const std::string& point, std::string_view typed) {
    return point + ": no vertex or earlier point is named " + shownName(typed);
}

bool finite(const Graph3d::TPoint3D& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

// What a typed name refers to: a vertex 0 … 7, or 8 + k for the k-th earlier point; nothing
// when it names none of them.
std::optional<std::size_t> referent(std::string_view typed, std::span<const std::string> earlier,
                                    NameScheme scheme) {
    if (const std::optional<std::size_t> vertex = vertexNamed(typed, scheme))
        return vertex;
    const std::string shown = shownName(typed);
    for (std::size_t k = 0; k < earlier.size(); ++k) {
        PointText parts;
        if (readPointText(earlier[k], parts).empty() && shownName(parts.name) == shown)
            return 8 + k;
    }
    return std::nullopt;
}

} // namespace

std::string checkPointText(std::string_view text, std::span<const std::string> earlier,
                           NameScheme scheme) {
    PointText parts;
    if (std::string why = readPointText(text, parts); !why.empty())
        return why;
    const std::string point = "point " + quotedText(text);
    if (const std::optional<std::size_t> vertex = vertexNamed(parts.name, scheme))
        return point + " takes the name of vertex " + vertexName(scheme, *vertex);
    if (parts.name.find(subscriptOneMark) != std::string_view::npos)
        return malformed(text);
    const std::string name = shownName(parts.name);
    if (referent(parts.name, earlier, scheme))
        return point + ": " + name + " is the name of an earlier point";

    if (parts.onLine) {
        const std::optional<std::size_t> from = referent(parts.from, earlier, scheme);
        if (!from)
            return unknownName(point, parts.from);
        const std::optional<std::size_t> to = referent(parts.to, earlier, scheme);
        if (!to)
            return unknownName(point, parts.to);
        if (*from == *to)
            return point + " joins " + shownName(parts.from) + " to itself" +
                   " (expected two different points)";
        return "";
    }
    Graph3d::TPoint3D at{};
    if (std::string why = readCoordinates(parts, name, at); !why.empty())
        return point + ": " + why;
    return "";
}

std::vector<NamedPoint> placePoints(std::span<const std::string> texts, const BoxVertices& box,
                                    NameScheme scheme, std::string& problem) {
    std::vector<NamedPoint> points;
    for (std::size_t v = 0; v < box.size(); ++v) {
        BOXPROJ_EXPECTS(finite(box[v]));
        points.push_back({vertexName(scheme, v), exactPoint(box[v]), v});
    }
    problem.clear();
    for (const std::string& text : texts) {
        // The checks repeated here cannot fail for a text that passed checkPointText.
        PointText parts;
        if (std::string why = readPointText(text, parts); !why.empty()) {
            problem = why;
            return points;
        }
        const std::string point = "point " + quotedText(text);
        NamedPoint placed{shownName(parts.name), {}, std::nullopt};
        if (parts.onLine) {
            const NamedPoint* from = pointNamed(points, parts.from, scheme);
            const NamedPoint* to = pointNamed(points, parts.to, scheme);
            if (from == nullptr || to == nullptr) {
                problem = unknownName(point, from == nullptr ? parts.from : parts.to);
                return points;
            }
            if (from->at == to->at) {
                problem = point + ": " + from->name + " and " + to->name +
                          " are the same point, so they give no line";
                return points;
            }
            placed.at = pointOnLine(from->at, to->at, parts.t);
            if (!finite(nearestPoint(placed.at))) {
                problem = point + " lies out of range: a coordinate of " + placed.name +
                          " is beyond the largest number";
                return points;
            }
        } else {
            Graph3d::TPoint3D at{};
            if (const std::string why = readCoordinates(parts, placed.name, at); !why.empty()) {
                problem = point;
                problem.append(": ").append(why);
                return points;
            }
            placed.at = exactPoint(at);
        }
        points.push_back(std::move(placed));
    }
    return points;
}

const NamedPoint* pointNamed(std::span<const NamedPoint> points, std::string_view name,
                             NameScheme scheme) {
    const std::optional<std::size_t> vertex = vertexNamed(name, scheme);
    const std::string shown = shownName(name);
    for (const NamedPoint& point : points)
        if (vertex ? point.vertex == vertex : !point.vertex && point.name == shown)
            return &point;
    return nullptr;
}

} // namespace boxproj
