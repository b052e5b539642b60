/*
 * Writes a document through a path into a fresh temporary folder and captures what the write left
 * there, and parses written XML, as bytes or as decoded text, into a tree of KmxNode for tests to
 * inspect. ReadDocument builds that tree from a QXmlStreamReader by keeping a stack of the
 * elements still open. The KmxNode lookups search only a node's direct children and attributes by
 * name.
 */
#include "KmxTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace vnfl_test {
namespace {

KmxNode ReadDocument(QXmlStreamReader& reader, QString* declaredEncoding)
{
    KmxNode root;
    // Pointers here stay valid: a children vector only grows while its owner is the innermost open
    // element, and by then its earlier children are already closed.
    std::vector<KmxNode*> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            if (declaredEncoding != nullptr)
                *declaredEncoding = reader.documentEncoding().toString();
            break;
        case QXmlStreamReader::StartElement: {
            KmxNode* node = nullptr;
            if (open.empty()) {
                node = &root;
            } else {
                open.back()->children.emplace_back();
                node = &open.back()->children.back();
            }
            node->name = reader.name().toString();
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                node->attributes.emplace_back(attribute.name().toString(), attribute.value().toString());
            open.push_back(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Indentation between elements is dropped, and text that the reader reports in several
            // pieces is joined.
            if (!open.empty() && !reader.isWhitespace())
                open.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // A parse error counts as a test failure, but the partly built tree is still returned.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return root;
}

}  // namespace

WrittenFile WriteThroughPath(const std::function<int(const QString& path)>& write, const QString& fileName,
                             const QByteArray* previous)
{
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QString path = folder.filePath(fileName);
    // With `previous`, the file already exists with those bytes when the write starts.
    if (previous != nullptr) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*previous);
    }
    WrittenFile written;
    written.result = write(path);
    QFile file(path);
    written.exists = file.exists();
    if (file.open(QIODevice::ReadOnly))
        written.bytes = file.readAll();
    // Every entry left in the folder is listed, hidden ones included, so any extra files the write
    // leaves behind show up.
    written.folderEntries = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    return written;
}

const KmxNode& KmxNode::Child(const QString& childName) const
{
    for (const KmxNode& child : children)
        if (child.name == childName)
            return child;
    // A missing child records a non-fatal failure and returns a shared empty node, so a chain of
    // lookups can go on.
    ADD_FAILURE() << "no child " << childName.toStdString() << " in " << name.toStdString();
    static const KmxNode none;
    return none;
}

std::vector<const KmxNode*> KmxNode::Children(const QString& childName) const
{
    std::vector<const KmxNode*> found;
    for (const KmxNode& child : children)
        if (child.name == childName)
            found.push_back(&child);
    return found;
}

QStringList KmxNode::ChildNames() const
{
    QStringList names;
    for (const KmxNode& child : children)
        names.append(child.name);
    return names;
}

QStringList KmxNode::AttributeNames() const
{
    QStringList names;
    for (const auto& attribute : attributes)
        names.append(attribute.first);
    return names;
}

// Given duplicate names, the first attribute wins; an absent one gives a null QString.
QString KmxNode::Attribute(const QString& attributeName) const
{
    for (const auto& attribute : attributes)
        if (attribute.first == attributeName)
            return attribute.second;
    return QString();
}

KmxNode ParseKmx(const QByteArray& bytes, QString* declaredEncoding)
{
    QXmlStreamReader reader(bytes);
    return ReadDocument(reader, declaredEncoding);
}

KmxNode ParseKmxText(const QString& text, QString* declaredEncoding)
{
    QXmlStreamReader reader(text);
    return ReadDocument(reader, declaredEncoding);
}

}  // namespace vnfl_test
