/*
 * Checks the channel class tables: looking up a kind by class name, making channels by class name
 * and by kind, and adding entries from outside the library. The registrar in the anonymous
 * namespace adds OutsideCh under OutsideKind during static initialisation, before any test runs,
 * so the lookups find it alongside the built-in classes. The second test adds a kind and a name
 * while four threads keep looking up GCh, then checks that the new entries resolve.
 */
#include "core/filelib/AppCalcCh.h"
#include "core/filelib/CalcCh.h"
#include "core/filelib/ChClassTables.h"
#include "core/filelib/GCh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace VnGraphFileLib;

namespace {

// A channel class of a reader outside the library, registered the way such a reader does it.
// Kind 0x2000 belongs to no file or channel class of the system.
constexpr std::uint32_t OutsideKind = 0x2000;

class OutsideCh final : public GCh
{
public:
    QString GetClassName() const override { return u"OutsideCh"_s; }
};

// Because this runs during static initialisation, "OutsideCh" already resolves to OutsideKind when
// the first test starts.
const ChClassRegistrar<OutsideCh> registerOutsideCh(OutsideKind);

} // namespace

TEST(ChClassTablesTest, KnownAndUnknownClassNames)
{
    struct Case
    {
        QString name;
        std::uint32_t kind;
        QString madeClass;  // empty: nothing is made
    };
    // Name lookups match exactly. A different case, a trailing space, an unregistered name and an
    // empty name each give kind 0 and make no channel.
    const std::vector<Case> cases{
        {u"GCh"_s, ChKindGCh, u"GCh"_s},
        {u"CalcCh"_s, ChKindCalcCh, u"CalcCh"_s},
        {u"AppCalcCh"_s, ChKindAppCalcCh, u"CalcCh"_s},  // an AppCalcCh reports "CalcCh"
        {u"OutsideCh"_s, OutsideKind, u"OutsideCh"_s},
        {u"gch"_s, 0, {}},
        {u"GCh "_s, 0, {}},
        {u"EmptyCh"_s, 0, {}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(GetChKindByClassName(c.name), c.kind);
        const std::shared_ptr<ICh> made = CreateChByClassName(c.name);
        if (c.madeClass.isEmpty()) {
            EXPECT_EQ(made, nullptr);
        } else {
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->GetClassName(), c.madeClass);
            EXPECT_EQ(made->GetCount(), 0u);
        }
    }
    // A kind makes its exact class. Kind 0, an unregistered bit and the union of two known kinds
    // make nothing.
    EXPECT_NE(dynamic_cast<AppCalcCh*>(CreateChByKind(ChKindAppCalcCh).get()), nullptr);
    EXPECT_NE(dynamic_cast<GCh*>(CreateChByKind(ChKindGCh).get()), nullptr);
    EXPECT_EQ(CreateChByKind(0), nullptr);
    EXPECT_EQ(CreateChByKind(0x40), nullptr);
    EXPECT_EQ(CreateChByKind(ChKindGCh | ChKindCalcCh), nullptr);
}

TEST(ChClassTablesTest, OutsideCodeAddsKindsAndNamesWhileOtherThreadsLookUp)
{
    constexpr std::uint32_t AliasKind = 0x80000000;
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([] {
            for (int i = 0; i < 2000; ++i) {
                EXPECT_EQ(GetChKindByClassName(u"GCh"_s), ChKindGCh);
                EXPECT_NE(CreateChByKind(ChKindGCh), nullptr);
            }
        });
    }
    // These registrations happen while the reader threads are still running. Each reader expects
    // GCh to stay found and creatable throughout.
    RegisterChKind(AliasKind, [] () -> std::shared_ptr<ICh> { return std::make_shared<OutsideCh>(); });
    RegisterChClassName(u"OutsideAlias"_s, OutsideKind);
    for (std::thread& reader : readers)
        reader.join();

    ASSERT_NE(CreateChByKind(AliasKind), nullptr);
    EXPECT_EQ(CreateChByKind(AliasKind)->GetClassName(), u"OutsideCh"_s);
    EXPECT_EQ(GetChKindByClassName(u"OutsideAlias"_s), OutsideKind);
    // A kind-only entry adds no class name.
    EXPECT_EQ(GetChKindByClassName(u"OutsideCh"_s), OutsideKind);
}
