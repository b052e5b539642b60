#pragma once

#include "core/graph/GdiDrawObject.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

#include <QString>

#include <memory>
#include <vector>

class CDC;
class Memento;

namespace vngGraph {

// The text drawer that every glyph with text owns: a font description, a text colour, an alignment
// and a rotation; it draws one block of text in a rectangle or anchored at a point, measures
// multi-line text and tells its observers (the glyphs that draw with it) when it changes.
//
// Alignment bits: horizontal 0x10 left, 0x20 centre, 0x40 right; vertical 0x01 top, 0x02 middle,
// 0x04 bottom. Rotation: 0 none, 1, 2, 3 quarter turns counter-clockwise (font escapement 900,
// 1800, 2700).
class GdiDrawStr : public GdiDrawObject {
public:
    // One measured line: its text without the line feed, its width and height in pixels.
    struct Line {
        QString text;
        int width = 0;
        int height = 0;
    };

    // owner: the first observer (not owned, may be null). Height -16, weight 400, Shift-JIS,
    // fixed pitch, modern family, "ＭＳ ゴシック"; colour 0xC0C0C0; alignment 0x11; rotation 0.
    explicit GdiDrawStr(Observer* owner);
    ~GdiDrawStr() override;

    // Draws the text inside the rectangle: word-wrapped, tabs expanded, no prefixes; horizontally
    // by the alignment (left, else right, else centred); at the top clipped to the rectangle,
    // otherwise shifted down by the room the text leaves (half of it for middle) and clipped to the
    // rectangle through the DC's clip region, which is removed afterwards.
    virtual void Draw(CDC* dc, const QString& text, int left, int top, int right, int bottom);
    // Draws the lines of the text as a block placed about the anchor (x, y) by the alignment and
    // turned by the rotation.
    virtual void DrawAt(CDC* dc, const QString& text, int x, int y);
    // (0, 0, widest line, sum of line heights) of the text cut at every line feed (a final line
    // feed starts no further line; an empty text has no lines); each line of an italic font gets a
    // trailing blank. When lines is given, one record per line is appended.
    virtual RECT Measure(CDC* dc, const QString& text, std::vector<Line>* lines);

    QString GetFontName() const { return m_logFont.lfFaceName; }
    // Stores the name cut to LF_FACESIZE - 1 characters when it differs from the face name
    // (compared on those characters) and answers true. Neither recreates the font nor notifies.
    bool SetFontName(const QString& name);
    // 0 regular, 1 italic, 2 bold, 3 bold italic: 2 when the weight is exactly 700, plus 1 when
    // italic.
    int GetFontStyle() const;
    // Sets italic from bit 0 and the weight from bit 1 (700, else 400) and answers true, unless
    // the style is already that. Neither recreates the font nor notifies.
    bool SetFontStyle(int style);
    // Minus the description's height.
    int GetFontSize() const { return Negated(m_logFont.lfHeight); }
    // Stores minus the size as the height when it differs and answers true. Neither recreates the
    // font nor notifies.
    bool SetFontSize(int size);
    // Makes the font again from the description, reads the description back and notifies every
    // observer with 0x4. Callers that changed the name, style or size call it afterwards.
    void RecreateFont();

    const LOGFONTW& GetLogFont() const { return m_logFont; }
    // Nothing when equal (every numeric field and the face name); else stores it, recreates the
    // font and notifies every observer with 0x4.
    void SetLogFont(const LOGFONTW& font);
    const CFont& GetFont() const { return m_font; }

    COLORREF GetTextColor() const { return m_textColor; }
    // When it differs: stores it and notifies every observer with 0x2.
    void SetTextColor(COLORREF color);
    BYTE GetAlignment() const { return m_alignment; }
    // When it differs: stores it and notifies every observer with 0x4.
    void SetAlignment(BYTE alignment);
    BYTE GetRotation() const { return m_rotation; }
    // When it differs: stores it, applies the matching escapement through SetLogFont, then
    // notifies every observer with 0x4.
    void SetRotation(BYTE rotation);

    // From a GdiDrawStrMemento: colour and alignment stored, then rotation, face name, style and
    // size through their setters; then the font is recreated and every observer notified with 0x4,
    // whatever changed. Any other memento is ignored.
    void RestoreFromMemento(const Memento& memento);
    // A GdiDrawStrMemento holding colour, alignment, rotation, face name, style and size.
    std::shared_ptr<Memento> CreateMemento() const;

private:
    // Minus the value as 32 bits give it: the least int is its own negation, so that every size
    // a document holds is saved again as it was read.
    static constexpr LONG Negated(LONG value) { return LONG(0u - UINT(value)); }

    void MakeFont();

    CFont m_font;
    LOGFONTW m_logFont;
    COLORREF m_textColor = 0xC0C0C0;
    BYTE m_alignment = 0x11;
    BYTE m_rotation = 0;
};

} // namespace vngGraph
