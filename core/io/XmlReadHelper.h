#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct XmlElement;

namespace vngApp {

// Reads an XML document and calls, at the end of every element, the handler registered for the
// element's path: the names from the document's top element down, joined by "/"
// ("GDV/GraphTitle/Overall/Visible"). Handlers run innermost first, in document order, once per
// occurrence, with the complete element. The whole document is also built as a tree below the
// caller's element. One object serves one thread at a time.
class XmlReadHelper {
public:
    using Handler = std::function<void(XmlElement&)>;

    // One path step: its handler and the steps below it by exact (case-sensitive) name.
    struct Node {
        QString name;
        Node* parent = nullptr;  // none for the root, which stands for the document
        std::map<QString, std::unique_ptr<Node>> children;
        Handler handler = [](XmlElement&) {};
    };

    // The failure that ends a Read, answered as its code. 5 (setting up the reader's platform) is
    // never produced; 100 (kReadFailed) the input, the reader or the document's structure failed.
    static constexpr int kReadFailed = 100;
    struct Exception {
        int code = 0;
        int value = 0;  // the failing platform call's result; always 0 here
        QString text;
    };

    XmlReadHelper();
    ~XmlReadHelper();

    XmlReadHelper(const XmlReadHelper&) = delete;
    XmlReadHelper& operator=(const XmlReadHelper&) = delete;

    // Sets the handler of the path, creating its steps; empty parts (leading, trailing or doubled
    // slashes) are dropped; a path registered again gets the new handler. A path without parts sets
    // the root's handler, which is never called.
    void Register(const QString& path, Handler handler);

    // Empties `element` and builds the document below it (its top element as the only child),
    // calling the handlers. 0, or 100 for a null buffer, a count of 0, a document that is not
    // well-formed or cut off inside an element (the tree and the handlers' effects keep what came
    // before), or a document type declaration. Exceptions of handlers pass through.
    int Read(const void* data, std::size_t count, XmlElement& element);

    // Drops every registration and the element stack.
    void Clear();

private:
    class Walk;

    std::shared_ptr<Node> m_root;
    std::vector<XmlElement*> m_stack;  // open elements, the caller's at the bottom
    Node* m_currentNode = nullptr;
};

}  // namespace vngApp
