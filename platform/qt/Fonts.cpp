/*
 * Turns font descriptions into QFonts of a few fixed families, and Symbol-encoded text into
 * Unicode. DialogFont converts points to a pixel height and hands over to MakeFont, which picks
 * the family, sizes it, and then stretches it to a wanted width. Text for the Symbol face has to
 * go through TextForFace as well, since its family has ordinary Unicode glyphs.
 */
#include "platform/qt/Fonts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace platform::qt {

namespace {

// Compares without regard to case. Equal lengths are checked first so b[i] stays in range, and the
// casts are needed because tolower is undefined for negative char values.
bool SameFace(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The bitmap face was drawn smaller than its nominal size: 8 pt (11 px at 96
// per inch) had the extent of a 10 px outline face.
double SizeFactor(std::string_view face) { return SameFace(face, "MS Sans Serif") ? 10.0 / 11.0 : 1.0; }

// Cell height (ascent + descent) per pixel of character height, per family.
double CellPerEm(const QString& family) {
  static QHash<QString, double> cache;
  auto it = cache.find(family);
  if (it != cache.end()) return *it;
  // Measured at 200 pixels so that rounding in the font metrics hardly affects the ratio, then
  // cached per family.
  QFont probe(family);
  probe.setPixelSize(200);
  QFontMetricsF fm(probe);
  double ratio = (fm.ascent() + fm.descent()) / 200.0;
  // Keeps the divisor in MakeFont above zero when the font reports no extent.
  if (ratio <= 0) ratio = 1.15;
  cache.insert(family, ratio);
  return ratio;
}

}  // namespace

QString FamilyFor(std::string_view face) {
  if (SameFace(face, "Times New Roman") || SameFace(face, "Symbol")) return "Liberation Serif";
  if (SameFace(face, "Courier New") || SameFace(face, "Courier")) return "Liberation Mono";
  return "Liberation Sans";
}

bool IsSymbolFace(std::string_view face) { return SameFace(face, "Symbol"); }

QString SymbolToUnicode(std::string_view utf8) {
  // Symbol code -> Unicode: letters by the Symbol layout, then the math signs
  // the formulas use (their Symbol codes arrive as Latin-1 code points).
  static const char16_t kLower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
  // Both letter tables are indexed by distance from 'a' or 'A', so each must keep 26 entries in
  // order: 'c' is index 2 and gives chi.
  static const char16_t kUpper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
  static const QHash<char16_t, char16_t> kSigns = {
      {0xA3, u'≤'}, {0xA5, u'∞'}, {0xAC, u'←'}, {0xAD, u'↑'}, {0xAE, u'→'}, {0xAF, u'↓'},
      {0xB0, u'°'}, {0xB1, u'±'}, {0xB3, u'≥'}, {0xB4, u'×'}, {0xB5, u'∝'}, {0xB6, u'∂'},
      {0xB7, u'•'}, {0xB8, u'÷'}, {0xB9, u'≠'}, {0xBA, u'≡'}, {0xBB, u'≈'}, {0xD6, u'√'},
      {0xD7, u'⋅'}, {0xE5, u'∑'}, {0xF2, u'∫'}, {0x2A, u'∗'}, {0x2D, u'−'}};
  QString in = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  QString out;
  out.reserve(in.size());
  for (QChar c : in) {
    char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z') out += QChar(kLower[u - 'a']);
    else if (u >= 'A' && u <= 'Z') out += QChar(kUpper[u - 'A']);
    else if (auto it = kSigns.find(u); it != kSigns.end()) out += QChar(*it);
    else out += c;
  }
  return out;
}

QString TextForFace(std::string_view utf8, std::string_view face) {
  if (IsSymbolFace(face)) return SymbolToUnicode(utf8);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont MakeFont(const FontSpec& spec) {
  const QString family = FamilyFor(spec.face);
  QFont font(family);
  font.setFamilies({family});
  font.setStyleStrategy(QFont::PreferMatch);
  // Height -20 means 20 pixels as it stands; height 23 with a cell ratio of 1.15 also gives 20.
  // The face factor applies afterwards, to the default of 13 too.
  double em;
  if (spec.height < 0) em = -spec.height;
  else if (spec.height > 0) em = spec.height / CellPerEm(family);
  else em = 13;  // the default font
  em *= SizeFactor(spec.face);
  // QFont rejects pixel sizes of zero or less, hence the minimum of 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(spec.weight == 0 ? 400 : spec.weight, 100, 900)));
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  font.setStrikeOut(spec.strikeOut);
  // Stretch is a percentage of the natural width, so it is measured after size, weight and slant
  // are set: width 6 over a natural 5 gives 120.
  if (spec.width > 0) {
    int natural = QFontMetrics(font).averageCharWidth();
    if (natural > 0) font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * spec.width / natural)), 1, 4000));
  }
  return font;
}

QFont DialogFont(std::string_view face, int points) {
  FontSpec spec;
  spec.face = std::string(face);
  // Tenths of a point over 720 per inch: 8 points is 96 * 80 / 720 = 10.67, rounded to 11. The
  // minus sign selects character height in MakeFont, where the face factor turns 11 into 10.
  spec.height = -MulDiv(96, points * 10, 720);
  return MakeFont(spec);
}

}  // namespace platform::qt
