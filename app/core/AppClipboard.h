#pragma once

#include <cstddef>

class CBitmap;
class QWidget;

// Puts a copy of `width` x `height` pixels of the bitmap, from its point (x, y), on the clipboard as
// an image (a width or height of 0: the bitmap's own). Pixels beyond the bitmap are black. False,
// without a message, when `window` or the bitmap is missing or empty or there is no clipboard.
// User-interface thread.
bool CopyBitmapToClipboard(QWidget* window, const CBitmap* bitmap, int x, int y, int width, int height);

// Puts the text of `length` bytes in the ANSI code page (CP932) on the clipboard as plain text.
// False, without a message, when `window` or the bytes are missing, the text is empty or there is
// no clipboard. User-interface thread.
bool CopyTextToClipboard(const char* bytes, std::size_t length, QWidget* window);
