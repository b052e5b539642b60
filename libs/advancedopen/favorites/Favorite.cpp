/*
 * Converts the favorites tree to and from XML. Loading reads the file into an element tree.
 * `ReadChildren` then turns each "folder" element into a `Node` and each "settings" element into a
 * `Leaf` through `ReadSettings`. Saving walks the nodes back into the same element names through
 * `WriteChildren`. `AddChild` sets each node's parent pointer, which later moves and deletes use.
 * Each `SrOnceElement` accepts only the first child of its name. Saved dates always use the
 * decimal "fv=1" form, while `SrDateTime::Read` also accepts the older Base64 form.
 */
#include "libs/advancedopen/favorites/Favorite.h"

#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace vnadvopen::Favorite {

namespace {

const QString TreeName = QStringLiteral("favorite_tree");
const QString FolderName = QStringLiteral("folder");
const QString SettingsName = QStringLiteral("settings");
const QString NameAttribute = QStringLiteral("name");

// A missing attribute gives an empty string; `present` tells it apart from one that is present but
// empty.
QString Attribute(const XmlElement& element, const QString& name, bool* present = nullptr)
{
    const auto it = element.attributes.find(name);
    if (present)
        *present = it != element.attributes.end();
    return it == element.attributes.end() ? QString() : it->second;
}

void AddText(XmlElement& parent, const QString& name, const QString& text)
{
    parent.AddChild(std::make_unique<XmlElement>(name, text));
}

void AddNumber(XmlElement& parent, const QString& name, std::int64_t value)
{
    AddText(parent, name, QString::number(value));
}

// Unknown children are ignored, repeats of a name after the first are ignored, and missing ones
// leave the record's defaults. Named elements are tried before the numeric flags.
PrmFavorite ReadSettings(const XmlElement& element)
{
    PrmFavorite prm;
    prm.name = Attribute(element, NameAttribute);
    SrOnceElement memo(QStringLiteral("memo"));
    SrOnceElement paths(QStringLiteral("paths"));
    SrOnceElement keywords(QStringLiteral("keywords"));
    SrOnceElement periodType(QStringLiteral("period_type"));
    SrStartTime start;
    SrEndTime end;
    struct Flag {
        SrOnceElement element;
        std::int32_t& value;
    };
    // Each flag holds a reference into `prm`, so the loop below writes straight into the returned
    // record.
    Flag numbers[] = {{SrOnceElement(QStringLiteral("period_num")), prm.period_num},
                      {SrOnceElement(QStringLiteral("merge_ch")), prm.merge_ch},
                      {SrOnceElement(QStringLiteral("adjust_time")), prm.adjust_time},
                      {SrOnceElement(QStringLiteral("update_database")), prm.update_database},
                      {SrOnceElement(QStringLiteral("upper_limit")), prm.upper_limit},
                      {SrOnceElement(QStringLiteral("lower_limit")), prm.lower_limit},
                      {SrOnceElement(QStringLiteral("invalid_data")), prm.invalid_data}};
    for (const XmlElement* child : element.children) {
        if (memo.Take(*child)) {
            prm.memo = child->text;
        } else if (keywords.Take(*child)) {
            prm.keywords = child->text;
        } else if (paths.Take(*child)) {
            for (const XmlElement* path : child->FindChildren(QStringLiteral("path")))
                prm.folders.push_back({path->text, Attribute(*path, QStringLiteral("sub_folder")) == u"true"});
        } else if (periodType.Take(*child)) {
            const int type = ParseCInt(child->text);
            // Types outside 0..8 fall back to 0: "9" or "-1" gives 0, while "3" stays 3.
            prm.period_type = type < 0 || type > 8 ? 0 : std::uint32_t(type);
        } else if (start.Take(*child)) {
            prm.start_time = start.Read(*child);
        } else if (end.Take(*child)) {
            prm.end_time = end.Read(*child);
        } else {
            for (Flag& flag : numbers) {
                if (flag.element.Take(*child)) {
                    flag.value = ParseCInt(child->text);
                    break;
                }
            }
        }
    }
    return prm;
}

// Reads the children of `element` into `node`; false when the nesting goes deeper than MaxDepth.
// Each node joins its parent before its content is read, so a load that stops keeps everything
// read so far.
bool ReadChildren(const XmlElement& element, Node& node, int depth)
{
    for (const XmlElement* child : element.children) {
        // Elements other than "folder" and "settings" are skipped.
        if (child->name == FolderName) {
            // Children of the root are read at depth 0, so folders at depths 0 to 63 are accepted,
            // or 64 nested levels. A false result goes straight up, and no later siblings are
            // read.
            if (depth >= MaxDepth)
                return false;
            auto folder = std::make_shared<Node>();
            folder->name = Attribute(*child, NameAttribute);
            node.AddChild(folder);
            if (!ReadChildren(*child, *folder, depth + 1))
                return false;
        } else if (child->name == SettingsName) {
            auto leaf = std::make_shared<Leaf>();
            leaf->SetPrm(ReadSettings(*child));
            node.AddChild(leaf);
        }
    }
    return true;
}

void WriteChildren(XmlElement& element, const Node& node)
{
    for (const auto& child : node.children) {
        // Any node that is not a folder is written as a settings element.
        if (child->IsLeaf() == 0) {
            auto folder = std::make_unique<XmlElement>(FolderName);
            folder->attributes[NameAttribute] = child->name;
            WriteChildren(*folder, *child);
            element.AddChild(std::move(folder));
            continue;
        }
        // `GetPrm` of a leaf returns the node's current name, so a rename is written as the
        // favorite's title.
        const PrmFavorite prm = child->GetPrm();
        auto settings = std::make_unique<XmlElement>(SettingsName);
        settings->attributes[NameAttribute] = prm.name;
        AddText(*settings, QStringLiteral("memo"), prm.memo);
        auto paths = std::make_unique<XmlElement>(QStringLiteral("paths"));
        for (const TargetFolder& folder : prm.folders) {
            auto path = std::make_unique<XmlElement>(QStringLiteral("path"), folder.path);
            path->attributes[QStringLiteral("sub_folder")] = folder.sub_folder ? QStringLiteral("true") : QStringLiteral("false");
            paths->AddChild(std::move(path));
        }
        settings->AddChild(std::move(paths));
        AddText(*settings, QStringLiteral("keywords"), prm.keywords);
        AddNumber(*settings, QStringLiteral("period_type"), prm.period_type);
        AddNumber(*settings, QStringLiteral("period_num"), prm.period_num);
        // Both times are always written in the decimal "fv=1" form, so a saved file reads back
        // through the `ParseCInt` branch of `SrDateTime::Read`.
        for (const auto& [name, value] : {std::pair{QStringLiteral("start_time"), prm.start_time},
                                          std::pair{QStringLiteral("end_time"), prm.end_time}}) {
            auto time = std::make_unique<XmlElement>(name, QString::number(value));
            time->attributes[QStringLiteral("fv")] = QStringLiteral("1");
            settings->AddChild(std::move(time));
        }
        AddNumber(*settings, QStringLiteral("merge_ch"), prm.merge_ch);
        AddNumber(*settings, QStringLiteral("adjust_time"), prm.adjust_time);
        AddNumber(*settings, QStringLiteral("update_database"), prm.update_database);
        AddNumber(*settings, QStringLiteral("upper_limit"), prm.upper_limit);
        AddNumber(*settings, QStringLiteral("lower_limit"), prm.lower_limit);
        AddNumber(*settings, QStringLiteral("invalid_data"), prm.invalid_data);
        element.AddChild(std::move(settings));
    }
}

}  // namespace

// Does not unlink the child from an earlier parent, so a moved node must first be removed from its
// old parent, as `FavoriteTab::DropItem` does.
int Node::AddChild(const std::shared_ptr<Node>& child)
{
    child->parent = this;
    children.push_back(child);
    return 1;
}

// Compares raw pointers and hands back the owning pointer, so the caller can keep the subtree
// alive after it is erased.
std::shared_ptr<Node> Node::RemoveChild(Node* child)
{
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() != child)
            continue;
        std::shared_ptr<Node> removed = *it;
        children.erase(it);
        removed->parent = nullptr;
        return removed;
    }
    return nullptr;
}

void Node::SetPrm(const PrmFavorite&) {}

PrmFavorite Node::GetPrm() const
{
    return PrmFavorite();
}

// The name lives both in `m_prm` and in `name`; `GetPrm` lets `name` win, so a rename through the
// node is kept.
void Leaf::SetPrm(const PrmFavorite& prm)
{
    m_prm = prm;
    name = prm.name;
}

PrmFavorite Leaf::GetPrm() const
{
    PrmFavorite prm = m_prm;
    prm.name = name;
    return prm;
}

// Each instance accepts only once, which is why `ReadSettings` makes fresh instances for every
// settings element.
bool SrOnceElement::Take(const XmlElement& element)
{
    if (element.name != name || read)
        return false;
    read = true;
    return true;
}

std::int32_t SrDateTime::Read(const XmlElement& element) const
{
    bool present = false;
    const QString version = Attribute(element, QStringLiteral("fv"), &present);
    // Version "1" is decimal text; an absent version or "0" is the old form; any other version
    // throws, and `LoadFavorites` catches it.
    if (present && version == u"1")
        return ParseCInt(element.text);
    if (present && version != u"0")
        throw UnknownVersion();
    // The first 8 decoded bytes are read as a double in the machine's byte order. For example,
    // 12345.9 gives 12345, -0.5 truncates to 0, and 3e10 lies beyond 32 bits and gives 0.
    const std::vector<unsigned char> bytes = Base64DecodeToBytes(element.text);
    if (bytes.size() < sizeof(double))
        return 0;
    double value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    if (!std::isfinite(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole < double(std::numeric_limits<std::int32_t>::min()) || whole > double(std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(whole);
}

int LoadFavorites(const QString& path, Node& root, LoadFailure* failure)
{
    if (failure)
        *failure = LoadOk;
    XmlElement tree;
    const int code = XmlLiteHelper::ReadFromFile(path, tree);
    // A missing path or unopenable file returns before `failure` leaves `LoadOk` and before the
    // root is touched.
    if (code == kXmlReadNoPath || code == kXmlReadOpenFile)
        return 1;
    // Any other nonzero read code is reported as not well-formed, but whatever tree was parsed is
    // still used.
    LoadFailure result = code == 0 ? LoadOk : LoadNotWellFormed;
    if (failure)
        *failure = result;
    // With the wrong root element the tree is left as it was, though `failure` may already say not
    // well-formed.
    if (tree.name != TreeName)
        return 1;
    // The root is cleared only here, once the file is known to be a favorites tree.
    root.children.clear();
    root.name = Attribute(tree, NameAttribute);
    try {
        // An `UnknownVersion` thrown partway keeps the nodes added so far, because each node joins
        // its parent before its content is read.
        if (!ReadChildren(tree, root, 0))
            result = LoadTooDeep;
    } catch (const UnknownVersion&) {
        result = LoadUnknownVersion;
    }
    if (failure)
        *failure = result;
    // Always 1; the outcome travels only through `failure`.
    return 1;
}

std::unique_ptr<XmlElement> BuildFavoriteTree(const Node& root)
{
    auto tree = std::make_unique<XmlElement>(TreeName);
    // Only the root's children are written; the root element itself gets no name attribute.
    WriteChildren(*tree, root);
    return tree;
}

int SaveFavorites(const QString& path, const Node& root)
{
    // The writer's code passes through unchanged, with 0 for success, which
    // `FavoriteTab::WriteIfChanged` uses to clear its changed flag.
    return XmlLiteHelper::WriteToFile(*BuildFavoriteTree(root), path);
}

}  // namespace vnadvopen::Favorite
