/*
 * Turns a life in years into display text. WordLife picks the case, LifeText spells it out, and
 * ShownLifeText adjusts the singular.
 */
#include "reports/LifeText.h"

#include <cmath>

LifeWording WordLife(double years) {
  // Written as a negation so that NaN also counts as failed and never reaches the integer cast.
  if (!(years >= 0.0)) return {true, ' ', 0};
  if (years > 50.0) return {false, '>', 50};
  return {false, ' ', static_cast<int>(std::trunc(years))};
}

std::string LifeText(double years, std::string_view gap) {
  const LifeWording life = WordLife(years);
  if (life.failed) return std::string(kFailedLifeText);
  std::string text(1, life.mark);
  text += gap;
  text += std::to_string(life.years);
  text += " years";
  return text;
}

std::string ShownLifeText(double years) {
  std::string text = LifeText(years, "");
  const LifeWording life = WordLife(years);
  // Drops the final "s", for lives from 1 up to just under 2.
  if (!life.failed && life.mark == ' ' && life.years == 1) text.pop_back();
  return text;
}
