#include "core/filelib/GChRawDataFactory.h"

#include "core/filelib/RawDataInvalidInterval.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/Result.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <utility>

namespace VnGraphFileLib {

namespace {

// The one registry of the program. Built, with the library's own classes, by the first lookup or
// registration (a function-local static, so also from static initialisers of other files).
class Registry
{
public:
    static Registry& Instance()
    {
        static Registry registry;
        return registry;
    }

    void Set(const QString& className, std::shared_ptr<GChRawDataFactory::ICreateFanctor> creator)
    {
        const std::unique_lock lock(mutex_);
        creators_.insert_or_assign(className, std::move(creator));
    }

    std::shared_ptr<GChRawDataFactory::ICreateFanctor> Find(const QString& className) const
    {
        const std::shared_lock lock(mutex_);
        const auto found = creators_.find(className);
        return found != creators_.end() ? found->second : nullptr;
    }

private:
    Registry()
    {
        Add<GChRawData>(QStringLiteral("GChRawData"));
        Add<RawDataValidInterval>(QStringLiteral("RawDataValidInterval"));
        Add<RawDataInvalidInterval>(QStringLiteral("RawDataInvalidInterval"));
    }

    template <typename T>
    void Add(const QString& className)
    {
        creators_.emplace(className, std::make_shared<GChRawDataFactory::CreateFanctor<T>>());
    }

    mutable std::shared_mutex mutex_;
    // QString's ordering compares UTF-16 code units: exact, case-sensitive.
    std::map<QString, std::shared_ptr<GChRawDataFactory::ICreateFanctor>> creators_;
};

} // namespace

std::shared_ptr<GChRawData> GChRawDataFactory::Create(const QString& className)
{
    const auto creator = Registry::Instance().Find(className);
    if (!creator)
        throw Result(56, 8999, {});
    return creator->Create();
}

void GChRawDataFactory::Register(const QString& className, std::shared_ptr<ICreateFanctor> creator)
{
    Registry::Instance().Set(className, std::move(creator));
}

} // namespace VnGraphFileLib
