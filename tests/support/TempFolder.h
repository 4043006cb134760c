#pragma once
// A test with a fresh folder of its own under the system's temporary folder,
// named after the running test and removed with everything in it afterwards
// (also where the test made parts of it read-only).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("layrix_" + std::string(test->test_suite_name()) + "_" + test->name());
    Remove();
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { Remove(); }

  std::filesystem::path folder_;

 private:
  void Remove() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(folder_, ec)) return;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder_, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
  }
};
