#pragma once
// A project file opened as the program opens it: saved, then read into a new
// project window's document with the program's after-read and run-inputs
// rules, the boxes opening shows taken by the strict recorder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LayrixDoc.h"
#include "app/ProjectFile.h"
#include "output/RunInputs.h"
#include "platform/Services.h"
#include "structure/RefreshStructure.h"
#include "support/Fakes.h"
#include "support/TempFolder.h"

namespace fixture {

class OpeningProject : public ::testing::Test {
 protected:
  // Saves `d`, opens the file in a new project window's document and returns
  // the project it holds.
  LayrixDocData SaveAndOpen(const LayrixDocData& d) {
    const std::string path = (folder / "earlier.lrv").string();
    std::string error;
    EXPECT_TRUE(SaveProjectFile(path, d, error)) << error;
    return Open(path);
  }
  // Opens the file at `path` in a new project window's document and returns
  // the project it holds.
  LayrixDocData Open(const std::string& path) {
    std::string error;
    CLayrixDoc doc(&RestoreUnstoredMembers, &RunInputsOfProject);
    EXPECT_TRUE(doc.OnOpenDocument(path, error)) << error;
    EXPECT_FALSE(doc.IsModified());
    return static_cast<const LayrixDocData&>(doc);
  }
  // What opening said: satisfied, and the number of boxes, whose texts are
  // then in `said`.
  size_t Boxes() {
    EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures())
                                   << " pending: " << ::testing::PrintToString(boxes.Pending());
    said.clear();
    for (const platform::MessageRequest& box : boxes.Log()) said.push_back(box.text);
    boxes = MessageRecorder{};
    return said.size();
  }
  // The lines of a box naming the values held, between its opening and
  // closing sentences.
  static std::vector<std::string> HeldLines(const std::string& box) {
    std::vector<std::string> lines;
    bool inList = false;
    for (const std::string& line : Split(box, '\n')) {
      if (line.empty()) {
        if (inList) break;
        inList = true;
      } else if (inList) {
        lines.push_back(line);
      }
    }
    return lines;
  }
  TempFolder folder;
  MessageRecorder boxes;
  std::vector<std::string> said;
  platform::ScopedService<platform::IMessageBox> installed{boxes};
};

}  // namespace fixture
