#pragma once
// The output view of a project as the window runs it, with the real engine:
// its update, and the reports the update asks the window to write, written
// as the window writes them. The report chain and the round trip drive it.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LayrixDocData.h"
#include "engine/OutputWork.h"
#include "output/OutputUpdate.h"
#include "platform/CrtRandom.h"
#include "reports/OutputReports.h"
#include "results/OutputRuns.h"
#include "results/OutputViewData.h"
#include "support/Fakes.h"
#include "support/RunServices.h"

namespace reportfixture {

// The window's part: the view writes the reports the update asks for.
class ReportingView : public IOutputObserver {
 public:
  ReportingView(LayrixDocData& doc, OutputWork& w, OutputViewData& v, ReportServices s)
      : doc_(doc), w_(w), v_(v), s_(s) {}
  void WriteOutputFile(int kind) override {
    if (beforeWrite) beforeWrite(kind);
    kinds.push_back(kind);
    OutputReports(doc_, w_, v_, s_).WriteOutputFile(kind);
  }
  void WriteAxleDetailsFile() override { OutputReports(doc_, w_, v_, s_).WriteAxleDetailsFile(); }
  std::vector<int> kinds;
  std::function<void(int)> beforeWrite;

 private:
  LayrixDocData& doc_;
  OutputWork& w_;
  OutputViewData& v_;
  ReportServices s_;
};

// The output view of `project` (saved as `pathName`), its reports as text
// files with TABs, on a fixed date and with a seeded random stream.
struct ReportingOutput {
  ReportingOutput(LayrixDocData& project, const std::string& pathName) : doc(project) {
    view.m_strPathName = pathName;
    view.m_nExportFormat = 2;
  }
  LayrixDocData& doc;
  OutputWork work;
  OutputViewData view;
  fixture::Services services;
  FixedClock clock{TestMoment()};
  platform::CrtRandom random{12345};
  EngineRuns runs{services.Get(), &random};
  ReportingView reports{doc, work, view, {&services.messages, &clock}};
  OutputUpdate update{work, view, runs, &reports, {&services.messages, {}}};

  // The view's first update, then its Basic page's.
  void Open() {
    ASSERT_TRUE(update.InitialUpdate(doc));
    view.m_bBasicPageWindow = 1;
    ASSERT_TRUE(update.Update(doc));
  }
};

}  // namespace reportfixture
