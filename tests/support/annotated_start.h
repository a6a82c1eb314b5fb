#pragma once
// A renderer Start with its labels and axes: the outcome and picture of StartSession::run, its
// annotations, and what they were worked out from (the values that Start read, its segments),
// gathered again for the tests' own checks.

#include "figure/figure_annotations.h"
#include "pixels.h"
#include "session/start_session.h"
#include "start/module_variables.h"

#include <QImage>

struct AnnotatedStart {
    boxproj::StartOutcome outcome;
    QImage picture;
    boxproj::AnnotationRequest request;
    boxproj::FigureAnnotations annotations;
};

// Runs the Start in `session`; labels and axes as settings.figure asks, lines of `lineWidth`.
inline AnnotatedStart annotatedStart(boxproj::StartSession& session, boxproj::CaseSettings settings,
                                     int lineWidth = 1) {
    using namespace boxproj;
    settings.figure.lineWidth.pixels = lineWidth;
    AnnotatedStart start;
    start.outcome = session.run(settings, false, false);
    start.picture = pictureImage(session.picture()).copy();
    start.annotations = start.outcome.annotations;
    AnnotationRequest& request = start.request;
    request.labels = settings.figure.labels;
    request.axes = settings.figure.axes;
    request.width = start.outcome.pictureSize.width;
    request.height = start.outcome.pictureSize.height;
    request.lineWidth = lineWidth;
    using namespace ControlPanel;
    request.box = {PointA, PointB, PointC, PointD, PointAc, PointBc, PointCc, PointDc};
    request.basis = start.outcome.read.basis;
    for (const DrawnSegment& segment : start.outcome.segments)
        request.segments.push_back({segment.from, segment.to});
    request.hidden = start.outcome.hidden;
    request.hiddenStyle = settings.figure.hidden;
    request.mirrorX = start.outcome.read.mirrorX();
    request.mirrorY = start.outcome.read.mirrorY();
    return start;
}
