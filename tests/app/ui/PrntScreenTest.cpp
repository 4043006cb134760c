// Screen capture of real windows: the file written is read back by Qt's own
// image reader, a write that fails is told and leaves nothing behind, and the
// control panel answers "Screen Capture".
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <fstream>

#include "support/AppFixture.h"
#include "app/ui/PrntScreen.h"
#include "platform/qt/View.h"
#include "support/Fakes.h"
#include "support/FileSizeLimit.h"

namespace {

const QColor kBackground(40, 120, 200);
const QColor kPatch(250, 200, 0);

// A plain window of a known size and colours: a patch at (10, 10), 20 x 20.
class Painted : public QWidget {
 public:
  explicit Painted(QSize size) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kBackground);
    setPalette(p);
    auto* patch = new QWidget(this);
    patch->setAutoFillBackground(true);
    p.setColor(QPalette::Window, kPatch);
    patch->setPalette(p);
    patch->setGeometry(10, 10, 20, 20);
    resize(size);
  }
};

int ExpectedBitCount() { return QGuiApplication::primaryScreen()->depth() >= 32 ? 32 : 24; }

// The bits per pixel written in a bitmap file's information header.
int FileBitCount(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[30] = {};
  in.read(header, sizeof header);
  return std::uint8_t(header[28]) | std::uint8_t(header[29]) << 8;
}

class CaptureTest : public ::testing::Test, protected ScriptedServices {
 protected:
  void TearDown() override {
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures())
                                      << " pending: " << ::testing::PrintToString(recorder.Pending());
  }
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir dir;
};

TEST_F(CaptureTest, CapturedWindowReadsBackWithItsSizeColoursAndDepth) {
  Painted window(QSize(210, 130));
  window.move(40, 30);
  window.show();
  UiDriver::Flush();
  fileDialog.Answer(Path("my_About.bmp"));

  CPrntScreen capture;
  ASSERT_TRUE(capture.Capture(&window, "my.project.lrv", "_About", CPrntScreen::kWindow));

  ASSERT_EQ(fileDialog.requests.size(), 1u);
  EXPECT_EQ(fileDialog.requests[0].title, "Save As Bitmap Image");
  EXPECT_EQ(fileDialog.requests[0].proposedName, "my_About.bmp");
  QImageReader reader(QString::fromStdString(Path("my_About.bmp")));
  EXPECT_EQ(reader.format(), "bmp");
  EXPECT_EQ(reader.size(), QSize(210, 130));
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
  EXPECT_EQ(image.pixelColor(15, 15), kPatch);
  EXPECT_EQ(image.pixelColor(100, 100), kBackground);
  EXPECT_EQ(FileBitCount(Path("my_About.bmp")), ExpectedBitCount());
  EXPECT_EQ(shell.opened, std::vector<std::string>{Path("my_About.bmp")});
}

TEST_F(CaptureTest, ClientAreaLeavesOutTheMenuBarAndTheScreenEdgeClips) {
  QMainWindow main;
  main.menuBar()->addMenu("&File");
  main.setCentralWidget(new Painted(QSize(300, 200)));
  main.resize(300, 240);
  main.move(0, 0);
  main.show();
  UiDriver::Flush();
  const int barHeight = main.menuBar()->height();
  ASSERT_GT(barHeight, 0);
  const platform::Dib window = CPrntScreen::Grab(&main, CPrntScreen::kWindow);
  const platform::Dib client = CPrntScreen::Grab(main.centralWidget(), CPrntScreen::kClientArea);
  EXPECT_EQ(window.Width(), 300);
  EXPECT_EQ(window.Height(), 240);
  EXPECT_EQ(client.Width(), 300);
  EXPECT_EQ(client.Height(), 240 - barHeight);
  // The client area starts below the menu bar: the patch is at (10, 10) there.
  EXPECT_EQ(client.PixelAt(15, 15), window.PixelAt(15, barHeight + 15));

  // A window reaching beyond the screen's right and bottom edges is captured
  // up to them, from its own top-left corner.
  const QRect screen = main.screen()->geometry();
  main.move(screen.right() + 1 - 100, screen.bottom() + 1 - 50);
  UiDriver::Flush();
  const QPoint at = main.mapToGlobal(QPoint(0, 0)) - screen.topLeft();
  const platform::Dib clipped = CPrntScreen::Grab(&main, CPrntScreen::kWindow);
  EXPECT_EQ(clipped.Width(), screen.width() - at.x());
  EXPECT_EQ(clipped.Height(), screen.height() - at.y());
  EXPECT_LT(clipped.Width(), 300);

  // No capture of an area that does not exist.
  CPrntScreen capture;
  EXPECT_FALSE(capture.Capture(&main, "x", "_Welcome", 3));
  EXPECT_TRUE(fileDialog.requests.empty());
}

TEST_F(CaptureTest, AWriteThatFailsIsReportedAndLeavesNoFile) {
  Painted window(QSize(200, 100));
  window.show();
  UiDriver::Flush();
  const std::string target = Path("x_Welcome.bmp");
  fileDialog.Answer(target);
  recorder.Expect("File not saved.\n\nThe file " + target + " cannot be written: File too large.");

  // Files may not grow beyond 1000 bytes while the capture is written: its
  // writes fail part-way, as on a full disk.
  CPrntScreen capture;
  bool written = true;
  {
    FileSizeLimit limit(1000);
    written = capture.Capture(&window, "x", "_Welcome", CPrntScreen::kWindow);
  }

  EXPECT_FALSE(written);
  EXPECT_EQ(recorder.Log().at(0).caption, "Layrix Save Image");
  EXPECT_TRUE(Files().isEmpty()) << Files().join(", ").toStdString();
  EXPECT_TRUE(shell.opened.empty());
}

TEST_F(LayrixAppTest, ControlPanelScreenCaptureSavesTheMainWindow) {
  Start();
  platform::View* view = Frame()->ActiveChild()->GetActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->HandlesCommand(33052));
  const std::string target = dir.filePath("panel.bmp").toStdString();
  fileDialog.Answer(target);

  ASSERT_TRUE(Frame()->ExecuteCommand(33052));

  ASSERT_EQ(fileDialog.requests.size(), 1u);
  EXPECT_EQ(fileDialog.requests[0].proposedName, ActiveDocument()->GetTitle() + "_Welcome.bmp");
  QImageReader reader(QString::fromStdString(target));
  EXPECT_EQ(reader.size(), Frame()->size());
  EXPECT_EQ(shell.opened, std::vector<std::string>{target});

  // A project with a file proposes the capture beside it, under its name.
  ActiveDocument()->SetPathName("/projects/road.test.lrv");
  recorder.Expect("File not saved.");  // the dialog is cancelled
  ASSERT_TRUE(Frame()->ExecuteCommand(33052));
  ASSERT_EQ(fileDialog.requests.size(), 2u);
  EXPECT_EQ(fileDialog.requests[1].proposedName, "/projects/road_Welcome.bmp");
}

}  // namespace
