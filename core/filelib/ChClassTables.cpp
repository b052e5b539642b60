/*
 * Keeps two process-wide maps behind one reader-writer lock: class-name text to channel kind, and
 * kind to a creator returning a new, empty channel. The one Tables object is built on the first
 * call of GetTables, seeding the library's own classes, and every public function goes through it.
 * CreateChByClassName chains the two lookups, so a name resolves only when both its name entry and
 * its kind's creator exist. Lookups take a shared lock and registrations an exclusive one.
 */
#include "core/filelib/ChClassTables.h"

#include "core/filelib/AppCalcCh.h"
#include "core/filelib/CalcCh.h"
#include "core/filelib/GCh.h"

#include <map>
#include <mutex>
#include <shared_mutex>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

// Instantiated once per class to give a plain function pointer matching ChCreator; T must be
// default-constructible and derive from ICh.
template <typename T>
std::shared_ptr<ICh> Create()
{
    return std::make_shared<T>();
}

class Tables
{
public:
    Tables()
    {
        EnterClass(ChKindGCh, &Create<GCh>);
        EnterClass(ChKindCalcCh, &Create<CalcCh>);
        // An AppCalcCh reports "CalcCh"; documents that name it by its own text still find it.
        EnterKind(ChKindAppCalcCh, &Create<AppCalcCh>);
        EnterClassName(u"AppCalcCh"_s, ChKindAppCalcCh);
    }

    std::uint32_t FindKind(const QString& className) const
    {
        std::shared_lock lock(mutex_);
        const auto it = kindsByName_.find(className);
        return it == kindsByName_.end() ? 0 : it->second;
    }

    ChCreator FindCreator(std::uint32_t kind) const
    {
        std::shared_lock lock(mutex_);
        const auto it = creatorsByKind_.find(kind);
        return it == creatorsByKind_.end() ? nullptr : it->second;
    }

    // The probe object is built before the exclusive lock is taken, so the lock covers only the
    // two map writes.
    void EnterClass(std::uint32_t kind, ChCreator create)
    {
        // The text comes from an object of the class, so a table entry can never disagree with
        // what the class writes in front of itself.
        const QString className = create()->GetClassName();
        std::unique_lock lock(mutex_);
        creatorsByKind_[kind] = create;
        kindsByName_[className] = kind;
    }

    void EnterKind(std::uint32_t kind, ChCreator create)
    {
        std::unique_lock lock(mutex_);
        creatorsByKind_[kind] = create;
    }

    void EnterClassName(const QString& className, std::uint32_t kind)
    {
        std::unique_lock lock(mutex_);
        kindsByName_[className] = kind;
    }

private:
    mutable std::shared_mutex mutex_;
    std::map<QString, std::uint32_t> kindsByName_;
    std::map<std::uint32_t, ChCreator> creatorsByKind_;
};

Tables& GetTables()
{
    // A function-local static is initialised once, thread-safely, on the first call, so
    // registrations running from other files' static initialisers find the tables already seeded.
    static Tables tables;
    return tables;
}

} // namespace

std::uint32_t GetChKindByClassName(const QString& className)
{
    return GetTables().FindKind(className);
}

std::shared_ptr<ICh> CreateChByKind(std::uint32_t kind)
{
    const ChCreator create = GetTables().FindCreator(kind);
    return create ? create() : nullptr;
}

std::shared_ptr<ICh> CreateChByClassName(const QString& className)
{
    const std::uint32_t kind = GetChKindByClassName(className);
    return kind == 0 ? nullptr : CreateChByKind(kind);
}

void RegisterChClass(std::uint32_t kind, ChCreator create)
{
    GetTables().EnterClass(kind, create);
}

void RegisterChKind(std::uint32_t kind, ChCreator create)
{
    GetTables().EnterKind(kind, create);
}

void RegisterChClassName(const QString& className, std::uint32_t kind)
{
    GetTables().EnterClassName(className, kind);
}

} // namespace VnGraphFileLib
