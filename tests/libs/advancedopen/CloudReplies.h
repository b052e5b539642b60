#pragma once

// Sky Locker answers built from their documented layout: a 16-byte little-endian header and a body.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

namespace CloudReplies {

inline void PutLe(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::string Answer(const char* tag, int status, int count, std::uint32_t continuation,
                          const std::string& body = {})
{
    std::string out(tag, 4);
    PutLe(out, static_cast<std::uint16_t>(status), 2);
    PutLe(out, static_cast<std::uint16_t>(count), 2);
    PutLe(out, continuation, 4);
    PutLe(out, 0, 4);
    return out + body;
}

// A line of `count` empty fields with some set, joined by ','.
inline QString Line(int count, std::initializer_list<std::pair<int, QString>> set)
{
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields.append(QString());
    for (const auto& [at, text] : set)
        fields[at] = text;
    return fields.join(u',');
}

// Runs a parser on an answer as the request does: with one 0 byte after it.
template <typename Parser>
int ParseAnswer(Parser& parser, std::string answer)
{
    answer.push_back('\0');
    return parser.Parse(answer.data(), answer.data() + answer.size());
}

} // namespace CloudReplies
