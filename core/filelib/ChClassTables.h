#pragma once

#include "core/filelib/ICh.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace VnGraphFileLib {

// The channel class tables: the class-name table maps the class-name text that a saved graph
// document writes in front of a channel (ICh::GetClassName) to a channel kind flag, and the
// creation table maps a kind flag to a new, empty channel object of its class, which then reads
// its own saved form (LoadImpl). Kind flags share the 32-bit space of the file kinds: one bit set.
//
// Both tables are keyed exactly (texts case-sensitive, ordinal). They are built on first use,
// thread-safely, with the library's own channel classes; every other channel class registers
// itself from its own source file, either with a namespace-scope ChClassRegistrar, which runs
// during static initialisation before any document is read:
//
//     const ChClassRegistrar<MyCh> registerMyCh(0x1000);
//
// or by calling the Register functions once from code that runs before its channels can be
// met. Lookups and registrations may come from any thread; entries live until the program ends.

// The generic channel's kind.
inline constexpr std::uint32_t ChKindGCh = 0x80000;

using ChCreator = std::shared_ptr<ICh> (*)();

// The kind of the class that reports `className`; 0 when the text is not in the table.
std::uint32_t GetChKindByClassName(const QString& className);
// A new, empty channel of the class entered for `kind`; empty for a kind with no entry.
std::shared_ptr<ICh> CreateChByKind(std::uint32_t kind);
// CreateChByKind(GetChKindByClassName(className)); empty for an unknown text.
std::shared_ptr<ICh> CreateChByClassName(const QString& className);

// Enters `create` for `kind` in the creation table, and `kind` in the class-name table under the
// text that an object made by `create` reports. A second registration of a kind or a text
// replaces the first.
void RegisterChClass(std::uint32_t kind, ChCreator create);
// Enters `create` for `kind` in the creation table only: for further kinds whose channels share
// a class that is registered under its own kind.
void RegisterChKind(std::uint32_t kind, ChCreator create);
// Enters `kind` in the class-name table under `className` only: for a name that saved documents
// may hold although no object reports it.
void RegisterChClassName(const QString& className, std::uint32_t kind);

// Registers the channel class T (default-constructible, derived from ICh) under `kind` with
// RegisterChClass when constructed.
template <typename T>
class ChClassRegistrar
{
public:
    explicit ChClassRegistrar(std::uint32_t kind)
    {
        RegisterChClass(kind, []() -> std::shared_ptr<ICh> { return std::make_shared<T>(); });
    }
};

} // namespace VnGraphFileLib
