#pragma once
// The output view in the program: a project saved as a file, opened and
// shown through the control panel's Output button; what the view paints and
// shows in its result box.

#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/LayrixDoc.h"
#include "app/ui/WelcomeView.h"
#include "engine/ui/CalcProgressDialog.h"
#include "inputs/ClimateSeasons.h"
#include "output/OutputLoad.h"
#include "output/ui/OutputView.h"
#include "platform/RecordingDC.h"
#include "support/AppFixture.h"
#include "support/Projects.h"
#include "support/UiDriver.h"

// A reliability of its own stored for every model of `d` (at least two of
// each kind), and the quick estimates last: as if a Monte Carlo run and a
// quick estimate had gone.
inline void StoreEveryModelsReliability(LayrixDocData& d) {
  const LoadedCopy loaded = LoadOutputWorkOnACopy(d);
  const int nf = static_cast<int>(loaded.work->m_FatigueModels.size());
  const int nr = static_cast<int>(loaded.work->m_RutModels.size());
  ASSERT_GE(nf, 2);
  ASSERT_GE(nr, 2);
  d.FatMCRel.SetSize(nf + 1);
  d.RutMCRel.SetSize(nr + 1);
  for (int i = 0; i < nf; ++i) d.FatMCRel[i] = 10.1 + 10 * i;
  for (int i = 0; i < nr; ++i) d.RutMCRel[i] = 5.3 + 10 * i;
  d.FatMCRel[nf] = 91.5;
  d.RutMCRel[nr] = 88.5;
}

class OutputViewTest : public LayrixAppTest {
 protected:
  using Ids = dlg::Output;

  // Saves the project as a file, opens it in the program and presses the
  // control panel's Output button. Its modules are finished; the map
  // point's climate is the point's, as the climate view works it out before
  // "Finished Climate".
  void OpenOutput(LayrixDocData data) {
    data.m_InfoDone = data.m_ClimateDone = data.m_TrafficDone = data.m_StructureDone = 1;
    DeriveStationClimate(data);
    const std::string path = dir.filePath("design.lrv").toStdString();
    {
      CLayrixDoc file;
      static_cast<LayrixDocData&>(file) = data;
      std::string error;
      ASSERT_TRUE(file.OnSaveDocument(path, error)) << error;
    }
    Start({path}, /*realDocument=*/true);
    doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(doc->IsModified());
    auto* panel = dynamic_cast<CWelcomeView*>(Frame()->ActiveChild()->GetActiveView());
    ASSERT_NE(panel, nullptr);
    UiDriver(*panel).Click(dlg::ControlPanel::kOutputButton);
    UiDriver::Flush();
    view = COutputView::GetOutputView();
    ASSERT_NE(view, nullptr);
  }

  // The view the project's frame shows; a button of the control panel,
  // pressed.
  platform::View* Active() const { return Frame()->ActiveChild()->GetActiveView(); }
  void Press(int button) {
    auto* panel = dynamic_cast<CWelcomeView*>(Active());
    ASSERT_NE(panel, nullptr) << "the control panel is not shown";
    UiDriver(*panel).Click(button);
    UiDriver::Flush();
  }

  // The texts the view paints, in drawing order.
  std::vector<std::string> Painted() const {
    platform::RecordingDC dc({view->width(), view->height()});
    view->PaintPanel(dc);
    std::vector<std::string> texts;
    for (const platform::DcCall& call : dc.CallsOf("TextOut")) texts.push_back(call.text);
    return texts;
  }
  std::vector<std::string> Results() const {
    std::vector<std::string> texts;
    for (const COutputView::ResultRow& row : view->ResultRows()) texts.push_back(row.label + ":" + row.result);
    return texts;
  }
  // The lives the view shows, then its damage.
  std::vector<std::string> LivesAndDamage() {
    std::vector<std::string> shown = Results();
    doc->Change(DocField::OutputDisplay, &LayrixDocData::ShowDamage, 1);
    for (const std::string& row : Results()) shown.push_back(row);
    doc->Change(DocField::OutputDisplay, &LayrixDocData::ShowDamage, 0);
    return shown;
  }
  // The project's stored reliabilities of every model, fatigue then
  // rutting, each list's quick estimate last.
  std::vector<double> StoredReliabilities() const {
    std::vector<double> values(doc->FatMCRel.begin(), doc->FatMCRel.end());
    values.insert(values.end(), doc->RutMCRel.begin(), doc->RutMCRel.end());
    return values;
  }
  static bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  // Whether the caption of a progress window of the program begins with
  // `caption` (a standard-axle damage run keeps its window hidden, but
  // writes its caption).
  bool ProgressShows(const QString& caption) const {
    for (const CCalcProgressDialog* progress : Frame()->findChildren<CCalcProgressDialog*>())
      if (progress->windowTitle().startsWith(caption)) return true;
    return false;
  }
  // `start` begins a run of the view; `meanwhile` is done once while it goes,
  // as the designer does it in another window: at the first event the
  // progress window lets through once the run holds the view and `when`
  // holds. False when the run never got there.
  bool DuringRun(const std::function<bool()>& when, const std::function<void()>& meanwhile,
                 const std::function<void()>& start) {
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (done || view->isEnabled() || !when()) return;
      done = true;
      poll.stop();
      meanwhile();
    });
    poll.start(0);
    start();
    poll.stop();
    return done;
  }

  CLayrixDoc* doc = nullptr;
  COutputView* view = nullptr;
};

