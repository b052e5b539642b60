#pragma once

#include "core/graph/GlyphInt.h"
#include "platform/draw/CDC.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vngGraphTest {

// Remembers every notification it receives.
struct CallRecorder : vngGraph::Observer {
    std::vector<std::pair<vngGraph::Sender*, std::uint32_t>> calls;
    void Update(vngGraph::Sender* sender, std::uint32_t flags) override
    {
        calls.emplace_back(sender, flags);
    }
};

// A glyph that counts its notifications and layouts and, when drawn, marks its own (0, 0) and
// remembers the DC's window origin.
class ProbeGlyph : public vngGraph::GlyphInt {
public:
    explicit ProbeGlyph(vngGraph::Observer* parent) : GlyphInt(parent) {}

    void Update(vngGraph::Sender* sender, std::uint32_t flags) override
    {
        ++updates;
        GlyphInt::Update(sender, flags);
    }
    void Layout(int mode) override { layouts.push_back(mode); }
    void Draw(CDC* dc) override
    {
        ++draws;
        originAtDraw = dc->GetWindowOrg();
        dc->SetPixel(0, 0, mark);
        for (ProbeGlyph* child : children)
            child->Paint(dc);
    }

    int updates = 0;
    int draws = 0;
    std::vector<int> layouts;
    POINT originAtDraw{-999, -999};
    COLORREF mark = 0x0000FF;
    std::vector<ProbeGlyph*> children;
};

} // namespace vngGraphTest
