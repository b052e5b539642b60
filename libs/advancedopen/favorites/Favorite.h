#pragma once

// The favorites: a tree of folders and favorite searches, kept in one XML file.

#include "libs/advancedopen/window/SearchRecords.h"

#include <QString>

#include <cstdint>
#include <list>
#include <memory>

struct XmlElement;

namespace vnadvopen::Favorite {

// A folder of the tree; it owns its children.
class Node {
public:
    virtual ~Node() = default;
    // 0 for a folder, 1 for a favorite.
    virtual int IsLeaf() const { return 0; }
    // Appends the child and becomes its parent; 1.
    virtual int AddChild(const std::shared_ptr<Node>& child);
    // Unlinks the child (by identity) and hands it back without parent; empty when it is none.
    virtual std::shared_ptr<Node> RemoveChild(Node* child);
    // A folder has no settings: nothing stored, a default record given.
    virtual void SetPrm(const PrmFavorite& prm);
    virtual PrmFavorite GetPrm() const;

    QString GetName() const { return name; }

    QString name;
    Node* parent = nullptr;  // null for the root and a detached node
    std::list<std::shared_ptr<Node>> children;  // in display order
};

// A favorite search; it has no children. Its node name is its title.
class Leaf : public Node {
public:
    int IsLeaf() const override { return 1; }
    // Keeps the record; the node takes its name.
    void SetPrm(const PrmFavorite& prm) override;
    // The record with the node's name.
    PrmFavorite GetPrm() const override;

private:
    PrmFavorite m_prm;
};

// One element of a name in a favorite: only the first of that name is read.
class SrOnceElement {
public:
    explicit SrOnceElement(QString elementName) : name(std::move(elementName)) {}
    // Whether the element is this one's and the first of it (which is then taken).
    bool Take(const XmlElement& element);

    QString name;
    bool read = false;
};

// A date-time element: attribute fv absent or "0" the old form (Base64 of a little-endian
// double, its whole part; 0 for fewer than 8 bytes, a value that is not finite or one beyond
// 32 bits), "1" a decimal number; any other version throws UnknownVersion.
class SrDateTime : public SrOnceElement {
public:
    using SrOnceElement::SrOnceElement;
    std::int32_t Read(const XmlElement& element) const;
};
class SrStartTime : public SrDateTime {
public:
    SrStartTime() : SrDateTime(QStringLiteral("start_time")) {}
};
class SrEndTime : public SrDateTime {
public:
    SrEndTime() : SrDateTime(QStringLiteral("end_time")) {}
};

// A favorites file that cannot be read back as it is: a date of an unknown version ("unkown
// version"), a document that is not well-formed or one nested deeper than MaxDepth.
enum LoadFailure : int {
    LoadOk = 0,
    LoadUnknownVersion = -1,
    LoadNotWellFormed = -2,
    LoadTooDeep = -3,
};
inline constexpr int MaxDepth = 64;

struct UnknownVersion {
    QString text = QStringLiteral("unkown version");
};

// Reads the favorites file into the root: a missing file or one whose root element is not
// "favorite_tree" leaves the root as it is; otherwise the root gets the file's folders and
// favorites in file order. A failing file (`failure` names how) keeps what was read before the
// failure. 1.
int LoadFavorites(const QString& path, Node& root, LoadFailure* failure = nullptr);
// Writes the root's children as the favorites file (through a temporary file): 0, or the XML
// writer's code, the old file then left as it was.
int SaveFavorites(const QString& path, const Node& root);
// The file's element tree of the root's children.
std::unique_ptr<XmlElement> BuildFavoriteTree(const Node& root);

}  // namespace vnadvopen::Favorite
