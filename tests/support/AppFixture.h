/*
 * Start builds the application around a document factory and runs its start-up; each
 * ProjectStandIn from that factory logs into the fixture's events, where a test reads which paths
 * were opened and saved. Boxes, settings, shell and file dialogs are answered by the
 * ScriptedServices base. TearDown destroys the application before it checks the recorder. Frame
 * and the accessors built on it go through app, so Start has to come first.
 */
#pragma once
// A started Layrix application with scripted services. Its documents are a
// stand-in that reads and writes a one-line file, so that the start-up and
// file commands can be driven without the real project file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "app/ui/LayrixApp.h"
#include "app/ui/MainFrame.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/ChildFrame.h"
#include "support/Fakes.h"
#include "support/UiDriver.h"

constexpr const char* kProjectMark = "LAYRIX TEST";

// Logs every open and save as "open:<path>" / "save:<path>".
class ProjectStandIn : public platform::Document {
 public:
  explicit ProjectStandIn(std::vector<std::string>& log) : log_(log) {}
  bool OnOpenDocument(const std::string& path, std::string& error) override {
    log_.push_back("open:" + path);
    std::ifstream in(path);
    std::string first;
    // An empty file is refused just as a missing one is, because getline finds no line in it.
    if (!in || !std::getline(in, first)) {
      error = "Cannot open " + path + ".";
      return false;
    }
    if (first != kProjectMark) {
      error = path + " is not a Layrix project.";
      return false;
    }
    return true;
  }
  bool OnSaveDocument(const std::string& path, std::string& error) override {
    log_.push_back("save:" + path);
    if (failSaves) {
      error = "Cannot write " + path + ".";
      return false;
    }
    std::ofstream(path) << kProjectMark << "\n";
    return true;
  }
  // Static, so that a test can make saves fail in documents the application creates itself;
  // TearDown resets it because it would otherwise carry over into the next test of the process.
  static inline bool failSaves = false;

 private:
  std::vector<std::string>& log_;
};

// As a base, ScriptedServices is constructed before app and destroyed after it, so the scripted
// services are in place for the application's whole life.
class LayrixAppTest : public ::testing::Test, protected ScriptedServices {
 protected:
  void TearDown() override {
    app.reset();
    UiDriver::Flush();
    ProjectStandIn::failSaves = false;
    // Checked last, so that a box shown while the application shuts down counts too.
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures())
                                      << " pending: " << ::testing::PrintToString(recorder.Pending());
  }

  void Start(const std::vector<std::string>& args = {}, bool realDocument = false) {
    platform::DocumentFactory factory;
    // With realDocument the factory stays empty and events gets no entries from documents.
    if (!realDocument)
      factory = [this] { return std::unique_ptr<platform::Document>(new ProjectStandIn(events)); };
    app = std::make_unique<CLayrixApp>(factory);
    // A failed ASSERT leaves only Start; the calling test runs on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(app->InitInstance(args));
    UiDriver::Flush();
  }

  std::string Project(const std::string& name, const std::string& content = kProjectMark) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path) << content << "\n";
    return path;
  }

  // Saves `document` as `name` in the test's folder and opens that file in a
  // new window; returns the document shown there.
  platform::Document* SaveAndReopen(platform::Document& document, const std::string& name) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    std::string error;
    EXPECT_TRUE(document.OnSaveDocument(path, error)) << error;
    app->OpenDocumentFile(path);
    UiDriver::Flush();
    return ActiveDocument();
  }

  CMainFrame* Frame() const { return static_cast<CMainFrame*>(app->MainFrame()); }
  std::vector<platform::ChildFrame*> Frames() const { return Frame()->ChildFrames(); }
  platform::Document* ActiveDocument() const {
    auto* child = Frame()->ActiveChild();
    return child ? child->GetActiveDocument() : nullptr;
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (auto* frame : Frames()) titles.push_back(frame->GetActiveDocument()->GetTitle());
    return titles;
  }

  QTemporaryDir dir;
  std::vector<std::string> events;
  std::unique_ptr<CLayrixApp> app;
};
