/*
 * Measures and draws text with a GDI font built from a LOGFONTW description, plus a colour,
 * alignment bits and a rotation. The name, style and size setters only edit the description.
 * RecreateFont or SetLogFont then build the font and notify with the layout flag, while a colour
 * change notifies with the redraw flag. Measure splits the text at line feeds and sizes each line.
 * DrawAt places and turns those lines about an anchor, and Draw word-wraps the text inside a
 * rectangle. TextState scopes the font, colour and background mode for each drawing call.
 */
#include "core/graph/GdiDrawStr.h"

#include "core/graph/Glyph.h"
#include "core/graph/TextPlacement.h"
#include "core/graph/edit/GdiDrawStrMemento.h"
#include "platform/draw/CDC.h"

#include <algorithm>

namespace vngGraph {

namespace {

// A negative height asks GDI for that character height rather than a cell height.
LOGFONTW InitialLogFont()
{
    LOGFONTW lf;
    lf.lfHeight = -16;
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 0;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = 3;  // stroke precision
    lf.lfClipPrecision = 2; // stroke clipping
    lf.lfQuality = 1;       // draft quality
    lf.lfPitchAndFamily = 0x31; // fixed pitch, modern family
    lf.lfFaceName = QStringLiteral("ＭＳ ゴシック");
    return lf;
}

// Selects the drawer's font, its text colour and the transparent background mode into the DC and
// puts the previous ones back.
class TextState {
public:
    // Members are initialised in declaration order, which matches the order of the three changes.
    // The destructor undoes them in reverse.
    TextState(CDC& dc, const CFont& font, COLORREF color)
        : m_dc(dc), m_bkMode(dc.SetBkMode(TRANSPARENT)), m_font(dc.SelectObject(font)),
          m_color(dc.SetTextColor(color))
    {
    }
    ~TextState()
    {
        m_dc.SetTextColor(m_color);
        m_dc.SelectObject(m_font);
        m_dc.SetBkMode(m_bkMode);
    }
    TextState(const TextState&) = delete;
    TextState& operator=(const TextState&) = delete;

private:
    CDC& m_dc;
    int m_bkMode;
    CFont m_font;
    COLORREF m_color;
};

// kRectFormat wraps inside Draw's rectangle. kLineFormat draws one measured line in DrawAt without
// clipping.
constexpr UINT kRectFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL;
constexpr UINT kLineFormat = DT_SINGLELINE | DT_NOCLIP | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL;

} // namespace

GdiDrawStr::GdiDrawStr(Observer* owner) : GdiDrawObject(owner), m_logFont(InitialLogFont())
{
    MakeFont();
}

GdiDrawStr::~GdiDrawStr() = default;

void GdiDrawStr::MakeFont()
{
    m_font.DeleteObject();
    // On success the description is read back, so it holds what GDI actually made. On failure the
    // description stays and m_font stays empty.
    if (m_font.CreateFontIndirect(m_logFont))
        m_font.GetLogFont(&m_logFont);
}

void GdiDrawStr::RecreateFont()
{
    MakeFont();
    Notify(Glyph::FlagLayout);
}

bool GdiDrawStr::SetFontName(const QString& name)
{
    // LF_FACESIZE counts the terminating null, so at most LF_FACESIZE - 1 characters are kept.
    const QString cut = name.left(LF_FACESIZE - 1);
    if (cut == m_logFont.lfFaceName)
        return false;
    m_logFont.lfFaceName = cut;
    return true;
}

int GdiDrawStr::GetFontStyle() const
{
    // Only exactly 700 counts as bold. A weight of 600 reads as regular, so SetFontStyle(0)
    // answers false and keeps 600.
    return (m_logFont.lfWeight == FW_BOLD ? 2 : 0) + (m_logFont.lfItalic ? 1 : 0);
}

bool GdiDrawStr::SetFontStyle(int style)
{
    if (GetFontStyle() == style)
        return false;
    m_logFont.lfItalic = BYTE(style & 1);
    m_logFont.lfWeight = (style & 2) ? FW_BOLD : FW_NORMAL;
    return true;
}

bool GdiDrawStr::SetFontSize(int size)
{
    // Negated keeps the least int unchanged instead of overflowing.
    if (m_logFont.lfHeight == Negated(size))
        return false;
    m_logFont.lfHeight = Negated(size);
    return true;
}

void GdiDrawStr::SetLogFont(const LOGFONTW& font)
{
    if (font == m_logFont)
        return;
    m_logFont = font;
    RecreateFont();
}

void GdiDrawStr::SetTextColor(COLORREF color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    Notify(Glyph::FlagRedraw);
}

void GdiDrawStr::SetAlignment(BYTE alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    Notify(Glyph::FlagLayout);
}

void GdiDrawStr::SetRotation(BYTE rotation)
{
    if (rotation == m_rotation)
        return;
    m_rotation = rotation;
    LOGFONTW turned = m_logFont;
    turned.lfEscapement = rotation == 1 ? 900 : rotation == 2 ? 1800 : rotation == 3 ? 2700 : 0;
    SetLogFont(turned);
    Notify(Glyph::FlagLayout);
}

void GdiDrawStr::RestoreFromMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GdiDrawStrMemento*>(&memento);
    if (!m)
        return;
    // Colour and alignment are stored without notifying. SetRotation may build a font with the old
    // name, and the single RecreateFont at the end builds the final one.
    if (m->textColor)
        m_textColor = *m->textColor;
    if (m->alignment)
        m_alignment = *m->alignment;
    if (m->rotation)
        SetRotation(*m->rotation);
    if (m->fontName)
        SetFontName(*m->fontName);
    if (m->fontStyle)
        SetFontStyle(*m->fontStyle);
    if (m->fontSize)
        SetFontSize(*m->fontSize);
    RecreateFont();
}

std::shared_ptr<Memento> GdiDrawStr::CreateMemento() const
{
    auto m = std::make_shared<GdiDrawStrMemento>();
    m->textColor = m_textColor;
    m->alignment = m_alignment;
    m->rotation = m_rotation;
    m->fontName = m_logFont.lfFaceName;
    m->fontStyle = GetFontStyle();
    m->fontSize = GetFontSize();
    return m;
}

RECT GdiDrawStr::Measure(CDC* dc, const QString& text, std::vector<Line>* lines)
{
    ScopedSelectObject<CFont> font(*dc, m_font);
    const bool italic = m_logFont.lfItalic != 0;
    int widest = 0;
    int height = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        // For "ab\ncd\n" the lines are "ab" and "cd"; start reaches 6, the size, and stops.
        // "a\n\nb" yields three lines, the middle one empty.
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QString line = text.mid(start, end - start);
        if (italic)
            line += u' ';
        RECT r{};
        dc->DrawText(line, &r, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        widest = std::max(widest, w);
        height += h;
        if (lines)
            lines->push_back(Line{line, w, h});
        // Skipping the line feed; when end equals the size, this passes the end and the loop
        // stops.
        start = end + 1;
    }
    return RECT{0, 0, widest, height};
}

void GdiDrawStr::Draw(CDC* dc, const QString& text, int left, int top, int right, int bottom)
{
    TextState state(*dc, m_font, m_textColor);
    UINT format = kRectFormat;
    // Left is checked before right; centre, or no horizontal bit, falls through to DT_CENTER.
    if (m_alignment & 0x10)
        format |= DT_LEFT;
    else if (m_alignment & 0x40)
        format |= DT_RIGHT;
    else
        format |= DT_CENTER;

    RECT rect{left, top, right, bottom};
    // Top alignment draws straight into the rectangle, with no shift or clip region.
    if (m_alignment & 0x1) {
        dc->DrawText(text, &rect, format);
        return;
    }
    // The DC's clip region is in logical coordinates: the rectangle needs no shift by the origin.
    CRgn region;
    region.CreateRectRgnIndirect(rect);
    RECT needed = rect;
    const int textHeight = dc->DrawText(text, &needed, format | DT_CALCRECT | DT_NOCLIP);
    // A rectangle 100 high holding text 40 high shifts by 60, or by 30 when middle-aligned. Taller
    // text gives a negative shift, and the clip still bounds it.
    int shift = (bottom - top) - textHeight;
    if (m_alignment & 0x2)
        shift /= 2;
    dc->SelectClipRgn(&region);
    RECT moved{left, top + shift, right, bottom + shift};
    dc->DrawText(text, &moved, format | DT_NOCLIP);
    dc->SelectClipRgn(nullptr);
}

void GdiDrawStr::DrawAt(CDC* dc, const QString& text, int x, int y)
{
    std::vector<Line> lines;
    const RECT size = Measure(dc, text, &lines);
    const RECT block = GetAlignedTextRect(m_alignment, size);
    int refX = 0;
    if (m_alignment & 0x20)
        refX = block.left + (block.right - block.left) / 2;
    else if (m_alignment & 0x40)
        refX = block.right;

    TextState state(*dc, m_font, m_textColor);
    int lineY = block.top;
    for (const Line& line : lines) {
        int d = 0;
        if (m_alignment & 0x20)
            d = refX - line.width / 2;
        else if (m_alignment & 0x40)
            d = refX - line.width;
        // In each quarter turn, lineY moves along the turned line-advance axis and d along the
        // turned baseline.
        switch (m_rotation) {
        case 0: {
            RECT r{x + d, y + lineY, x + d + line.width, y + lineY + line.height};
            dc->DrawText(line.text, &r, kLineFormat);
            break;
        }
        case 1:
            dc->TextOut(x + lineY, y - d, line.text);
            break;
        case 2:
            dc->TextOut(x - d, y - lineY, line.text);
            break;
        case 3:
            dc->TextOut(x - lineY, y + d, line.text);
            break;
        default:
            dc->TextOut(x, y, line.text);
            break;
        }
        // Lines advance by their measured heights whatever the rotation.
        lineY += line.height;
    }
}

} // namespace vngGraph
