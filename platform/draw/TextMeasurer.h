#pragma once

// The one place that knows how big text is. Every text measurement of the drawing layer (DrawText
// layout, calc-rect, GetTextExtent, the line heights of TextOut) asks the current measurer, so a
// test can install fixed metrics and lay text out without a real font.

#include "platform/draw/GdiTypes.h"

#include <QStringView>

#include <memory>

class TextMeasurer {
public:
    virtual ~TextMeasurer();

    // Advance width in pixels of one line of text (no line breaks; tabs are measured by the caller).
    virtual int TextWidth(const LOGFONTW& font, QStringView text) const = 0;
    // Height in pixels of one line: ascent plus descent, without external leading.
    virtual int LineHeight(const LOGFONTW& font) const = 0;
    // Distance in pixels from a line's top to its baseline.
    virtual int Ascent(const LOGFONTW& font) const = 0;
    // Average character width in pixels; tab stops are eight of them apart.
    virtual int AverageCharWidth(const LOGFONTW& font) const = 0;
};

// The metrics of the installed fonts that draw the description (see ToQFont).
class QtTextMeasurer final : public TextMeasurer {
public:
    int TextWidth(const LOGFONTW& font, QStringView text) const override;
    int LineHeight(const LOGFONTW& font) const override;
    int Ascent(const LOGFONTW& font) const override;
    int AverageCharWidth(const LOGFONTW& font) const override;
};

// The measurer in use; a QtTextMeasurer unless one was installed. Safe to call from any thread.
std::shared_ptr<const TextMeasurer> GetTextMeasurer();
// Installs a measurer (null restores the QtTextMeasurer) and answers the one it replaces.
std::shared_ptr<const TextMeasurer> SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);

// Installs a measurer for its lifetime and puts the previous one back.
class ScopedTextMeasurer {
public:
    explicit ScopedTextMeasurer(std::shared_ptr<const TextMeasurer> measurer)
        : m_previous(SetTextMeasurer(std::move(measurer)))
    {
    }
    ~ScopedTextMeasurer() { SetTextMeasurer(std::move(m_previous)); }
    ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
    ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

private:
    std::shared_ptr<const TextMeasurer> m_previous;
};

// Fixed metrics for tests and tools: every character (a tab included) is charWidth wide, a line is
// lineHeight high whatever the font; the ascent is lineHeight * 4 / 5.
class FixedTextMeasurer final : public TextMeasurer {
public:
    FixedTextMeasurer(int charWidth, int lineHeight) : m_charWidth(charWidth), m_lineHeight(lineHeight) {}
    int TextWidth(const LOGFONTW&, QStringView text) const override { return int(text.size()) * m_charWidth; }
    int LineHeight(const LOGFONTW&) const override { return m_lineHeight; }
    int Ascent(const LOGFONTW&) const override { return m_lineHeight * 4 / 5; }
    int AverageCharWidth(const LOGFONTW&) const override { return m_charWidth; }

private:
    int m_charWidth;
    int m_lineHeight;
};
