/*
 * Tests the Excel workbook writer at three depths: the cells, sheet names and formats held in
 * memory, the BIFF record stream that WriteRecords returns, and saved .xls files read back by
 * Python's xlrd. The stream tests cut the bytes into records with Records, then pick them by code
 * with OfCode or by position with At. The read-back tests save into a directory of their own and
 * compare the text lines the reader prints. Formats follow one path throughout: an ExcelCellFormat
 * is made on a manager tied to the book, its XF index is stored in a cell's formatIndex, and only
 * then is the book written.
 */
#include "xls/ExcelFormat.h"
#include "xls/ExcelWorkbook.h"
#include "xls/XlrdReader.h"
#include "support/AllocatedBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using biff::Bytes;

// ---- the cell model

TEST(ExcelWorksheet, GrowsToTheCellAskedForWithinTheSheetLimits) {
  ExcelWorkbook book;
  ExcelWorksheet* sheet = book.GetWorksheet(0);
  // Rows run from 0 to 65535 and columns from 0 to 255. A request one past either limit yields
  // null and must not grow the sheet, which is why the row count is checked before the first valid
  // request.
  EXPECT_EQ(sheet->GetCell(65536, 0), nullptr);
  EXPECT_EQ(sheet->GetCell(0, 256), nullptr);
  EXPECT_EQ(sheet->GetTotalRows(), 0);
  ASSERT_NE(sheet->GetCell(2, 5), nullptr);
  EXPECT_EQ(sheet->GetTotalRows(), 3);
  EXPECT_EQ(sheet->GetTotalCols(), 6);
  // Nobody asked for cell (0, 0), but growing to (2, 5) made the whole 3 by 6 rectangle, so it is
  // there and empty. FindCell, unlike GetCell, does not grow the sheet: row 3 and column 6 stay
  // null.
  EXPECT_EQ(sheet->FindCell(0, 0)->GetType(), ExcelCell::Empty);
  EXPECT_EQ(sheet->FindCell(3, 0), nullptr);
  EXPECT_EQ(sheet->FindCell(0, 6), nullptr);
  EXPECT_NE(sheet->GetCell(65535, 255), nullptr);
  EXPECT_EQ(sheet->GetTotalCols(), 256);
}

// A sheet filled row by row, eight cells a row up to its last row: beside the
// one allocation of each row's cells, the row store is reallocated a few
// dozen times in all, not once for every row (every row moved each time).
TEST(ExcelWorksheet, FillingRowByRowReallocatesTheRowStoreRarely) {
  ExcelWorkbook book;
  ExcelWorksheet* sheet = book.GetWorksheet(0);
  sheet->GetCell(0, 7);  // the sheet's width, set by its first row
  // Created after row 0, so the counter sees just the rows the loop adds and not the setup of the
  // book or the first row.
  AllocatedBytes allocated;
  for (unsigned row = 1; row < ExcelWorksheet::kMaxRows; ++row)
    for (unsigned col = 0; col < 8; ++col) sheet->GetCell(row, col)->SetInteger(static_cast<int>(row));
  const std::size_t rowsAllocated = ExcelWorksheet::kMaxRows - 1;
  // The counts are unsigned. This must be a fatal check, because with fewer allocations than rows
  // the subtraction below would wrap to a huge number.
  ASSERT_GE(allocated.Allocations(), rowsAllocated);
  EXPECT_LE(allocated.Allocations() - rowsAllocated, 40u);
  EXPECT_EQ(sheet->FindCell(65535, 7)->GetInteger(), 65535);
}

TEST(ExcelCell, HoldsOneValueOfItsType) {
  ExcelCell cell;
  cell.SetString("T \u00B0F");  // Latin-1 fits: 8-bit text
  EXPECT_EQ(cell.GetType(), ExcelCell::String);
  // The length counts characters, not the bytes of the UTF-8 input: the degree sign takes two
  // bytes there but counts once, giving 4.
  EXPECT_EQ(cell.GetStringLength(), 4);
  std::string text;
  ASSERT_TRUE(cell.GetString(&text));
  EXPECT_EQ(text, "T \u00B0F");
  cell.SetString("\u03B8 (psi)");  // theta needs UTF-16
  EXPECT_EQ(cell.GetType(), ExcelCell::WString);
  // The 8-bit getter refuses a wide cell instead of dropping the characters it cannot hold.
  EXPECT_FALSE(cell.GetString(&text));
  // Setting an empty text leaves no string of length 0 behind: the cell becomes Empty, and an
  // Empty cell reports length -1.
  cell.SetString("");
  EXPECT_EQ(cell.GetType(), ExcelCell::Empty);
  EXPECT_EQ(cell.GetStringLength(), -1);

  ExcelCell copy;
  cell.SetWString(u"wide");
  copy = cell;
  // Overwriting the source after the assignment shows that the copy has text of its own. If both
  // shared one buffer, this call could change or free what the copy reads.
  cell.SetInteger(7);
  std::u16string wide;
  ASSERT_TRUE(copy.GetWString(&wide));
  EXPECT_EQ(wide, u"wide");
  EXPECT_EQ(cell.GetDouble(), 7.0);

  int n = 0;
  // Conversion to int drops the fraction towards zero, so -2.9 gives -2 and not -3. Values that no
  // int can hold, NaN among them, make GetInteger return false.
  cell.SetDouble(-2.9);
  ASSERT_TRUE(cell.GetInteger(&n));
  EXPECT_EQ(n, -2);
  cell.SetDouble(1e12);  // beyond the int range: no truncation
  EXPECT_FALSE(cell.GetInteger(&n));
  cell.SetDouble(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(cell.GetInteger(&n));

  // Excel allows 32,767 characters in a cell; the 40,000 given here are cut to that length, not
  // refused.
  cell.SetString(std::string(40000, 'x'));
  EXPECT_EQ(cell.GetStringLength(), 32767);

  // An RK value packs a number in 32 bits: bit 0 means divide by 100, bit 1 means the upper 30
  // bits are a signed integer, otherwise they are the top bits of a double. So 1234 * 4 + 3 is
  // 1234 / 100 = 12.34, and 0x406F4001 is the double 250.0 divided by 100, or 2.5. A whole result
  // from the integer form, such as 1200 / 100, is stored as Integer.
  struct Rk {
    std::uint32_t rk;
    ExcelCell::Type type;
    double value;
  };
  for (const Rk& c : {Rk{1234 * 4 + 3, ExcelCell::Double, 12.34}, Rk{1200 * 4 + 3, ExcelCell::Integer, 12},
                      Rk{std::uint32_t(-5 * 4 + 2), ExcelCell::Integer, -5},
                      Rk{0x406F4001, ExcelCell::Double, 2.5}}) {
    cell.SetRKValue(c.rk);
    EXPECT_EQ(cell.GetType(), c.type) << c.rk;
    EXPECT_EQ(cell.GetDouble(), c.value) << c.rk;
  }
}

TEST(ExcelWorkbook, NamesSheetsAndRefusesNamesExcelRefuses) {
  ExcelWorkbook book;
  book.New(3);
  ASSERT_EQ(book.GetTotalWorksheets(), 3);
  EXPECT_EQ(book.GetWorksheet(2)->GetName(), "Sheet3");
  EXPECT_EQ(book.GetWorksheet(3), nullptr);

  // New replaces the sheets there were, so the name Sheet3 is free again. With Sheet1 and Sheet3
  // present, the next automatic name by count would be Sheet3, and the book has to go on to
  // Sheet4.
  book.New(1);
  ASSERT_NE(book.AddWorksheet("Sheet3"), nullptr);
  EXPECT_EQ(book.AddWorksheet(-1)->GetName(), "Sheet4");  // Sheet3 is taken

  // Inserting at position 0 moves the other sheets up by one, and each must report its new index.
  ExcelWorksheet* first = book.AddWorksheet("First", 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetIndex(), 0);
  EXPECT_EQ(book.GetWorksheet(1)->GetName(), "Sheet1");
  EXPECT_EQ(book.GetWorksheet(1)->GetIndex(), 1);

  EXPECT_EQ(book.AddWorksheet("sheet1"), nullptr);  // Excel ignores case
  EXPECT_FALSE(first->Rename("SHEET4"));
  // Renaming to exactly the current name counts as a failure, while a change of capitals succeeds.
  // The comparison that ignores case therefore has to leave out the sheet being renamed.
  EXPECT_FALSE(first->Rename("First"));  // its own name
  EXPECT_TRUE(first->Rename("FIRST"));   // its own name in other capitals
  // The refused names are an empty one, three with characters Excel forbids in sheet names, and
  // one of 34 characters, above Excel's limit of 31.
  for (const char* bad : {"", "a/b", "x[1]", "why?", "0123456789012345678901234567890123"})
    EXPECT_FALSE(first->Rename(bad)) << bad;
  EXPECT_TRUE(first->Rename("E1 \u03B8"));
  EXPECT_EQ(first->GetName(), "E1 \u03B8");
}

// Readers take names that differ only in case as the same name in every
// script, and refuse an apostrophe at either end; so does the workbook.
TEST(ExcelWorkbook, SheetNamesAreComparedAsTheReadersCompareThem) {
  struct Case {
    const char* existing;
    const char* added;
    bool accepted;
  };
  const Case cases[] = {
      {"\u00E4rger", "\u00C4RGER", false},                  // Latin-1 both ways
      {"\u00FFber", "\u0178BER", false},                    // y diaeresis: 8-bit against UTF-16
      {"\u03C3\u03BF\u03C6\u03CC\u03C2", "\u03A3\u039F\u03A6\u038C\u03A3", false},  // final sigma
      {"\u0434\u043E\u0440\u043E\u0433\u0430", "\u0414\u041E\u0420\u041E\u0413\u0410", false},
      {"\U00010428 x", "\U00010400 X", false},              // outside the BMP: a surrogate pair
      {"\u00B5m", "\u039CM", false},                        // micro sign folds to mu
      {"stra\u00DFe", "STRASSE", true},                      // one character against two stays apart
      {"\u00E4rger", "\u00E4rgern", true},
      {"abc", "'abc", false},
      {"abc", "abc'", false},
      {"abc", "a'bc", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.added);
    ExcelWorkbook book;
    ASSERT_TRUE(book.GetWorksheet(0)->Rename(c.existing));
    // Each pair is tried by both routes to a name, adding a sheet and renaming one, so that the
    // two cannot drift apart. A refused AddWorksheet must also leave the sheet count at 1.
    EXPECT_EQ(book.AddWorksheet(c.added) != nullptr, c.accepted);
    EXPECT_EQ(book.GetTotalWorksheets(), c.accepted ? 2 : 1);
    book.New(2);
    ASSERT_TRUE(book.GetWorksheet(0)->Rename(c.existing));
    EXPECT_EQ(book.GetWorksheet(1)->Rename(c.added), c.accepted);
  }
}

TEST(ExcelFormatManager, FindsOrAddsFontsAndFormats) {
  ExcelWorkbook book;
  ExcelFormatManager manager(&book);
  EXPECT_EQ(manager.FindOrAddFont(ExcelFont{}), 0);
  ExcelFont bold;
  bold.weight = 700;
  EXPECT_EQ(manager.FindOrAddFont(bold), 1);
  EXPECT_EQ(manager.FindOrAddFont(bold), 1);
  EXPECT_EQ(book.Fonts().size(), 2u);
  EXPECT_EQ(book.Fonts()[1].options & 1, 1);  // the bold flag goes with the weight
  // These two sizes take font indexes 2 and 3, so the next new font meets the gap at 4.
  for (std::uint16_t h : {220, 240}) {
    ExcelFont f;
    f.height = h;
    manager.FindOrAddFont(f);
  }
  ExcelFont fifth;
  fifth.faceName = "Courier New";
  // BIFF never uses font index 4. The fifth font sits at position 4 in the list but is numbered 5,
  // and finding it again has to apply the same shift.
  EXPECT_EQ(manager.FindOrAddFont(fifth), 5);  // there is no font 4
  EXPECT_EQ(manager.FindOrAddFont(fifth), 5);

  ExcelCellFormat plain(&manager);
  EXPECT_EQ(plain.GetXFIndex(), kDefaultCellXF);
  ExcelCellFormat heading(&manager);
  heading.SetFont(bold);
  // A new book starts with 21 XF records, 0 to 20, so the first one added is 21. Asking again, or
  // asking through another object with an equal font, finds that record instead of adding a second
  // one, and the list stays at 22.
  EXPECT_EQ(heading.GetXFIndex(), 21);
  EXPECT_EQ(heading.GetXFIndex(), 21);
  ExcelCellFormat again(&manager);
  again.SetFont(bold);
  EXPECT_EQ(again.GetXFIndex(), 21);
  EXPECT_EQ(book.Xfs().size(), 22u);

  EXPECT_EQ(manager.FindFormatString(14), "M/D/YY");
  EXPECT_EQ(manager.FindFormatIndex("@"), 49);
  EXPECT_EQ(manager.FindFormatIndex("0.000"), -1);
  // An index without a known format gives an empty string, and an unknown string gives -1. Added
  // formats are numbered from 164 up, clear of the built-in ones.
  EXPECT_EQ(manager.FindFormatString(23), "");
  EXPECT_EQ(manager.AddNumberFormat("0.000"), 164);
  EXPECT_EQ(manager.AddNumberFormat("0.000"), 164);
  EXPECT_EQ(manager.AddNumberFormat("0.00"), 2);  // built in: no FORMAT record
  EXPECT_EQ(book.NumberFormats().size(), 1u);
}

// ---- the stream

struct Record {
  std::uint16_t code;
  std::size_t at;  // stream position of the header
  Bytes data;
  // Fields are little-endian. The top byte is widened to 32 unsigned bits before the shift, since
  // a byte of 0x80 or more moved 24 places would not fit a signed int. The offset must leave four
  // bytes in data, as it is not checked here.
  std::uint32_t U32(std::size_t i) const {
    return data[i] | data[i + 1] << 8 | data[i + 2] << 16 | std::uint32_t{data[i + 3]} << 24;
  }
  std::uint16_t U16(std::size_t i) const { return static_cast<std::uint16_t>(data[i] | data[i + 1] << 8); }
};

// Splits a stream into its records. Each has a 4-byte header, a code and then a size that counts
// the payload alone, so the next header lies 4 + size bytes further on. The stream must end
// exactly at the end of a record.
std::vector<Record> Records(const Bytes& stream) {
  std::vector<Record> records;
  for (std::size_t at = 0; at < stream.size();) {
    const std::size_t size = stream[at + 2] | stream[at + 3] << 8;
    records.push_back({static_cast<std::uint16_t>(stream[at] | stream[at + 1] << 8), at,
                       Bytes(stream.begin() + at + 4, stream.begin() + at + 4 + size)});
    at += 4 + size;
  }
  return records;
}

// Returns copies in stream order, so index n of the result is the nth record of that kind, which
// for per-sheet records means sheet n.
std::vector<Record> OfCode(const std::vector<Record>& records, std::uint16_t code) {
  std::vector<Record> found;
  for (const Record& r : records)
    if (r.code == code) found.push_back(r);
  return found;
}

// Matches only the exact start of a header. A stored position that is off by even one byte gives
// null, which is what the position checks rely on. The pointer is into the vector passed in and
// lasts no longer than that.
const Record* At(const std::vector<Record>& records, std::size_t position) {
  for (const Record& r : records)
    if (r.at == position) return &r;
  return nullptr;
}

TEST(ExcelWorkbookStream, NumbersBecomeRkMulRkOrNumberRecords) {
  ExcelWorkbook book;
  ExcelWorksheet* sheet = book.GetWorksheet(0);
  // Neighbours of one kind that fit RK share a MULRK record: the integers of row 0, and 0.5 with
  // 0.25 in row 2. In row 1 an integer cell stands beside a double cell, and they stay two RK
  // records. 536870912 is 2^29, one more than a signed 30-bit integer can hold, so it needs a
  // NUMBER record.
  sheet->GetCell(0, 0)->SetInteger(1);
  sheet->GetCell(0, 1)->SetInteger(2);
  sheet->GetCell(0, 2)->SetInteger(3);
  sheet->GetCell(1, 0)->SetInteger(1);
  sheet->GetCell(1, 1)->SetDouble(2.0);
  sheet->GetCell(2, 0)->SetDouble(0.5);
  sheet->GetCell(2, 1)->SetDouble(0.25);
  sheet->GetCell(2, 2)->SetDouble(1.234);
  sheet->GetCell(3, 0)->SetInteger(536870912);
  sheet->GetCell(3, 1)->SetDouble(std::numeric_limits<double>::infinity());
  const auto records = Records(book.WriteRecords());

  const auto mulrk = OfCode(records, biff::code::kMulRk);
  ASSERT_EQ(mulrk.size(), 2u);
  EXPECT_EQ(mulrk[0].U16(0), 0);                    // row 0
  EXPECT_EQ(mulrk[0].U16(mulrk[0].data.size() - 2), 2);  // last column
  EXPECT_EQ(mulrk[1].U16(0), 2);
  // Row, first column and last column take 2 bytes each, 6 in all; each cell adds a 2-byte XF
  // index and a 4-byte RK value.
  EXPECT_EQ(mulrk[1].data.size(), 6u + 12u);  // 0.5 and 0.25
  const auto rk = OfCode(records, biff::code::kRk);
  ASSERT_EQ(rk.size(), 2u);  // integer 1, then the double 2.0
  // The RK value follows the row, the column and the XF index, 2 bytes each, hence offset 6; the
  // error code below is at the same place.
  EXPECT_EQ(biff::DecodeRK(rk[1].U32(6)), 2.0);
  const auto number = OfCode(records, biff::code::kNumber);
  ASSERT_EQ(number.size(), 2u);  // 1.234 and 536870912
  EXPECT_EQ(number[1].U16(0), 3);
  const auto error = OfCode(records, biff::code::kBoolErr);
  ASSERT_EQ(error.size(), 1u);
  // Infinity has no number form in the file and is written as an error cell. The code 0x24 is the
  // 36 that xlrd reports for NaN in the read-back test.
  EXPECT_EQ(error[0].data[6], 0x24);
  EXPECT_TRUE(OfCode(records, biff::code::kBlank).empty());  // empty default cells need none
}

TEST(ExcelWorkbookStream, PositionsPointAtTheirRecords) {
  ExcelWorkbook book;
  book.New(3);
  for (int s = 0; s < 2; ++s) {
    ExcelWorksheet* sheet = book.GetWorksheet(s);
    for (unsigned r = 0; r < 40; ++r)
      for (unsigned c = 0; c < 3; ++c) sheet->GetCell(r, c)->SetDouble(r * 0.001 + c);  // NUMBER
    sheet->GetCell(5, 1)->SetString("same");
    sheet->GetCell(6, 2)->SetString("same");
  }
  const auto records = Records(book.WriteRecords());

  const auto sst = OfCode(records, biff::code::kSst);
  ASSERT_EQ(sst.size(), 1u);
  // Two sheets with two cells each make 4 uses of the text, but the table is shared by the whole
  // workbook, so the text itself is stored once.
  EXPECT_EQ(sst[0].U32(0), 4u);  // string cells
  EXPECT_EQ(sst[0].U32(4), 1u);  // unique strings

  const auto window2 = OfCode(records, biff::code::kWindow2);
  ASSERT_EQ(window2.size(), 3u);
  // The first sheet's flags differ from the others' in the single bit 0x0200, which just one sheet
  // of the book carries here.
  EXPECT_EQ(window2[0].U16(0), 0x06B6);
  EXPECT_EQ(window2[1].U16(0), 0x04B6);
  EXPECT_EQ(window2[2].U16(0), 0x04B6);

  const auto sheets = OfCode(records, biff::code::kBoundSheet);
  ASSERT_EQ(sheets.size(), 3u);
  const auto indexes = OfCode(records, biff::code::kIndex);
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(s);
    // A BOUNDSHEET record begins with the absolute stream position of its sheet's BOF record. It
    // comes before the sheets in the stream, so the writer must know or fill in where each sheet
    // starts.
    const Record* bof = At(records, sheets[s].U32(0));
    ASSERT_NE(bof, nullptr);
    EXPECT_EQ(bof->code, biff::code::kBof);
    EXPECT_EQ(bof->U16(2), 0x0010);
  }
  // The 40-row sheet: two row blocks, their DBCELLs found through INDEX.
  const Record& index = indexes[0];
  // INDEX has 16 fixed bytes and then a 4-byte DBCELL position for each block of up to 32 rows; 40
  // rows make blocks of 32 and 8. The field at offset 8 is one past the last row used.
  ASSERT_EQ(index.data.size(), 16u + 8u);
  EXPECT_EQ(index.U32(8), 40u);
  for (int b = 0; b < 2; ++b) {
    SCOPED_TRACE(b);
    const Record* dbcell = At(records, index.U32(16 + 4 * b));
    ASSERT_NE(dbcell, nullptr);
    ASSERT_EQ(dbcell->code, biff::code::kDbCell);
    const std::size_t rows = b == 0 ? 32 : 8;
    ASSERT_EQ(dbcell->data.size(), 4 + 2 * rows);
    // The first DBCELL field is a distance backwards, from the DBCELL record to the block's first
    // ROW record, unlike the absolute positions in INDEX.
    const Record* firstRow = At(records, dbcell->at - dbcell->U32(0));
    ASSERT_NE(firstRow, nullptr);
    EXPECT_EQ(firstRow->code, biff::code::kRow);
    EXPECT_EQ(firstRow->U16(0), 32 * b);
    if (b == 0) {
      // The first offset is counted from the second ROW record, not the first. A ROW record is 20
      // bytes with its header, so from there 31 of them still lie before the first cell: 620
      // bytes.
      EXPECT_EQ(dbcell->U16(4), 31 * 20);
    }
    // Each offset leads from one row's first cell to the next row's.
    std::size_t p = firstRow->at + 20;
    for (std::size_t k = 0; k < rows; ++k) {
      // The offsets are relative to one another, so they are added up; a wrong one would throw off
      // the rows after it too.
      p += dbcell->U16(4 + 2 * k);
      const Record* cell = At(records, p);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->U16(0), 32 * b + k);
      EXPECT_EQ(cell->U16(2), 0);
    }
  }
  // The empty third sheet: no row blocks.
  EXPECT_EQ(indexes[2].data.size(), 16u);
}

// ---- read back by xlrd

class XlrdReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    // A machine without xlrd fails these tests instead of skipping them, so a missing reader
    // cannot pass for a good result. The fatal failure also keeps the test body from running.
    if (XlrdPython().empty()) GTEST_FAIL() << "python3 with xlrd is needed (scripts/install-deps.sh installs python3-xlrd)";
    // The process id and the test name together keep tests that run at the same time from writing
    // to or deleting each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("layrix-xls-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The check is not fatal, because a function that returns a value cannot use ASSERT. After a
  // failed save the path is still returned, and reading it then fails as well.
  std::string Save(ExcelWorkbook& book, const std::string& name) {
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(book.SaveAs(path.c_str())) << book.LastError();
    return path;
  }
  // Runs the reader and returns its output lines. With summary set, the cell lines are left out
  // and each sheet gives two lines, its name and its totals. On failure the last line of output
  // goes into the message.
  static std::vector<std::string> Read(const std::string& path, bool summary = false) {
    int exitCode = 0;
    std::vector<std::string> lines = ReadWithXlrd(path, summary, exitCode);
    EXPECT_EQ(exitCode, 0) << (lines.empty() ? "" : lines.back());
    return lines;
  }
  std::filesystem::path dir_;
};

TEST_F(XlrdReadBack, ValuesNamesMergesFontsAndFormats) {
  ExcelWorkbook book;
  book.New(3);  // the third sheet stays empty
  ExcelFormatManager formats(&book);
  ExcelFont boldFont;
  boldFont.weight = 700;
  ExcelCellFormat bold(&formats);
  bold.SetFont(boldFont);
  ExcelFont bigFont;
  bigFont.height = 280;
  bigFont.options = 0x0002;  // italic
  ExcelCellFormat big(&formats);
  big.SetFont(bigFont);
  ExcelCellFormat twoDecimals(&formats);
  twoDecimals.SetNumberFormat(2);
  ExcelCellFormat threeDecimals(&formats);
  threeDecimals.SetNumberFormat(static_cast<std::uint16_t>(formats.AddNumberFormat("0.000")));

  ExcelWorksheet* e = book.GetWorksheet(0);
  ASSERT_TRUE(e->Rename("E1"));
  ExcelCell* title = e->GetCell(0, 0);
  title->SetString("Modulus (ksi) - \u00B0F");
  title->formatIndex = static_cast<std::uint16_t>(bold.GetXFIndex());
  // Spans count cells, while the reader prints the first and last row, then the first and last
  // column, both ends included. This span becomes 0 0 0 2, and the 2 by 2 span at (1, 4) becomes 1
  // 2 4 5.
  title->colSpan = 3;
  ExcelCell* tall = e->GetCell(1, 4);
  tall->SetString("\u03B8 tall");
  tall->formatIndex = static_cast<std::uint16_t>(big.GetXFIndex());
  tall->rowSpan = 2;
  tall->colSpan = 2;
  e->GetCell(2, 0)->SetInteger(2);
  // -536870912 is the smallest integer that fits the 30 bits of an RK value, and the largest int
  // on the next line is far beyond them. Both have to come back exact, whichever record carries
  // them.
  e->GetCell(2, 1)->SetInteger(-536870912);
  e->GetCell(2, 2)->SetInteger(2147483647);
  e->GetCell(3, 0)->SetDouble(2.5);
  e->GetCell(3, 0)->formatIndex = static_cast<std::uint16_t>(twoDecimals.GetXFIndex());
  e->GetCell(3, 1)->SetDouble(0.1 + 0.2);
  e->GetCell(3, 1)->formatIndex = static_cast<std::uint16_t>(threeDecimals.GetXFIndex());
  e->GetCell(3, 2)->SetDouble(-1e-300);
  e->GetCell(3, 3)->SetDouble(std::nan(""));
  e->GetCell(4, 0)->SetWString(u"wide");
  e->GetCell(4, 1)->SetString("wide");  // the same text as 8-bit
  ExcelWorksheet* second = book.GetWorksheet(1);
  ASSERT_TRUE(second->Rename("r\u00E9sum\u00E9 \u03C4"));
  second->GetCell(0, 0)->SetString(std::string(9000, 'L'));  // continued in the SST

  const std::string path = Save(book, "values.xls");

  const std::string arial = "| \"Arial\" 200 - - |";
  // A summary line gives the sheet, the count and sum of its numbers, the count and total length
  // of its texts, and its merged ranges. For sheet 0 that is 2 - 536870912 + 2147483647 + 2.5 +
  // 0.3 = 1610612739.8, and 18 + 6 + 4 + 4 = 32 characters. The error cell counts in neither
  // group.
  const std::vector<std::string> expected = {
      "sheet 0 \"E1\"",
      "cell 0 0 0 text \"Modulus (ksi) - \\u00b0F\" | \"Arial\" 200 bold - | \"General\"",
      "cell 0 1 4 text \"\\u03b8 tall\" | \"Arial\" 280 - italic | \"General\"",
      "cell 0 2 0 number 2.0 " + arial + " \"General\"",
      "cell 0 2 1 number -536870912.0 " + arial + " \"General\"",
      "cell 0 2 2 number 2147483647.0 " + arial + " \"General\"",
      "cell 0 3 0 number 2.5 " + arial + " \"0.00\"",
      "cell 0 3 1 number 0.30000000000000004 " + arial + " \"0.000\"",
      "cell 0 3 2 number -1e-300 " + arial + " \"General\"",
      "cell 0 3 3 error 36 " + arial + " \"General\"",
      "cell 0 4 0 text \"wide\" " + arial + " \"General\"",
      "cell 0 4 1 text \"wide\" " + arial + " \"General\"",
      "merged 0 0 0 0 2",
      "merged 0 1 2 4 5",
      "summary 0 6 1610612739.8 4 32 2",
      "sheet 1 \"r\\u00e9sum\\u00e9 \\u03c4\"",
      "cell 1 0 0 text \"" + std::string(9000, 'L') + "\" " + arial + " \"General\"",
      "summary 1 0 0.0 1 9000 0",
      "sheet 2 \"Sheet3\"",
      "summary 2 0 0.0 0 0 0",
  };
  EXPECT_EQ(Read(path), expected);
}

// The shape of the aggregate modulus export: four sheets per run renamed
// E1, err1, theta1, toct1, bold headings, a table of numbers. One cycle of
// eight points is a stream far below 4,096 bytes.
TEST_F(XlrdReadBack, ModulusHistoryWorkbook) {
  ExcelWorkbook book;
  book.New(4);
  ExcelFormatManager formats(&book);
  ExcelFont boldFont;
  boldFont.weight = 700;
  ExcelCellFormat bold(&formats);
  bold.SetFont(boldFont);
  const char* names[] = {"E", "err", "theta", "toct"};
  for (int j = 0; j < 4; ++j) {
    ExcelWorksheet* sheet = book.GetWorksheet(j);
    ASSERT_TRUE(sheet->Rename(std::string(names[j]) + "1"));
    // Sets the text and the bold format together. Each call asks for the XF index again and gets
    // the same one, so the headings of all four sheets share one record.
    const auto heading = [&](unsigned r, unsigned c, const char* text) {
      ExcelCell* cell = sheet->GetCell(r, c);
      cell->SetString(text);
      cell->formatIndex = static_cast<std::uint16_t>(bold.GetXFIndex());
    };
    heading(0, 0, "Modulus (ksi) - Modulus determined at 0.375 in.");
    heading(1, 3, "Depth in Layer (in.)");
    heading(1, 6, "Final Avg Err:");
    sheet->GetCell(1, 8)->SetDouble(12.345678901);
    heading(2, 0, "Iteration");
    heading(2, 1, "Average");
    heading(2, 2, "Maximum");
    for (unsigned i = 0; i < 8; ++i) {
      sheet->GetCell(2, 3 + i)->SetDouble(0.375 + 0.75 * i);
      sheet->GetCell(2, 3 + i)->formatIndex = static_cast<std::uint16_t>(bold.GetXFIndex());
    }
    sheet->GetCell(3, 0)->SetInteger(2);
    sheet->GetCell(3, 0)->formatIndex = static_cast<std::uint16_t>(bold.GetXFIndex());
    sheet->GetCell(3, 1)->SetDouble(31.042);
    sheet->GetCell(3, 2)->SetDouble(35.5);
    for (unsigned i = 0; i < 8; ++i) sheet->GetCell(3, 3 + i)->SetDouble(30 + i * 0.75);
  }
  EXPECT_LT(book.WriteRecords().size(), 4096u);
  const auto lines = Read(Save(book, "AggMr.xls"));
  // Sheet names, then the bold cells and the numbers of the last sheet.
  std::vector<std::string> sheets, boldCells, numbers;
  // "cell 3 " is 7 characters long, so the row starts at 7 and, being a single digit, puts the
  // column at 9. The search for a blank from 9 thus finds the end of the column: "cell 3 2 10
  // number" gives "2 10". A row of two digits would break this.
  for (const std::string& line : lines) {
    if (line.rfind("sheet ", 0) == 0) sheets.push_back(line);
    if (line.rfind("cell 3 ", 0) == 0 && line.find(" bold ") != std::string::npos)
      boldCells.push_back(line.substr(7, line.find(' ', 9) - 7));
    if (line.rfind("cell 3 ", 0) == 0 && line.find(" number ") != std::string::npos)
      numbers.push_back(line.substr(7, line.find(" |") - 7));
  }
  EXPECT_EQ(sheets, (std::vector<std::string>{"sheet 0 \"E1\"", "sheet 1 \"err1\"", "sheet 2 \"theta1\"",
                                              "sheet 3 \"toct1\""}));
  EXPECT_EQ(boldCells, (std::vector<std::string>{"0 0", "1 3", "1 6", "2 0", "2 1", "2 2", "2 3", "2 4",
                                                 "2 5", "2 6", "2 7", "2 8", "2 9", "2 10", "3 0"}));
  EXPECT_EQ(numbers, (std::vector<std::string>{
                         "1 8 number 12.345678901", "2 3 number 0.375", "2 4 number 1.125", "2 5 number 1.875",
                         "2 6 number 2.625", "2 7 number 3.375", "2 8 number 4.125", "2 9 number 4.875",
                         "2 10 number 5.625", "3 0 number 2.0", "3 1 number 31.042", "3 2 number 35.5",
                         "3 3 number 30.0", "3 4 number 30.75", "3 5 number 31.5", "3 6 number 32.25",
                         "3 7 number 33.0", "3 8 number 33.75", "3 9 number 34.5", "3 10 number 35.25"}));
}

// Enough cells and strings for many FAT sectors and CONTINUE records; sums
// taken in xlrd's order compare every number.
TEST_F(XlrdReadBack, LargeWorkbookWithContinueRecordsAndManyFatSectors) {
  ExcelWorkbook book;
  book.New(3);
  std::vector<double> sums;
  std::vector<std::string> counts;
  for (int s = 0; s < 3; ++s) {
    ExcelWorksheet* sheet = book.GetWorksheet(s);
    double sum = 0.0;
    int numbers = 0, texts = 0;
    long chars = 0;
    for (unsigned r = 0; r < 3000; ++r)
      for (unsigned c = 0; c < 12; ++c) {
        ExcelCell* cell = sheet->GetCell(r, c);
        if (c == 11) {
          // Two texts out of three need UTF-16 and the third fits 8 bits, so both kinds alternate
          // in the shared strings and at the places where records are cut.
          const std::string text = "row " + std::to_string(r) + (r % 3 ? " \u03B5" : " x");
          cell->SetString(text);
          ++texts;
          chars += cell->GetStringLength();
          continue;
        }
        // Columns 0, 3, 6 and 9 hold integers, 1, 4, 7 and 10 quarters, and 2, 5 and 8 fractions
        // of four decimals, which mixes the record kinds within each row. Eleven number columns
        // times 3,000 rows give the 33,000 expected below.
        const double v = c % 3 == 0 ? double(int(r * c) - 5000) : c % 3 == 1 ? r * 0.25 - c : r * 1.0001 + s;
        if (c % 3 == 0) cell->SetInteger(int(v));
        else cell->SetDouble(v);
        sum += v;
        ++numbers;
      }
    // A MERGEDCELLS record has room for 1,027 ranges of 8 bytes after its 2-byte count, within
    // BIFF8's limit of 8,224. Range 1,028 forces a second record. Starting on even rows only keeps
    // the two-row ranges from overlapping.
    for (unsigned r = 0; r < 2056; r += 2) sheet->GetCell(r, 0)->rowSpan = 2;  // 1028 ranges
    EXPECT_EQ(numbers, 33000);
    sums.push_back(sum);
    counts.push_back(std::to_string(texts) + " " + std::to_string(chars) + " 1028");
  }
  const std::string path = Save(book, "large.xls");
  // A FAT sector has 128 entries, each standing for a 512-byte sector, so it maps 65,536 bytes of
  // the file.
  EXPECT_GT(std::filesystem::file_size(path), 2u * 128 * 512);  // several FAT sectors
  const Bytes stream = book.WriteRecords();
  const auto records = Records(stream);
  EXPECT_FALSE(OfCode(records, biff::code::kContinue).empty());
  EXPECT_EQ(OfCode(records, biff::code::kMergedCells).size(), 3u * 2u);  // 1027 + 1 per sheet

  const auto lines = Read(path, true);
  ASSERT_EQ(lines.size(), 6u);
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(lines[2 * s], "sheet " + std::to_string(s) + " \"Sheet" + std::to_string(s + 1) + "\"");
    std::istringstream in(lines[2 * s + 1]);
    std::string word, sheetNo, numbers, sum, texts, chars, merged;
    in >> word >> sheetNo >> numbers >> sum >> texts >> chars >> merged;
    EXPECT_EQ(numbers, "33000");
    // Floating-point sums depend on the order of addition. Exact equality holds only because the
    // loop above adds row by row and then column by column, as the reader does; changing the loop
    // order could break it.
    EXPECT_EQ(std::strtod(sum.c_str(), nullptr), sums[s]);
    EXPECT_EQ(texts + " " + chars + " " + merged, counts[s]);
  }
}

TEST_F(XlrdReadBack, WorkbookAboveSevenMegabytesNeedsDifatSectors) {
  ExcelWorkbook book;
  ExcelWorksheet* sheet = book.GetWorksheet(0);
  long chars = 0;
  for (unsigned r = 0; r < 300; ++r) {
    std::u16string text(30000, static_cast<char16_t>(u'A' + r % 26));
    if (r % 2) text[0] = u'\u03A3';  // every other one UTF-16
    text += static_cast<char16_t>(u'0' + r % 10);
    sheet->GetCell(r, 0)->SetWString(text);
    chars += sheet->GetCell(r, 0)->GetStringLength();
  }
  const std::string path = Save(book, "huge.xls");
  const auto size = std::filesystem::file_size(path);
  // The file header has room for 109 FAT sector positions, which map 109 * 65,536 = 7,143,424
  // bytes. Further positions go into DIFAT sectors, whose number is stored in the header from byte
  // 72 on.
  EXPECT_GT(size, 109u * 128 * 512);
  std::ifstream file(path, std::ios::binary);
  unsigned char header[76];
  file.read(reinterpret_cast<char*>(header), 76);
  EXPECT_GT(header[72], 0);  // DIFAT sectors
  const auto lines = Read(path, true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "summary 0 0 0.0 300 " + std::to_string(chars) + " 0");
}

// A reader decodes each piece of the shared strings on its own: half a
// surrogate pair on either side of a cut made xlrd refuse the whole workbook.
TEST_F(XlrdReadBack, LongTextsKeepTheirCharactersOutsideTheBmpAcrossPieces) {
  // The first piece has room for 4,106 UTF-16 units, each further one 4,111.
  for (const std::size_t before : {4105u, 4106u + 4110u}) {
    SCOPED_TRACE(before);
    ExcelWorkbook book;
    // With 4,105 letters ahead, the pair's first half would take the last place of the first piece
    // and its second half would open the next. With 8,216 ahead, the same happens at the end of
    // the second piece. The writer has to end the piece one unit early and move the pair over
    // whole.
    book.GetWorksheet(0)->GetCell(0, 0)->SetString(std::string(before, 'a') + "\U0001F600" +
                                                   std::string(100, 'b'));
    const auto lines = Read(Save(book, "pairs.xls"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "cell 0 0 0 text \"" + std::string(before, 'a') + "\\ud83d\\ude00" +
                            std::string(100, 'b') + "\" | \"Arial\" 200 - - | \"General\"");
  }
}

// xlrd refuses a workbook whose cell names an XF that is not there.
TEST_F(XlrdReadBack, ACellFormatBeyondTheWorkbooksFormatsIsRefusedNotWritten) {
  ExcelWorkbook book;
  ExcelFormatManager formats(&book);
  ExcelFont boldFont;
  boldFont.weight = 700;
  ExcelCellFormat bold(&formats);
  bold.SetFont(boldFont);
  // Asking for the index before any cell is written puts the record in the book, so last is the
  // highest valid index and last + 1 the first invalid one.
  const int last = bold.GetXFIndex();  // the newest format: 21 after the 21 every workbook has
  ASSERT_EQ(last, 21);
  ExcelWorksheet* sheet = book.GetWorksheet(0);
  sheet->GetCell(0, 0)->SetInteger(1);
  ExcelCell* cell = sheet->GetCell(2, 27);
  cell->SetString("x");

  const auto path = dir_ / "formats.xls";
  for (const bool empty : {false, true}) {  // a blank cell carries its format too
    if (empty) cell->EraseContents();
    cell->formatIndex = static_cast<std::uint16_t>(last + 1);
    EXPECT_FALSE(book.SaveAs(path.string().c_str()));
    // The message names the cell as Excel shows it: column 27 counted from 0 is AB, and row 2 is
    // shown as 3.
    EXPECT_EQ(book.LastError(),
              "Cell AB3 of sheet \"Sheet1\" names cell format 22, but the workbook has formats 0 to 21");
    // The format check has to come before the file is created, or a refused save would leave an
    // unusable file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
  }

  cell->SetString("x");
  cell->formatIndex = static_cast<std::uint16_t>(last);
  const auto lines = Read(Save(book, "formats.xls"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "cell 0 2 27 text \"x\" | \"Arial\" 200 bold - | \"General\"");
}

TEST_F(XlrdReadBack, AFailedSaveSaysWhyAndLeavesNoFile) {
  ExcelWorkbook book;
  book.GetWorksheet(0)->GetCell(0, 0)->SetInteger(1);
  const auto path = dir_ / "missing" / "book.xls";
  EXPECT_FALSE(book.SaveAs(path.string().c_str()));
  EXPECT_NE(book.LastError().find("missing"), std::string::npos) << book.LastError();
  EXPECT_FALSE(std::filesystem::exists(path));
  // Save writes to the place of an earlier SaveAs. No SaveAs has succeeded yet, so it fails here;
  // after the good save below it works without a path.
  EXPECT_FALSE(book.Save());

  // Saving again over a good file replaces it with the new contents. The
  // stream is far below 4,096 bytes, so it lives in the mini stream.
  const std::string good = Save(book, "book.xls");
  EXPECT_LT(book.WriteRecords().size(), 4096u);
  std::ifstream file(good, std::ios::binary);
  unsigned char header[68];
  file.read(reinterpret_cast<char*>(header), 68);
  // Streams under 4,096 bytes are kept in 64-byte mini sectors with a FAT of their own. Bytes 60
  // and 64 start the little-endian fields for its first sector and its sector count. Without a
  // mini FAT the first would hold the end-of-chain mark, whose low byte is 0xFE.
  EXPECT_EQ(header[60], 0);  // first mini FAT sector
  EXPECT_EQ(header[64], 1);  // one mini FAT sector
  book.GetWorksheet(0)->GetCell(0, 0)->SetInteger(2);
  ASSERT_TRUE(book.Save()) << book.LastError();
  const auto lines = Read(good);
  ASSERT_GE(lines.size(), 2u);
  // Nineteen characters reach just past the digit 2, so this tells the new value from the old 1
  // without depending on the font and format text that follows.
  EXPECT_EQ(lines[1].substr(0, 19), "cell 0 0 0 number 2");
}

}  // namespace
