#pragma once

// The look shared by the scroll-bar and axis-cursor drawers: raised blocks (buttons, thumb edges
// and body, cursor markers and band), sunken tracks, gradients with flat ends and the arrows of
// the scroll-bar buttons. Every function draws on the DC's painter in logical coordinates and
// draws nothing for an empty rectangle.

#include "platform/draw/GdiTypes.h"

class CDC;

namespace vngGraph::StripStyle {

// Part states.
inline constexpr int StateNormal = 0;
inline constexpr int StateHot = 1;
inline constexpr int StatePressed = 2;
inline constexpr int StateSelected = 3; // axis-cursor parts only

enum class Arrow { Up, Down, Left, Right };

// A linear gradient from `from` to `to` whose first and last 20 % are flat: across the rows
// (top to bottom) when alongY, else across the columns (left to right).
void FillGradient(CDC& dc, const RECT& rect, COLORREF from, COLORREF to, bool alongY);

// Blends every pixel `percent` % towards the colour.
void Blend(CDC& dc, const RECT& rect, COLORREF color, int percent);
// The plain highlight of a hot or selected part: a slight lightening.
void Highlight(CDC& dc, const RECT& rect);
// Darkens every pixel to `percent` % of its brightness.
void Darken(CDC& dc, const RECT& rect, int percent);

// A raised block: gradient with flat ends (dark to light across a flat strip, light to dark
// across an upright one), a one-pixel frame, then the state: hot blends 30 % towards 0xFF4000 and
// highlights, pressed only blends, selected blends 50 % towards 0x00FFFF and highlights.
void DrawBlock(CDC& dc, const RECT& rect, int state, bool verticalStrip, COLORREF frame,
               COLORREF light, COLORREF dark);
// A sunken track: the reverse gradient, white to 0xC0C0C0 across a flat strip and 0xC0C0C0 to
// white across an upright one; darkened to 80 % when hot and to 40 % when pressed.
void DrawTrack(CDC& dc, const RECT& rect, int state, bool verticalStrip);
// A small black arrow centred in the rectangle.
void DrawArrow(CDC& dc, const RECT& rect, Arrow arrow);

} // namespace vngGraph::StripStyle
