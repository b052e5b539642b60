#pragma once

#include "core/graph/GlyphInt.h"
#include "core/graph/Padding.h"
#include "platform/draw/GdiTypes.h"

#include <QString>

#include <memory>

namespace vngGraph {

class GdiDrawStr;

// The single-string glyph: one text (lines separated by LF) measured and drawn by its text
// drawer, whose alignment, rotation and this glyph's padding place the area around the glyph's
// own origin (the anchor). It observes its drawer, so a font or alignment change marks it for a
// new layout. Base of the axis captions; member of text boxes, legend entries and axis labels.
//
// The memento operations of the Glyph, Margin and Padding bases share their signatures, so the
// two overrides here answer for all three: any of them gives or takes the whole text glyph's
// memento.
class GlyphText : public GlyphInt, public Padding {
public:
    // parent: the first observer (not owned, may be null). Empty text, zero padding, a new text
    // drawer with its own defaults, draw point (0, 0).
    explicit GlyphText(Observer* parent);
    // Detaches the glyph from its drawer.
    ~GlyphText() override;

    // Shares another drawer (not null): nothing when it is the one held; otherwise the glyph
    // leaves the old drawer, observes the new one and Invalidate (FlagLayout).
    void SetDrawer(const std::shared_ptr<GdiDrawStr>& drawer);
    const std::shared_ptr<GdiDrawStr>& GetDrawer() const { return m_drawer; }

    // From a GlyphTextMemento, each part when present: the "GlyphInt" child through
    // GlyphInt::RestoreMemento, the padding's four values from a PaddingMemento holding them, the
    // "GdiDrawStr" child to the drawer (GdiDrawStr::RestoreFromMemento), the text; then always
    // Invalidate (FlagLayout). The alignment value is not applied. Any other memento is ignored.
    void RestoreMemento(const Memento& memento) override;
    // A GlyphTextMemento holding the glyph part, the padding, the drawer's memento and the text;
    // no alignment value (the alignment travels in the drawer's memento).
    std::shared_ptr<Memento> CreateMemento() const override;

    const QString& GetText() const { return m_text; }
    // Stores the text when it differs (case-sensitive) and Invalidate (FlagLayout).
    void SetText(const QString& text);

    // Where the drawer anchors the text, in the glyph's own coordinates; set by Layout.
    POINT GetDrawPoint() const { return m_drawPoint; }

    // A hidden glyph gets the area (0, 0, 0, 0). Otherwise the text without its trailing CR and
    // LF is measured on the screen, widened by one blank, aligned about the origin by the drawer's
    // alignment, grown by the padding (and shifted by it on the aligned sides), turned by the
    // drawer's rotation and stored as the area (Invalidate (FlagLayout) when it changes), with the
    // draw point turned alike. mode is not used.
    void Layout(int mode) override;
    // The text anchored at the draw point with the drawer's alignment and rotation.
    void Draw(CDC* dc) override;

private:
    QString m_text;
    std::shared_ptr<GdiDrawStr> m_drawer;
    POINT m_drawPoint{};
};

} // namespace vngGraph
