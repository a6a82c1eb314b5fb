#include "render/batch_lines.h"
#include "render/field_texts.h"

#include "core/faults.h"
#include "render/render_options.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <vector>

namespace boxproj::render {

namespace {

bool isBlank(const QByteArray& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Applies one key of the line; "" when it applies. `given` collects the options set.
std::string apply(CaseSettings& settings, const QString& key, const QJsonValue& value,
                  std::vector<std::string_view>& given) {
    const QByteArray keyBytes = key.toUtf8();
    const std::string_view name(keyBytes.constData(), static_cast<std::size_t>(keyBytes.size()));
    const RenderOption* option = renderOptionNamed(name);
    if (option && option->isBatchKey()) {
        if (option->isFlag() && !value.isBool())
            return quotedText(name) + " must be true or false";
        if (!option->isFlag() && !value.isString())
            return quotedText(name) + " must be a string";
        const QByteArray text = option->isFlag() ? QByteArray(value.toBool() ? "true" : "false")
                                                 : value.toString().toUtf8();
        given.push_back(option->name);
        return option->applyToStart(
            settings, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    }
    if (!fieldTextProblem(name, "").empty()) {
        std::string keys;
        for (const RenderOption& each : renderOptions)
            if (each.isBatchKey())
                keys += ", \"" + std::string(each.name) + "\"";
        return "unknown key " + quotedText(name) + " (expected a field name" + keys + ")";
    }
    if (!value.isString())
        return quotedText(name) + " must be a string";
    const std::string text = value.toString().toStdString();
    if (std::string problem = fieldTextProblem(name, text); !problem.empty())
        return problem;
    settings.fieldTexts[std::string(name)] = text;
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
    std::vector<std::string_view> given;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::string problem = apply(settings, it.key(), it.value(), given); !problem.empty()) {
            result.problem = std::move(problem);
            return result;
        }
    if (std::string problem = neededOptionProblem(given, settings); !problem.empty()) {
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
