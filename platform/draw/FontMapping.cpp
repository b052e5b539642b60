#include "platform/draw/FontMapping.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString kSansJp = QStringLiteral("Noto Sans CJK JP");
const QString kMonoJp = QStringLiteral("Noto Sans Mono CJK JP");
const QString kSerifJp = QStringLiteral("Noto Serif CJK JP");

struct Substitute {
    const char16_t* face;
    const QString* family;
};

// Windows faces as documents name them (full-width and English spellings) and the installed face
// that draws each. Fixed-pitch faces go to the monospaced face so that columns stay aligned.
const Substitute kSubstitutes[] = {
    {u"ＭＳ ゴシック", &kMonoJp},
    {u"MS Gothic", &kMonoJp},
    {u"ＭＳ Ｐゴシック", &kSansJp},
    {u"MS PGothic", &kSansJp},
    {u"MS UI Gothic", &kSansJp},
    {u"ＭＳ 明朝", &kSerifJp},
    {u"MS Mincho", &kSerifJp},
    {u"ＭＳ Ｐ明朝", &kSerifJp},
    {u"MS PMincho", &kSerifJp},
    {u"メイリオ", &kSansJp},
    {u"Meiryo", &kSansJp},
    {u"Meiryo UI", &kSansJp},
    {u"游ゴシック", &kSansJp},
    {u"Yu Gothic", &kSansJp},
    {u"Yu Gothic UI", &kSansJp},
    {u"游明朝", &kSerifJp},
    {u"Yu Mincho", &kSerifJp},
};

constexpr int kDefaultPixelSize = 12;

} // namespace

QString SubstituteFaceName(const QString& faceName)
{
    for (const Substitute& s : kSubstitutes) {
        if (faceName == QStringView(s.face))
            return *s.family;
    }
    return faceName;
}

QFont ToQFont(const LOGFONTW& lf)
{
    QFont font;
    const QString family = SubstituteFaceName(lf.lfFaceName);
    QStringList families;
    if (!family.isEmpty())
        families << family;
    families << kSansJp;
    font.setFamilies(families);
    if ((lf.lfPitchAndFamily & 0x3) == 1) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::Monospace);
    }
    font.setWeight(QFont::Weight(std::clamp(lf.lfWeight == 0 ? 400 : int(lf.lfWeight), 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfQuality == 3) // non-antialiased quality
        font.setStyleStrategy(QFont::NoAntialias);

    if (lf.lfHeight < 0) {
        font.setPixelSize(std::max(1, -int(lf.lfHeight)));
    } else if (lf.lfHeight == 0) {
        font.setPixelSize(kDefaultPixelSize);
    } else {
        // A cell height: scale the character height so that ascent + descent fill the cell.
        font.setPixelSize(int(lf.lfHeight));
        const int cell = QFontMetrics(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, int(std::lround(double(lf.lfHeight) * lf.lfHeight / cell))));
    }
    return font;
}
