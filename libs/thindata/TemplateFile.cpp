/*
 * Converts the template tree to and from a binary stream. A FavoriteNode that holds a condition is
 * a template; any other node is a folder. Put, Get, WriteName and ReadName wrap the file library's
 * value and text helpers, so any failure there is rethrown as a VnGraphResult that carries a
 * category and the code of the field that failed. Write puts the version and then walks the tree
 * depth-first through WriteNode. Read checks the version, empties the root, then rebuilds it
 * through ReadNode, which tracks the depth. The path forms work on a complete in-memory copy of
 * the bytes.
 */
#include "libs/thindata/TemplateFile.h"

#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"
#include "core/io/SaveFile.h"

#include <QFile>

#include <sstream>
#include <string>

namespace vnthin::TemplateFile {

namespace {

namespace Stuff = VnGraphFileLib::Stuff;

// The first field of every file; Read refuses any other value.
constexpr std::int16_t Version = 0;
// The kind field holds -1 for a template; any other value is a folder's child count.
constexpr std::int32_t KindTemplate = -1;
constexpr std::string_view Where = "TemplateFile";

constexpr std::int32_t WriteCategory = 21;
constexpr std::int32_t ReadCategory = 22;

// The library's own Result is replaced by category 21 with the caller's code, so the failure names
// the field being written rather than the library's reason.
template <Stuff::StreamValue T>
void Put(std::ostream& os, T value, std::int32_t code)
{
    try {
        Stuff::WriteValue(os, value, code, Where);
    } catch (const VnGraphFileLib::Result&) {
        throw VnGraphResult{WriteCategory, code};
    }
}

template <Stuff::StreamValue T>
T Get(std::istream& is, std::int32_t code)
{
    T value{};
    try {
        Stuff::ReadValue(is, value, code, Where);
    } catch (const VnGraphFileLib::Result&) {
        throw VnGraphResult{ReadCategory, code};
    }
    return value;
}

// The eight int32 values of a template body in file order.
std::int32_t Condition::* const Values[] = {
    &Condition::calcMethod,    &Condition::base,      &Condition::resultTime,     &Condition::invalidMode,
    &Condition::correctOffset, &Condition::shiftBack, &Condition::showInDataList, &Condition::deleteSource,
};

// Child parent pointers are cleared before the children are dropped, so a child still held
// elsewhere no longer refers to this node.
void Empty(FavoriteNode& node)
{
    for (const auto& child : node.children)
        child->parent = nullptr;
    node.children.clear();
    node.name.clear();
    node.condition.reset();
}

}  // namespace

void WriteName(std::ostream& os, const QString& name, std::int32_t code)
{
    try {
        Stuff::WriteText(os, name, code, Where);
    } catch (const VnGraphFileLib::Result&) {
        throw VnGraphResult{WriteCategory, code};
    }
}

void ReadName(std::istream& is, QString& name)
{
    try {
        // Every name is read with code 160, whether it belongs to a template or a folder.
        Stuff::ReadText(is, name, 160, Where);
    } catch (const VnGraphFileLib::Result&) {
        throw VnGraphResult{ReadCategory, 160};
    }
}

void WriteNode(std::ostream& os, const FavoriteNode& node)
{
    if (node.condition) {
        const Condition& c = *node.condition;
        WriteName(os, node.name, 120);
        Put(os, KindTemplate, 121);
        Put(os, c.interval, 123);
        // The codes follow the order of Values: calcMethod gets 124, base 125, and so on up to
        // deleteSource at 131.
        std::int32_t code = 124;
        for (const auto value : Values)
            Put(os, c.*value, code++);
        return;
    }
    WriteName(os, node.name, 140);
    Put(os, static_cast<std::int32_t>(node.children.size()), 141);
    for (const auto& child : node.children)
        WriteNode(os, *child);
}

void ReadNode(std::istream& is, FavoriteNode& node, int depth)
{
    ReadName(is, node.name);
    // The depth is checked after the name and before the kind, so a node that lies too deep is
    // refused with the kind's code 161.
    if (depth > MaxFolderDepth)
        throw VnGraphResult{ReadCategory, 161};
    const auto kind = Get<std::int32_t>(is, 161);
    if (kind == KindTemplate) {
        // The condition is filled in a local object and attached only once complete, so a read
        // that fails partway leaves the node without one.
        auto c = std::make_shared<Condition>();
        // A template's name is stored once, in the node; the condition takes a copy of it.
        c->name = node.name;
        c->interval = Get<std::int64_t>(is, 162);
        std::int32_t code = 163;
        for (const auto value : Values)
            (*c).*value = Get<std::int32_t>(is, code++);
        node.condition = std::move(c);
        return;
    }
    // A kind of 0, or any negative value other than -1, runs no iterations and leaves an empty
    // folder.
    for (std::int32_t i = 0; i < kind; ++i) {
        auto child = std::make_shared<FavoriteNode>();
        ReadNode(is, *child, depth + 1);
        node.AddChild(std::move(child));
    }
}

void Write(std::ostream& os, const FavoriteNode& root)
{
    Put(os, Version, 101);
    WriteNode(os, root);
}

void Read(std::istream& is, FavoriteNode& root)
{
    // The version is checked before Empty, so a file with a wrong version leaves the existing tree
    // untouched.
    if (Get<std::int16_t>(is, 111) != Version)
        throw VnGraphResult{24, 112};
    Empty(root);
    ReadNode(is, root, 0);
}

void Write(const QString& path, const FavoriteNode& root)
{
    // The whole file is serialised into memory first, so a write failure with category 21 is
    // thrown before the save file is opened.
    std::ostringstream os;
    Write(os, root);
    const std::string bytes = os.str();

    CheckedSaveFile file(path);
    // An open, write or commit failure all report the same 20/100.
    if (!file.Open() || !file.Write(bytes.data(), qint64(bytes.size())) || !file.Commit())
        throw VnGraphResult{20, 100};
}

void Read(const QString& path, FavoriteNode& root)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VnGraphResult{20, 110};
    const QByteArray bytes = file.readAll();
    std::istringstream is(std::string(bytes.constData(), std::size_t(bytes.size())));
    Read(is, root);
}

QString RenameBrokenFile(const QString& path, std::int32_t seconds)
{
    // For example, path "t.bin" and seconds 1234 try "t.bin.1234" first, then "t.bin.1234-1",
    // "t.bin.1234-2" and so on.
    const QString base = path + QLatin1Char('.') + QString::number(seconds);
    QString target = base;
    // QFile::rename never replaces an existing file.
    for (int n = 1; !QFile::rename(path, target); ++n) {
        // If the rename fails while the target does not exist, a taken name was not the cause, so
        // the search stops; after 9999 suffixes it also gives up.
        if (!QFile::exists(target) || n > 9999)
            return QString();
        target = base + QLatin1Char('-') + QString::number(n);
    }
    return target;
}

}  // namespace vnthin::TemplateFile
