// Numbers typed as a designer on a comma-decimal desktop types them, into an
// FWD deflection cell (US units), an SWCC water-content cell and the R-value
// design's ESAL edit: a text with thousands commas is read as the same number
// typed without them, box for box; a comma that cannot separate thousands is
// refused with a box naming the field and the text, and the field keeps its
// value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/LayrixDoc.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "structure/LayerTypes.h"
#include "support/Fakes.h"
#include "support/Projects.h"
#include "support/ShownMessageBoxes.h"
#include "support/StrictMessages.h"
#include "support/UiDriver.h"
#include "structure/RValueDesignExchange.h"
#include "tools/FwdTable.h"
#include "tools/ui/DeflectionSimDialog.h"
#include "tools/ui/DeflectionSimRuns.h"
#include "tools/ui/FWDDataDialog.h"
#include "tools/ui/RValueDesignDialog.h"
#include "tools/ui/SWCCDialog.h"

namespace {

// A field as the test types into it.
struct TypedField {
  std::string name;  // as a refusal names it
  std::function<void(const std::string&)> enter;
  std::function<double()> held;
  std::function<std::string()> shown;
};

// Every entry starts from this one, so that each finds the field alike.
constexpr const char* kBase = "5";

const struct {
  const char* text;
  const char* plain;  // the same number without commas
} kTaken[] = {{"1,234", "1234"}, {"1,234.5", "1234.5"}, {"12,345,678", "12345678"}, {" -1,234.567", "-1234.567"}};
const char* const kRefused[] = {"30,5", "0,25", "1.234,5", "1,23", ",5", "1 234,5"};

void CheckTypedField(const TypedField& f) {
  MessageRecorder seen;  // the boxes are compared, not scripted
  platform::ScopedService<platform::IMessageBox> installed{seen};
  const auto enter = [&](const std::string& text) {
    f.enter(kBase);
    const std::size_t before = seen.Log().size();
    f.enter(text);
    std::vector<std::string> boxes;
    for (std::size_t i = before; i < seen.Log().size(); ++i) boxes.push_back(seen.Log()[i].text);
    return std::pair{f.held(), boxes};
  };
  for (const auto& t : kTaken) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(enter(t.text), enter(t.plain));
  }
  f.enter(kBase);
  const double held = f.held();
  const std::string shown = f.shown();
  for (const char* text : kRefused) {
    SCOPED_TRACE(text);
    const auto [after, boxes] = enter(text);
    EXPECT_EQ(after, held);
    EXPECT_EQ(f.shown(), shown);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(f.name + " \"" + text + "\""), std::string::npos) << boxes[0];
  }
}

class DecimalCommaTest : public StrictMessagesTest {};

TEST_F(DecimalCommaTest, ThousandsAreReadAndDecimalCommasRefusedInCellsAndEdits) {
  CLayrixDoc doc;
  doc.m_ExtraIntList1 = {0};
  doc.m_ExtraValueList7 = {10, 70, 9, 30, 22, 14, 8, -100};
  doc.m_ExtraTextList1 = {""};
  {
    platform::ScopedModalHook hook([](QDialog& d) {
      auto& dialog = dynamic_cast<CFWDDataDialog&>(d);
      grid::CGridCtrl& grid = dialog.Grid();
      const int row = CFWDDataDialog::kFirstTestRow, col = kFwdD0 + 1;
      CheckTypedField({"Location 1, deflection at 0 in.",
                       [&](const std::string& text) { grid.OnEndEditCell(row, col, text); },
                       [&] { return dialog.m_Data.table.Value(0, kFwdD0); },
                       [&] { return grid.GetItemText(row, col); }});
      UiDriver(dialog).Click(cmd::kCancel);
    });
    EXPECT_FALSE(OpenFWDData(doc));
  }
  {
    SwccEdit swcc;
    swcc.designLevel = 2;
    swcc.points = {{0, 10}, {0.2, 0.1}};
    platform::ScopedModalHook hook([](QDialog& d) {
      auto& dialog = dynamic_cast<CSWCCDialog&>(d);
      grid::CGridCtrl& grid = dialog.Grid();
      CheckTypedField({"Row 2, water content", [&](const std::string& text) { grid.OnEndEditCell(2, 1, text); },
                       [&] { return dialog.m_Edit.points.water[1]; }, [&] { return grid.GetItemText(2, 1); }});
      UiDriver(dialog).Click(cmd::kCancel);
    });
    EXPECT_EQ(EditSwcc(swcc), cmd::kCancel);
  }
  {
    RValueDesignExchange design = RValueDesignExchangeOf(doc, "road.lyx");
    platform::ScopedModalHook hook([](QDialog& d) {
      auto& dialog = dynamic_cast<CRValueDesignDialog&>(d);
      UiDriver drive(dialog);
      using Ids = dlg::RValueDesign;
      CheckTypedField({"Design ESALs (millions)",
                       [&](const std::string& text) { drive.Enter(Ids::kDesignEsals, text); },
                       [&] { return static_cast<double>(dialog.m_Design.esals); },
                       [&] { return drive.Text(Ids::kDesignEsals); }});
      drive.Click(cmd::kCancel);
    });
    EXPECT_FALSE(RunRValueDesignDialog(doc, design));
  }
}

// A decimal comma refused in a tool dialog's edit gives the edit the value it
// kept back, selected, with the focus, so that the next Tab and OK go on
// without a box (the refused text stayed and brought the same box back at
// every Tab, click or OK); the value stored is the one held before, to the
// bit. Text that is no number still stays as typed, the focus back in the
// edit. The boxes are real windows that take the focus and give it back.
// The project's values behind the edits the test refuses a comma in: the
// overlay is the design's layer 1.
double OverlayHeld(const CLayrixDoc& d) { return d.H[0]; }
double LowAirTempHeld(const CLayrixDoc& d) { return d.m_ExtraValueList8[kFwdLowAirTemp]; }
double AppliedLoadHeld(const CLayrixDoc& d) { return d.m_LWDValues[kDeflFwdLoad]; }

TEST_F(DecimalCommaTest, ARefusedCommaShowsTheValueKeptAndTabMovesOn) {
  ShownMessageBoxes shown{boxes};
  platform::ScopedService<platform::IMessageBox> showing{shown};
  // Three tool edits: their dialog, the edit as a refusal names it, and the
  // value behind it where the project keeps it.
  enum class Tool { Fwd, DeflectionSim };
  const struct Row {
    Tool tool;
    bool si;
    int id;
    const char* name;
    double (*held)(const CLayrixDoc&);  // the project's value
  } rows[] = {
      {Tool::Fwd, false, dlg::FwdData::kOverlay, "Overlay", OverlayHeld},
      {Tool::Fwd, true, dlg::FwdData::kOverlay, "Overlay", OverlayHeld},
      {Tool::Fwd, false, dlg::FwdData::kLowTemp, "Low air temperature", LowAirTempHeld},
      {Tool::Fwd, true, dlg::FwdData::kLowTemp, "Low air temperature", LowAirTempHeld},
      {Tool::DeflectionSim, false, dlg::DeflectionSim::kAppliedLoad, "Applied load", AppliedLoadHeld},
      {Tool::DeflectionSim, true, dlg::DeflectionSim::kAppliedLoad, "Applied load", AppliedLoadHeld},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + (row.si ? " in SI" : " in English units"));
    CLayrixDoc doc;
    static_cast<LayrixDocData&>(doc) = fixture::UniformFiveLayers();
    if (row.tool == Tool::Fwd) {  // new HMA over old HMA
      doc.nMat[0] = LayerType::Hma;
      doc.nMat[1] = LayerType::OldHma;
      doc.m_LastAsphaltLayer = 1;
      doc.FWD_BELLS3 = 1;
    }
    // Values that the edits show rounded.
    doc.m_ExtraInt15 = doc.FWDSIM_SI = row.si;
    doc.H[0] = 3.01;                                   // the overlay (in.)
    doc.m_ExtraValueList8[kFwdLowAirTemp] = 60.03;     // F
    doc.m_LWDValues.SetAtGrow(kDeflFwdLoad, 9.0001);  // kips
    doc.SetModifiedFlag(false);
    const auto held = [&] { return row.held(doc); };
    const double before = held();
    bool closed = true;
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<platform::Dialog&>(d);
      UiDriver drive(dialog);
      if (dynamic_cast<CDeflectionSimDialog*>(&d) && dynamic_cast<CDeflectionSimDialog&>(d).m_Data.showResults) {
        drive.Click(cmd::kCancel);  // "Exit"
        return;
      }
      auto* edit = dialog.Control<QLineEdit>(row.id);
      ASSERT_NE(edit, nullptr);
      const std::string kept = drive.Text(row.id);
      boxes.Expect("Please enter a number.");
      drive.Enter(row.id, "abc");
      EXPECT_EQ(drive.Text(row.id), "abc");
      EXPECT_EQ(QApplication::focusWidget(), edit);

      boxes.Expect(std::string(row.name) + " \"2,5\" is not taken");
      drive.Enter(row.id, "2,5");
      UiDriver::Flush();
      EXPECT_EQ(drive.Text(row.id), kept);
      EXPECT_EQ(edit->selectedText().toStdString(), kept);
      EXPECT_EQ(QApplication::focusWidget(), edit);
      const std::size_t seen = boxes.Log().size();
      drive.Leave(row.id);
      drive.Click(cmd::kOk);
      UiDriver::Flush();
      EXPECT_EQ(boxes.Log().size(), seen) << "a box came back";
      if (d.isVisible()) {
        closed = false;
        drive.Click(cmd::kCancel);
      }
    });
    if (row.tool == Tool::Fwd) EXPECT_TRUE(OpenFWDData(doc));
    else RunFwdSimulation(doc);
    EXPECT_TRUE(closed) << "OK did not close the dialog";
    EXPECT_EQ(held(), before);
  }
}

}  // namespace
