#pragma once
// The one map from the program's font faces to installed ones. The program was
// laid out with "MS Sans Serif", "Arial", "Times New Roman" and "Symbol";
// fontconfig would substitute unrelated faces (and wider ones), so every face
// is chosen here, by name, from the Liberation fonts:
//   "MS Sans Serif"   -> Liberation Sans, 10/11 of the size (8 pt becomes 10 px)
//   "Arial"           -> Liberation Sans
//   "Times New Roman" -> Liberation Serif
//   "Courier New"     -> Liberation Mono
//   "Symbol"          -> Liberation Serif, its letters drawn as Unicode Greek
//   anything else     -> Liberation Sans

#include <QFont>
#include <QString>
#include <string_view>

#include "platform/DeviceContext.h"

namespace platform::qt {

// The installed family for a program face name.
QString FamilyFor(std::string_view face);

// True for the "Symbol" face, whose text is Symbol-encoded.
bool IsSymbolFace(std::string_view face);

// Symbol-encoded text (Latin letters standing for Greek ones, and the Symbol
// code points of the math signs) as Unicode.
QString SymbolToUnicode(std::string_view utf8);

// The text as it must be drawn in `face`.
QString TextForFace(std::string_view utf8, std::string_view face);

// A QFont for a font description whose height and width are already device
// pixels (negative height: character height; positive: cell height).
QFont MakeFont(const FontSpec& spec);

// The font of a dialog template ("MS Sans Serif" 8 -> Liberation Sans 10 px),
// at the fixed 96 pixels per inch of the screen.
QFont DialogFont(std::string_view face, int points);

}  // namespace platform::qt
