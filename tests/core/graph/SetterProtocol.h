#pragma once

// The one-property setter protocol as a table row: do, undo and redo of a command, its effective
// flag and the notification flags an observer hears, and a second command to the same value that
// is not effective.

#include "DrawerCanvas.h"

#include "core/graph/Subject.h"
#include "core/graph/edit/Cmd.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace setterProtocol {

// Every bit the observer heard.
inline std::uint32_t Heard(const RecordingObserver& observer)
{
    std::uint32_t all = 0;
    for (std::uint32_t f : observer.flags)
        all |= f;
    return all;
}

// make () builds the command for the row's value on the row's target; read () gives what the
// command changes. After Do and redo read () gives `shown`, after undo what it gave before; each
// time `observed` hears the bits `flags` (none when 0). The command is named `name` and built in
// `state`. A second command made alike, run on the changed target, is not effective and changes
// and tells nothing.
template <class Make, class Read, class Shown>
void Expect(const char* name, int state, Make make, Read read, const Shown& shown,
            vngGraph::Subject& observed, std::uint32_t flags)
{
    RecordingObserver heard;
    observed.Attach(&heard);
    const auto before = read();
    ASSERT_NE(before, shown) << "the row must change the value";

    const std::shared_ptr<Cmd> command = make();
    EXPECT_EQ(command->GetName(), QString::fromLatin1(name));
    EXPECT_EQ(command->GetState(), state);
    command->Do();
    EXPECT_TRUE(command->IsEffective());
    EXPECT_EQ(read(), shown);
    EXPECT_EQ(Heard(heard), flags) << "do";

    heard.Clear();
    command->UndoOnce();
    EXPECT_EQ(read(), before);
    EXPECT_EQ(Heard(heard), flags) << "undo";

    heard.Clear();
    command->Do();
    EXPECT_EQ(read(), shown);
    EXPECT_EQ(Heard(heard), flags) << "redo";

    heard.Clear();
    const std::shared_ptr<Cmd> same = make();
    same->Do();
    EXPECT_FALSE(same->IsEffective());
    EXPECT_EQ(read(), shown);
    EXPECT_TRUE(heard.flags.empty()) << "a command that changes nothing tells nobody";
    observed.Detach(&heard);
}

// One named row of a family's table.
struct Row {
    std::string name;
    std::function<void(const char*)> check;
};

inline std::ostream& operator<<(std::ostream& os, const Row& row)
{
    return os << row.name;
}

inline std::string RowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

} // namespace setterProtocol
