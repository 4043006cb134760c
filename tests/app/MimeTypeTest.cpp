// The desktop's file type of a project (res/desktop/layrix-mime.xml): a
// system's video type claims "*.lrv" as well (small videos of action
// cameras), so the name alone decides nothing. The test builds a temporary
// MIME database with the program's type and a stand-in for that video type,
// each in a data folder of its own, and asks gio for the type of a project
// and of a video, with either folder first. Skipped where gio or
// update-mime-database is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/LayrixDocData.h"
#include "app/ProjectFile.h"

namespace {

namespace fs = std::filesystem;

bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The video type as shared-mime-info defines it, cut to what matters here.
constexpr char kVideoType[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="video/mp4">
    <comment>MPEG-4 video</comment>
    <magic>
      <match type="string" value="ftypisom" offset="4"/>
      <match type="string" value="ftypmp42" offset="4"/>
    </magic>
    <glob pattern="*.mp4"/>
    <glob pattern="*.lrv"/>
  </mime-type>
</mime-info>
)";

class ProjectMimeType : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Installed("gio") || !Installed("update-mime-database"))
      GTEST_SKIP() << "gio and update-mime-database are needed";
    dir_ = fs::temp_directory_path() / ("layrix-mime-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    for (const char* folder : {"ours", "system"}) fs::create_directories(dir_ / folder / "mime/packages");
    fs::copy_file(fs::path(LAYRIX_SOURCE_DIR) / "res/desktop/layrix-mime.xml",
                  dir_ / "ours/mime/packages/layrix-mime.xml");
    std::ofstream(dir_ / "system/mime/packages/video.xml") << kVideoType;
    for (const char* folder : {"ours", "system"}) {
      const std::string update = "update-mime-database '" + (dir_ / folder / "mime").string() + "' >/dev/null 2>&1";
      ASSERT_EQ(std::system(update.c_str()), 0);
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Put(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // The type gio gives the file, with `first` the folder searched first.
  std::string TypeOf(const std::string& path, const std::string& first, const std::string& second) {
    const std::string command = "XDG_DATA_HOME='" + (dir_ / first).string() + "' XDG_DATA_DIRS='" +
                                (dir_ / second).string() + "' gio info -a standard::content-type '" + path +
                                "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
      pclose(pipe);
    }
    const std::string key = "standard::content-type: ";
    const size_t at = out.find(key);
    if (at == std::string::npos) return out;
    return out.substr(at + key.size(), out.find('\n', at) - at - key.size());
  }

  fs::path dir_;
};

TEST_F(ProjectMimeType, AProjectIsOursAndAVideoStaysAVideo) {
  LayrixDocData finished;
  finished.m_InfoDone = finished.m_ClimateDone = finished.m_TrafficDone = finished.m_StructureDone = 1;
  finished.SIUnits = 1;
  const std::string projects[] = {Put("new.lrv", WriteProjectBytes(LayrixDocData{})),
                                  Put("finished.LRV", WriteProjectBytes(finished))};
  const std::string video = Put("clip.lrv", std::string("\0\0\0\x18" "ftypmp42", 12) + std::string(64, '\x01'));
  for (const auto& [first, second] : {std::pair{"ours", "system"}, {"system", "ours"}}) {
    SCOPED_TRACE(std::string(first) + " first");
    for (const std::string& project : projects)
      EXPECT_EQ(TypeOf(project, first, second), "application/x-layrix-project");
    EXPECT_EQ(TypeOf(video, first, second), "video/mp4");
  }
}

}  // namespace
