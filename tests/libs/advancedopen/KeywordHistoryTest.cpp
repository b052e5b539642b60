/*
 * Tests the process-wide keyword history: entries are added from word lists and kept newest first,
 * and the history is loaded from and saved to an XML file whose history root holds keywords
 * children. SetHistory fixes the starting state of each check by loading a freshly written file.
 */
#include "AdvOpenTestSupport.h"

#include "libs/advancedopen/window/KeywordHistory.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vnadvopen::CbKeywords;

class KeywordHistory : public ::testing::Test {
protected:
    // Makes the process's history exactly `entries` (at least one).
    void SetHistory(const QStringList& entries)
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><history>";
        // Escaping keeps texts that contain & or < intact in the file.
        for (const QString& entry : entries)
            xml += "<keywords>" + entry.toHtmlEscaped().toUtf8() + "</keywords>";
        xml += "</history>";
        ASSERT_TRUE(aotest::WriteBytes(path, xml));
        // LoadHistory answers 0 on success. The history is static, so each check first replaces
        // whatever earlier tests left behind.
        ASSERT_EQ(CbKeywords::LoadHistory(path), 0);
        ASSERT_EQ(CbKeywords::History(), entries);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdvancedOpen.keywords"));
};

TEST_F(KeywordHistory, TextsAreKeptOnceNewestFirst)
{
    SetHistory({"a b", "c", "d e"});
    EXPECT_EQ(CbKeywords::AddHistory({}), 0);
    EXPECT_EQ(CbKeywords::AddHistory({"a", "b"}), 0);  // the first entry already
    EXPECT_EQ(CbKeywords::History(), (QStringList{"a b", "c", "d e"}));
    // An entry that exists already moves to the front and answers 1.
    EXPECT_EQ(CbKeywords::AddHistory({"d", "e"}), 1);
    EXPECT_EQ(CbKeywords::History(), (QStringList{"d e", "a b", "c"}));
    // Words are joined by one space, and the tab after "x" is trimmed.
    EXPECT_EQ(CbKeywords::AddHistory({"温度", "x\t"}), 1);
    EXPECT_EQ(CbKeywords::History(), (QStringList{"温度 x", "d e", "a b", "c"}));
    EXPECT_EQ(CbKeywords::AddHistory({"C"}), 1);  // case-sensitive
    EXPECT_EQ(CbKeywords::History().size(), 5);

    SetHistory({"only"});
    EXPECT_EQ(CbKeywords::AddHistory({"only"}), 0);
    EXPECT_EQ(CbKeywords::History(), QStringList{"only"});
}

TEST_F(KeywordHistory, TheFileHoldsEveryEntryInOrder)
{
    QStringList many;
    // All twenty-five entries, each with characters that need escaping, come back in order.
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("word %1 & <%2>").arg(i).arg(i);
    SetHistory(many);
    const QString saved = dir.filePath(QStringLiteral("saved.keywords"));
    ASSERT_EQ(CbKeywords::SaveHistory(saved), 0);
    SetHistory({"other"});
    ASSERT_EQ(CbKeywords::LoadHistory(saved), 0);
    EXPECT_EQ(CbKeywords::History(), many);
    EXPECT_EQ(CbKeywords::SaveHistory(dir.filePath(QStringLiteral("missing/folder/file"))), -1);
}

TEST_F(KeywordHistory, FilesThatCannotServeLeaveTheHistory)
{
    SetHistory({"kept"});
    const QString other = dir.filePath(QStringLiteral("other"));
    struct Case {
        const char* content;
        int result;
    };
    // Every file here either fails or holds no keywords, and each leaves the loaded history as it
    // was, even where the answer is 0. The answer is -2 for another root element and -1 for an
    // empty or truncated file.
    for (const Case& c : std::vector<Case>{
             {"<history></history>", 0},
             {"<history><other>x</other></history>", 0},
             {"<keywords>x</keywords>", -2},
             {"<history><keywords>x</keyw", -1},
             {"", -1},
         }) {
        ASSERT_TRUE(aotest::WriteBytes(other, c.content));
        EXPECT_EQ(CbKeywords::LoadHistory(other), c.result) << c.content;
        EXPECT_EQ(CbKeywords::History(), QStringList{"kept"}) << c.content;
    }
    EXPECT_EQ(CbKeywords::LoadHistory(dir.filePath(QStringLiteral("missing"))), -1);

    // Duplicates in a file stay duplicates; other children are skipped.
    ASSERT_TRUE(aotest::WriteBytes(other, "<history><keywords>a</keywords><x>b</x><keywords>a</keywords></history>"));
    ASSERT_EQ(CbKeywords::LoadHistory(other), 0);
    EXPECT_EQ(CbKeywords::History(), (QStringList{"a", "a"}));
}

}  // namespace
