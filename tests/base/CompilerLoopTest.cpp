// A loop that copies one row of two arrays over another and then clears the
// source row. GCC 12 at -O2 once placed the clearing (as a memset) before the
// copy; the build turns that transformation off, and this test keeps watch.
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Rows {
  std::vector<int> codes = std::vector<int>(12);
  std::vector<double> values = std::vector<double>(12);
  int& Code(int row, int k) { return codes[row * 4 + k]; }
  double& Value(int row, int k) { return values[row * 4 + k]; }
};

[[gnu::noinline]] void MoveRowUp(Rows& r) {
  for (int k = 0; k < 4; ++k) {
    r.Code(1, k) = r.Code(2, k);
    r.Value(1, k) = r.Value(2, k);
    r.Code(2, k) = -1;
    r.Value(2, k) = 0.0;
  }
}

TEST(CompilerLoops, CopyThenClearKeepsItsOrder) {
  Rows r;
  for (int i = 0; i < 12; ++i) {
    r.codes[i] = i + 1;
    r.values[i] = i + 1.0;
  }
  MoveRowUp(r);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(r.Code(1, k), 9 + k);
    EXPECT_EQ(r.Value(1, k), 9.0 + k);
    EXPECT_EQ(r.Code(2, k), -1);
    EXPECT_EQ(r.Value(2, k), 0.0);
  }
}

}  // namespace
