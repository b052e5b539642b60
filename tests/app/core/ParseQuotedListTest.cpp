/*
 * Exercises ParseQuotedList, ReadQuotedToken and FormatQuotedList: comma-separated, double-quoted
 * entries in which a doubled quote stands for one quote. On success, parsing moves the position
 * past what it read; on failure, the position goes back to where the call began.
 */
#include "app/core/ParseQuotedList.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseQuotedList, Lists)
{
    const struct {
        const char* input;
        bool ok;
        QStringList list;
        qsizetype end;  // the position after the call
    } cases[] = {
        {R"("a","b""c")", true, {"a", "b\"c"}, 10},
        {R"("a" x)", false, {"a"}, 0},
        {"", true, {}, 0},
        {R"( "a" ,	"b",)", true, {"a", "b"}, 11},
        {"\"a\",\"b\"\r\n\"c\"", true, {"a", "b"}, 9},
        {"\"a\"\n\"c\"", true, {"a"}, 4},
        {"\"a\",\"b\nc\"", false, {"a"}, 0},
        {R"("a","b)", false, {"a"}, 0},
        {R"(a)", false, {}, 0},
        {R"("a",)" " ", false, {"a"}, 0},
        {R"("")", true, {""}, 2},
    };
    // Traced from the table: spaces and tabs around entries are skipped, and a trailing comma at
    // the end of the text is accepted ("…,\"b\"," ends at 11). A comma followed by a space fails.
    // A line break ends the list and is consumed: "\"a\"\n" stops at 4, and CRLF after "b" stops
    // at 9. On failure the entries read so far stay in the list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const QString input = QString::fromUtf8(c.input);
        // The list starts with "old" to show that parsing replaces it; empty input leaves it
        // empty.
        QStringList list{"old"};
        qsizetype pos = 0;
        EXPECT_EQ(ParseQuotedList(list, input, pos), c.ok);
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(pos, c.end);
    }
    // From the middle of a text, and back to where that call began.
    QStringList list;
    qsizetype pos = 3;
    EXPECT_FALSE(ParseQuotedList(list, u"xyz\"a\" b", pos));
    EXPECT_EQ(pos, 3);
}

TEST(ParseQuotedList, TokenAndRoundTrip)
{
    QString text = "old";
    qsizetype pos = 0;
    // Leading space and tab are skipped and the doubled quote becomes one. Reading stops after the
    // closing quote, at 7, with y left unread.
    EXPECT_TRUE(ReadQuotedToken(text, u" \t\"x\"\"\"y", pos));
    EXPECT_EQ(text, "x\"");
    EXPECT_EQ(pos, 7);
    pos = 0;
    // An unclosed token fails, keeps the position and leaves the text empty.
    EXPECT_FALSE(ReadQuotedToken(text, u"\"open", pos));
    EXPECT_EQ(pos, 0);
    EXPECT_TRUE(text.isEmpty());

    const QStringList entries{"25", "a \"b\", c", "", "日本"};
    const QString written = FormatQuotedList(entries);
    // Every entry is quoted, even empty ones, inner quotes are doubled, and entries are joined by
    // bare commas; parsing that text gives back the same entries.
    EXPECT_EQ(written, R"("25","a ""b"", c","","日本")");
    QStringList read;
    pos = 0;
    EXPECT_TRUE(ParseQuotedList(read, written, pos));
    EXPECT_EQ(read, entries);
}

}  // namespace
