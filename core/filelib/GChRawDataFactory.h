#pragma once

#include "core/filelib/GChRawData.h"

#include <QString>

#include <memory>

namespace VnGraphFileLib {

// Makes an empty raw-data block from the class-name text written in front of it in saved data,
// so that the block can then read itself (LoadImpl).
//
// The registry maps class-name texts (compared exactly: case-sensitive, ordinal) to creators. It
// is built on first use, thread-safely, with the library's own block classes; every other block
// class registers itself from its own source file with a namespace-scope Registrar, which runs
// during static initialisation before any file is read:
//
//     const GChRawDataFactory::Registrar<MyBlock> registerMyBlock(u"MyBlock"_s);
//
// Lookups and registrations may come from any thread. Entries live until the program ends.
class GChRawDataFactory
{
public:
    GChRawDataFactory() = delete;

    class ICreateFanctor
    {
    public:
        virtual ~ICreateFanctor() = default;
        // A new block with the construction defaults of its class.
        virtual std::shared_ptr<GChRawData> Create() = 0;
    };

    template <typename T>
    class CreateFanctor : public ICreateFanctor
    {
    public:
        std::shared_ptr<GChRawData> Create() override { return std::make_shared<T>(); }
    };

    // Registers CreateFanctor<T> under `className` when constructed.
    template <typename T>
    class Registrar
    {
    public:
        explicit Registrar(const QString& className)
        {
            Register(className, std::make_shared<CreateFanctor<T>>());
        }
    };

    // A new block of the class registered under `className`. Throws Result {56, 8999, ""} for a
    // text that is not registered (an empty text and any difference of case included).
    static std::shared_ptr<GChRawData> Create(const QString& className);
    // Sets the creator for `className`; a second registration of a text replaces the first.
    static void Register(const QString& className, std::shared_ptr<ICreateFanctor> creator);
};

} // namespace VnGraphFileLib
