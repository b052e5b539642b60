#include "core/filelib/FileKind.h"

#include "core/filelib/Stuff.h"

#include <map>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

// Keyed by the lower-case extension without its dot. Built on first use (thread-safe static
// initialisation), read-only afterwards.
const std::map<QString, std::uint32_t>& ExtensionTable()
{
    static const std::map<QString, std::uint32_t> table{
        {u"bhl"_s, FileKindBhl}, {u"csv"_s, FileKindCsv}, {u"ylm"_s, FileKindYlm},
        {u"cm8"_s, FileKindCm8}, {u"cmq"_s, FileKindCmq}, {u"qy4"_s, FileKindQy4},
        {u"qh4"_s, FileKindQh4}, {u"ks8"_s, FileKindKs8}, {u"ks4"_s, FileKindKs4},
        {u"ksq"_s, FileKindKsq}, {u"kmf"_s, FileKindKmf}, {u"kmp"_s, FileKindKmp},
        {u"kmx"_s, FileKindKmx}, {u"sh4"_s, FileKindSh4}, {u"xjk"_s, FileKindXjk},
        {u"qbn"_s, FileKindQbn}, {u"qbs"_s, FileKindQbs}, {u"n6m"_s, FileKindN6m},
        {u"n6k"_s, FileKindN6k}, {u"kmb"_s, FileKindKmb},
    };
    return table;
}

} // namespace

std::uint32_t GetFileKind(QStringView path)
{
    QString extension = Stuff::GetExtension(path);
    if (extension.isEmpty())
        return 0;
    // The C library's lower-casing: A to Z only, so no other letter can fold onto an extension.
    for (QChar& c : extension) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    const auto& table = ExtensionTable();
    const auto it = table.find(extension);
    return it == table.end() ? 0 : it->second;
}

const std::vector<QString>& GetKnownExtensions()
{
    static const std::vector<QString> extensions = [] {
        std::vector<QString> list;
        for (const auto& [extension, kind] : ExtensionTable())
            list.push_back(extension);
        return list;  // the map's order: ordinal
    }();
    return extensions;
}

} // namespace VnGraphFileLib
