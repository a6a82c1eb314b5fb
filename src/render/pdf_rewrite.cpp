#include "render/pdf_rewrite.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace boxproj::render {

namespace {

// Replaces `length` bytes at `at` by `text`, padded with spaces; false when `text` is longer.
bool replaceInPlace(QByteArray& bytes, qsizetype at, qsizetype length, const std::string& text) {
    const auto size = static_cast<qsizetype>(text.size());
    if (size > length)
        return false;
    bytes.replace(at, length, QByteArray(text.data(), size) + QByteArray(length - size, ' '));
    return true;
}

// The one place where `key` stands, and the end of the value that follows it up to and with
// `close`; nothing when the key is missing, stands twice or has no such end.
std::optional<std::pair<qsizetype, qsizetype>> onlyEntry(const QByteArray& bytes, const char* key,
                                                         char close) {
    const qsizetype at = bytes.indexOf(key);
    if (at < 0 || bytes.indexOf(key, at + 1) >= 0)
        return std::nullopt;
    const qsizetype end = bytes.indexOf(close, at + static_cast<qsizetype>(std::strlen(key)));
    if (end < 0)
        return std::nullopt;
    return std::pair(at, end + 1);
}

std::string twoDigits(std::int64_t value) {
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// A length in points, fixed to six decimals without the zeros that end it ("28.32", "350").
std::string pointsText(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    std::string text(buffer, result.ptr);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

std::optional<std::int64_t> sourceDateEpoch(const char* text) {
    constexpr std::int64_t lastSecondOf9999 = 253402300799;
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    std::int64_t value = 0;
    const char* const end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || *text == '-' || *text == '+' ||
        value > lastSecondOf9999)
        return std::nullopt;
    return value;
}

std::string pdfDate(std::int64_t secondsSince1970) {
    // The civil date of a day number (days since 1970-01-01) in the proleptic Gregorian
    // calendar, counted in eras of 400 years, each of 146097 days, from 0000-03-01.
    const std::int64_t days = secondsSince1970 / 86400;
    const std::int64_t seconds = secondsSince1970 % 86400;
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return "D:" + twoDigits(year / 100) + twoDigits(year % 100) + twoDigits(month) +
           twoDigits(day) + twoDigits(seconds / 3600) + twoDigits(seconds / 60 % 60) +
           twoDigits(seconds % 60) + "Z";
}

std::string rewriteCreationDate(QByteArray& pdf, std::optional<std::int64_t> secondsSince1970) {
    const auto entry = onlyEntry(pdf, "/CreationDate (", ')');
    const std::string text =
        secondsSince1970 ? "/CreationDate (" + pdfDate(*secondsSince1970) + ")" : "";
    if (!entry || !replaceInPlace(pdf, entry->first, entry->second - entry->first, text))
        return "the PDF writer stated its date in an unexpected form";
    return {};
}

std::string rewriteMediaBox(QByteArray& pdf, double width, double height, int pages) {
    const QByteArray key = "/MediaBox [";
    const std::string text = "/MediaBox [0 0 " + pointsText(width) + " " + pointsText(height) + "]";
    std::vector<std::pair<qsizetype, qsizetype>> entries;
    for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + 1)) {
        const qsizetype end = pdf.indexOf(']', at + key.size());
        if (end < 0)
            break;
        entries.emplace_back(at, end + 1);
    }
    const auto unexpected = [] {
        return "the PDF writer stated the page's size in an unexpected form";
    };
    if (static_cast<qsizetype>(entries.size()) != pages)
        return unexpected();
    for (const auto& [at, end] : entries)
        if (!replaceInPlace(pdf, at, end - at, text))
            return unexpected();
    return {};
}

} // namespace boxproj::render
