#pragma once
// Small drawing operations that several windows share, all through the device
// context and without state: bitmaps with palettes and transparency masks, the
// vehicle silhouettes and tyre sets of the traffic drawings, pixel ellipses,
// arrow heads, markers, braces and icons of the equation drawings, grid cells
// and colours kept as RRRGGGBBB decimals. (Digits in a small base: BaseDigits.h.)

#include <memory>
#include <string>

#include "platform/DeviceContext.h"
#include "platform/Dib.h"

// ---- bitmaps

// Loads bitmap resource `id` (res/bitmaps/<id>.bmp) and a palette that fits it:
// its colour table for 256 colours or fewer, else the halftone palette. False,
// with both left as they were, when there is no such bitmap.
bool LoadBitmapAndPalette(int id, platform::Dib& bitmap, platform::Palette& palette);

// A memory surface compatible with `dc` holding the bitmap's pixels (a bitmap
// selected into a memory device context).
std::unique_ptr<platform::DeviceContext> MakeBitmapDC(platform::DeviceContext& dc,
                                                      const platform::Dib& bitmap);

// Replaces `mask` by a monochrome surface of the image's size, 1 where the image
// has the transparent colour (0 = black: the colour of the image pixel at (x, y))
// and 0 elsewhere, then blackens those pixels in the image.
void CreateColorMask(platform::DeviceContext& image, std::unique_ptr<platform::DeviceContext>& mask,
                     platform::Color transparent, int x, int y);

// Draws the image of `source` at (x, y) through the mask: the mask with SRCAND,
// then the image with SRCPAINT. For version codes below 4 and for 101 and 102
// only the image is drawn, with SRCAND (so its background must be white).
void DrawMaskedBitmap(platform::DeviceContext* dest, platform::DeviceContext* mask, int x, int y,
                      int width, int height, platform::DeviceContext* source, int srcX, int srcY,
                      int windowsVersionCode);

// Copies the bitmap to the rectangle's top-left corner, the rectangle's size;
// with centre the rectangle first shrinks to centre the bitmap in it.
void DrawBitmap(platform::DeviceContext* dc, const platform::Dib& bitmap, platform::Rect rect, bool centre);

// ---- traffic figures

// One piece of a vehicle silhouette at (x, y): 0 car, 1 bus, 2 tractor cab,
// 3 coupling, 4 body or trailer with an axle group (axleKind 1 to 3 axles,
// `dual` wheels, `position` along the body). Returns where the next piece starts.
platform::Point DrawVehiclePart(platform::DeviceContext* dc, int x, int y, platform::Color colour,
                                int part, int axleKind, bool dual, int position);

// An ellipse set pixel by pixel in the selected pen's colour, one ring per pixel
// of its width, filled from the centre with the selected brush unless noFill.
// The fill never leaves the ellipse's rectangle. Returns (left + width + 1, top).
platform::Point DrawPixelEllipse(platform::DeviceContext* dc, int left, int top, int height, int width,
                                 bool noFill);

// The tyres of an axle group seen from the front (1 or 2 tyres per side,
// nAxles axles, colour scheme 0 to 2). Returns (x + 40, y).
platform::Point DrawTireSet(platform::DeviceContext* dc, int x, int y, int tiresPerSide, int nAxles,
                            int scheme);

// The title of a module view ("ESAL", "Structure"): 18-point bold Arial with
// a transparent background, first in black one pixel right of and below
// `at`, then in `face` at `at`, so that the black copy shows as a shadow.
void DrawModuleTitle(platform::DeviceContext& dc, platform::Point at, const std::string& text, platform::Color face);

// Colours kept as the decimal number RRRGGGBBB.
platform::Color DecimalToColor(int rgb9);
int ColorToDecimal(platform::Color colour);

// ---- equation drawings

// Two strokes of `length` back from the tip (x1, y1) of the line from (x0, y0),
// at plus and minus the half angle whose tangent is given.
void DrawArrowHead(platform::DeviceContext* dc, int length, double tanHalfAngle, int x0, int y0, int x1,
                   int y1);
// A cross on (x, y): upright with plus, else the two diagonals.
void DrawPointMarker(platform::DeviceContext* dc, int halfSize, int x, int y, bool plus);
// A rounded bracket 8 units high from y; returns (x + 5, y).
platform::Point DrawBrace(platform::DeviceContext* dc, int unit, int x, int y, bool opening);
// A pointing hand 22 pixels high (grey outline, white inside) from (x, y).
void DrawHandIcon(platform::DeviceContext* dc, int x, int y);
// An arrow mouse pointer 13 pixels high (black outline, white inside) from (x, y).
void DrawArrowCursorIcon(platform::DeviceContext* dc, int x, int y);

// Divides rect into nCols x nRows equal cells and narrows it to one: with
// fromIndex the cell (column a, row b), returning its top-left corner; else the
// cell under the point (a, b), returning (column, row).
platform::Point LocateGridCell(bool fromIndex, platform::Rect& rect, int a, int b, int nCols, int nRows);
