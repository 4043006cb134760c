// The serviceability dialog on an overlay design: the coefficients of the
// design's cell of the performance-curve table and the rows of its classes in
// the project's units; the project is left as it was.
#include <gtest/gtest.h>

#include "app/LayrixDoc.h"
#include "models/ui/PsrDialog.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "support/Fakes.h"
#include "support/UiDriver.h"

namespace {

using Ids = dlg::Psr;

TEST(PsrDialog, ShowsTheCellOfTheDesignAndItsClassesInTheProjectsUnits) {
  MessageRecorder recorder;
  platform::ScopedService<platform::IMessageBox> boxes{recorder};
  // A milled 2.5 in. overlay on 9 ksi soil under 120 ESALs a day: thickness
  // class 1 + 3 for the milling, soil class 1, traffic class 1 (a, b 49.917,
  // 52.749 of the row s = 1, PSRinitial 3.8 of t = 4).
  OverlayPsrInputs design;
  design.age = 10;
  design.mill = true;
  design.thickness = 2.5;
  design.soilModulusKsi = 9;
  design.dailyEsal = 120;
  struct Case {
    int si;
    std::string thicknessRow, soilRow;
  };
  const Case cases[] = {
      {0, "Thickness (in.)\t\t2.5\t\t< 2\t\t2 - 4\t\t>= 4", "Soil Modulus (ksi)\t9\t\t< 8\t\t8 - 16\t\t>= 16"},
      {1, "Thickness (mm)\t\t63.5\t\t< 51\t\t51 - 102\t\t>=102", "Soil Modulus (MPa)\t62.1\t\t< 55\t\t55 - 110\t\t>= 110"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.si);
    CLayrixDoc doc;
    doc.SIUnits = c.si;
    doc.SetModifiedFlag(false);
    std::vector<std::string> shown;
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<CPsrDialog&>(d);
      UiDriver drive(dialog);
      EXPECT_EQ(dialog.windowTitle().toStdString(), "Layrix - Present Serviceability Rating");
      for (int id : {Ids::kPsrInitial, Ids::kA, Ids::kB, Ids::kC, Ids::kThicknessRow, Ids::kSoilRow, Ids::kEsalRow,
                     Ids::kMillRow})
        shown.push_back(drive.Text(id));
      EXPECT_FALSE(drive.Visible(2)) << "Cancel is there for Escape only";
      drive.Click(1);
    });
    ShowOverlayPsr(doc, design);
    EXPECT_EQ(shown, (std::vector<std::string>{"3.8", "49.917", "52.749", "1.02", c.thicknessRow, c.soilRow,
                                               "Daily ESAL\t\t120\t\t< 50\t\t50 - 300\t\t>= 300", "Mill && Overlay"}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(recorder.Satisfied());
  }
}

}  // namespace
