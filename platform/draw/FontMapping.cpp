#include "platform/draw/FontMapping.h"

#include <QFontMetrics>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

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

namespace {

QFont MakeQFont(const LOGFONTW& lf)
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

    const int height = DeviceExtent(lf.lfHeight);
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height == 0) {
        font.setPixelSize(kDefaultPixelSize);
    } else {
        // A cell height: scale the character height so that ascent + descent fill the cell.
        font.setPixelSize(height);
        const int cell = QFontMetrics(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, int(std::lround(double(height) * height / cell))));
    }
    return font;
}

// A new QFont resolves its family and loads its engines again at its first measurement or drawing,
// which costs more than the measuring itself when a table draws cell by cell. Copies of one QFont
// share that work. Qt keeps font engines per thread, so each thread keeps its own fonts, and with
// each font the widths of the short texts it measured last: tables measure the same numbers over
// and over, and shaping a text costs far more than looking its width up.
class RecentFonts {
public:
    struct Entry {
        LOGFONTW lf;
        QFont font;
        QHash<QString, int> widths;
        bool used = false;
    };

    Entry& Get(const LOGFONTW& lf)
    {
        for (Entry& entry : m_entries) {
            if (entry.used && entry.lf == lf)
                return entry;
        }
        Entry& entry = m_entries[m_next];
        m_next = (m_next + 1) % m_entries.size();
        entry = {lf, MakeQFont(lf), {}, true};
        return entry;
    }

private:
    std::array<Entry, 16> m_entries;
    std::size_t m_next = 0;
};

constexpr qsizetype kLongestKeptText = 64;
constexpr qsizetype kKeptWidths = 4096;

RecentFonts::Entry& RecentFont(const LOGFONTW& lf)
{
    thread_local RecentFonts fonts;
    return fonts.Get(lf);
}

} // namespace

QFont ToQFont(const LOGFONTW& lf)
{
    return RecentFont(lf).font;
}

int FontTextWidth(const LOGFONTW& lf, QStringView text)
{
    RecentFonts::Entry& entry = RecentFont(lf);
    if (text.size() > kLongestKeptText)
        return QFontMetrics(entry.font).horizontalAdvance(text.toString());
    const QString key = text.toString();
    if (const auto found = entry.widths.constFind(key); found != entry.widths.cend())
        return *found;
    if (entry.widths.size() >= kKeptWidths)
        entry.widths.clear();
    const int width = QFontMetrics(entry.font).horizontalAdvance(key);
    entry.widths.insert(key, width);
    return width;
}
