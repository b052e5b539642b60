/*
 * Reads and writes the settings text. Parse pulls tokens with NextToken in threes (key, "=",
 * value) into a map. SkipBlanks runs before each token, so blanks and comments may sit between any
 * two tokens. WriteSettingsText builds the text and quotes the two free-text values so that Parse
 * reads them back unchanged.
 */
#include "libs/advancedopen/window/SettingsText.h"

namespace vnadvopen {

namespace {

bool IsBlank(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

// Moves past blanks and comments.
void SkipBlanks(QStringView text, qsizetype& pos)
{
    while (pos < text.size()) {
        const QChar c = text[pos];
        if (IsBlank(c)) {
            ++pos;
        } else if (c == u'#' || text.mid(pos).startsWith(u"//")) {
            while (pos < text.size() && text[pos] != u'\r' && text[pos] != u'\n')
                ++pos;
            if (pos < text.size() && text[pos] == u'\r')
                ++pos;
            if (pos < text.size() && text[pos] == u'\n')
                ++pos;
        } else {
            return;
        }
    }
}

QString Quoted(const QString& value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

bool SettingsText::NextToken(QStringView text, qsizetype& pos, QString& token)
{
    SkipBlanks(text, pos);
    if (pos >= text.size())
        return false;
    token.clear();
    const QChar first = text[pos];
    // Inside quotes a doubled quote gives one; e.g. "a""b" yields a"b, and pos ends just past the
    // closing quote.
    if (first == u'"' || first == u'\'') {
        for (qsizetype at = pos + 1; at < text.size(); ++at) {
            if (text[at] != first) {
                token += text[at];
            } else if (at + 1 < text.size() && text[at + 1] == first) {
                token += first;
                ++at;
            } else {
                pos = at + 1;
                return true;
            }
        }
        // An unclosed quote consumes the rest of the text and fails, which ends Parse with 0.
        pos = text.size();
        return false;
    }
    // "=" is a token of its own, so key=value with no blanks still splits into three tokens.
    if (first == u'=') {
        token = first;
        ++pos;
        return true;
    }
    const qsizetype start = pos;
    // Comment marks are only seen at the start of a token, so a "#" or "//" inside an unquoted
    // token stays part of it.
    while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != u'=')
        ++pos;
    token = text.mid(start, pos - start).toString();
    return true;
}

int SettingsText::Parse(QStringView text)
{
    qsizetype pos = 0;
    QString key;
    QString equals;
    QString value;
    while (NextToken(text, pos, key)) {
        // E.g. "A=1 B" stores A and then fails at B; "A 1" fails because "1" is not "=".
        if (!NextToken(text, pos, equals) || equals != u'=' || !NextToken(text, pos, value))
            return 0;
        // A repeated key overwrites the earlier value.
        m_values[key] = value;
    }
    return 1;
}

const QString* SettingsText::Find(const QString& key) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

QString WriteSettingsText(const SettingsValues& values)
{
    QString text;
    text += QStringLiteral("DlgWidth=%1\n").arg(values.dlgWidth);
    text += QStringLiteral("DlgHeight=%1\n").arg(values.dlgHeight);
    text += QStringLiteral("OutlookBarWidth=%1\n").arg(values.outlookBarWidth);
    if (values.hasTabControl) {
        text += QStringLiteral("VisiblePageButtons=%1\n").arg(values.visiblePageButtons);
        text += QStringLiteral("ActiveTab=%1\n").arg(values.activeTab);
    }
    // Quoted doubles each '"', matching NextToken's unquoting; e.g. a"b is written as "a""b".
    text += QStringLiteral("Folder=") + Quoted(values.folder) + QLatin1Char('\n');
    text += QStringLiteral("SkyLkrLc=") + Quoted(values.skyLkrLc) + QLatin1Char('\n');
    text += QStringLiteral("AdjustTime=%1\n").arg(values.adjustTime);
    text += QStringLiteral("MergeCh=%1\n").arg(values.mergeCh);
    if (values.dlgMaximized)
        text += QStringLiteral("DlgMaximized=1\n");
    return text;
}

}  // namespace vnadvopen
