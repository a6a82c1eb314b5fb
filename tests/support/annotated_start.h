#pragma once
// A renderer Start with its labels and axes: the outcome and picture of StartSession::run, its
// annotations, and what they were worked out from (the values that Start read, its segments),
// gathered again for the tests' own checks.

#include "control_panel/module_variables.h"
#include "graph3d/draw3d.h"
#include "graph3d/module_variables.h"
#include "render/figure_annotations.h"
#include "render/start_session.h"

#include <QImage>

struct AnnotatedStart {
    boxproj::render::StartOutcome outcome;
    QImage picture;
    boxproj::render::AnnotationRequest request;
    boxproj::render::FigureAnnotations annotations;
};

// Runs the Start in `session`; labels and axes as settings.figure asks, lines of `lineWidth`.
inline AnnotatedStart annotatedStart(boxproj::render::StartSession& session,
                                     boxproj::render::CaseSettings settings, int lineWidth = 1) {
    using namespace boxproj::render;
    settings.figure.lineWidth = lineWidth;
    AnnotatedStart start;
    start.outcome = session.run(settings, false, false);
    start.picture = session.picture();
    start.annotations = start.outcome.annotations;
    AnnotationRequest& request = start.request;
    request.labels = settings.figure.labels;
    request.axes = settings.figure.axes;
    request.width = start.outcome.pictureSize.width();
    request.height = start.outcome.pictureSize.height();
    request.lineWidth = lineWidth;
    using namespace ControlPanel;
    request.box = {PointA, PointB, PointC, PointD, PointAc, PointBc, PointCc, PointDc};
    const Graph3d::TDraw3D& draw = *Graph3d::Draw3D;
    request.basis = {draw.I1, draw.I2, draw.J1, draw.J2, draw.K1, draw.K2};
    for (std::size_t k = 0; k < start.outcome.segments.size(); ++k) {
        const DrawnSegment& segment = start.outcome.segments[k];
        request.segments.push_back(
            {{segment.from.x(), segment.from.y()}, {segment.to.x(), segment.to.y()}});
        if (k < request.omitted.size())
            request.omitted[k] =
                start.outcome.hidden[k] && settings.figure.hidden == HiddenStyle::omitted;
    }
    return start;
}
