#pragma once

// How a LOGFONT is drawn here: the Japanese Windows faces that documents name are drawn with an
// installed CJK face; the description itself (and so every saved text) never changes.

#include "platform/draw/GdiTypes.h"

#include <QFont>
#include <QString>
#include <QStringView>

// The installed family that draws a face name: the substitute for a known Windows face, the name
// itself otherwise.
QString SubstituteFaceName(const QString& faceName);

// The font that draws the description: family by SubstituteFaceName with a CJK face as fallback,
// pixel size from the height (negative: character height; positive: cell height; 0: 12 pixels;
// bounded by DeviceExtent),
// weight, italic, underline, strike-out and fixed pitch. Escapement is left to the caller.
QFont ToQFont(const LOGFONTW& font);

// The advance width in pixels of one line of text in the font described (QFontMetrics's
// horizontalAdvance of ToQFont).
int FontTextWidth(const LOGFONTW& font, QStringView text);
