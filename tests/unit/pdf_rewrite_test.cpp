// The PDF's own statements set right: SOURCE_DATE_EPOCH read strictly, dates in the PDF's form
// against the toolkit's calendar, the date and the page rewritten without moving a byte.
#include "render/pdf_rewrite.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <random>

using namespace boxproj;
using namespace boxproj::render;

// Digits alone count: a sign, a space, a point or an exponent gives nothing rather than the number
// in front of it, so "17e8" is not read as 17.
TEST(PdfRewrite, SourceDateEpochIsAWholeNumberOfSecondsOrNothing) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // 253402300799 is the last second of the year 9999, the last that the four year digits of a
    // PDF date can hold, so one second more gives nothing. The last text does not fit 64 bits and
    // must give nothing rather than wrap.
    const Case cases[] = {
        {"0", 0},
        {"1700000000", 1700000000},
        {"253402300799", 253402300799},
        {"253402300800", std::nullopt}, // the year 10000
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"17e8", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sourceDateEpoch(c.text), c.seconds) << '"' << c.text << '"';
    // std::getenv gives a null pointer for a variable that is not set, so null has to mean no
    // date, just as empty text does.
    EXPECT_EQ(sourceDateEpoch(nullptr), std::nullopt);
}

TEST(PdfRewrite, DatesAreTheCalendarsInUtc) {
    // The fixed seed draws the same dates on each run, so a failure can be repeated.
    std::mt19937_64 random(1970);
    // The fixed values sit on the calendar's edges: 951782400 and 951868799 are the first and last
    // seconds of 29 February 2000, while 4107542399 and 4107542400 lie either side of the midnight
    // from 28 February to 1 March 2100, which is no leap year.
    std::vector<std::int64_t> seconds = {0,          59,         86399,       86400,
                                         951782400,  951868799,  1700000000,  4107542399,
                                         4107542400, 4102444800, 253402300799};
    for (int i = 0; i < 2000; ++i)
        seconds.push_back(std::uniform_int_distribution<std::int64_t>(0, 253402300799)(random));
    for (const std::int64_t s : seconds) {
        const QString expected =
            QDateTime::fromSecsSinceEpoch(s, QTimeZone::utc()).toString("yyyyMMddHHmmss");
        EXPECT_EQ(pdfDate(s), "D:" + expected.toStdString() + "Z") << s;
    }
}

// A PDF's xref table finds objects by byte offset, so a shorter value is padded with spaces:
// "28.32 14.16" needs eight of them to fill the place of "28.000000 14.000000".
TEST(PdfRewrite, RewritesKeepEveryObjectWhereItWas) {
    const QByteArray original = "%PDF-1.4\n1 0 obj\n<<\n/Title (x)\n/CreationDate "
                                "(D:20261214183705Z)\n>>\nendobj\n2 0 obj\n<<\n/MediaBox [0 0 "
                                "28.000000 14.000000]\n>>\nendobj\nxref\n";
    // The text after the rewrite, each run of spaces taken as one.
    struct Case {
        const char* name;
        std::optional<std::int64_t> date;
        double width, height;
        const char* expected;
    };
    const Case cases[] = {
        {"a date and a page of fractions", 1700000000, 28.32, 14.16,
         "%PDF-1.4\n1 0 obj\n<<\n/Title (x)\n/CreationDate (D:20231114221320Z)\n>>\nendobj\n2 0 "
         "obj\n<<\n/MediaBox [0 0 28.32 14.16] \n>>\nendobj\nxref\n"},
        {"no date, the page rounded up by the writer", std::nullopt, 27.6, 9.5,
         "%PDF-1.4\n1 0 obj\n<<\n/Title (x)\n \n>>\nendobj\n2 0 "
         "obj\n<<\n/MediaBox [0 0 27.6 9.5] \n>>\nendobj\nxref\n"},
        {"six decimals at most", 0, 10.0 / 3, 1e-9,
         "%PDF-1.4\n1 0 obj\n<<\n/Title (x)\n/CreationDate (D:19700101000000Z)\n>>\nendobj\n2 0 "
         "obj\n<<\n/MediaBox [0 0 3.333333 0] \n>>\nendobj\nxref\n"},
    };
    for (const Case& c : cases) {
        QByteArray pdf = original;
        EXPECT_EQ(rewriteCreationDate(pdf, c.date), "") << c.name;
        EXPECT_EQ(rewriteMediaBox(pdf, c.width, c.height, 1), "") << c.name;
        // The offset of the second object moves if the date's length changes, and that of xref if
        // either rewrite's does.
        for (const char* object : {"2 0 obj", "xref"})
            EXPECT_EQ(pdf.indexOf(object), original.indexOf(object)) << c.name;
        EXPECT_EQ(QString::fromLatin1(pdf).replace(QRegularExpression(" +"), " ").toStdString(),
                  c.expected)
            << c.name;
    }
    // A writer that says something else is not guessed at.
    QByteArray twice = original + original;
    EXPECT_NE(rewriteCreationDate(twice, 0), "");
    QByteArray none = "%PDF-1.4\n";
    EXPECT_NE(rewriteMediaBox(none, 1, 1, 1), "");
    EXPECT_EQ(none, "%PDF-1.4\n");
    // Each page of a document of several, and only as many as it has, each in its own place.
    const QByteArray twoPages = "2 0 obj\n<<\n/MediaBox [0 0 28.000000 14.000000]\n>>\nendobj\n"
                                "3 0 obj\n<<\n/MediaBox [0 0 28.000000 14.000000]\n>>\nendobj\n";
    QByteArray pages = twoPages;
    // The last argument is the number of boxes the caller expects. Two found where one is expected
    // is a problem, and the bytes stay as they were, with no page half done.
    EXPECT_NE(rewriteMediaBox(pages, 27.6, 9.5, 1), "");
    EXPECT_EQ(pages, twoPages);
    EXPECT_EQ(rewriteMediaBox(pages, 27.6, 9.5, 2), "");
    EXPECT_EQ(pages.count("/MediaBox [0 0 27.6 9.5]"), 2) << pages.toStdString();
    // The first box must be padded where it stands: spaces gathered at the end would keep the
    // total length but move the second page's object.
    EXPECT_EQ(pages.indexOf("3 0 obj"), twoPages.indexOf("3 0 obj"));
}
