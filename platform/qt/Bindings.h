#pragma once
// A window's value table: one row per control that shows a value, naming the
// window member it shows, the field of the source (the project) the member
// is loaded from and stored back to, how the control shows it, the unit the
// value is stored in and the range it must lie in (stored units). The
// window's DoDataExchange passes the table to ExchangeBindings; LoadBindings
// and StoreBindings walk the same table, so each value is named once.
//
//   const platform::Binding<CDamageThresholdsDialog, CLayrixDoc> kValues[] = {
//       {.id = Ids::kHMAThreshold, .member = &CDamageThresholdsDialog::m_HMAThreshold,
//        .field = &LayrixDocData::m_HMAThreshold, .low = -1000, .high = 0},
//   };
//   void CDamageThresholdsDialog::DoDataExchange(platform::DataExchange& dx) {
//     platform::ExchangeBindings(dx, *this, kValues);
//   }

#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "base/Units.h"
#include "platform/qt/DataExchange.h"

namespace platform {

// How a control shows its value: as text (numbers converted to the window's
// units), a check box's state, the index of a radio group (the row names its
// first radio) or the selected index of a combo box.
enum class Shown { Text, Check, Radio, ComboIndex };

template <class Window, class Source>
struct Binding {
  int id = 0;
  std::variant<double Window::*, int Window::*, std::string Window::*> member;
  // The source field the member comes from and goes back to; none for a
  // value the window keeps to itself. Of the member's type.
  std::variant<std::monostate, double Source::*, int Source::*, std::string Source::*> field{};
  Shown shown = Shown::Text;
  UnitConversion unit = kNoUnit;
  // Numbers only; no check unless low <= high.
  double low = 1, high = 0;

  bool HasRange() const { return low <= high; }
};

namespace binding_detail {

template <class Row>
void ExchangeValue(DataExchange& dx, const Row& row, double& value) {
  dx.Text(row.id, value, row.unit);
  if (row.HasRange()) dx.MinMax(value, row.low, row.high, row.unit);
}

template <class Row>
void ExchangeValue(DataExchange& dx, const Row& row, int& value) {
  switch (row.shown) {
    case Shown::Text:
      dx.Text(row.id, value);
      if (row.HasRange()) dx.MinMax(value, static_cast<int>(row.low), static_cast<int>(row.high));
      return;
    case Shown::Check: dx.Check(row.id, value); return;
    case Shown::Radio: dx.Radio(row.id, value); return;
    case Shown::ComboIndex: dx.CBIndex(row.id, value); return;
  }
}

template <class Row>
void ExchangeValue(DataExchange& dx, const Row& row, std::string& value) {
  dx.Text(row.id, value);
}

// Calls copy(member, field) when the row has a field of the member's type.
template <class Window, class Source, class WindowRef, class SourceRef, class Copy>
void WithField(const Binding<Window, Source>& row, WindowRef& window, SourceRef& source, Copy copy) {
  std::visit(
      [&](auto member, auto field) {
        using Field = decltype(field);
        if constexpr (!std::is_same_v<Field, std::monostate>) {
          using M = std::remove_cvref_t<decltype(window.*member)>;
          using F = std::remove_cvref_t<decltype(source.*field)>;
          if constexpr (std::is_same_v<M, F>) copy(window.*member, source.*field);
          else throw std::logic_error("binding " + std::to_string(row.id) + ": member and field differ in type");
        }
      },
      row.member, row.field);
}

}  // namespace binding_detail

// Exchanges every row's member with its control (DoDataExchange). A table
// is any range of Binding rows (an array, usually).
template <class Window, class Table>
void ExchangeBindings(DataExchange& dx, Window& window, const Table& table) {
  for (const auto& row : table)
    std::visit([&](auto member) { binding_detail::ExchangeValue(dx, row, window.*member); }, row.member);
}

// Loads every member that has a field from the source.
template <class Source, class Window, class Table>
void LoadBindings(const Source& source, Window& window, const Table& table) {
  for (const auto& row : table)
    binding_detail::WithField(row, window, source, [](auto& member, const auto& field) { member = field; });
}

// Stores every member that has a field into the source; true when a field
// changed.
template <class Source, class Window, class Table>
bool StoreBindings(Source& source, const Window& window, const Table& table) {
  bool changed = false;
  for (const auto& row : table)
    binding_detail::WithField(row, window, source, [&changed](const auto& member, auto& field) {
      if (field == member) return;
      field = member;
      changed = true;
    });
  return changed;
}

}  // namespace platform
