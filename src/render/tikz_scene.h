#pragma once
// What the TikZ output is written from: the Start's values, its segments and hidden edges, and
// its placed labels and axes, taken from the session's outcome.

#include "render/tikz_output.h"
#include "session/start_session.h"

namespace boxproj::render {

TikzScene tikzScene(const StartOutcome& outcome);

} // namespace boxproj::render
