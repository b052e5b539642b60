#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Windows given back a placement that was saved (a size, a position, the maximized state) fit the
// screen they come back on, whatever screen or size it was saved on.

// The frame rectangle that a window saved at `frame` takes in `area`: a side longer than the
// area's shrinks to it, then the rectangle moves inside it (its left and top edges first, so that
// the title bar stays reachable).
QRect FitFrameInto(const QRect& frame, const QRect& area);

// Whether the rectangle meets the available area of a present screen: a window saved there can
// be given back its place.
bool LiesOnAScreen(const QRect& rect);

// The margins of a top-level window's frame (title bar and borders): the window system's once it
// framed the window; before, those of another shown window of the program (one window manager
// frames them alike); none when there is neither.
QMargins WindowFrameMargins(const QWidget& window);

// Gives a top-level window a saved placement so that its frame lies within the available area of a
// screen: `normal` is its client rectangle when neither maximized nor minimized (as geometry()
// gives it). With `withPosition` the window goes to the fitted place on the screen that holds the
// middle of it (else the screen it is on); without, only its size is set and it stays where it is
// or where the system places it. With `maximized` it is then maximized, the fitted rectangle kept
// as its normal placement; without, a maximized window is made normal. `savedMargins` (the frame's
// margins when the placement was saved) stand for the frame while WindowFrameMargins knows none.
void RestoreWindowPlacement(QWidget& window, const QRect& normal, bool withPosition, bool maximized,
                            const QMargins& savedMargins = QMargins());
