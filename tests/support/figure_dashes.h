#pragma once
// Reading a figure's edges back out of its outputs: the SVG's lines with their stroke, the
// dashes of an edge as intervals of its steps, in the SVG and in a picture, so that tests can
// compare where the dashes fall in each format.
//
// Steps are counted along the segment's major axis from its start pixel's centre; a dash
// covering the pixels of steps k0 … k1 is the interval [k0 − 0.5, k1 + 0.5].

#include <QImage>
#include <QLineF>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

struct SvgLine {
    QPointF from;
    QPointF to;
    std::string stroke;
    std::string cap; // "round" for solid edges, "butt" for the dashes of a dashed one
    double width = 0;
};

struct SvgFigure {
    QString width, height, viewBox, title, desc;
    std::vector<SvgLine> lines;
};

// Every line of the SVG with the stroke of the group around it, and the page's attributes.
inline SvgFigure readSvg(const QByteArray& svg) {
    SvgFigure figure;
    QXmlStreamReader reader(svg);
    std::vector<QXmlStreamAttributes> groups;
    QString* text = nullptr;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto attributes = reader.attributes();
            const auto name = reader.name();
            if (name == QLatin1String("svg")) {
                figure.width = attributes.value("width").toString();
                figure.height = attributes.value("height").toString();
                figure.viewBox = attributes.value("viewBox").toString();
            }
            text = name == QLatin1String("title")  ? &figure.title
                   : name == QLatin1String("desc") ? &figure.desc
                                                   : nullptr;
            if (name == QLatin1String("g"))
                groups.push_back(attributes);
            if (name == QLatin1String("line")) {
                const QXmlStreamAttributes group =
                    groups.empty() ? QXmlStreamAttributes() : groups.back();
                const auto number = [&](const char* attribute) {
                    bool read = false;
                    const double value = attributes.value(attribute).toString().toDouble(&read);
                    EXPECT_TRUE(read) << "a line without a number " << attribute;
                    return value;
                };
                figure.lines.push_back({QPointF(number("x1"), number("y1")),
                                        QPointF(number("x2"), number("y2")),
                                        group.value("stroke").toString().toStdString(),
                                        group.value("stroke-linecap").toString().toStdString(),
                                        group.value("stroke-width").toString().toDouble()});
            }
        }
        if (reader.isCharacters() && text)
            *text += reader.text();
        if (reader.isEndElement()) {
            text = nullptr;
            if (reader.name() == QLatin1String("g"))
                groups.pop_back();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return figure;
}

using StepIntervals = std::vector<std::pair<double, double>>;

// Where a point lies along the segment from pixel `from` to pixel `to`, in steps.
inline double stepOf(QPointF point, QPoint from, QPoint to) {
    const bool xMajor = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
    const double major = xMajor ? point.x() - (from.x() + 0.5) : point.y() - (from.y() + 0.5);
    const int direction = xMajor ? to.x() - from.x() : to.y() - from.y();
    return direction < 0 ? -major : major;
}

// The dashes of the SVG lying on the segment's line, as sorted step intervals.
inline StepIntervals svgDashSteps(const SvgFigure& figure, QPoint from, QPoint to) {
    const QLineF line(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
    const auto onLine = [&](QPointF p) {
        const QPointF d = line.p2() - line.p1(), r = p - line.p1();
        return std::abs(d.x() * r.y() - d.y() * r.x()) / line.length() < 0.01;
    };
    StepIntervals dashes;
    for (const SvgLine& svg : figure.lines)
        if (svg.cap == "butt" && onLine(svg.from) && onLine(svg.to)) {
            const double a = stepOf(svg.from, from, to), b = stepOf(svg.to, from, to);
            dashes.emplace_back(std::min(a, b), std::max(a, b));
        }
    std::sort(dashes.begin(), dashes.end());
    return dashes;
}

// The pixel of step k of the exact line: the minor coordinate moves by the nearest integer to
// k · dMinor / n, a tie going to the smaller one.
inline QPoint exactLinePixel(QPoint from, QPoint to, std::int64_t k) {
    const std::int64_t dx = to.x() - from.x(), dy = to.y() - from.y();
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    // ceil((2kd − n) / 2n), with a floor that rounds toward −infinity.
    const auto offset = [&](std::int64_t d) {
        const std::int64_t numerator = -(2 * k * d - n), denominator = 2 * n;
        const std::int64_t floor =
            numerator / denominator - ((numerator % denominator != 0) && (numerator < 0) ? 1 : 0);
        return -floor;
    };
    return QPoint(static_cast<int>(from.x() + offset(dx)), static_cast<int>(from.y() + offset(dy)));
}

// The dashes of a segment lying on the picture, as the runs of its exact pixels that hold
// `colour`, in sorted step intervals.
inline StepIntervals pictureDashSteps(const QImage& image, QPoint from, QPoint to, QRgb colour) {
    const std::int64_t n = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    StepIntervals dashes;
    bool inDash = false;
    for (std::int64_t k = 0; k < n; ++k) {
        const bool drawn = image.pixel(exactLinePixel(from, to, k)) == colour;
        if (drawn && !inDash)
            dashes.emplace_back(static_cast<double>(k) - 0.5, 0);
        if (drawn)
            dashes.back().second = static_cast<double>(k) + 0.5;
        inDash = drawn;
    }
    return dashes;
}

// Whether one of the dashes covers the centre of step k's pixel.
inline bool coversStep(const StepIntervals& dashes, std::int64_t k) {
    const auto step = static_cast<double>(k);
    return std::any_of(dashes.begin(), dashes.end(),
                       [&](const auto& dash) { return dash.first < step && step < dash.second; });
}

// Whether two lists of intervals are the same to within `tolerance` steps.
inline ::testing::AssertionResult sameDashes(const StepIntervals& a, const StepIntervals& b,
                                             double tolerance = 0.01) {
    const auto shown = [](const StepIntervals& dashes) {
        std::string text;
        for (const auto& [first, last] : dashes)
            text += " [" + std::to_string(first) + ", " + std::to_string(last) + "]";
        return text;
    };
    bool same = a.size() == b.size();
    for (std::size_t i = 0; same && i < a.size(); ++i)
        same = std::abs(a[i].first - b[i].first) <= tolerance &&
               std::abs(a[i].second - b[i].second) <= tolerance;
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << a.size() << " dashes:" << shown(a) << "\nagainst " << b.size() << ":" << shown(b);
}
