/*
 * Shifts the recorded times of the channel at one index by a signed millisecond offset. Execute
 * and Undo both go through Shift, with opposite signs, so an undo moves the times back by exactly
 * the amount. Each call looks the channel up again by its index.
 */
#include "app/core/CmdAppSetOffsetTime.h"

#include "app/core/AppCh.h"
#include "app/core/AppUtility.h"
#include "core/base/SeriousError.h"
#include "core/filelib/GCh.h"

CmdAppSetOffsetTime::CmdAppSetOffsetTime(int index, std::int64_t offset)
    : Cmd(QStringLiteral("CmdAppSetOffsetTime")), m_index(index), m_offset(offset)
{
}

CmdAppSetOffsetTime::~CmdAppSetOffsetTime() = default;

void CmdAppSetOffsetTime::Execute()
{
    Shift(m_offset);
}

void CmdAppSetOffsetTime::Undo()
{
    Shift(-m_offset);
}

void CmdAppSetOffsetTime::Shift(std::int64_t offset) const
{
    const std::shared_ptr<AppCh> channel = GetChByIndex(m_index);
    if (!channel)
        throw SeriousError("Cmd\\CmdAppSetOffsetTime", 26);
    channel->GetCh()->ShiftTime(offset);
    channel->Update();
    channel->Invalidate(0x40);  // what the glyph's Update (itself, 0x40) does
}
