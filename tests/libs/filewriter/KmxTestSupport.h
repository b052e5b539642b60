#pragma once

// Running the writer and looking at what it wrote.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace vnfl_test {

// A path form's result and the bytes of the file it left (empty when it left none).
struct WrittenFile {
    int result = 0;
    QByteArray bytes;
    bool exists = false;
    QStringList folderEntries;  // every entry of the folder afterwards (temporary files would show)
};

// Runs `write` with the path of `fileName` in a fresh temporary folder. `previous`, when not
// null, is written to that path first.
WrittenFile WriteThroughPath(const std::function<int(const QString& path)>& write,
                             const QString& fileName = QStringLiteral("logger.kmx"),
                             const QByteArray* previous = nullptr);

// One element of a written document: attributes in document order, text as written.
struct KmxNode {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<KmxNode> children;

    // The first child of that name; fails the test (and gives an empty node) when there is none.
    const KmxNode& Child(const QString& childName) const;
    std::vector<const KmxNode*> Children(const QString& childName) const;
    QStringList ChildNames() const;
    QStringList AttributeNames() const;
    // The attribute's value; a null QString when it is missing.
    QString Attribute(const QString& attributeName) const;
};

// The document's root element; `declaration` receives the XML declaration's encoding name.
// Parsing failures fail the test. Bytes are decoded as the byte-order mark or declaration says;
// ParseKmxText takes text already decoded.
KmxNode ParseKmx(const QByteArray& bytes, QString* declaredEncoding = nullptr);
KmxNode ParseKmxText(const QString& text, QString* declaredEncoding = nullptr);

}  // namespace vnfl_test
