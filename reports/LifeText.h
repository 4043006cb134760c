#pragma once
// The one wording of a design life wherever the program shows it: the output
// view, the text reports, the PDF design summary and the printed summary.

#include <string>
#include <string_view>

// A life as YearsToFailure gives it (-1, or whole years 0 to 51), in words:
// - below 0 the allowed traffic floors to 0, so the pavement fails at once:
//   failed, shown as "Failed";
// - above 50 years: 50 with the mark '>';
// - otherwise the whole years (fraction dropped) with a blank as mark.
struct LifeWording {
  bool failed = false;
  char mark = ' ';
  int years = 0;
};
LifeWording WordLife(double years);

inline constexpr std::string_view kFailedLifeText = "Failed";

// "Failed", or the mark, `gap`, the years and " years": with an empty gap
// ">50 years" and " 37 years", with a blank gap "> 50 years" and "  37 years".
std::string LifeText(double years, std::string_view gap);

// The output view's wording: LifeText without a gap, but " 1 year" for a life
// of one year (the reports and summaries keep " 1 years", as their files
// always had it).
std::string ShownLifeText(double years);
