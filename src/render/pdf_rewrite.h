#pragma once
// Rewrites of what the PDF writer states on its own, made on the finished bytes. Each one
// replaces a text by one no longer than it, padded with spaces (which a PDF reads as nothing
// between two of its tokens), so every object stays where the cross-reference table says.
//
// The writer dates every document with the clock, so two runs never gave the same bytes; and it
// keeps the page in whole points, which a true size on paper seldom is.

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>

namespace boxproj::render {

// SOURCE_DATE_EPOCH's text as a date: a whole number of seconds since 1970-01-01 00:00 UTC,
// 0 … 253402300799 (the last second of the year 9999), digits only; nothing for anything else.
std::optional<std::int64_t> sourceDateEpoch(const char* text);

// The date in the PDF's form, in UTC: "D:YYYYMMDDHHmmSSZ".
std::string pdfDate(std::int64_t secondsSince1970);

// Sets the document's creation date to the one given, or leaves it out. "" when done, else why
// it could not be.
std::string rewriteCreationDate(QByteArray& pdf, std::optional<std::int64_t> secondsSince1970);

// Sets the media box of each of the document's `pages` pages to width × height points, to six
// decimals. "" when done, else why it could not be (the writer stated another number of them).
std::string rewriteMediaBox(QByteArray& pdf, double width, double height, int pages);

} // namespace boxproj::render
