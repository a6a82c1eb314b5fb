// A Start's request, the one reader of the renderer's batch lines and of the web page's request:
// JSON read strictly and told where it goes wrong, keys read in the order written, field texts
// held to what a field holds. (Bad option values and their messages: the table
// tests/support/bad_start_values.tsv, which the renderer's and the page's tests read.)
#include "core/json_object.h"
#include "figure/figure_style.h"
#include "repeated_text.h"
#include "session/field_texts.h"
#include "session/start_options.h"
#include "session/start_request.h"
#include "start/default_texts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace boxproj;

namespace {

// The members of a JSON object, or the problem as the only member's key.
std::vector<JsonMember> membersOf(const std::string& text) {
    std::vector<JsonMember> members;
    // The callback answers true for each member, so reading goes on and nothing is skipped.
    // Compare StopsTakingWhenAskedAndStillReadsTheRest, where it answers false.
    const std::string problem = readJsonObject(text, [&](const JsonMember& member) {
        members.push_back(member);
        return true;
    });
    // Members gathered before the fault are dropped. A failed read therefore also yields exactly
    // one member, of kind null, and a test that expects one member must check its kind as well as
    // the count.
    if (!problem.empty())
        return {{problem, JsonMember::Kind::null, {}, false, {}}};
    return members;
}

// The problem alone, with the members thrown away; an empty text means that the object was read to
// its end.
std::string problemOf(const std::string& text) {
    return readJsonObject(text, [](const JsonMember&) { return true; });
}

} // namespace

TEST(JsonObject, TakesEachMemberInTheOrderWrittenAndChecksNestedValues) {
    const std::vector<JsonMember> members = membersOf(
        R"( { "b" : "two", "a": true, "fit": false, "n": -1.5e3, "z": null,)"
        R"( "list": [1, [], {"x": [true]}], "o": {"k": "v"}, "b": "again",)"
        R"( "texts": ["M=AB:1/2", "\u00e9"], "none": [], "mixed": ["a", ["b"]], "late": ["a", 1] } )");
    using Kind = JsonMember::Kind;
    using Strings = std::optional<std::vector<std::string>>;
    // The strings column tells two cases apart. {} is no list at all, for a value that is not an
    // array or an array holding anything but strings, even when the odd one comes last as in
    // "late". Strings(std::in_place) is a list that is present but empty, which is what "none"
    // gives.
    const struct {
        const char* key;
        Kind kind;
        const char* text;
        bool flag;
        Strings strings;
    } expected[] = {{"b", Kind::string, "two", false, {}},
                    {"a", Kind::boolean, "", true, {}},
                    {"fit", Kind::boolean, "", false, {}},
                    {"n", Kind::number, "", false, {}},
                    {"z", Kind::null, "", false, {}},
                    {"list", Kind::array, "", false, {}},
                    {"o", Kind::object, "", false, {}},
                    {"b", Kind::string, "again", false, {}},
                    {"texts", Kind::array, "", false, Strings({"M=AB:1/2", "\xC3\xA9"})},
                    {"none", Kind::array, "", false, Strings(std::in_place)},
                    {"mixed", Kind::array, "", false, {}},
                    {"late", Kind::array, "", false, {}}};
    // The loop below indexes both lists by the same i, so a differing count has to end the test
    // here. After a failed read the printed key is the reader's problem.
    ASSERT_EQ(members.size(), std::size(expected)) << members[0].key;
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].key, expected[i].key) << i;
        EXPECT_EQ(members[i].kind, expected[i].kind) << expected[i].key;
        EXPECT_EQ(members[i].text, expected[i].text) << expected[i].key;
        EXPECT_EQ(members[i].flag, expected[i].flag) << expected[i].key;
        EXPECT_EQ(members[i].strings, expected[i].strings) << expected[i].key;
    }
}

TEST(JsonObject, ReadsEscapesAndUtf8AsTheCharactersTheyStandFor) {
    const struct {
        const char* name;
        std::string json;
        // A std::string and not a const char*, because the NUL case holds a zero byte: its length
        // of 3 is given explicitly, and a comparison as a C string would end after "a".
        std::string text;
    } cases[] = {
        {"the short escapes", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {"a \\u escape", R"("\u00e9\u00C9x")", "\xC3\xA9\xC3\x89x"},
        {"a surrogate pair", R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {"a NUL", R"("a\u0000b")", std::string("a\0b", 3)},
        {"UTF-8 as written", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\"",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"},
        // Half a pair stands for no character.
        {"a high surrogate alone", R"("\ud800")", "\xEF\xBF\xBD"},
        {"a high surrogate before a letter", R"("\ud800\u0041")",
         "\xEF\xBF\xBD"
         "A"},
        {"two high surrogates", R"("\ud800\ud83d\ude00")", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"a low surrogate alone", R"("\udc00x")", "\xEF\xBF\xBDx"},
    };
    for (const auto& c : cases) {
        // The case's JSON includes its own quotes and is pasted in as the value of a one-member
        // object, since the reader takes only objects at the top.
        const std::vector<JsonMember> members = membersOf(R"({"k": )" + c.json + "}");
        ASSERT_EQ(members.size(), 1u) << c.name;
        // This check catches a failed read, which passes the count above with its single null
        // member; the key then prints the problem.
        EXPECT_EQ(members[0].kind, JsonMember::Kind::string) << c.name << ": " << members[0].key;
        EXPECT_EQ(members[0].text, c.text) << c.name;
    }
}

TEST(JsonObject, TellsWhereATextStopsBeingJsonInCharacters) {
    const struct {
        const char* name;
        std::string text;
        // Places count from 1, and a text that ends too early is reported one past its last
        // character: {"a": "1" has 9 characters, so the place is 10. In the nesting case the
        // object is level 1 and its first bracket stands at character 7. Brackets 1 to 255 fill
        // levels 2 to 256 at characters 7 to 261, and the next one, at 262, is refused.
        std::string problem;
    } cases[] = {
        {"nothing", "", "not JSON: expected a value at character 1"},
        {"a word", "not json", "not JSON: expected a value at character 1"},
        {"a key without quotes", "{size: 1}",
         "not JSON: expected a key in double quotes at character 2"},
        {"a trailing comma", R"({"a": "1",})",
         "not JSON: expected a key in double quotes at character 11"},
        {"no colon", R"({"a" "1"})", R"(not JSON: expected ":" after the key at character 6)"},
        {"no comma", R"({"a": "1" "b": "2"})", R"(not JSON: expected "," or "}" at character 11)"},
        {"no comma in an array", R"({"a": [1 2]})",
         R"(not JSON: expected "," or "]" at character 10)"},
        {"an open object", R"({"a": "1")", "not JSON: the object is not closed at character 10"},
        {"an open array", R"({"a": [1,)", "not JSON: expected a value at character 10"},
        {"an array cut", R"({"a": [1)", "not JSON: the array is not closed at character 9"},
        {"no comma in an array", R"({"a": [1 2]})",
         "not JSON: expected \",\" or \"]\" at character 10"},
        {"no comma between members", R"({"a": "1" "b": "2"})",
         "not JSON: expected \",\" or \"}\" at character 11"},
        {"an open string", R"({"a": "1)", "not JSON: the string is not closed at character 9"},
        {"a value missing", R"({"a": })", "not JSON: expected a value at character 7"},
        {"a word cut short", R"({"a": tru})", "not JSON: expected a value at character 7"},
        {"an unknown escape", R"({"a": "\x"})", R"(not JSON: unknown escape \x at character 9)"},
        {"a short \\u escape", R"({"a": "\u12G4"})",
         R"(not JSON: malformed \u escape (expected four hexadecimal digits) at character 10)"},
        {"a tab as it is", "{\"a\": \"1\t2\"}",
         "not JSON: a control character in a string (it is written as an escape, such as \\t) "
         "at character 9"},
        {"bytes that are not UTF-8", "{\"a\": \"\xC3\xA9\xFF\"}",
         "not JSON: bytes that are not UTF-8 at character 9"},
        {"a leading zero", R"({"a": 01})", R"(not JSON: expected "," or "}" at character 8)"},
        {"a point without digits", R"({"a": 1.})", "not JSON: malformed number at character 9"},
        {"an exponent without digits", R"({"a": 1e+})",
         "not JSON: malformed number at character 10"},
        {"a sign alone", R"({"a": -})", "not JSON: malformed number at character 8"},
        {"a plus sign", R"({"a": +1})", "not JSON: expected a value at character 7"},
        {"more after the object", R"({"a": "1"} x)",
         "not JSON: more text after the object at character 12"},
        // The place counts characters, not bytes: "é" is one.
        {"after a character of two bytes", "{\"\xC3\xA9\": 1,}",
         "not JSON: expected a key in double quotes at character 9"},
        {"nested too deep", "{\"a\": " + repeated("[", 100000),
         "not JSON: values nested more than 256 levels deep at character 262"},
        {"JSON but an array", "[1, 2]", "expected a JSON object {...}"},
        {"JSON but a string", R"( "text" )", "expected a JSON object {...}"},
        {"a value then more", "1 2", "not JSON: more text after the value at character 3"},
    };
    // The last cases fix an order of checks: "1 2" is reported for the text after the value, not
    // for failing to be an object. Only a text that is one whole JSON value gets the message
    // without "not JSON".
    for (const auto& c : cases)
        EXPECT_EQ(problemOf(c.text), c.problem) << c.name;
    // As deep as allowed is read.
    EXPECT_EQ(problemOf("{\"a\": " + repeated("[", 255) + repeated("]", 255) + "}"), "");
}

TEST(JsonObject, StopsTakingWhenAskedAndStillReadsTheRest) {
    int taken = 0;
    // The count is raised before it is compared, so the first call already gives 1 < 1, false, and
    // asks for no more members.
    const auto takeOne = [&](const JsonMember&) { return ++taken < 1; };
    EXPECT_EQ(readJsonObject(R"({"a": "1", "b": "2"})", takeOne), "");
    EXPECT_EQ(taken, 1);
    // Without the reset the next call would count to 2 and the check at the end would fail.
    taken = 0;
    // The fault lies in member "b", after the taking has stopped at "a". It must still be
    // reported, so a caller that stops early cannot mistake a broken text for a good one.
    EXPECT_EQ(readJsonObject(R"({"a": "1", "b": })", takeOne),
              "not JSON: expected a value at character 17");
    EXPECT_EQ(taken, 1);
}

TEST(StartRequest, KeysLeftOutKeepTheStartingPointAndFieldTextsAreTakenAsGiven) {
    CaseSettings startingPoint;
    startingPoint.view = "cabinet";
    // Set to true here and to false in the request, which shows that a written false overrides the
    // starting point and is not treated as a key left out.
    startingPoint.figure.labels = true;
    startingPoint.fieldTexts["EditA1"] = "7";
    const StartRequest request = readStartRequest(
        R"({"EditB2": " 2.5x", "EditX1": "", "fit": true, "labels": false, "size": "10x20"})",
        startingPoint);
    // The settings are an optional that a refused request leaves empty, so this has to stop the
    // test before the dereference below.
    ASSERT_TRUE(request.settings) << request.problem;
    const CaseSettings& settings = *request.settings;
    EXPECT_EQ(settings.view, "cabinet");
    EXPECT_TRUE(settings.fit);
    EXPECT_FALSE(settings.figure.labels);
    EXPECT_EQ(settings.size, (PictureSize{10, 20}));
    // Field texts merge by name: EditA1 stays from the starting point and two are added. " 2.5x"
    // keeps its leading blank and is not refused as a number here, and the empty EditX1 is an
    // entry of its own, not a missing one.
    EXPECT_EQ(settings.fieldTexts, (std::map<std::string, std::string>{
                                       {"EditA1", "7"}, {"EditB2", " 2.5x"}, {"EditX1", ""}}));
    EXPECT_EQ(readStartRequest("{}", startingPoint).settings->fieldTexts, startingPoint.fieldTexts);
}

TEST(StartRequest, AFieldTextIsHeldToWhatAFieldHoldsInUtf16CodeUnits) {
    // In UTF-8 these take two and four bytes, in UTF-16 one and two code units. Hence 16383 clefs
    // and a digit make 2 x 16383 + 1 = 32767 and fit, while 16384 clefs make 32768, one too many.
    const std::string eAcute = "\xC3\xA9", clef = "\xF0\x9D\x84\x9E";
    const std::string tooLong = "the text of EditC2 is 32768 characters long; a field holds at "
                                "most 32767";
    // The repeat counts and the message below are written out for this capacity; with another one
    // the cases would no longer sit on the edge.
    ASSERT_EQ(fieldCapacity, 32767);
    const struct {
        const char* name;
        std::string json;
        std::string problem;
    } cases[] = {
        {"a full field", repeated("5", 32767), ""},
        {"one more", repeated("5", 32768), tooLong},
        {"characters of two bytes count once", repeated(eAcute, 32767), ""},
        {"as escapes too", repeated("\\u00e9", 32767), ""},
        {"a character past U+FFFF counts twice", repeated(clef, 16383) + "5", ""},
        {"and fills a field sooner", repeated(clef, 16384), tooLong},
    };
    for (const auto& c : cases) {
        const StartRequest request = readStartRequest(R"({"EditC2": ")" + c.json + "\"}", {});
        EXPECT_EQ(request.problem, c.problem) << c.name;
        // Settings are present exactly when there is no problem, so a caller may test either.
        EXPECT_EQ(request.settings.has_value(), c.problem.empty()) << c.name;
    }
}

TEST(FieldTexts, BytesThatAreNotUtf8AreHeldAsReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(fieldHeldText("2.5\xC3\xA9"), "2.5\xC3\xA9");
    // The literal is split because a hex escape takes in every hexadecimal digit after it, and A
    // is one. The two bytes are the start of a three-byte character cut short and give one
    // replacement between them, whereas FF and FE below give one each.
    EXPECT_EQ(fieldHeldText("\xE2\x82"
                            "A"),
              replacement + "A");
    EXPECT_EQ(fieldHeldText("\xFF\xFE"), replacement + replacement);
    // The capacity counts the text as held: each replacement one code unit.
    EXPECT_EQ(fieldTextProblem("EditA1", repeated("\xFF", 32767)), "");
    // One byte more than the line above makes 32768 replacements, one past the capacity.
    EXPECT_NE(fieldTextProblem("EditA1", repeated("\xFF", 32768)), "");
    EXPECT_EQ(fieldTextProblem("EditQ1", "1"),
              "unknown field \"EditQ1\" (field names are EditA1 ... EditY2; --help lists them)");
}

TEST(StartOptions, TheUsageLinesStateTheDefaults) {
    const StartOption* dpi = startOptionNamed("dpi");
    ASSERT_NE(dpi, nullptr);
    // The expected text is built from a default FigureStyle, so changing the default density
    // without changing the help line fails here.
    EXPECT_NE(dpi->help.find("(default " + std::to_string(FigureStyle{}.dotsPerInch) + ")"),
              std::string_view::npos)
        << dpi->help;
    EXPECT_EQ(startOptionNamed("png"), nullptr) << "an output is the renderer's own";
}

TEST(StartRequest, ARepeatableOptionsArrayReplacesTheTextsOfTheStartingPoint) {
    CaseSettings startingPoint;
    startingPoint.points = {"M=AB:1/2"};
    startingPoint.segments = {"A,C"};
    const struct {
        const char* json;
        std::vector<std::string> points, segments;
    } cases[] = {
        {"{}", {"M=AB:1/2"}, {"A,C"}},
        {R"({"point": []})", {}, {"A,C"}},
        {R"({"point": ["N=BC:1/3", "K=1,2,3"], "segment": ["N,K", "A,C'"]})",
         {"N=BC:1/3", "K=1,2,3"},
         {"N,K", "A,C'"}},
        // A point may be named after the segment that joins it, and with ' for its prime.
        {R"({"segment": ["A,N′"], "point": ["N'=BC:1/3"]})", {"N'=BC:1/3"}, {"A,N′"}},
    };
    // An absent key keeps the starting point's texts and an empty array clears them; a filled one
    // replaces them without appending. In the last case N′ and N' come back spelled as they were
    // written, and the segment is accepted although its point follows later in the object.
    for (const auto& c : cases) {
        const StartRequest request = readStartRequest(c.json, startingPoint);
        ASSERT_TRUE(request.settings) << c.json << ": " << request.problem;
        EXPECT_EQ(request.settings->points, c.points) << c.json;
        EXPECT_EQ(request.settings->segments, c.segments) << c.json;
    }
}

TEST(StartRequest, TheSectionsOptionsSetTheirSettings) {
    const StartRequest request = readStartRequest(
        R"({"names": "letters", "section": "A,F,H", "section-fill": "#80c0ff", "steps": true})",
        {});
    ASSERT_TRUE(request.settings) << request.problem;
    EXPECT_EQ(request.settings->figure.names, NameScheme::letters);
    EXPECT_EQ(request.settings->section, "A,F,H");
    // Two hexadecimal digits for each channel, in the order red, green, blue: 80, c0 and ff are
    // 128, 192 and 255.
    EXPECT_EQ(request.settings->figure.sectionFill, (Rgb{0x80, 0xc0, 0xff}));
    EXPECT_TRUE(request.settings->steps);
}
