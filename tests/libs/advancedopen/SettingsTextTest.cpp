/*
 * Tests SettingsText, which parses key=value text with comments, quoting and mixed line ends into
 * a case-sensitive lookup. Parse returns 1 on success and 0 on a broken pair. It also tests
 * WriteSettingsText, whose output must parse back to the same values.
 */
#include "libs/advancedopen/window/SettingsText.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using vnadvopen::SettingsText;
using vnadvopen::SettingsValues;

QString Value(const SettingsText& settings, const char* key)
{
    // A missing key becomes a marker string, so one EXPECT_EQ checks both whether the key is
    // present and what its value is.
    const QString* value = settings.Find(QString::fromLatin1(key));
    return value != nullptr ? *value : QStringLiteral("<missing>");
}

TEST(SettingsText, CommentsLineEndsBlanksAndQuotesReadLikeThePlainForm)
{
    SettingsText settings;
    // Whitespace, not line ends, separates pairs, so several pairs can share a line. A comment
    // marker starts a comment only at the start of a token, and a bare CR also ends a comment.
    // Inside quotes, a doubled quote stands for one literal quote.
    ASSERT_EQ(settings.Parse(u"# window\r\n"
                             u"DlgWidth = 850\r\n"
                             u"// size\r"
                             u"DlgHeight\t=600 OutlookBarWidth=210\n"
                             u"Folder=\"/data/my \"\"logs\"\"\" SkyLkrLc='0 1 40,1 1 80'\n"
                             u"AdjustTime=1 # trailing comment\n"
                             u"DlgWidth=900"),
              1);
    EXPECT_EQ(Value(settings, "DlgWidth"), QStringLiteral("900"));  // the later pair wins
    EXPECT_EQ(Value(settings, "DlgHeight"), QStringLiteral("600"));
    EXPECT_EQ(Value(settings, "OutlookBarWidth"), QStringLiteral("210"));
    EXPECT_EQ(Value(settings, "Folder"), QStringLiteral("/data/my \"logs\""));
    EXPECT_EQ(Value(settings, "SkyLkrLc"), QStringLiteral("0 1 40,1 1 80"));
    EXPECT_EQ(Value(settings, "AdjustTime"), QStringLiteral("1"));
    EXPECT_EQ(Value(settings, "dlgwidth"), QStringLiteral("<missing>"));
}

TEST(SettingsText, BrokenPairsFail)
{
    struct Case {
        const char16_t* text;
        int result;
    };
    // A key needs "=" and then a value. A second "=" is taken as B's value. An unclosed quote
    // fails when it is a value, but the case with only a complete pair before it parses.
    for (const Case& c : std::vector<Case>{{u"", 1},
                                           {u"  # only a comment", 1},
                                           {u"A=1 B", 0},
                                           {u"A=1 B=", 0},
                                           {u"A 1", 0},
                                           {u"A=1 B==", 1},  // "=" is a value like any other
                                           {u"A=\"open", 0},
                                           {u"A=1 \"open", 1}}) {
        SettingsText settings;
        EXPECT_EQ(settings.Parse(c.text), c.result) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(SettingsText, TokensOneByOne)
{
    const QString text = QStringLiteral("a//b 'it''s'=x#c\ny");
    qsizetype pos = 0;
    QString token;
    QStringList tokens;
    // NextToken moves pos past each token and returns false at the end. "=" comes back as a token
    // of its own even without spaces around it, while "//" or "#" inside a token stays part of it,
    // and a doubled single quote inside single quotes becomes one.
    while (SettingsText::NextToken(text, pos, token))
        tokens << token;
    EXPECT_EQ(tokens, (QStringList{"a//b", "it's", "=", "x#c", "y"}));
}

TEST(SettingsText, TheWrittenTextReadsBack)
{
    SettingsValues values;
    values.dlgWidth = 850;
    values.dlgHeight = 600;
    values.outlookBarWidth = 210;
    values.visiblePageButtons = 3;
    values.activeTab = 2;
    values.folder = QStringLiteral("/home/u/\"quoted\" 'data'");
    values.skyLkrLc = QStringLiteral("0 1 40,1 0 -1");
    values.adjustTime = 1;
    values.mergeCh = 0;
    const QString text = vnadvopen::WriteSettingsText(values);
    // The writer wraps Folder and SkyLkrLc in double quotes, doubles each inner double quote,
    // leaves single quotes as they are, and ends every pair with a newline.
    EXPECT_EQ(text, QStringLiteral("DlgWidth=850\nDlgHeight=600\nOutlookBarWidth=210\nVisiblePageButtons=3\n"
                                   "ActiveTab=2\nFolder=\"/home/u/\"\"quoted\"\" 'data'\"\nSkyLkrLc=\"0 1 40,1 0 -1\"\n"
                                   "AdjustTime=1\nMergeCh=0\n"));
    SettingsText settings;
    ASSERT_EQ(settings.Parse(text), 1);
    EXPECT_EQ(Value(settings, "Folder"), values.folder);
    EXPECT_EQ(Value(settings, "SkyLkrLc"), values.skyLkrLc);

    // Without a tab control, VisiblePageButtons and ActiveTab are left out, and an empty folder is
    // still written as an empty quoted string.
    values.hasTabControl = false;
    values.folder.clear();
    EXPECT_EQ(vnadvopen::WriteSettingsText(values),
              QStringLiteral("DlgWidth=850\nDlgHeight=600\nOutlookBarWidth=210\nFolder=\"\"\n"
                             "SkyLkrLc=\"0 1 40,1 0 -1\"\nAdjustTime=1\nMergeCh=0\n"));

    SettingsText defaults;
    // DefaultSettingsText sets VisiblePageButtons to 3 and has no Folder entry.
    ASSERT_EQ(defaults.Parse(vnadvopen::DefaultSettingsText), 1);
    EXPECT_EQ(Value(defaults, "VisiblePageButtons"), QStringLiteral("3"));
    EXPECT_EQ(Value(defaults, "Folder"), QStringLiteral("<missing>"));
}

}  // namespace
