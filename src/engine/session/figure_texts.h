#pragma once
// A Start's figure in the text formats, as every shell writes it: the renderer's --svg and
// --tikz and the web page's Save SVG and Save TikZ give the same bytes for the same request,
// since they come from here.

#include "figure/figure.h"
#include "figure/tikz_output.h"
#include "session/case_settings.h"
#include "session/start_session.h"

#include <string>

namespace boxproj {

// The figure the Start of the outcome drew, finished in the settings' style: with its labels and
// axes when the settings ask for either, and what it draws beside the box in frame `frame`
// (0 … outcome.frames − 1; without one, the last). It refers to the outcome and the settings.
Figure finishedFigure(const StartOutcome& outcome, const CaseSettings& settings, int frame);
Figure finishedFigure(const StartOutcome& outcome, const CaseSettings& settings);

// What the TikZ output is written from: the Start's values, its segments and hidden edges, and
// its placed labels and axes.
TikzScene tikzScene(const StartOutcome& outcome);

// A frame's SVG (svg_writer.h) and TikZ (tikz_output.h) texts, the figure as finishedFigure
// gives it for the outcome; "" with the reason in `problem` when the figure cannot be written in
// the format.
std::string figureSvg(const Figure& figure, std::string& problem);
std::string figureTikz(const StartOutcome& outcome, const Figure& figure, std::string& problem);
// The TikZ text of every frame as slides (tikz_output.h), from the last frame's figure.
std::string figureTikzSlides(const StartOutcome& outcome, const Figure& lastFrame,
                             std::string& problem);

} // namespace boxproj
