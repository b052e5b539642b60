#pragma once

#include "core/graph/edit/SetterCmd.h"
#include "platform/draw/GdiTypes.h"

#include <memory>

class Cmd;

namespace vngGraph {

class AutoSizing;
class Padding;

// Setters of the placement parts of the title and the legend. The part tells its owner of a change
// (Update (part, FlagLayout)) when it has one.

// The anchored edges (0x1 left, 0x2 top, 0x4 right, 0x8 bottom); only the low four bits are kept,
// so 0x13 is 0x3.
class AutoSizingCmdSetMode final : public SetterCmd<AutoSizingCmdSetMode, AutoSizing, int> {
public:
    AutoSizingCmdSetMode(std::shared_ptr<AutoSizing> sizing, int mode);
    static int Read(const AutoSizing& sizing);
    static void Write(AutoSizing& sizing, const int& mode);
    static int Normalise(const int& mode) { return mode & 0xF; }
};

// The distances (left, top, right, bottom) from the anchored edges.
class AutoSizingCmdSetLength final : public SetterCmd<AutoSizingCmdSetLength, AutoSizing, RECT> {
public:
    AutoSizingCmdSetLength(std::shared_ptr<AutoSizing> sizing, int left, int top, int right,
                           int bottom);
    static RECT Read(const AutoSizing& sizing);
    static void Write(AutoSizing& sizing, const RECT& length);
};

// The four padding values (left, top, right, bottom).
class PaddingCmdSetPadding final : public SetterCmd<PaddingCmdSetPadding, Padding, RECT> {
public:
    PaddingCmdSetPadding(std::shared_ptr<Padding> padding, int left, int top, int right,
                         int bottom);
    static RECT Read(const Padding& padding);
    static void Write(Padding& padding, const RECT& values);
};

// An AutoSizingCmdSetMode, not yet done.
std::shared_ptr<Cmd> MakeAutoSizingCmd(int mode, std::shared_ptr<AutoSizing> sizing);
// An AutoSizingCmdSetLength of the distances, not yet done.
std::shared_ptr<Cmd> MakeAutoSizingCmd(std::shared_ptr<AutoSizing> sizing, const RECT& length);

} // namespace vngGraph
