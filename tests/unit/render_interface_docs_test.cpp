// The README and the manual page describe the renderer's interface as its option tables (the
// Start's and the run's) and its table of views hold it: every option and every view, and nothing
// that is not there.
#include "figure/standard_views.h"
#include "render/render_options.h"
#include "session/start_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

using namespace boxproj;
using namespace boxproj::render;

namespace {

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The part of `text` from the line `from` up to the next line that starts with `next`.
std::string section(const std::string& text, const std::string& from, const std::string& next) {
    const std::size_t start = text.find(from);
    EXPECT_NE(start, std::string::npos) << from;
    if (start == std::string::npos)
        return {};
    const std::size_t end = text.find(next, start + from.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

std::set<std::string> optionNames() {
    std::set<std::string> names;
    for (const StartOption& option : startOptions)
        names.insert(std::string(option.name));
    for (const RunOption& option : runOptions)
        names.insert(std::string(option.name));
    return names;
}

std::set<std::string> viewNames() {
    std::set<std::string> names;
    for (const StandardView& view : standardViews)
        names.insert(view.name);
    return names;
}

std::string withoutRoffEscapes(std::string text) {
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

} // namespace

TEST(RendererInterfaceDocs, TheReadmeNamesEveryOptionAndViewAndNoOther) {
    const std::string readme = fileText(BOXPROJ_SOURCE_DIR "/README.md");
    const std::string renderer =
        section(readme, "\n## Drawing without a display: boxproj-render", "\n## ");
    EXPECT_EQ(matches(renderer, std::regex(R"(--([a-z][a-z-]*))")), optionNames());
    // The views' table: one row per view, its name in the first column.
    EXPECT_EQ(matches(renderer, std::regex(R"(\n *\| `([a-z]+)` \|)")), viewNames());
}

TEST(RendererInterfaceDocs, TheManualPageNamesEveryOptionAndViewAndNoOther) {
    const std::string page =
        withoutRoffEscapes(fileText(BOXPROJ_SOURCE_DIR "/packaging/man/boxproj-render.1.in"));
    EXPECT_EQ(matches(page, std::regex(R"(--([a-z][a-z-]*))")), optionNames());
    const std::string views = section(page, "\n.SH VIEWS", "\n.SH ");
    EXPECT_EQ(matches(views, std::regex(R"(\n\.TP\n\.B ([a-z]+)\n)")), viewNames());
}

TEST(RendererInterfaceDocs, TheUsageNamesEveryOptionAndView) {
    const std::string text = usage();
    EXPECT_EQ(matches(text, std::regex(R"(\n  --([a-z][a-z-]*))")), optionNames());
    for (const std::string& view : viewNames())
        EXPECT_NE(text.find(view), std::string::npos) << view;
}
