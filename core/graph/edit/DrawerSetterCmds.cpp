/*
 * Supplies the read, normalise and write steps that the setter templates call for each drawer
 * property. Read returns the drawer's current value. Normalise maps a requested value to what the
 * drawer would store, so the setter can compare like with like. Write hands the value to the
 * drawer's own setter. The font rules re-create the font only when the drawer reports a change,
 * BackRule chains four single rules, and the line rules forward to the line drawer's accessors.
 */
#include "core/graph/edit/DrawerSetterCmds.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"

#include <algorithm>

namespace vngGraph {

COLORREF GdiDrawRectCmdSetFrameColor::Read(const GdiDrawRect& drawer)
{
    return drawer.GetFrameColor();
}
void GdiDrawRectCmdSetFrameColor::Write(GdiDrawRect& drawer, const COLORREF& color)
{
    drawer.SetFrameColor(color);
}

int GdiDrawRectCmdSetFrameWidth::Read(const GdiDrawRect& drawer)
{
    return drawer.GetFrameWidth();
}
void GdiDrawRectCmdSetFrameWidth::Write(GdiDrawRect& drawer, const int& width)
{
    // Write normalises again, so a caller that skipped Normalise still stores 0 for -3.
    drawer.SetFrameWidth(Normalise(width));
}
int GdiDrawRectCmdSetFrameWidth::Normalise(const int& width)
{
    // Setting -2 over a stored width of 0 normalises to 0, so the setter is not effective.
    return std::max(width, 0);
}

RoundSize GdiDrawRectCmdSetFrameRound::Read(const GdiDrawRect& drawer)
{
    return RoundSize{drawer.GetRoundWidth(), drawer.GetRoundHeight()};
}
void GdiDrawRectCmdSetFrameRound::Write(GdiDrawRect& drawer, const RoundSize& round)
{
    drawer.SetFrameRound(round.width, round.height);
}

int GdiDrawRectCmdSetBackGradation::Read(const GdiDrawRect& drawer)
{
    return drawer.GetBackGradation();
}
void GdiDrawRectCmdSetBackGradation::Write(GdiDrawRect& drawer, const int& gradation)
{
    drawer.SetBackGradation(gradation);
}

int GdiDrawRectCmdSetBackAngle::Read(const GdiDrawRect& drawer)
{
    return drawer.GetBackAngle();
}
void GdiDrawRectCmdSetBackAngle::Write(GdiDrawRect& drawer, const int& angle)
{
    drawer.SetBackAngle(angle);
}
int GdiDrawRectCmdSetBackAngle::Normalise(const int& angle)
{
    // Deferring to GdiDrawRect keeps the comparison identical to what the drawer stores.
    return GdiDrawRect::NormalizeBackAngle(angle);
}

COLORREF GdiDrawRectCmdSetBackColor1::Read(const GdiDrawRect& drawer)
{
    return drawer.GetBackColor1();
}
void GdiDrawRectCmdSetBackColor1::Write(GdiDrawRect& drawer, const COLORREF& color)
{
    drawer.SetBackColor1(color);
}

COLORREF GdiDrawRectCmdSetBackColor2::Read(const GdiDrawRect& drawer)
{
    return drawer.GetBackColor2();
}
void GdiDrawRectCmdSetBackColor2::Write(GdiDrawRect& drawer, const COLORREF& color)
{
    drawer.SetBackColor2(color);
}

int GdiDrawRectCmdSetShadowDepth::Read(const GdiDrawRect& drawer)
{
    return drawer.GetShadowDepth();
}
void GdiDrawRectCmdSetShadowDepth::Write(GdiDrawRect& drawer, const int& depth)
{
    drawer.SetShadowDepth(depth);
}
int GdiDrawRectCmdSetShadowDepth::Normalise(const int& depth)
{
    // A negative depth becomes 0, and 0 and above pass unchanged.
    return std::max(depth, 0);
}

QString GdiDrawStrCmdSetFontName::Read(const GdiDrawStr& drawer)
{
    return drawer.GetFontName();
}
void GdiDrawStrCmdSetFontName::Write(GdiDrawStr& drawer, const QString& name)
{
    // SetFontName reports whether the face changed, and only then is the font rebuilt, so an equal
    // name creates no new font.
    if (drawer.SetFontName(name))
        drawer.RecreateFont();
}
QString GdiDrawStrCmdSetFontName::Normalise(const QString& name)
{
    // LF_FACESIZE counts the terminating null, so at most LF_FACESIZE - 1 characters are kept, and
    // a longer name keeps its leading characters.
    return name.left(LF_FACESIZE - 1);
}

int GdiDrawStrCmdSetFontSize::Read(const GdiDrawStr& drawer)
{
    return drawer.GetFontSize();
}
void GdiDrawStrCmdSetFontSize::Write(GdiDrawStr& drawer, const int& size)
{
    // A rebuild follows only a reported change, as for the face name.
    if (drawer.SetFontSize(size))
        drawer.RecreateFont();
}

int GdiDrawStrCmdSetFontStyle::Read(const GdiDrawStr& drawer)
{
    return drawer.GetFontStyle();
}
void GdiDrawStrCmdSetFontStyle::Write(GdiDrawStr& drawer, const int& style)
{
    if (drawer.SetFontStyle(style))
        drawer.RecreateFont();
}
int GdiDrawStrCmdSetFontStyle::Normalise(const int& style)
{
    // Only the italic (0x1) and bold (0x2) bits survive: 7 becomes 3, and 4 becomes 0.
    return style & 3;
}

COLORREF GdiDrawStrCmdSetFontColor::Read(const GdiDrawStr& drawer)
{
    return drawer.GetTextColor();
}
void GdiDrawStrCmdSetFontColor::Write(GdiDrawStr& drawer, const COLORREF& color)
{
    drawer.SetTextColor(color);
}

BackSetting BackRule::Read(const GdiDrawRect& drawer)
{
    return BackSetting{drawer.GetBackGradation(), drawer.GetBackColor1(), drawer.GetBackColor2(),
                       drawer.GetBackAngle()};
}
void BackRule::Write(GdiDrawRect& drawer, const BackSetting& back)
{
    // The gradation is written first so the angle and colour writes below see the new gradation,
    // which decides whether they notify and whether colour 1 rebuilds the brush.
    GdiDrawRectCmdSetBackGradation::Write(drawer, back.gradation);
    GdiDrawRectCmdSetBackAngle::Write(drawer, back.angle);
    GdiDrawRectCmdSetBackColor1::Write(drawer, back.color1);
    GdiDrawRectCmdSetBackColor2::Write(drawer, back.color2);
}
BackSetting BackRule::Normalise(const BackSetting& back)
{
    BackSetting normalised = back;
    // Only the angle is normalised; the gradation and colours are compared as given.
    normalised.angle = GdiDrawRectCmdSetBackAngle::Normalise(back.angle);
    return normalised;
}

BYTE TextAlignmentRule::Read(const GdiDrawStr& drawer)
{
    // No Normalise is declared here, so PropertyRule's identity applies and any byte is compared
    // as given.
    return drawer.GetAlignment();
}
void TextAlignmentRule::Write(GdiDrawStr& drawer, const BYTE& alignment)
{
    drawer.SetAlignment(alignment);
}

COLORREF LineColorRule::Read(const GdiDrawLine& drawer)
{
    return drawer.GetColor();
}
void LineColorRule::Write(GdiDrawLine& drawer, const COLORREF& color)
{
    drawer.SetColor(color);
}

int LineWidthRule::Read(const GdiDrawLine& drawer)
{
    return drawer.GetWidth();
}
void LineWidthRule::Write(GdiDrawLine& drawer, const int& width)
{
    // LineWidthRule inherits PropertyRule's identity Normalise, so a negative width is compared
    // and passed to SetWidth as given.
    drawer.SetWidth(width);
}

} // namespace vngGraph
