#include "render/batch_lines.h"

#include "render/standard_views.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace boxproj::render {

namespace {

bool isBlank(const QByteArray& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string quoted(const QString& text) {
    // Keys can be anything; a very long one is shortened in the message.
    constexpr qsizetype shown = 40;
    return "\"" + (text.size() > shown ? text.left(shown) + "..." : text).toStdString() + "\"";
}

// Applies one key of the line; "" when it applies.
std::string apply(CaseSettings& settings, const QString& key, const QJsonValue& value) {
    const std::string name = key.toStdString();
    if (key == QLatin1String("fit")) {
        if (!value.isBool())
            return "\"fit\" must be true or false";
        settings.fit = value.toBool();
        return {};
    }
    if (!value.isString())
        return quoted(key) + " must be a string";
    const std::string text = value.toString().toStdString();
    if (key == QLatin1String("size")) {
        const auto size = parseSize(text);
        if (!size)
            return "malformed size " + quoted(value.toString()) +
                   " (expected WxH, each side 0 ... 16384)";
        settings.size = *size;
    } else if (key == QLatin1String("view")) {
        if (!standardViewNamed(text))
            return "unknown view " + quoted(value.toString()) +
                   " (expected isometric, dimetric, cavalier, cabinet or planometric)";
        settings.view = text;
    } else if (key == QLatin1String("hidden")) {
        const auto style = hiddenStyleNamed(text);
        if (!style)
            return "unknown hidden-edge style " + quoted(value.toString()) +
                   " (expected solid, dashed or omitted)";
        settings.figure.hidden = *style;
    } else {
        if (fieldTextProblem(name, "").size() != 0)
            return "unknown key " + quoted(key) +
                   " (expected a field name, \"size\", \"view\", \"fit\" or \"hidden\")";
        if (std::string problem = fieldTextProblem(name, text); !problem.empty())
            return problem;
        settings.fieldTexts[name] = text;
    }
    return {};
}

} // namespace

BatchLine readBatchLine(const QByteArray& line, const CaseSettings& defaults) {
    BatchLine result;
    if (isBlank(line)) {
        result.blank = true;
        return result;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError) {
        result.problem = "not JSON: " + error.errorString().toStdString() + " at character " +
                         std::to_string(error.offset + 1);
        return result;
    }
    if (!document.isObject()) {
        result.problem = "expected a JSON object {...}";
        return result;
    }
    CaseSettings settings = defaults;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::string problem = apply(settings, it.key(), it.value()); !problem.empty()) {
            result.problem = std::move(problem);
            return result;
        }
    result.settings = std::move(settings);
    return result;
}

bool nextBatchLine(std::istream& input, QByteArray& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = input.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            input.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n')
            break;
        if (static_cast<std::size_t>(line.size()) < longestBatchLine)
            line.append(static_cast<char>(c));
        else
            tooLong = true;
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return any;
}

} // namespace boxproj::render
