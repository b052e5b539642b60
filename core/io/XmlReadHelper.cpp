#include "core/io/XmlReadHelper.h"

#include "core/base/XmlElement.h"
#include "core/base/XmlLiteReader.h"

#include <QStringList>

#include <utility>

namespace vngApp {
namespace {

XmlReadHelper::Node& ChildNode(XmlReadHelper::Node& node, const QString& name)
{
    std::unique_ptr<XmlReadHelper::Node>& child = node.children[name];
    if (!child) {
        child = std::make_unique<XmlReadHelper::Node>();
        child->name = name;
        child->parent = &node;
    }
    return *child;
}

}  // namespace

// Keeps the element stack and the current node in step with the walk over the document.
class XmlReadHelper::Walk : public XmlLiteTreeSink {
public:
    explicit Walk(XmlReadHelper& helper) : m_helper(helper) {}

    XmlElement& NewElement(XmlElement*) override
    {
        XmlElement* element = m_helper.m_stack.back()->AddChild(std::make_unique<XmlElement>());
        m_helper.m_stack.push_back(element);
        return *element;
    }

    void ElementStarted(XmlElement& element) override
    {
        m_helper.m_currentNode = &ChildNode(*m_helper.m_currentNode, element.name);
    }

    void ElementEnded(XmlElement& element) override
    {
        Node& node = *m_helper.m_currentNode;
        node.handler(element);
        m_helper.m_stack.pop_back();
        m_helper.m_currentNode = node.parent;
    }

private:
    XmlReadHelper& m_helper;
};

XmlReadHelper::XmlReadHelper() : m_root(std::make_shared<Node>()) {}

XmlReadHelper::~XmlReadHelper() = default;

void XmlReadHelper::Register(const QString& path, Handler handler)
{
    Node* node = m_root.get();
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts))
        node = &ChildNode(*node, part);
    node->handler = std::move(handler);
}

int XmlReadHelper::Read(const void* data, std::size_t count, XmlElement& element)
{
    try {
        if (data == nullptr || count == 0)
            throw Exception{kReadFailed, 0, {}};
        // Emptied in place: an element that sits in a tree stays linked to its parent.
        XmlElement* const parent = element.parent;
        element.Clear();
        element.parent = parent;
        m_stack.assign(1, &element);
        m_currentNode = m_root.get();
        Walk walk(*this);
        // A document cut off inside an element is not well-formed, as is one without any.
        if (XmlLiteWalkTree(data, count, walk) != 0 || m_stack.size() > 1)
            throw Exception{kReadFailed, 0, {}};
    } catch (const Exception& e) {
        return e.code;
    }
    return 0;
}

void XmlReadHelper::Clear()
{
    m_root = std::make_shared<Node>();
    m_stack.clear();
    m_currentNode = nullptr;
}

}  // namespace vngApp
