// The names scheme of a figure: its vertex labels, the hidden edges its description names and
// its TikZ labels, in the prime, subscript and letters schemes.
#include "figure/figure_description.h"
#include "figure/tikz_output.h"
#include "session/figure_texts.h"
#include "session/start_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace boxproj;

struct SchemeCase {
    NameScheme scheme;
    std::vector<std::string> labels; // in vertex order
    const char* hiddenEdges;         // the default cube hides AB, AD and AA′
    const char* topLabelTex;         // A′'s label as TikZ sets it
};

const SchemeCase schemeCases[] = {
    {NameScheme::prime,
     {"A", "B", "C", "D", "A\u2032", "B\u2032", "C\u2032", "D\u2032"},
     "(AB, AD, AA\u2032)",
     "{$A'$}"},
    {NameScheme::subscript,
     {"A", "B", "C", "D", "A\u2081", "B\u2081", "C\u2081", "D\u2081"},
     "(AB, AD, AA\u2081)",
     "{$A_1$}"},
    {NameScheme::letters, {"A", "B", "C", "D", "E", "F", "G", "H"}, "(AB, AD, AE)", "{$E$}"},
};

} // namespace

TEST(FigureNames, LabelsDescriptionsAndTikzNameTheVerticesInTheScheme) {
    StartSession session;
    for (const SchemeCase& c : schemeCases) {
        CaseSettings settings;
        settings.figure.labels = true;
        settings.figure.hidden = HiddenStyle::dashed;
        settings.figure.names = c.scheme;
        const StartOutcome outcome = session.run(settings, false, false);
        std::vector<std::string> texts;
        for (const PlacedLabel& label : outcome.annotations.labels)
            texts.push_back(label.text);
        EXPECT_EQ(texts, c.labels);
        const Figure figure = finishedFigure(outcome, settings);
        EXPECT_NE(figureDescription(figure).find(std::string(", the hidden ones ") + c.hiddenEdges +
                                                 " dashed."),
                  std::string::npos)
            << figureDescription(figure);
        // The TikZ label keeps the coordinate names A … D′ and sets the scheme's name.
        std::string problem;
        const std::string tikz = encodeTikz(tikzScene(outcome), settings.figure, problem);
        ASSERT_EQ(problem, "");
        EXPECT_NE(tikz.find(std::string("A') ") + c.topLabelTex + ";\n"), std::string::npos)
            << tikz;
        EXPECT_NE(tikz.find("\\coordinate (A') at (0, 0, 5);"), std::string::npos);
    }
}
