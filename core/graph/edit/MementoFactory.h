#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Memento;
struct XmlElement;

// The process-wide map from element name (exact, case-sensitive) to memento kind through which
// nested and collection elements are read. It is filled once, on first use, under the C++ static
// initialisation guard, and read-only afterwards: safe from any thread.
//
// Every kind is registered by one line in the registration table of MementoFactory.cpp; each
// registered kind maps every element name of its formats to itself.
namespace vngGraph::MementoFactory {

// A new, empty memento of the kind registered under exactly `name`; null for an unregistered
// name (no error).
std::shared_ptr<Memento> CreateEmpty(const QString& name);

// The kind named by the element's name, loaded from it (Memento::FromXmlElement). An unregistered
// name throws SeriousError ("MementoFactory", 189); a malformed element throws MementoResult.
std::shared_ptr<Memento> Create(const XmlElement& element);

// Fills the map when it is still empty (every later call does nothing). The factory fills itself
// on first use; a program calls this at start-up so that the work is done before any worker
// thread reads a document. Throws SeriousError ("MementoFactory", 82) for a kind without names.
void RegisterAll();

// Every registered element name, in code-unit order.
QStringList RegisteredNames();

} // namespace vngGraph::MementoFactory
