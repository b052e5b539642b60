/*
 * Defines undoable-style setter commands for an AutoSizing's mode and length and for a Padding's
 * four sides. Each one passes SetterCmd a command name, its target and the new value, and supplies
 * Read and Write to get and put that value on the target.
 */
#include "core/graph/edit/AutoSizingCmds.h"

#include "core/graph/AutoSizing.h"
#include "core/graph/Padding.h"

#include <utility>

namespace vngGraph {

AutoSizingCmdSetMode::AutoSizingCmdSetMode(std::shared_ptr<AutoSizing> sizing, int mode)
    : SetterCmd(QStringLiteral("AutoSizingCmdSetMode"), std::move(sizing), mode)
{
}
int AutoSizingCmdSetMode::Read(const AutoSizing& sizing)
{
    return sizing.GetMode();
}
void AutoSizingCmdSetMode::Write(AutoSizing& sizing, const int& mode)
{
    sizing.SetMode(mode);
}

AutoSizingCmdSetLength::AutoSizingCmdSetLength(std::shared_ptr<AutoSizing> sizing, int left,
                                               int top, int right, int bottom)
    : SetterCmd(QStringLiteral("AutoSizingCmdSetLength"), std::move(sizing),
                RECT{left, top, right, bottom})
{
}
RECT AutoSizingCmdSetLength::Read(const AutoSizing& sizing)
{
    return sizing.GetLength();
}
void AutoSizingCmdSetLength::Write(AutoSizing& sizing, const RECT& length)
{
    sizing.SetLength(length);
}

PaddingCmdSetPadding::PaddingCmdSetPadding(std::shared_ptr<Padding> padding, int left, int top,
                                           int right, int bottom)
    : SetterCmd(QStringLiteral("PaddingCmdSetPadding"), std::move(padding),
                RECT{left, top, right, bottom})
{
}
RECT PaddingCmdSetPadding::Read(const Padding& padding)
{
    return padding.GetPadding();
}
void PaddingCmdSetPadding::Write(Padding& padding, const RECT& values)
{
    // Padding's setter takes four separate ints, so the RECT is unpacked here.
    padding.SetPadding(values.left, values.top, values.right, values.bottom);
}

// The two overloads differ in argument order (mode first, or sizing first), and that order alone
// picks the command type.
std::shared_ptr<Cmd> MakeAutoSizingCmd(int mode, std::shared_ptr<AutoSizing> sizing)
{
    return std::make_shared<AutoSizingCmdSetMode>(std::move(sizing), mode);
}

std::shared_ptr<Cmd> MakeAutoSizingCmd(std::shared_ptr<AutoSizing> sizing, const RECT& length)
{
    // The RECT is unpacked here and packed again by the command's constructor.
    return std::make_shared<AutoSizingCmdSetLength>(std::move(sizing), length.left, length.top,
                                                    length.right, length.bottom);
}

} // namespace vngGraph
