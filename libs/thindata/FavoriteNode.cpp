/*
 * Maintains the favorites tree. Each node owns its children through shared pointers and keeps a
 * raw pointer to its parent; adding or inserting sets that pointer, and removal or the parent's
 * destruction clears it. Helpers make folder and template nodes. AddSampleTemplates builds a
 * folder of templates from a fixed table, taking the names from string resources.
 */
#include "libs/thindata/FavoriteNode.h"

#include "libs/thindata/ThinDataRes.h"

#include <algorithm>

namespace vnthin {

FavoriteNode::~FavoriteNode()
{
    // Children still held elsewhere must not point back at a node that is gone.
    for (const auto& child : children)
        if (child->parent == this)
            child->parent = nullptr;
}

void FavoriteNode::AddChild(std::shared_ptr<FavoriteNode> node)
{
    node->parent = this;
    children.push_back(std::move(node));
}

void FavoriteNode::InsertChild(std::shared_ptr<FavoriteNode> node, const FavoriteNode* after)
{
    node->parent = this;
    auto place = children.begin();
    // A null or unknown `after` puts the node first; otherwise it goes directly after `after`.
    if (after) {
        const auto it = std::ranges::find_if(children, [after](const auto& c) { return c.get() == after; });
        if (it != children.end())
            place = it + 1;
    }
    children.insert(place, std::move(node));
}

std::shared_ptr<FavoriteNode> FavoriteNode::RemoveChild(const FavoriteNode* node)
{
    const auto it = std::ranges::find_if(children, [node](const auto& c) { return c.get() == node; });
    if (it == children.end())
        return nullptr;
    // The pointer is moved out before the erase, so the node survives removal and its ownership
    // passes to the caller.
    std::shared_ptr<FavoriteNode> removed = std::move(*it);
    children.erase(it);
    removed->parent = nullptr;
    return removed;
}

std::shared_ptr<FavoriteNode> MakeFolderNode(const QString& name)
{
    auto node = std::make_shared<FavoriteNode>();
    node->name = name;
    return node;
}

std::shared_ptr<FavoriteNode> MakeTemplateNode(const Condition& condition)
{
    auto node = std::make_shared<FavoriteNode>();
    node->name = condition.name;
    // The template holds its own copy of the condition. The node's name starts equal to the
    // condition's name but is stored separately.
    node->condition = std::make_shared<Condition>(condition);
    return node;
}

namespace {

struct Sample {
    unsigned int nameId;
    std::int64_t interval;
    std::int32_t values[8];  // method, base, result time, invalid mode, correct offset, shift back,
                             // show in data list, delete source
};

constexpr std::int64_t Hour = 3600000;
constexpr std::int64_t Day = 86400000;

// Rows are in display order, which AddChild keeps; the name ids are not sorted, so 2035 and 2036
// come before 2032.
constexpr Sample Samples[] = {
    {2021, Hour, {0, 1, 0, 1, 0, 0, 1, 0}}, {2022, Hour, {0, 1, 0, 1, 0, 0, 1, 0}},
    {2023, Hour, {4, 1, 0, 1, 0, 0, 1, 0}}, {2024, Hour, {4, 1, 0, 1, 0, 0, 1, 0}},
    {2025, Hour, {0, 1, 0, 1, 0, 0, 1, 0}}, {2026, Hour, {4, 1, 0, 1, 0, 0, 1, 0}},
    {2027, Hour, {0, 1, 0, 1, 0, 0, 1, 0}}, {2028, Hour, {4, 1, 0, 1, 0, 0, 1, 0}},
    {2029, Hour, {1, 1, 0, 1, 0, 0, 1, 0}}, {2030, Hour, {4, 1, 0, 1, 0, 0, 1, 0}},
    {2031, Day, {2, 0, 1, 1, 1, 0, 1, 0}},  {2035, Day, {2, 0, 1, 1, 1, 0, 1, 0}},
    {2036, Day, {2, 0, 0, 1, 1, 1, 1, 0}},  {2032, Day, {3, 0, 1, 1, 1, 0, 1, 0}},
    {2033, Day, {4, 0, 1, 1, 1, 0, 1, 0}},  {2034, Day, {1, 0, 1, 1, 1, 0, 1, 0}},
    {2037, Hour, {2, 0, 1, 1, 1, 0, 1, 0}}, {2038, Hour, {2, 0, 1, 1, 1, 0, 1, 0}},
    {2039, Hour, {2, 0, 0, 1, 1, 0, 1, 0}},
};

}  // namespace

std::shared_ptr<FavoriteNode> AddSampleTemplates()
{
    auto folder = MakeFolderNode(LoadResString(2000));
    // Each row becomes one template, in table order. For example, row 2029 gives calcMethod 1,
    // base 1, resultTime 0, invalidMode 1 and showInDataList 1, with every other flag 0.
    for (const Sample& s : Samples) {
        Condition c;
        c.name = LoadResString(s.nameId);
        c.interval = s.interval;
        c.calcMethod = s.values[0];
        c.base = s.values[1];
        c.resultTime = s.values[2];
        c.invalidMode = s.values[3];
        c.correctOffset = s.values[4];
        c.shiftBack = s.values[5];
        c.showInDataList = s.values[6];
        c.deleteSource = s.values[7];
        folder->AddChild(MakeTemplateNode(c));
    }
    return folder;
}

}  // namespace vnthin
