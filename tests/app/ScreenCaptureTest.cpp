/*
 * Follows a screen capture from the proposed file name, through clipping and pixel conversion, to
 * the file on disk. The plain tests call one helper each, while the fixture tests run
 * SaveCapturedBitmap with the file dialog, shell and message box replaced by fakes. Those fakes
 * must be scripted before the call, and what they recorded is checked after it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ScreenCapture.h"
#include "platform/DialogTemplate.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "res/Ids.h"
#include "support/Files.h"
#include "support/Fakes.h"

namespace {

namespace fs = std::filesystem;

// The cut is made at the first point of the last path component, not of the whole string. So
// "my.project.lrv" keeps only "my", while the point in the folder "v1.2" is passed over and "road"
// survives. An empty base leaves just the suffix and the extension.
TEST(CaptureName, BaseNameUpToItsFirstPointThenTheSuffix) {
  struct Case {
    const char* base;
    const char* suffix;
    const char* name;
  };
  const Case cases[] = {
      {"project.lrv", "_Climate", "project_Climate.bmp"},
      {"my.project.lrv", "_Climate", "my_Climate.bmp"},
      {"", "_Output", "_Output.bmp"},
      {"Layrix", "_WebInfo", "Layrix_WebInfo.bmp"},
      {"/data/v1.2/road.lrv", "_FWD", "/data/v1.2/road_FWD.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposedCaptureFileName(c.base, c.suffix), c.name);
}

// Every dialog with a capture handler reaches it through a menu above its
// client area: the dialog menu (Screen Capture, Help), or for the FWD data
// dialog its own menu, whose File menu names it "Print Window".
TEST(CaptureDialogs, EachTemplateCarriesTheMenuThatOffersScreenCapture) {
  struct Case {
    int dialog, menu;
  };
  const int dialogMenu = res::kDialogMenu;
  const Case cases[] = {
      {dlg::About::kTemplate, dialogMenu},
      {dlg::WebInfo::kTemplate, dialogMenu},
      {dlg::TransferFunctions::kTemplate, dialogMenu},
      {dlg::DamageThresholds::kTemplate, dialogMenu},
      {dlg::DistressPredictions::kTemplate, dialogMenu},
      {dlg::CorrectionFactors::kTemplate, dialogMenu},
      {dlg::KimRutModel::kTemplate, dialogMenu},
      {dlg::Psr::kTemplate, dialogMenu},
      {dlg::PavementTemp::kTemplate, dialogMenu},
      {dlg::MohrCoulomb::kTemplate, dialogMenu},
      {dlg::AllowableStress::kTemplate, dialogMenu},
      {dlg::Overburden::kTemplate, dialogMenu},
      {dlg::EquivThickness::kTemplate, dialogMenu},
      {dlg::FwdData::kTemplate, res::kFwdDataMenu},
      {dlg::DeflectionSim::kTemplate, dialogMenu},
      {dlg::AadtEstimate::kTemplate, dialogMenu},
      {dlg::AggProperties::kTemplate, dialogMenu},
      {dlg::CrackedHmaFactor::kTemplate, dialogMenu},
      {dlg::OldHma::kTemplate, dialogMenu},
      {dlg::RValueDesign::kTemplate, dialogMenu},
      {dlg::Swcc::kTemplate, dialogMenu},
      {dlg::Viscosity::kTemplate, dialogMenu},
      {dlg::HmaMix::kTemplate, dialogMenu},
      {dlg::HmaModulus::kTemplate, dialogMenu},
  };
  for (const Case& c : cases) {
    const auto dialog = platform::LoadDialogTemplate(c.dialog);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(dialog.has_value()) << c.dialog;
    EXPECT_EQ(dialog->menu, c.menu) << "dialog " << c.dialog;
  }
}

TEST(CaptureSize, WindowIsClippedToTheScreen) {
  struct Case {
    platform::Rect window;
    int width, height;
  };
  // The rectangles read left, top, right, bottom, and each axis is clipped on its own. In the
  // second row 700..900 becomes 700..800, giving width 100, and 500..650 becomes 500..600, giving
  // height 100. In the last row the width stops at 0 instead of going negative, while the height
  // keeps its 50.
  const Case cases[] = {
      {{10, 20, 110, 220}, 100, 200},
      {{700, 500, 900, 650}, 100, 100},  // beyond the right and bottom edges of 800 x 600
      {{-30, -40, 70, 60}, 70, 60},      // beyond the left and top edges
      {{900, 0, 1000, 50}, 0, 50},       // wholly off the screen
  };
  for (const Case& c : cases) {
    const CaptureSize size = ClippedCaptureSize(c.window, 800, 600);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

TEST(CaptureBitmap, IsAlwaysTwentyFourOrThirtyTwoBits) {
  platform::Dib indexed(5, 4, 8);
  indexed.colors()[7] = {10, 20, 30, 0};  // blue, green, red
  indexed.SetIndexAt(2, 1, 7);
  // The requested 3 x 2 decides the size of the result, not the 5 x 4 of the source.
  const platform::Dib out = CaptureBitmap(indexed, 3, 2);
  EXPECT_EQ(out.BitCount(), 24);
  EXPECT_EQ(out.Width(), 3);
  EXPECT_EQ(out.Height(), 2);
  // The table entry is stored blue first but Rgb takes red first, so {10, 20, 30} has to come back
  // as Rgb(30, 20, 10). Pixel (2, 1) is the last one inside the 3 x 2 result.
  EXPECT_EQ(out.PixelAt(2, 1), platform::Rgb(30, 20, 10));
  EXPECT_TRUE(out.colors().empty());

  // A 32-bit source keeps its depth; only the indexed one above is converted to 24 bits.
  platform::Dib deep(4, 4, 32);
  deep.SetPixelAt(3, 3, platform::Rgb(1, 2, 3));
  const platform::Dib kept = CaptureBitmap(deep, 4, 4);
  EXPECT_EQ(kept.BitCount(), 32);
  EXPECT_EQ(kept.PixelAt(3, 3), platform::Rgb(1, 2, 3));
}

class SaveCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    // Clearing it first drops files left by an earlier run that had the same id.
    dir_ = fs::temp_directory_path() / ("capture-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A width of 7 makes the row padding visible: 7 x 3 = 21 bytes is not a multiple of four.
    image_ = platform::Dib(7, 3, 8);  // an indexed image stands for a 16-bit screen
    image_.colors()[1] = {0, 0, 255, 0};
    image_.SetIndexAt(0, 0, 1);
  }
  void TearDown() override {
    // Checked after each test, so a test itself only has to state the boxes it expects.
    EXPECT_TRUE(boxes_.Satisfied()) << ::testing::PrintToString(boxes_.Failures());
    fs::remove_all(dir_);
  }
  // Reads a little-endian 32-bit value. The casts to uint8_t stop bytes from 0x80 up from being
  // sign-extended, and the top byte is widened before its shift so that it cannot run into the
  // sign bit of an int. The caller must make sure that at + 3 lies inside the string.
  static std::uint32_t U32(const std::string& b, std::size_t at) {
    return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8 | std::uint8_t(b[at + 2]) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
  }

  fs::path dir_;
  platform::Dib image_;
  ScriptedFileDialog dialog_;
  RecordingShell shell_;
  MessageRecorder boxes_;
  // These guards stand after the fakes they refer to. Members are destroyed in reverse order, so
  // the guards go first, while the fakes still exist.
  platform::ScopedService<platform::IFileDialog> s1_{dialog_};
  platform::ScopedService<platform::IShell> s2_{shell_};
  platform::ScopedService<platform::IMessageBox> s3_{boxes_};
};

TEST_F(SaveCapture, WritesATwentyFourBitFileAndOpensIt) {
  const std::string target = (dir_ / "road_Climate.bmp").string();
  dialog_.Answer(target);
  EXPECT_TRUE(SaveCapturedBitmap(image_, "road.lrv", "_Climate"));

  ASSERT_EQ(dialog_.requests.size(), 1u);
  EXPECT_EQ(dialog_.requests[0].title, "Save As Bitmap Image");
  EXPECT_EQ(dialog_.requests[0].filters, "Windows Bitmap (*.bmp)|*.bmp||");
  EXPECT_EQ(dialog_.requests[0].proposedName, "road_Climate.bmp");
  const std::string b = ReadFile(target);
  // 54 is the 14-byte file header plus the 40-byte info header. The check is fatal because the
  // reads below index into those bytes.
  ASSERT_GE(b.size(), 54u);
  EXPECT_EQ(b.substr(0, 2), "BM");
  const std::uint32_t rowBytes = 24;  // 7 pixels x 3 bytes, padded to 24
  // 54 + 3 x 24 = 126 bytes, which must match both this header field and the real length checked
  // below.
  EXPECT_EQ(U32(b, 2), 54 + 3 * rowBytes);  // file size
  EXPECT_EQ(U32(b, 10), 54u);               // pixels follow the headers: no colour table
  EXPECT_EQ(U32(b, 18), 7u);
  EXPECT_EQ(U32(b, 22), 3u);
  EXPECT_EQ(std::uint8_t(b[28]) | std::uint8_t(b[29]) << 8, 24);
  EXPECT_EQ(U32(b, 46), 0u);  // colours used
  EXPECT_EQ(b.size(), 54 + 3 * rowBytes);
  // Top-left pixel, red, sits in the last row of the bottom-up file (B, G, R).
  EXPECT_EQ(b.substr(54 + 2 * rowBytes, 3), std::string("\0\0\xff", 3));
  EXPECT_EQ(shell_.opened, std::vector<std::string>{target});
}

TEST_F(SaveCapture, WithoutAViewerTheFileIsStillWritten) {
  const std::string target = (dir_ / "x.bmp").string();
  dialog_.Answer(target);
  // Only the opening fails here. The image is already on disk by then, so the call still returns
  // true and the user is told where to look.
  shell_.result = platform::kShellNoAssociation;
  boxes_.Expect("Go to the image file location to view the image.");
  EXPECT_TRUE(SaveCapturedBitmap(image_, "", "_Output"));
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(boxes_.Log().at(0).caption, "No Default Image Viewer Detected");
}

TEST_F(SaveCapture, CancelWritesNothing) {
  // No answer is scripted for the file dialog, which stands for the user cancelling it.
  boxes_.Expect("File not saved.");
  EXPECT_FALSE(SaveCapturedBitmap(image_, "road", "_FWD"));
  EXPECT_EQ(boxes_.Log().at(0).caption, "Layrix Save Image");
  EXPECT_TRUE(shell_.opened.empty());
}

TEST_F(SaveCapture, UnwritableTargetIsReportedAndNothingOpens) {
  // The parent folder does not exist and must not be created: the message carries the system's
  // reason, and the test folder is still empty afterwards.
  const std::string target = (dir_ / "no-such-folder" / "x.bmp").string();
  dialog_.Answer(target);
  boxes_.Expect("File not saved.\n\nThe file " + target + " cannot be written: No such file or directory.");
  EXPECT_FALSE(SaveCapturedBitmap(image_, "road", "_FWD"));
  EXPECT_TRUE(shell_.opened.empty());
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(SaveCapture, AnImageThatCouldNotBeReadIsReportedBeforeAnyDialog) {
  boxes_.Expect("File not saved.\n\nThe image of the window could not be read.");
  // A default-constructed Dib stands for the failed read. It is turned down before the file
  // dialog, so the user is not asked to name a file that cannot be written.
  EXPECT_FALSE(SaveCapturedBitmap(platform::Dib(), "road", "_FWD"));
  EXPECT_TRUE(dialog_.requests.empty());
}

}  // namespace
