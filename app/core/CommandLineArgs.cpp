/*
 * Turns the program's arguments into either files to open or KEY=VALUE pairs. Parse first tries
 * every argument as a path through ExistingPath. Only when none of them names an existing file or
 * folder does it pass the arguments to ReadPairs in order. It stops at the first argument that
 * fails but keeps the pairs already read. Get treats the files key apart from the map.
 */
#include "app/core/CommandLineArgs.h"

#include <QFileInfo>

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Strips every copy of c from both ends; a text made only of c gives an empty string.
QString Trimmed(QString text, QChar c)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == c)
        ++first;
    while (last > first && text[last - 1] == c)
        --last;
    return text.mid(first, last - first);
}

// The argument as the name of an existing file or folder, or empty.
QString ExistingPath(const QString& argument)
{
    if (!argument.isEmpty() && QFileInfo::exists(argument))
        return argument;
    // Blanks come off before quotes, so  "a.txt"  with outer blanks is found, while blanks inside
    // the quotes stay.
    const QString trimmed = Trimmed(Trimmed(argument, u' '), u'"');
    if (!trimmed.isEmpty() && QFileInfo::exists(trimmed))
        return trimmed;
    return {};
}

// Reads the KEY=VALUE pairs of one argument into `values`; false when the reading must end here
// (no "=" after a key, nothing after "=", an unterminated quoted value).
bool ReadPairs(const QString& text, std::map<QString, QString>& values)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    for (;;) {
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i >= n)
            return true;
        const qsizetype equals = text.indexOf(u'=', i);
        if (equals < 0)
            return false;
        // The key is everything from the first non-blank up to "=", including any blanks just
        // before "=", in lower case.
        const QString key = text.mid(i, equals - i).toLower();
        i = equals + 1;
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i >= n)
            return false;
        if (text[i] == u'"') {
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= n)
                    return false;
                if (text[j] == u'"') {
                    // A doubled quote is skipped as a pair, so the value of k="a""b" is a""b, with
                    // both quotes kept.
                    if (j + 1 < n && text[j + 1] == u'"') {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            values[key] = text.mid(i + 1, j - i - 1);
            i = j + 1;
        } else {
            qsizetype j = i;
            // An unquoted value stops only at a space or tab, so a CR or LF becomes part of it.
            while (j < n && text[j] != u' ' && text[j] != u'\t')
                ++j;
            values[key] = text.mid(i, j - i);
            i = j;
        }
    }
}

}  // namespace

void CommandLineArgs::Parse(const QStringList& arguments)
{
    values.clear();
    files.clear();
    for (const QString& argument : arguments) {
        // Absolute, so that the recent-file list reopens it from any working folder.
        if (const QString path = ExistingPath(argument); !path.isEmpty())
            files.append(QFileInfo(path).absoluteFilePath());
    }
    if (!files.isEmpty())
        return;
    for (const QString& argument : arguments) {
        if (!ReadPairs(argument, values))
            return;
    }
}

bool CommandLineArgs::Get(const QString& key, QString* value) const
{
    if (key == QStringView(kFilesKey)) {
        if (value != nullptr)
            value->clear();
        return !files.isEmpty();
    }
    const auto found = values.find(key);
    if (found == values.end())
        return false;
    if (value != nullptr)
        *value = found->second;
    return true;
}
