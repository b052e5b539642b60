#pragma once

#include <QString>
#include <QStringList>

#include <map>

// The program's command line. The arguments come split already (argv), so each one is an item of
// its own: when at least one of them names an existing file or folder, those are the files to open
// (the `files` list, the key "FILES") and nothing else is read; otherwise the arguments give
// KEY=VALUE pairs, keys in lower case. The file list stays a list from the arguments to the loader:
// a name may hold blanks, quotes and commas.
class CommandLineArgs {
public:
    static constexpr char16_t kFilesKey[] = u"FILES";

    // Fills the map from the arguments (without the program's own name); always succeeds.
    // Files: an argument is kept when it names an existing file or folder, else with blanks and
    // then double quotes trimmed from both ends when that names one; each kept name is made
    // absolute against the working folder, "." and ".." steps and doubled separators taken out.
    // Pairs, read from each argument in turn: blanks, tabs, CR and LF skipped; the key runs to the
    // next "=" (none ends the reading); after "=" and more blanks, a value in double quotes runs to
    // the next quote that is not doubled (the doubled quotes stay two characters; an unterminated
    // one ends the reading and is not stored), any other value to the next blank or tab. A
    // repeated key takes the later value.
    void Parse(const QStringList& arguments);

    // True and the value (when asked for) when the key is present; "FILES" is present when there
    // are files, its value then empty: the files are read from `files`.
    bool Get(const QString& key, QString* value = nullptr) const;

    std::map<QString, QString> values;
    QStringList files;
};
