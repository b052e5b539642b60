#pragma once

// The options dialog's state text: key "=" value triples separated by blanks (tab, line feed,
// carriage return, space). "#" or "//" starts a comment up to the end of its line (a CR and then an
// LF right after it belong to it); a token beginning with ' or " is quoted up to the same quote,
// which written twice stands for itself (an open quote runs to the end of the text); any other
// token is a word up to a blank, "=" or the end. A later value of a key replaces the earlier one.

#include <QString>

#include <map>
#include <optional>

namespace vndefval {

using SettingsValues = std::map<QString, QString>;

// The pairs of the text; nothing when the tokens are not a sequence of triples.
std::optional<SettingsValues> ParseSettingsText(const QString& text);

// 1 and the value when the key was read, else 0.
int FindSettingsValue(const SettingsValues& values, const QString& key, QString& value);

}  // namespace vndefval
