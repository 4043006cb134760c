#pragma once
// Data exchange between a window's controls and its members, one call per
// control in DoDataExchange:
//
//   void DoDataExchange(platform::DataExchange& dx) override {
//     dx.Text(1326, m_dThreshold);
//     dx.MinMax(m_dThreshold, -1000.0, 0.0);
//     dx.Radio(2256, m_nTrafficKind);
//   }
//
// Writing (UpdateData(false)) puts the members into the controls. Reading
// (UpdateData(true)) parses each control; the first text that is not a number,
// or a value outside its MinMax range, is reported in a message box, gets the
// focus with its text selected, and ends the exchange (UpdateData returns
// false). Numbers are read from the whole text in the C locale and written
// as the original did ("%.15g" for doubles, three-digit exponents).

#include <string>

#include "base/Units.h"
#include "platform/Clock.h"

class QWidget;

namespace platform {

class ControlHost;

class DataExchange {
 public:
  struct Failure {};

  DataExchange(ControlHost& host, bool saveAndValidate);

  bool Saving() const { return save_; }
  ControlHost& Host() const { return host_; }

  void Text(int id, std::string& value);
  void Text(int id, int& value);
  void Text(int id, long& value);
  void Text(int id, double& value);
  // A number stored in `unit`'s stored units and shown converted.
  void Text(int id, double& value, const UnitConversion& unit);
  // Check box: 0 clear, 1 checked, 2 indeterminate.
  void Check(int id, int& value);
  // Radio group starting at `firstId` (the radio with the group flag): the
  // index of the checked radio in template order, -1 when none is checked.
  void Radio(int firstId, int& value);
  // Combo box selection index, -1 for none.
  void CBIndex(int id, int& value);
  // Date picker (year, month and day).
  void Date(int id, LocalTime& value);
  // Binds a member pointer to the control (null when the template lacks it).
  template <class W>
  void Control(int id, W*& widget);

  // Range checks of the value exchanged just before (only when reading).
  void MinMax(int value, int low, int high);
  void MinMax(long value, long low, long high);
  void MinMax(double value, double low, double high);
  // The same for a value stored in `unit`: the message gives the bounds as
  // shown.
  void MinMax(double value, double low, double high, const UnitConversion& unit);
  void MaxChars(const std::string& value, int count);

  // A window's own check of the value exchanged just before: tells the user
  // `message` (exclamation box), then fails as below.
  [[noreturn]] void Refuse(const std::string& message);
  // Reports nothing; gives the last control the focus (its text selected)
  // and ends the exchange. The focus moves back quietly (no kill-focus check
  // starts again), and the mouse press that left the control, if one did, is
  // dropped: a refused value costs the user one box, whatever they did.
  [[noreturn]] void Fail();

 private:
  QWidget* Prepare(int id);

  ControlHost& host_;
  bool save_;
  bool si_;
  int lastId_ = 0;
};

// Number text as the exchange reads and writes it; exposed for the windows
// that format or parse a single value the same way.
bool ParseIntText(const std::string& text, long& value);
bool ParseDoubleText(const std::string& text, double& value);
std::string FormatDoubleText(double value);

}  // namespace platform

#include "platform/qt/ControlHost.h"

template <class W>
void platform::DataExchange::Control(int id, W*& widget) {
  widget = host_.Control<W>(id);
  lastId_ = id;
}
