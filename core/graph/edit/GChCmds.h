#pragma once

#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/SetterCmd.h"
#include "platform/draw/GdiTypes.h"

#include <memory>

namespace vngGraph {

class Axis;
class GCh;

// The commands on one channel glyph. Each constructor refuses an empty channel with SeriousError
// (the class name as source; the line in each class' comment).

// Shows the whole range of both axes of the channel (Axis::SetDisplayRange with the scroll bar's
// range, X then Y); Undo shows what they showed before. Not effective when both axes already show
// their whole range. The channel must be tied to both axes when the command runs. Line 24.
class GChCmdFit final : public Cmd {
public:
    explicit GChCmdFit(const std::shared_ptr<GCh>& channel);
    ~GChCmdFit() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<GCh> m_channel;
    double m_oldXMin = 0.0;
    double m_oldXMax = 0.0;
    double m_oldYMin = 0.0;
    double m_oldYMax = 0.0;
};

// Ties the channel to another Y axis (GCh::SetAxisY: FlagLayout | FlagRedrawPlot on a change); an
// empty axis unties it. Not effective for the channel's present Y axis (the same object). Line 19.
class GChCmdSetAxisY final : public SetterCmd<GChCmdSetAxisY, GCh, std::shared_ptr<Axis>> {
public:
    GChCmdSetAxisY(const std::shared_ptr<GCh>& channel, const std::shared_ptr<Axis>& axis);
    static std::shared_ptr<Axis> Read(const GCh& channel);
    static void Write(GCh& channel, const std::shared_ptr<Axis>& axis);
};

// The look of the channel's line graph, read and written on its line drawer (GCh::GetLineGraph),
// whose setters compare and notify by themselves. Line 21 each.
class GChCmdSetColor final : public SetterCmd<GChCmdSetColor, GCh, COLORREF> {
public:
    GChCmdSetColor(const std::shared_ptr<GCh>& channel, COLORREF color);
    static COLORREF Read(const GCh& channel);
    static void Write(GCh& channel, const COLORREF& color);
};

class GChCmdSetWidth final : public SetterCmd<GChCmdSetWidth, GCh, int> {
public:
    GChCmdSetWidth(const std::shared_ptr<GCh>& channel, int width);
    static int Read(const GCh& channel);
    static void Write(GCh& channel, const int& width);
};

// The dash style code (0 solid .. 5).
class GChCmdSetStyle final : public SetterCmd<GChCmdSetStyle, GCh, int> {
public:
    GChCmdSetStyle(const std::shared_ptr<GCh>& channel, int style);
    static int Read(const GCh& channel);
    static void Write(GCh& channel, const int& style);
};

// The plot symbol kind.
class GChCmdSetSymbol final : public SetterCmd<GChCmdSetSymbol, GCh, int> {
public:
    GChCmdSetSymbol(const std::shared_ptr<GCh>& channel, int symbol);
    static int Read(const GCh& channel);
    static void Write(GCh& channel, const int& symbol);
};

// The least distance in pixels between two symbols.
class GChCmdSetSymbolDist final : public SetterCmd<GChCmdSetSymbolDist, GCh, int> {
public:
    GChCmdSetSymbolDist(const std::shared_ptr<GCh>& channel, int distance);
    static int Read(const GCh& channel);
    static void Write(GCh& channel, const int& distance);
};

} // namespace vngGraph
