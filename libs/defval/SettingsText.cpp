/*
 * Splits the options dialog's state text into tokens and turns them into a key-to-value map for
 * lookups by key. Tokenize marks only a bare = as an equals token, and ParseSettingsText then
 * requires key, =, value in fixed triples.
 */
#include "libs/defval/SettingsText.h"

#include <vector>

namespace vndefval {

namespace {

bool IsBlank(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

struct Token {
    QString text;
    bool isEquals = false;
};

std::vector<Token> Tokenize(const QString& text)
{
    std::vector<Token> tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (IsBlank(c)) {
            ++i;
        } else if (c == u'#' || (c == u'/' && i + 1 < n && text[i + 1] == u'/')) {
            while (i < n && text[i] != u'\r' && text[i] != u'\n')
                ++i;
            if (i < n && text[i] == u'\r')
                ++i;
            if (i < n && text[i] == u'\n')
                ++i;
        } else if (c == u'=') {
            tokens.push_back({QStringLiteral("="), true});
            ++i;
        } else if (c == u'"' || c == u'\'') {
            QString value;
            ++i;
            while (i < n) {
                // e.g. 'it''s' gives it's, and a closing quote right after the opening one gives
                // an empty value.
                if (text[i] == c) {
                    if (i + 1 < n && text[i + 1] == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            // A quoted token is never an equals token, so "=" can serve as a key or a value.
            tokens.push_back({value, false});
        } else {
            const qsizetype start = i;
            while (i < n && !IsBlank(text[i]) && text[i] != u'=')
                ++i;
            tokens.push_back({text.mid(start, i - start), false});
        }
    }
    return tokens;
}

}  // namespace

std::optional<SettingsValues> ParseSettingsText(const QString& text)
{
    const std::vector<Token> tokens = Tokenize(text);
    // e.g. a = 1 b = 2 gives six tokens and two pairs, while a = leaves two tokens and fails.
    if (tokens.size() % 3 != 0)
        return std::nullopt;
    SettingsValues values;
    for (std::size_t i = 0; i < tokens.size(); i += 3) {
        if (tokens[i].isEquals || !tokens[i + 1].isEquals || tokens[i + 2].isEquals)
            return std::nullopt;
        values[tokens[i].text] = tokens[i + 2].text;
    }
    return values;
}

int FindSettingsValue(const SettingsValues& values, const QString& key, QString& value)
{
    const auto found = values.find(key);
    if (found == values.end())
        return 0;
    value = found->second;
    return 1;
}

}  // namespace vndefval
