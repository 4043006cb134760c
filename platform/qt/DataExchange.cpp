/*
 * Carries values between a window's controls and its variables in the direction save_ gives:
 * reading parses and checks, writing formats. The exchange methods find their control through
 * Prepare, which keeps the id in lastId_; MinMax and MaxChars take no id and fail on that control,
 * so a check must directly follow the exchange of its value. A refused value ends in Fail, which
 * throws Failure and so skips the calls after it. Number text goes through from_chars and
 * to_chars, so the user's locale plays no part.
 */
#include "platform/qt/DataExchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cctype>
#include <charconv>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/MessageBox.h"

namespace platform {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// [+-] digits [. digits] [e [+-] digits], at least one mantissa digit.
bool LooksLikeDecimal(std::string_view s) {
  // digits counts both sides of the point together, so "5." and ".5" pass and a lone "." does not.
  // Testing the form first also keeps out "inf" and "nan", which from_chars would take.
  size_t i = 0, digits = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

std::string FormatBound(double value) { return FormatDoubleText(value); }

}  // namespace

bool ParseIntText(const std::string& text, long& value) {
  std::string_view s = Trimmed(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up: "12.5" stops at the point and is refused, though value is 12
  // by then. Callers must not use value after false.
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseDoubleText(const std::string& text, double& value) {
  std::string_view s = Trimmed(text);
  if (!LooksLikeDecimal(s)) return false;
  if (s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

std::string FormatDoubleText(double value) {
  char buffer[64];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3". The text can thus
  // stand for a slightly different number than value.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // The original run-time writes at least three exponent digits: 1e+020.
  const size_t e = text.find('e');
  if (e != std::string::npos) {
    // e + 2 skips the 'e' and the sign that to_chars puts after it: "1e+20" gives "20", padded to
    // "020".
    std::string digits = text.substr(e + 2);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    text = text.substr(0, e + 2) + digits;
  }
  return text;
}

DataExchange::DataExchange(ControlHost& host, bool saveAndValidate)
    : host_(host), save_(saveAndValidate), si_(host.ShowsSI()) {}

QWidget* DataExchange::Prepare(int id) {
  lastId_ = id;
  return host_.GetDlgItem(id);
}

void DataExchange::Fail() {
  if (LeavingEditByMouse()) DropPressInFlight();
  QuietFocusScope quiet;
  if (QWidget* control = host_.GetDlgItem(lastId_)) {
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
      combo->lineEdit()->selectAll();
  }
  // Thrown also when the control is not found. Values read earlier stay stored, and so does one
  // that MinMax refuses, since Text has assigned it before the check.
  throw Failure{};
}

void DataExchange::Refuse(const std::string& message) {
  MessageBox(message, MbButtons::Ok, MbIcon::Exclamation);
  Fail();
}

void DataExchange::Text(int id, std::string& value) {
  QWidget* control = Prepare(id);
  if (save_) value = ControlText(control).toStdString();
  else SetControlText(control, QString::fromStdString(value));
}

void DataExchange::Text(int id, long& value) {
  QWidget* control = Prepare(id);
  if (!save_) {
    SetControlText(control, QString::number(value));
    return;
  }
  long parsed = 0;
  if (!ParseIntText(ControlText(control).toStdString(), parsed)) Refuse("Please enter an integer.");
  value = parsed;
}

void DataExchange::Text(int id, int& value) {
  long wide = value;
  Text(id, wide);
  // Where long is wider than int, 3000000000 parses as a long and is stopped here, before the cast
  // could change it.
  if (save_ && (wide < INT_MIN || wide > INT_MAX)) Refuse("Please enter an integer.");
  value = static_cast<int>(wide);
}

void DataExchange::Text(int id, double& value) { Text(id, value, kNoUnit); }

void DataExchange::Text(int id, double& value, const UnitConversion& unit) {
  QWidget* control = Prepare(id);
  if (!save_) {
    const std::string text = FormatDoubleText(unit.toShown(si_, value));
    SetControlText(control, QString::fromStdString(text));
    host_.RememberShownNumber(id, text, value);
    return;
  }
  const std::string text = ControlText(control).toStdString();
  // When the host still knows this text as the one written for the control, the exact value is
  // taken back instead of parsing: 1/3 is shown as 0.333333333333333, and reading that would
  // change a number nobody edited.
  if (const std::optional<double> untouched = host_.ShownNumber(id, text)) {
    value = *untouched;
    return;
  }
  double parsed = 0;
  if (!ParseDoubleText(text, parsed)) Refuse("Please enter a number.");
  value = unit.toStored(si_, parsed);
}

void DataExchange::Check(int id, int& value) {
  Prepare(id);
  if (save_) value = host_.IsDlgButtonChecked(id);
  else host_.CheckDlgButton(id, value);
}

void DataExchange::Radio(int firstId, int& value) {
  Prepare(firstId);
  const DialogTemplate* dialog = host_.Template();
  if (!dialog) return;
  std::vector<int> group;
  bool inGroup = false;
  for (const DialogControl& c : dialog->controls) {
    // The first radio may carry the group flag itself, so the test for the next group starts with
    // the control after it. Controls of other kinds in between take no index.
    if (!inGroup) {
      inGroup = c.id == firstId;
    } else if (c.Has("group")) {
      break;
    }
    if (inGroup && c.kind == ControlKind::Radio) group.push_back(c.id);
  }
  if (save_) {
    value = -1;
    for (size_t i = 0; i < group.size(); ++i)
      if (host_.IsDlgButtonChecked(group[i])) value = static_cast<int>(i);
  } else if (!group.empty()) {
    // One call per radio, each a range of a single id, so the ids of a group need not be
    // consecutive. An index outside the group passes 0 as the id to check.
    const int checkId = value >= 0 && value < static_cast<int>(group.size()) ? group[value] : 0;
    for (int id : group) host_.CheckRadioButton(id, id, checkId);
  }
}

void DataExchange::CBIndex(int id, int& value) {
  auto* combo = qobject_cast<QComboBox*>(Prepare(id));
  if (!combo) return;
  if (save_) value = combo->currentIndex();
  else combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

void DataExchange::Date(int id, LocalTime& value) {
  auto* edit = qobject_cast<QDateEdit*>(Prepare(id));
  if (!edit) return;
  if (save_) {
    const QDate date = edit->date();
    value.year = date.year();
    value.month = date.month();
    value.day = date.day();
    // Qt counts Monday as 1 to Sunday as 7; the remainder makes Sunday 0 and leaves the other days
    // as they are.
    value.dayOfWeek = date.dayOfWeek() % 7;
  } else {
    edit->setDate(QDate(value.year, value.month, value.day));
  }
}

void DataExchange::MinMax(int value, int low, int high) {
  MinMax(static_cast<long>(value), static_cast<long>(low), static_cast<long>(high));
}

void DataExchange::MinMax(long value, long low, long high) {
  if (save_ && (value < low || value > high))
    Refuse("Please enter an integer between " + std::to_string(low) + " and " +
           std::to_string(high) + ".");
}

void DataExchange::MinMax(double value, double low, double high) { MinMax(value, low, high, kNoUnit); }

void DataExchange::MinMax(double value, double low, double high, const UnitConversion& unit) {
  if (!save_ || (value >= low && value <= high)) return;
  // The check runs in stored units; only the message converts. A conversion may reverse the order:
  // one that negates shows -1000 and -10 as 1000 and 10, and min and max still give "between 10
  // and 1000".
  const double shownLow = unit.toShown(si_, low), shownHigh = unit.toShown(si_, high);
  Refuse("Please enter a number between " + FormatBound(std::min(shownLow, shownHigh)) + " and " +
         FormatBound(std::max(shownLow, shownHigh)) + ".");
}

// Counts the UTF-16 units of the QString, not the UTF-8 bytes of value: "é" is two bytes but
// counts as one.
void DataExchange::MaxChars(const std::string& value, int count) {
  if (save_ && static_cast<int>(QString::fromStdString(value).size()) > count)
    Refuse("Please enter no more than " + std::to_string(count) + " characters.");
}

}  // namespace platform
