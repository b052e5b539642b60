/*
 * Tests that the factory turns a class-name string into a new block. Each library class comes back
 * with its default element size and interval. A class registered from outside the library can be
 * made the same way, and registering a name again replaces its earlier creator. Any name that does
 * not match a registered one exactly throws Result 56/8999. A name written to a stream ahead of
 * the block's body lets the reader create the right class and load the rest.
 */
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/RawDataInvalidInterval.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Qt::StringLiterals;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::GChRawDataFactory;
using VnGraphFileLib::Result;

namespace {

// A block class of another part of the program, registered from its own source file.
class OutsideBlock final : public GChRawData
{
public:
    OutsideBlock() { SetElementSize(6); }
    QString GetClassName() const override { return u"OutsideBlock"_s; }
};

// A namespace-scope Registrar registers during static initialization, before any test runs, so the
// test that creates "OutsideBlock" needs no setup of its own.
const GChRawDataFactory::Registrar<OutsideBlock> registerOutsideBlock(u"OutsideBlock"_s);

class Replacement final : public GChRawData
{
public:
    QString GetClassName() const override { return u"Replacement"_s; }
};

} // namespace

TEST(GChRawDataFactoryTest, MakesTheLibrarysBlocksByName)
{
    struct Case
    {
        QString name;
        std::uint32_t elementSize;
        std::int64_t interval;
    };
    // Each case gives the defaults of a fresh block: element sizes 2, 8 and 16. Only the timed
    // class starts with interval -1; the other two start at 0.
    for (const Case& c : {Case{u"GChRawData"_s, 2, 0}, Case{u"RawDataValidInterval"_s, 8, 0},
                          Case{u"RawDataInvalidInterval"_s, 16, -1}}) {
        SCOPED_TRACE(c.name.toStdString());
        const auto block = GChRawDataFactory::Create(c.name);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->GetClassName(), c.name);
        EXPECT_EQ(block->GetElementSize(), c.elementSize);
        EXPECT_EQ(block->GetInterval(), c.interval);
        EXPECT_EQ(block->GetCount(), 0u);
        // Every call to Create builds a new object, so two calls for one name never return the
        // same pointer.
        EXPECT_NE(GChRawDataFactory::Create(c.name), block);
    }
}

TEST(GChRawDataFactoryTest, RefusesUnknownNames)
{
    // Names are matched exactly, so a different letter case, an empty string, an unregistered name
    // and a trailing space are all refused.
    for (const QString& name : {u"rawdatavalidinterval"_s, QString(), u"FileSh4ChRawData"_s,
                                u"RawDataValidInterval "_s}) {
        SCOPED_TRACE(name.toStdString());
        try {
            GChRawDataFactory::Create(name);
            ADD_FAILURE() << "no Result thrown";
        } catch (const Result& r) {
            EXPECT_EQ(r.code, 56);
            EXPECT_EQ(r.tag, 8999);
            EXPECT_EQ(r.where, "");
        }
    }
}

TEST(GChRawDataFactoryTest, ClassesRegisteredFromOutsideAreMadeAndReadBack)
{
    const auto block = GChRawDataFactory::Create(u"OutsideBlock"_s);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetClassName(), u"OutsideBlock"_s);
    EXPECT_EQ(block->GetElementSize(), 6u);

    GChRawDataFactory::Register(u"ReplacedBlock"_s,
                                std::make_shared<GChRawDataFactory::CreateFanctor<OutsideBlock>>());
    // Registering "ReplacedBlock" a second time replaces the OutsideBlock creator, so Create
    // follows the latest registration.
    GChRawDataFactory::Register(u"ReplacedBlock"_s,
                                std::make_shared<GChRawDataFactory::CreateFanctor<Replacement>>());
    EXPECT_EQ(GChRawDataFactory::Create(u"ReplacedBlock"_s)->GetClassName(), u"Replacement"_s);
}

TEST(GChRawDataFactoryTest, BlocksComeBackThroughTheirClassNames)
{
    VnGraphFileLib::RawDataInvalidInterval timed;
    timed.SetType(1000);
    timed.Append(1000, 1.5);
    timed.Append(4000, 2.5);

    std::stringstream stream;
    // The class name is written ahead of the block's body, so the reader takes the name first,
    // creates that class, and LoadImpl then reads on from where the name ended.
    VnGraphFileLib::Stuff::WriteText(stream, timed.GetClassName(), 1, "Test");
    timed.SaveImpl(stream);

    QString name;
    VnGraphFileLib::Stuff::ReadText(stream, name, 2, "Test");
    const auto loaded = GChRawDataFactory::Create(name);
    loaded->LoadImpl(stream);
    EXPECT_EQ(loaded->GetClassName(), u"RawDataInvalidInterval"_s);
    EXPECT_EQ(loaded->GetTime(1), 4000);
    EXPECT_EQ(loaded->GetValue(1), 2.5);
    EXPECT_EQ(loaded->GetType(), 1000u);
}
