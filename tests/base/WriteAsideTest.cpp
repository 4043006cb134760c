/*
 * Writes files in a temporary folder through WriteAside and then looks at what is left on disk:
 * contents, permission bits, links and the folder's names. The list of names is what reveals a
 * forgotten temporary file, so a test must account for everything it puts in the folder.
 * WriteAside takes either finished contents or a callback that fills an AsideFile and returns
 * false to give up, while CheckWriteAside gives its verdict without any contents. A result tests
 * true on success and otherwise carries a failure kind and a reason, which FileNotWrittenMessage
 * turns into a sentence.
 */
#include "base/WriteAside.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "the user's file as it was";
// The explicit length keeps the bytes after the embedded zero, where construction from a plain
// pointer would stop at "new". The count of 15 also takes in the literal's closing zero, so the
// contents end in a zero byte.
const std::string kNew = std::string("new\0contents\r\n", 15);

// The mask drops the file type and keeps the permission, set-id and sticky bits. stat follows
// links, so a link reports the mode of the file it names.
mode_t ModeOf(const fs::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return st.st_mode & 07777;
}

class WriteAsideTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no test sees another's files.
  TempFolder dir_;
};

TEST_F(WriteAsideTest, ReplacesTheFileKeepingItsModeAndLeavesNothingElse) {
  // Under a umask of 022 a file created with 0664 would come out as 0644, so matching these modes
  // takes more than passing the old mode at creation.
  for (const mode_t mode : {0600, 0640, 0664, 0755, 0604}) {
    SCOPED_TRACE(mode);
    const std::string path = dir_.Put("road.lrv", kOld);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    const WriteAsideResult result = WriteAside(path, kNew);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(TempFolder::Read(path), kNew);
    EXPECT_EQ(ModeOf(path), mode);
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"road.lrv"});
  }
}

TEST_F(WriteAsideTest, ANewFileGetsTheModeTheUmaskGives) {
  // The umask belongs to the whole process, so it is put back before the first ASSERT, which could
  // leave the test early. With 027, a file created as 0666 ends as 0640.
  const mode_t previous = ::umask(027);
  const WriteAsideResult result = WriteAside((dir_ / "new.xls").string(), kNew);
  ::umask(previous);
  ASSERT_TRUE(result) << result.reason;
  EXPECT_EQ(ModeOf(dir_ / "new.xls"), 0640u);
  EXPECT_EQ(TempFolder::Read(dir_ / "new.xls"), kNew);
}

// The superuser may write any file, so the refusal goes by the permission
// bits: a file nobody may write is write-protected for this program too.
TEST_F(WriteAsideTest, RefusesAWriteProtectedFileAndLeavesItAsItWas) {
  for (const mode_t mode : {0444, 0400, 0555, 0000}) {
    SCOPED_TRACE(mode);
    const std::string path = dir_.Put("book.xls", kOld);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    for (const std::string& target : {path, (dir_ / "link.xls").string()}) {
      // The link left by the previous pass must go first, because create_symlink throws if the
      // name exists. Removing a name that is not there is no error.
      fs::remove(dir_ / "link.xls");
      fs::create_symlink("book.xls", dir_ / "link.xls");
      const WriteAsideResult result = WriteAside(target, kNew);
      EXPECT_EQ(result.failure, WriteAsideFailure::CannotReplace) << target;
      EXPECT_EQ(result.reason, "the file is write-protected");
      EXPECT_FALSE(result.replaced);
      EXPECT_EQ(CheckWriteAside(target).failure, WriteAsideFailure::CannotReplace);
      ::chmod(path.c_str(), 0600);
      // An ordinary user could not read the file at mode 0000, so it is opened up for this read
      // and protected again for the next target.
      EXPECT_EQ(TempFolder::Read(path), kOld);
      ::chmod(path.c_str(), mode);
      EXPECT_EQ(ModeOf(path), mode);
      EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"book.xls", "link.xls"}));
    }
    fs::remove(path);
  }
}

// The link stays a link and the file it names gets the new contents (and
// keeps its mode), wherever the link points.
TEST_F(WriteAsideTest, WritesThroughSymbolicLinksToTheFileTheyName) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> links;  // link -> what it names
    const char* file;                                        // where the contents end up
  };
  const Case cases[] = {
      {"relative, into another folder", {{"work/road.lrv", "../store/road.lrv"}}, "store/road.lrv"},
      {"absolute", {{"work/road.lrv", "@store/road.lrv"}}, "store/road.lrv"},
      {"a chain of two", {{"work/road.lrv", "next.lrv"}, {"work/next.lrv", "../store/road.lrv"}},
       "store/road.lrv"},
      {"dangling: the named file is made", {{"work/road.lrv", "../store/new.lrv"}}, "store/new.lrv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_ / "work");
    fs::remove_all(dir_ / "store");
    fs::create_directories(dir_ / "work");
    fs::create_directories(dir_ / "store");
    // The case's name decides the setup: without the word "dangling" in it, the target file is
    // made beforehand and its mode checked afterwards.
    const bool existed = std::string(c.name).find("dangling") == std::string::npos;
    if (existed) ::chmod(dir_.Put(c.file, kOld).c_str(), 0640);
    for (const auto& [link, named] : c.links) {
      // A leading @ marks a target to be made absolute, since the temporary folder is known only
      // at run time. Other targets stay relative and resolve from the link's own folder, so
      // ../store/road.lrv in work reaches store/road.lrv.
      const std::string target = named[0] == '@' ? (dir_ / (named + 1)).string() : named;
      fs::create_symlink(target, dir_ / link);
    }
    const std::string path = (dir_ / c.links.front().first).string();
    const WriteAsideResult result = WriteAside(path, kNew);
    ASSERT_TRUE(result) << result.reason;
    for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(dir_ / link.first)) << link.first;
    EXPECT_EQ(TempFolder::Read(dir_ / c.file), kNew);
    if (existed) {
      EXPECT_EQ(ModeOf(dir_ / c.file), 0640u);
    }
    // Both folders are counted, so a temporary file left beside the target or beside the link is
    // noticed.
    EXPECT_EQ(dir_.Names(dir_ / "store"), std::vector<std::string>{fs::path(c.file).filename().string()});
    EXPECT_EQ(dir_.Names(dir_ / "work").size(), c.links.size());
  }
}

TEST_F(WriteAsideTest, EveryLegalFileNameCanBeWrittenAndReplaced) {
  // Common file systems allow names of 255 bytes, so a temporary name made by lengthening the
  // file's own would fail here. At 250 there is room for just five more bytes.
  for (const std::size_t length : {250u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".lrv";
    for (int pass = 0; pass < 2; ++pass) {  // made, then replaced
      // The pass number makes the two contents differ, so the second read proves a replacement and
      // not a leftover of the first.
      const WriteAsideResult result = WriteAside((dir_ / name).string(), kNew + std::to_string(pass));
      ASSERT_TRUE(result) << result.reason;
      EXPECT_EQ(TempFolder::Read(dir_ / name), kNew + std::to_string(pass));
    }
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{name});
    fs::remove(dir_ / name);
  }
}

// Whatever fails, the user's file is as it was and no temporary file is left.
TEST_F(WriteAsideTest, AFailureLeavesTheFileAsItWasAndNoTemporaryFile) {
  dir_.Put("road.lrv", kOld);
  dir_.Put("plain", "a file, not a folder");
  fs::create_directories(dir_ / "folder.lrv" / "inside");
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0644), 0);
  // Taken once all the obstacles exist, this list must come back unchanged after each case.
  const std::vector<std::string> before = dir_.Names();

  const std::string large(100000, 'x');
  const auto writes = [&](AsideFile& file) { return file.Write(large); };
  // The 5,000 bytes are written before && false turns the answer into a refusal, so the writer
  // gives up with part of the contents already handed over.
  const auto halfThenGivesUp = [&](AsideFile& file) { return file.Write(large.substr(0, 5000)) && false; };
  struct Case {
    const char* name;
    std::string path;
    std::function<bool(AsideFile&)> write;
    rlim_t sizeLimit;  // 0: none
    WriteAsideFailure expected;
    const char* reason;
  };
  const Case cases[] = {
      {"the writer gives up", (dir_ / "road.lrv").string(), halfThenGivesUp, 0,
       WriteAsideFailure::CannotWrite, "the contents could not be made"},
      {"the disk fills up", (dir_ / "road.lrv").string(), writes, 4096, WriteAsideFailure::CannotWrite,
       "File too large"},
      {"a folder under the name", (dir_ / "folder.lrv").string(), writes, 0,
       WriteAsideFailure::CannotReplace, "it is a folder"},
      {"a pipe under the name", (dir_ / "pipe").string(), writes, 0, WriteAsideFailure::CannotReplace,
       "it is not a plain file"},
      {"a missing folder", (dir_ / "missing" / "road.lrv").string(), writes, 0,
       WriteAsideFailure::CannotReplace, "No such file or directory"},
      {"a file where a folder should be", (dir_ / "plain" / "road.lrv").string(), writes, 0,
       WriteAsideFailure::CannotReplace, "Not a directory"},
      {"links in a loop", (dir_ / "loop-a").string(), writes, 0, WriteAsideFailure::CannotReplace,
       "Too many levels of symbolic links"},
      {"no name", "", writes, 0, WriteAsideFailure::CannotReplace, "no file name was given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAsideResult result;
    if (c.sizeLimit) {
      // The limit lasts only for this block, so the checks below run without it. The 100,000 bytes
      // of large are far over the 4,096 allowed.
      FileSizeLimit limit(c.sizeLimit);
      result = WriteAside(c.path, c.write);
    } else {
      result = WriteAside(c.path, c.write);
    }
    EXPECT_EQ(result.failure, c.expected);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_FALSE(result.replaced);
    // This file is compared in every case, including those that aim at another path.
    EXPECT_EQ(TempFolder::Read(dir_ / "road.lrv"), kOld);
    EXPECT_EQ(dir_.Names(), before);
    EXPECT_EQ(dir_.Names(dir_ / "folder.lrv"), std::vector<std::string>{"inside"});
  }
}

TEST_F(WriteAsideTest, TheCheckAloneRefusesWhatTheWriteWouldAndLeavesNothing) {
  EXPECT_TRUE(CheckWriteAside((dir_ / "new.xls").string()));
  EXPECT_EQ(CheckWriteAside((dir_ / "missing" / "new.xls").string()).failure,
            WriteAsideFailure::CannotReplace);
  // The accepted check of new.xls must not leave that file behind, nor may the refused one create
  // the missing folder.
  EXPECT_TRUE(dir_.Names().empty());
}

// The message of a failed write names the file and the system's reason; with
// no reason to give it is the dialogs' own "File is in use by another
// program."
TEST_F(WriteAsideTest, AFailureIsToldWithItsReason) {
  const std::string missing = (dir_ / "missing" / "road.txt").string();
  const std::string protectedFile = dir_.Put("protected.txt", kOld);
  ASSERT_EQ(::chmod(protectedFile.c_str(), 0444), 0);
  EXPECT_EQ(FileNotWrittenMessage(missing, WriteAside(missing, kNew)),
            "The file " + missing + " cannot be written: No such file or directory.");
  EXPECT_EQ(FileNotWrittenMessage(protectedFile, WriteAside(protectedFile, kNew)),
            "The file " + protectedFile + " cannot be written: the file is write-protected.");
  // An empty path gets the general message even though its result carries a reason of its own.
  EXPECT_EQ(FileNotWrittenMessage("", WriteAside("", kNew)), "File is in use by another program.");
  WriteAsideResult noReason;
  noReason.failure = WriteAsideFailure::CannotWrite;
  EXPECT_EQ(FileNotWrittenMessage(missing, noReason), "File is in use by another program.");
}

}  // namespace
