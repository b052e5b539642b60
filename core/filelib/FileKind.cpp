#include "core/filelib/FileKind.h"

#include "core/filelib/Stuff.h"

#include <algorithm>
#include <array>

namespace VnGraphFileLib {

namespace {

struct ExtensionKind
{
    QStringView extension;  // lower case, without its dot
    std::uint32_t kind;
};

// In ordinal order of the extensions. A constant, so a program's first open builds no table.
constexpr std::array kExtensionKinds{
    ExtensionKind{u"bhl", FileKindBhl}, ExtensionKind{u"cm8", FileKindCm8}, ExtensionKind{u"cmq", FileKindCmq},
    ExtensionKind{u"csv", FileKindCsv}, ExtensionKind{u"kmb", FileKindKmb}, ExtensionKind{u"kmf", FileKindKmf},
    ExtensionKind{u"kmp", FileKindKmp}, ExtensionKind{u"kmx", FileKindKmx}, ExtensionKind{u"ks4", FileKindKs4},
    ExtensionKind{u"ks8", FileKindKs8}, ExtensionKind{u"ksq", FileKindKsq}, ExtensionKind{u"n6k", FileKindN6k},
    ExtensionKind{u"n6m", FileKindN6m}, ExtensionKind{u"qbn", FileKindQbn}, ExtensionKind{u"qbs", FileKindQbs},
    ExtensionKind{u"qh4", FileKindQh4}, ExtensionKind{u"qy4", FileKindQy4}, ExtensionKind{u"sh4", FileKindSh4},
    ExtensionKind{u"xjk", FileKindXjk}, ExtensionKind{u"ylm", FileKindYlm},
};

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
    const auto* const found = std::find_if(kExtensionKinds.begin(), kExtensionKinds.end(),
                                           [&extension](const ExtensionKind& entry) { return entry.extension == extension; });
    return found == kExtensionKinds.end() ? 0 : found->kind;
}

const std::vector<QString>& GetKnownExtensions()
{
    static const std::vector<QString> extensions = [] {
        std::vector<QString> list;
        for (const ExtensionKind& entry : kExtensionKinds)
            list.push_back(entry.extension.toString());
        return list;
    }();
    return extensions;
}

} // namespace VnGraphFileLib
