#pragma once

#include "core/graph/edit/Effect.h"
#include "platform/draw/GdiObjects.h"

#include <array>

namespace vngGraph {

// The overlay of a legend drag: four docking bands, 32 pixels deep, along the left, top, right and
// bottom edges of the graph's area, shown as a tinted ring; the band under the dragged point is
// tinted darker. The drop position of the legend is the band that holds the drop point.
class GraphLegendEffectMove : public Effect {
public:
    // Band codes of BandAt; they are the legend's position codes.
    static constexpr int BandLeft = 0;
    static constexpr int BandTop = 1;
    static constexpr int BandRight = 2;
    static constexpr int BandBottom = 3;
    static constexpr int BandNone = 4;
    // Depth of a band in pixels.
    static constexpr int BandDepth = 32;

    // No area, no bands, point (0, 0).
    GraphLegendEffectMove();
    ~GraphLegendEffectMove() override;

    // Stores a changed area (Invalidate (FlagLayout)); in any case rebuilds the bands and the ring:
    // left (l, t, l + 32, b), top (l + 32, t, r - 32, t + 32), right (r - 32, t, r, b), bottom
    // (l + 32, b - 32, r - 32, b). The left and right bands span the whole height, so a corner
    // belongs to them.
    void SetArea(int left, int top, int right, int bottom) override;
    void SetArea(const RECT& area) override;

    // The ring tinted 80 % towards 0xCEA27D, the band holding the point once more 50 %.
    void Draw(CDC* dc) override;

    // The first band (left, top, right, bottom) that holds p; BandNone for none.
    int BandAt(const POINT& p) const;

    const RECT& GetBand(int band) const { return m_bands[std::size_t(band)]; }

    // The dragged point, in graph coordinates; written by the legend state.
    POINT point{};

private:
    void RebuildBands();

    std::array<RECT, 4> m_bands{};
    CRgn m_frameRegion;
};

} // namespace vngGraph
