#pragma once
// Drawing in one solid colour on a DC without keeping a pen or brush: what the programs' own
// pictures and the controls' backgrounds are made of. Each makes its pen or brush, draws and
// deletes it, leaving the DC's selection as it was.

#include "platform/win/wingdi.h"

namespace pm::gdi {

// Fills a rectangle (nothing when it is empty).
void fillSolidRect(HDC dc, const RECT& rc, COLORREF colour);
// A line one pixel wide from `from` up to, not including, `to`, as LineTo draws it.
void solidLine(HDC dc, POINT from, POINT to, COLORREF colour);
// A polygon filled and outlined in the colour.
void solidPolygon(HDC dc, const POINT* points, int count, COLORREF colour);

} // namespace pm::gdi
