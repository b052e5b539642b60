/*
 * Answers text metrics from QFontMetrics of the font ToQFont builds, and keeps the one shared
 * measurer in a function-local static, created on first use and read or swapped only under one
 * mutex.
 */
#include "platform/draw/TextMeasurer.h"

#include "platform/draw/FontMapping.h"

#include <QFontMetrics>

#include <mutex>

TextMeasurer::~TextMeasurer() = default;

int QtTextMeasurer::TextWidth(const LOGFONTW& font, QStringView text) const
{
    return FontTextWidth(font, text);
}

int QtTextMeasurer::LineHeight(const LOGFONTW& font) const
{
    return QFontMetrics(ToQFont(font)).height();
}

int QtTextMeasurer::Ascent(const LOGFONTW& font) const
{
    return QFontMetrics(ToQFont(font)).ascent();
}

int QtTextMeasurer::AverageCharWidth(const LOGFONTW& font) const
{
    return QFontMetrics(ToQFont(font)).averageCharWidth();
}

namespace {

std::mutex g_measurerMutex;

std::shared_ptr<const TextMeasurer>& Installed()
{
    static std::shared_ptr<const TextMeasurer> measurer = std::make_shared<QtTextMeasurer>();
    return measurer;
}

} // namespace

std::shared_ptr<const TextMeasurer> GetTextMeasurer()
{
    std::lock_guard lock(g_measurerMutex);
    return Installed();
}

std::shared_ptr<const TextMeasurer> SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer)
{
    if (!measurer)
        measurer = std::make_shared<QtTextMeasurer>();
    std::lock_guard lock(g_measurerMutex);
    // The swap leaves the replaced measurer in the argument, which is answered so a caller such as
    // ScopedTextMeasurer can put it back.
    std::swap(Installed(), measurer);
    return measurer;
}
