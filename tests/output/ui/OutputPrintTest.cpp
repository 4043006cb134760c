// The design summary of the output view in the program: File > "PDF Design
// Summary..." writes the PDF of the results on the screen and opens it in the
// reader; a cancel, a file that cannot be written and a missing reader; the
// print preview shows the printed page on one sheet, and its Print writes the
// PDF. The summary only reads the project: nothing is marked modified.
#include <gtest/gtest.h>

#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <regex>

#include "engine/ui/CalcProgressDialog.h"
#include "output/ui/OutputViewFixture.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/PrintPreview.h"
#include "reports/PrinterFixture.h"
#include "res/Ids.h"
#include "support/Fakes.h"
#include "support/Projects.h"
#include "support/RunTool.h"

namespace {

class OutputPrintTest : public OutputViewTest {
 protected:
  std::string PdfPath(const std::string& name = "summary.pdf") const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  }
  // The text of a PDF as the reader lays it out.
  static std::string PdfText(const std::string& path) { return RunTool("pdftotext -layout '" + path + "' -"); }
  bool Command(int id) { return Frame()->ExecuteCommand(id); }

  FixedClock clock{TestMoment()};
  platform::ScopedService<platform::IClock> clocks{clock};
};

// Each text, in this order, somewhere in `text`.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    const size_t found = text.find(part, at);
    EXPECT_NE(found, std::string::npos) << "\"" << part << "\" missing after offset " << at << " in\n" << text;
    if (found != std::string::npos) at = found + part.size();
  }
}

// The lives the first design's summary shows: " 14 years" is written with
// its blank, which the reader's text drops.
std::string Trimmed(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }

TEST_F(OutputPrintTest, PdfCommandWritesTheResultsOnTheScreenAndOpensThemWithoutMarkingTheProject) {
  OpenOutput(fixture::FinishedFirstDesign());
  const fixture::FirstDesignResult expected = fixture::RecomputeFirstDesign(*doc, view->Work());
  const std::string path = PdfPath();
  fileDialog.Answer(path);
  EXPECT_TRUE(Command(cmd::kFilePrint));

  ASSERT_EQ(fileDialog.requests.size(), 1u);
  EXPECT_EQ(fileDialog.requests[0].title, "Save As PDF");
  EXPECT_EQ(fileDialog.requests[0].proposedName, "design");
  EXPECT_EQ(shell.opened, std::vector<std::string>{path});
  ExpectInOrder(PdfText(path), {"Layrix Design Summary", "Layrix 6.504 Simulation", "Input File: design.lrv",
                                "Preliminary Life Estimate", "Fatigue", "Rutting",
                                Trimmed(fixture::LifeShown(expected.fatigueLife)),
                                Trimmed(fixture::LifeShown(expected.rutLife)), "Project Information",
                                "Structural Information (Design Level: Basic)", "Axle Repetitions", "1,000,000",
                                "Printed Friday, March 15, 2024 at 13:30:00"});
  EXPECT_EQ(view->VersionText(), "6.504");
  EXPECT_EQ(view->PrintTime().day, 15);
  EXPECT_EQ(view->PrintTime().hour, 13);
  EXPECT_FALSE(doc->IsModified());

  // Only the output view answers the command: on the control panel it is
  // disabled and asks nothing.
  UiDriver(*view).Click(dlg::Output::kGoBack);
  UiDriver::Flush();
  EXPECT_FALSE(Command(cmd::kFilePrint));
  EXPECT_FALSE(Command(cmd::kFilePrintPreview));
  EXPECT_EQ(fileDialog.requests.size(), 1u);
  EXPECT_FALSE(doc->IsModified());
}

// After an input changed the view shows no result until it is recalculated;
// the summary shows no life either, rather than lives of other inputs.
TEST_F(OutputPrintTest, SummaryShowsNoLifeWhileTheResultsAreClearedAndTheNewOnesAfterRecalculation) {
  OpenOutput(fixture::FinishedFirstDesign());
  const fixture::FirstDesignResult before = fixture::RecomputeFirstDesign(*doc, view->Work());
  doc->Edit(DocField::Structure, [](LayrixDocData& d) { d.H[0] = 3; });
  const std::string cleared = PdfPath("cleared.pdf");
  fileDialog.Answer(cleared);
  EXPECT_TRUE(Command(cmd::kFilePrint));
  const std::string text = PdfText(cleared);
  EXPECT_EQ(text.find(" years"), std::string::npos) << text;
  ExpectInOrder(text, {"Fatigue", "Rutting", "Project Information", "3.00", "8.00"});

  // Recalculated, the summary shows the lives the view shows.
  UiDriver(*view).Click(dlg::Output::kRecalculate);
  const std::vector<COutputView::ResultRow> shown = view->ResultRows();
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_NE(shown[1].result, fixture::LifeShown(before.rutLife)) << "the thinner asphalt must change a life";
  const std::string recalculated = PdfPath("recalculated.pdf");
  fileDialog.Answer(recalculated);
  EXPECT_TRUE(Command(cmd::kFilePrint));
  ExpectInOrder(PdfText(recalculated), {Trimmed(shown[0].result), Trimmed(shown[1].result), "3.00"});
}

// While a run goes the results are half written: neither summary can be
// asked for; once the run has ended both can.
TEST_F(OutputPrintTest, SummaryCommandsWaitForTheRunToEnd) {
  OpenOutput(fixture::FinishedFirstDesign());
  doc->Edit(DocField::Structure, [](LayrixDocData& d) { d.H[0] = 6; });
  auto* progress = Frame()->findChild<CCalcProgressDialog*>();
  ASSERT_NE(progress, nullptr);
  bool asked = false, pdf = true, preview = true, previewShown = false;
  const platform::ScopedModalHook hook([&](QDialog&) { previewShown = true; });
  QTimer::singleShot(0, view, [&] {
    asked = true;
    pdf = Command(cmd::kFilePrint);
    preview = Command(cmd::kFilePrintPreview);
    progress->OnCancel();
  });
  UiDriver(*view).Click(dlg::Output::kRecalculate);
  EXPECT_TRUE(asked);
  EXPECT_FALSE(pdf);
  EXPECT_FALSE(preview);
  EXPECT_FALSE(previewShown);
  EXPECT_TRUE(fileDialog.requests.empty());
  EXPECT_TRUE(Command(cmd::kFilePrint)) << "the cancelled dialog of an ended run";
  EXPECT_EQ(fileDialog.requests.size(), 1u);
}

// The reliabilities the Reliability page shows are those both summaries
// show: a reopened project's stored ones before any run, and a run's after
// it. The printed page goes to the recording printer.
TEST_F(OutputPrintTest, SummariesShowTheReliabilitiesTheReliabilityPageShows) {
  LayrixDocData stored = fixture::FinishedFirstDesign();
  stored.FatMCRel[stored.FatSel] = 39.7;
  stored.RutMCRel[stored.RutSel] = 0.7;
  OpenOutput(stored);
  view->Sheet().SetActivePage(COutputPSheet::kReliability);
  UiDriver::Flush();
  UiDriver page(view->Sheet().m_Page2);
  using RelIds = dlg::OutputReliability;

  struct Situation {
    const char* what;
    bool run;  // a Monte Carlo run in the session
  };
  for (const Situation& s : {Situation{"reopened", false}, Situation{"after a run", true}}) {
    SCOPED_TRACE(s.what);
    if (s.run) page.Click(RelIds::kRunMonteCarlo);
    const std::string fatigue = page.Text(RelIds::kFatigueReliability), rut = page.Text(RelIds::kRuttingReliability);
    if (s.run)
      ASSERT_NE(fatigue + " " + rut, "39.7 0.7") << "the run must change a reliability";
    else
      ASSERT_EQ(fatigue + " " + rut, "39.7 0.7");
    // The summaries write a whole percentage without its ".0".
    const auto percent = [](std::string shown) {
      if (shown.ends_with(".0")) shown.resize(shown.size() - 2);
      return shown + "%";
    };
    const std::vector<std::string> expected = {"Fatigue", "Rutting", percent(fatigue), percent(rut)};

    struct Summary {
      const char* what;
      std::function<std::string()> text;  // the summary's text, in reading order
    } summaries[] = {
        {"PDF",
         [&] {
           const std::string path = PdfPath(std::string(s.run ? "run" : "reopened") + ".pdf");
           fileDialog.Answer(path);
           EXPECT_TRUE(Command(cmd::kFilePrint));
           return PdfText(path);
         }},
        {"printed",
         [&] {
           printtest::PrinterDC printer(8.5);
           view->OnPrint(printer.dc, {0, 0, printer.dc.GetSurfaceSize().cx, 6600}, 1);
           std::string text;
           for (const platform::DcCall& c : printer.dc.CallsOf("TextOut")) text += c.text + "\n";
           return text;
         }},
    };
    for (const Summary& summary : summaries) {
      SCOPED_TRACE(summary.what);
      ExpectInOrder(summary.text(), expected);
    }
  }
}

TEST_F(OutputPrintTest, PdfCommandCancelledRefusedOrWithoutReaderOpensNothingItDidNotWrite) {
  OpenOutput(fixture::FinishedFirstDesign());
  struct Case {
    const char* what;
    std::string answer;    // empty: the dialog is cancelled
    int shellResult;
    const char* box;       // the message expected, or null
    bool written, opened;
  };
  const Case cases[] = {
      {"cancel", "", platform::kShellOk, nullptr, false, false},
      {"folder missing", PdfPath("missing/summary.pdf"), platform::kShellOk,
       "The PDF design summary could not be saved as", false, false},
      {"no reader", PdfPath("noreader.pdf"), 31, "Download Adobe Reader from ", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell.opened.clear();
    shell.result = c.shellResult;
    if (!c.answer.empty()) fileDialog.Answer(c.answer);
    if (c.box) recorder.Expect(c.box);
    EXPECT_TRUE(Command(cmd::kFilePrint));
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
    if (!c.answer.empty()) EXPECT_EQ(std::filesystem::exists(c.answer), c.written);
    EXPECT_EQ(shell.opened.size(), c.opened ? 1u : 0u);
    EXPECT_FALSE(doc->IsModified());
  }
  EXPECT_EQ(recorder.Log().back().caption, "No PDF Reader Detected");
}

// The preview shows one page; its Print closes it and sends the print
// command, which writes the PDF; Close writes nothing.
TEST_F(OutputPrintTest, PrintPreviewShowsOnePageAndItsPrintWritesThePdf) {
  OpenOutput(fixture::FinishedFirstDesign());
  for (const bool print : {false, true}) {
    SCOPED_TRACE(print ? "Print" : "Close");
    int pages = -1;
    const platform::ScopedModalHook hook([&](QDialog& dialog) {
      auto* preview = dynamic_cast<platform::PrintPreviewDialog*>(&dialog);
      ASSERT_NE(preview, nullptr);
      preview->Preview().updatePreview();
      pages = preview->Preview().pageCount();
      (print ? preview->PrintAction() : preview->CloseAction())->trigger();
    });
    const std::string path = PdfPath(print ? "printed.pdf" : "closed.pdf");
    if (print) fileDialog.Answer(path);
    EXPECT_TRUE(Command(cmd::kFilePrintPreview));
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(fileDialog.requests.size(), print ? 1u : 0u);
    EXPECT_EQ(shell.opened, print ? std::vector<std::string>{path} : std::vector<std::string>{});
    EXPECT_FALSE(doc->IsModified());
    if (print) ExpectInOrder(PdfText(path), {"Layrix Design Summary", "Preliminary Life Estimate"});
  }
}

// The preview takes most of the screen's height; wherever the main window
// stands, the whole preview, its frame included, stays inside the screen's
// available area.
TEST_F(OutputPrintTest, PrintPreviewStaysInsideTheScreen) {
  OpenOutput(fixture::FinishedFirstDesign());
  QWidget* main = Frame()->window();
  const QRect room = main->screen()->availableGeometry();
  for (const QPoint corner : {room.topLeft(), room.bottomRight() - QPoint(100, 100)}) {
    SCOPED_TRACE(corner.y());
    main->move(corner);
    QRect shown;
    const platform::ScopedModalHook hook([&](QDialog& dialog) { shown = dialog.frameGeometry(); });
    EXPECT_TRUE(Command(cmd::kFilePrintPreview));
    EXPECT_GT(shown.height(), room.height() * 3 / 4);
    EXPECT_TRUE(room.contains(shown));
  }
}

// The printed page on a printer: the summary goes through the printer's
// device context, and what the printer received reads as the page should.
TEST_F(OutputPrintTest, PrintedPageReachesThePrinterThroughItsDeviceContext) {
  OpenOutput(fixture::FinishedFirstDesign());
  const fixture::FirstDesignResult expected = fixture::RecomputeFirstDesign(*doc, view->Work());
  const std::string path = PdfPath("printer.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setPageSize(QPageSize(QPageSize::Letter));
  platform::PrintOnePage(printer, [this](platform::DeviceContext& dc, const platform::Rect& drawRect,
                                         int orientation) { view->OnPrint(dc, drawRect, orientation); });
  const std::string info = RunTool("pdfinfo '" + path + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(\nPages:\s+1\n)"))) << info;
  const int fatigue = expected.fatigueLife > 50 ? 50 : expected.fatigueLife;
  ExpectInOrder(PdfText(path),
                {"Layrix Design Summary", "Layrix 6.504 Simulation", "Input File: design.lrv", "Life (Mean Values)",
                 "20-Year Reliability", std::string(expected.fatigueLife > 50 ? ">" : "") + " " +
                                            std::to_string(fatigue) + " years",
                 std::to_string(expected.rutLife) + " years", "Project Information", "Climate Information",
                 "Structural Information (Design Level: Basic)", "Loading Information", "ESAL", "1,000,000",
                 "Notes", "Printed Friday, March 15, 2024"});
  EXPECT_EQ(view->PrintTime().day, 15);
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
