/*
 * Lays a CGridCtrl out on a recording printer context and checks the page counts and the text
 * drawn on each page. OnBeginPrinting must come first: it measures the paper and sets the last
 * page in the print info. OnPrint then draws the page named by curPage, and the recorded text
 * calls show which cells, headings and footer it holds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "grid/GridCtrl.h"
#include "platform/RecordingDC.h"

namespace {

using grid::CGridCtrl;
using grid::GridPrintInfo;
using platform::RecordingDC;

// Gathers the strings in the order they were drawn. Clear the context's calls between pages, or
// earlier pages are included.
std::vector<std::string> Texts(const RecordingDC& dc) {
  std::vector<std::string> out;
  for (const platform::DcCall& c : dc.CallsOf("TextOut")) out.push_back(c.text);
  return out;
}

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(GridPrint, NarrowGridScalesToOnePageAcross) {
  CGridCtrl g(30, 3, 1, 1);
  RecordingDC printer({800, 1000}, "printer");
  printer.SetPrinting(true);
  printer.SetLogPixels(300);
  RecordingDC screen;
  GridPrintInfo info;
  g.OnBeginPrinting(&printer, &info, &screen);
  // Arial -10 in the model: 5 x 10 characters; margins 8 characters.
  EXPECT_EQ(g.GetPaperSize(), (platform::Size{120 + 40, 200}));
  // Six text lines of 10 and the heading row of 16 leave 124, enough for seven rows of 16.
  EXPECT_EQ(g.GetBodyHeight(), 200 - 6 * 10 - 16);
  EXPECT_EQ(g.GetPagesAcross(), 1);
  EXPECT_EQ(g.GetPagesDown(), 5);  // 29 rows, 7 to a page
  EXPECT_EQ(info.maxPage, 5);
}

TEST(GridPrint, PagedWidthRunsAcrossFirstAndRepeatsHeadings) {
  CGridCtrl g(7, 3, 1, 1);
  // Rows and columns this large give two rows and one column to a page: three pages down and two
  // across, six in all.
  for (int r = 1; r < 7; ++r) g.SetRowHeight(r, 300);
  for (int c = 1; c < 3; ++c) g.SetColumnWidth(c, 300);
  // Each text is its row digit followed by its column digit, so a drawn string tells which cell it
  // came from.
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 3; ++c) g.SetItemText(r, c, std::to_string(r) + std::to_string(c));
  g.SetPagedWidthPrinting(true);
  RecordingDC printer({800, 1000}, "printer");
  printer.SetPrinting(true);
  RecordingDC screen;
  GridPrintInfo info;
  info.dateTime = "12/12/26 14:00:00";
  g.OnBeginPrinting(&printer, &info, &screen);
  EXPECT_EQ(info.maxPage, 6);
  struct Page {
    int page, startRow, startCol;
  };
  // Column 2 follows column 1 before the rows advance: pages 1 and 2 both start at row 1, and
  // pages 3 and 4 at row 3.
  for (Page p : {Page{1, 1, 1}, Page{2, 1, 2}, Page{3, 3, 1}, Page{4, 3, 2}, Page{6, 5, 2}}) {
    printer.ClearCalls();
    info.curPage = p.page;
    g.OnPrint(&printer, &info);
    EXPECT_EQ(g.GetPageStartRow(), p.startRow) << p.page;
    EXPECT_EQ(g.GetPageStartColumn(), p.startCol) << p.page;
    const std::vector<std::string> texts = Texts(printer);
    const std::string body = std::to_string(p.startRow) + std::to_string(p.startCol);
    EXPECT_TRUE(Has(texts, body)) << p.page;
    EXPECT_TRUE(Has(texts, "0" + std::to_string(p.startCol))) << p.page;  // heading row
    EXPECT_TRUE(Has(texts, std::to_string(p.startRow) + "0")) << p.page;  // heading column
    EXPECT_TRUE(Has(texts, "Page " + std::to_string(p.page) + " of 6")) << p.page;
    EXPECT_TRUE(Has(texts, info.dateTime));
  }
}

TEST(GridPrint, RowTallerThanTheBodyTakesAPageOfItsOwn) {
  CGridCtrl g(4, 2, 1, 0);
  g.SetRowHeight(2, 5000);
  RecordingDC printer({800, 1000}, "printer");
  RecordingDC screen;
  GridPrintInfo info;
  g.OnBeginPrinting(&printer, &info, &screen);
  // Row 1, the huge row 2 and row 3 each get a page. The tall row must still be taken, or paging
  // would never pass it.
  EXPECT_EQ(g.GetPagesDown(), 3);
}

}  // namespace
