/*
 * Reads and writes comma-separated lists of quoted texts. ParseQuotedList reads one line through
 * repeated ReadQuotedToken calls, skipping blanks around each text, and FormatQuotedList writes
 * the same form.
 */
#include "app/core/ParseQuotedList.h"

namespace {

void SkipBlanks(QStringView input, qsizetype& pos)
{
    while (pos < input.size() && (input[pos] == u' ' || input[pos] == u'\t'))
        ++pos;
}

}  // namespace

bool ReadQuotedToken(QString& text, QStringView input, qsizetype& pos)
{
    text.clear();
    qsizetype at = pos;
    SkipBlanks(input, at);
    if (at >= input.size() || input[at] != u'"')
        return false;
    // The loop stops at a line feed, so a quoted text never spans lines.
    for (++at; at < input.size() && input[at] != u'\n'; ++at) {
        if (input[at] != u'"') {
            text += input[at];
            continue;
        }
        // Example: the input "b""c" reads as b"c; the second quote of the pair is skipped.
        if (at + 1 < input.size() && input[at + 1] == u'"') {
            text += u'"';
            ++at;
            continue;
        }
        pos = at + 1;
        return true;
    }
    text.clear();
    return false;
}

bool ParseQuotedList(QStringList& list, QStringView input, qsizetype& pos)
{
    list.clear();
    const qsizetype start = pos;
    qsizetype at = pos;
    for (;;) {
        // This check comes before a text is read, so an empty input or a trailing comma ends the
        // list with true, while a comma followed only by blanks fails in ReadQuotedToken.
        if (at >= input.size()) {
            pos = at;
            return true;
        }
        SkipBlanks(input, at);
        QString text;
        if (!ReadQuotedToken(text, input, at))
            break;
        list.append(text);
        SkipBlanks(input, at);
        if (input.sliced(at).startsWith(u"\r\n") || input.sliced(at).startsWith(u'\n')) {
            pos = at + (input[at] == u'\r' ? 2 : 1);
            return true;
        }
        if (at >= input.size()) {
            pos = at;
            return true;
        }
        if (input[at] != u',')
            break;
        ++at;
    }
    pos = start;
    return false;
}

QString FormatQuotedList(const QStringList& list)
{
    QStringList quoted;
    // Taken by value, so replace edits a copy and not the caller's list.
    for (QString text : list)
        quoted.append(u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"');
    return quoted.join(u',');
}
