#pragma once

// The template model: a tree of folders holding templates, each template a stored thinning
// condition. A node with a Condition is a template and has no children; a node without one is a
// folder.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vnthin {

// The stored settings of one template; codes as in VnThinDataCondition. A template stores neither
// the source channel nor the preview flag.
struct Condition {
    QString name{};  // equal to the template node's name
    std::int64_t interval = 0;  // milliseconds
    std::int32_t calcMethod = 0;
    std::int32_t base = 0;
    std::int32_t resultTime = 0;
    std::int32_t invalidMode = 0;
    std::int32_t correctOffset = 0;   // 0 or 1
    std::int32_t shiftBack = 0;       // 0 or 1
    std::int32_t showInDataList = 0;  // 0 or 1
    std::int32_t deleteSource = 0;    // 0 or 1

    bool operator==(const Condition&) const = default;
};

// Longest name in UTF-16 code units: the file stores a name's byte count in 16 bits.
inline constexpr int MaxNameLength = 32767;

class FavoriteNode : public std::enable_shared_from_this<FavoriteNode> {
public:
    FavoriteNode() = default;
    virtual ~FavoriteNode();

    FavoriteNode(const FavoriteNode&) = delete;
    FavoriteNode& operator=(const FavoriteNode&) = delete;

    bool IsTemplate() const { return condition != nullptr; }

    // Appends `node` and makes this folder its parent.
    void AddChild(std::shared_ptr<FavoriteNode> node);
    // Makes this folder the parent of `node` and inserts it right after the child `after`, or
    // first when `after` is null or not a child.
    void InsertChild(std::shared_ptr<FavoriteNode> node, const FavoriteNode* after);
    // Takes `node` out of the children (its parent becomes null) and hands it back; null when it
    // is not a child.
    std::shared_ptr<FavoriteNode> RemoveChild(const FavoriteNode* node);

    FavoriteNode* parent = nullptr;  // the folder that holds it; null for the root or a loose node
    std::vector<std::shared_ptr<FavoriteNode>> children;
    QString name;
    std::shared_ptr<Condition> condition;  // null for a folder
};

std::shared_ptr<FavoriteNode> MakeFolderNode(const QString& name);
// A template named like the condition, holding a copy of it.
std::shared_ptr<FavoriteNode> MakeTemplateNode(const Condition& condition);

// The folder of sample templates (named by string 2000) holding the 19 samples in their order.
std::shared_ptr<FavoriteNode> AddSampleTemplates();

}  // namespace vnthin
