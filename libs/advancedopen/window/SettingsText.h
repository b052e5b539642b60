#pragma once

// The window's settings text: pairs of a key, "=" and a value, kept in the host's profile file
// and exchanged through the window interface. The reader takes blanks, tabs and line ends between
// tokens, comments ("#" or "//" to the end of the line) and quoted tokens ('"' or '\'', the quote
// doubled inside); keys are case-sensitive and a later pair replaces an earlier one.

#include <QString>
#include <QStringView>

#include <map>

namespace vnadvopen {

// The text the window applies when its settings file cannot be opened.
inline const QString DefaultSettingsText =
    QStringLiteral("DlgWidth=850\nDlgHeight=600\nOutlookBarWidth=210\nVisiblePageButtons=3\nActiveTab=0\n");

class SettingsText {
public:
    // Reads every pair of the text: 1 when the text ends at the start of a pair; 0 when a key is
    // not followed by "=" or the text ends after a key or its "=" (the pairs read before stay).
    int Parse(QStringView text);
    // The next token from `pos` on, which moves past it; false at the end of the text or at a
    // quote that is never closed.
    static bool NextToken(QStringView text, qsizetype& pos, QString& token);
    // The value of the key; null when the text has no such key.
    const QString* Find(const QString& key) const;

private:
    std::map<QString, QString> m_values;
};

// What the window writes into its settings text.
struct SettingsValues {
    int dlgWidth = 0;
    int dlgHeight = 0;
    bool dlgMaximized = false;   // DlgMaximized=1 is written only for a maximized window
    int outlookBarWidth = 0;
    bool hasTabControl = true;   // VisiblePageButtons and ActiveTab are written only with one
    int visiblePageButtons = 0;
    int activeTab = 0;
    QString folder;              // the folder tree's selected path
    QString skyLkrLc;            // column layout text of the cloud result list
    int adjustTime = 0;
    int mergeCh = 0;
};

// The settings text, one pair per line in the order DlgWidth, DlgHeight, OutlookBarWidth,
// VisiblePageButtons, ActiveTab, Folder, SkyLkrLc, AdjustTime, MergeCh, then DlgMaximized for a
// maximized window. Folder and SkyLkrLc are quoted with '"', a quote inside doubled, so every
// value reads back as it was written.
QString WriteSettingsText(const SettingsValues& values);

}  // namespace vnadvopen
