#pragma once
// Test times as a designer types them or pastes them from a spreadsheet, with
// what each reads as in a 12-hour cell: the hour and minute of the day and
// the text the cell is rewritten to, or none for a text that is refused. The
// reader's own test and the cells that read through it (the FWD table, the
// deflection simulation) go over the same cases.

namespace fixture {

struct ClockTimeCase {
  const char* typed;
  int hour, minute;
  const char* shown;  // null: refused, the cell keeps its time
};

inline constexpr ClockTimeCase kClockTimeCases[] = {
    // An hour alone: 6 to 11 morning, 1 to 5 afternoon, 12 noon.
    {"3", 15, 0, "3:00 PM"},
    {"9", 9, 0, "9:00 AM"},
    {"5", 17, 0, "5:00 PM"},
    {"6", 6, 0, "6:00 AM"},
    {"12", 12, 0, "12:00 PM"},
    {"9:30", 9, 30, "9:30 AM"},
    {"14:05", 14, 5, "14:05"},
    {"23:59", 23, 59, "23:59"},
    // Marks, in either case, with or without blanks before them.
    {"12a", 0, 0, "12:00 AM"},
    {"12p", 12, 0, "12:00 PM"},
    {"2:15 pm", 14, 15, "2:15 PM"},
    {"7:30 PM", 19, 30, "7:30 PM"},
    {" 11:45am ", 11, 45, "11:45 AM"},
    {"11:45 a.m.", 11, 45, "11:45 AM"},
    {"4:10 P.M.", 16, 10, "4:10 PM"},
    {"7:45 A", 7, 45, "7:45 AM"},
    // Three or four digits without a colon.
    {"730", 7, 30, "7:30 AM"},
    {"1530", 15, 30, "15:30"},
    // One minute digit; digits and seconds after the minutes dropped.
    {"8:5", 8, 5, "8:05 AM"},
    {"9:3", 9, 3, "9:03 AM"},
    {"9:30:15", 9, 30, "9:30 AM"},
    {"9:30:00 AM", 9, 30, "9:30 AM"},
    {"1:05:30 pm", 13, 5, "1:05 PM"},
    {"9:030", 9, 3, "9:03 AM"},
    {"9:305", 9, 30, "9:30 AM"},
    // Another separator for the colon.
    {"9.30", 9, 30, "9:30 AM"},
    {"9,30", 9, 30, "9:30 AM"},
    {"9;30", 9, 30, "9:30 AM"},
    // Hours 0, 13 to 23 and 24 (as 0): 24-hour form, a mark ignored.
    {"24:00", 0, 0, "00:00"},
    {"0:00 am", 0, 0, "00:00"},
    {"0a", 0, 0, "00:00"},
    {"13:00 pm", 13, 0, "13:00"},
    {"13 pm", 13, 0, "13:00"},
    // Blanks go before the minute digits are counted.
    {"9 : 30", 9, 30, "9:30 AM"},
    {"8:5 pm", 20, 5, "8:05 PM"},
    {"9 30", 9, 30, "9:30 AM"},
    // Digits after a colon are the minutes; a leading zero is 24-hour form.
    {"0:15", 0, 15, "00:15"},
    {"00:30", 0, 30, "00:30"},
    {"05:00", 5, 0, "5:00 AM"},
    {"08:05", 8, 5, "8:05 AM"},
    {"0530", 5, 30, "5:30 AM"},
    {"0030", 0, 30, "00:30"},
    {"009", 0, 9, "00:09"},
    // Refused: no digit, other characters, a mark elsewhere, non-ASCII.
    {"pm", 0, 0, nullptr},
    {"a", 0, 0, nullptr},
    {"-1", 0, 0, nullptr},
    {"5-", 0, 0, nullptr},
    {"1e308", 0, 0, nullptr},
    {"-2147483648", 0, 0, nullptr},
    {"9h30", 0, 0, nullptr},
    {"9a30", 0, 0, nullptr},
    {"a 9:30", 0, 0, nullptr},
    {"9:30 x", 0, 0, nullptr},
    {"9pmm", 0, 0, nullptr},
    {"\xEF\xBC\x99:30", 0, 0, nullptr},  // a full-width 9
    // Refused: too many digits, empty fields, out of range.
    {"99999999999999999999", 0, 0, nullptr},
    {"12345", 0, 0, nullptr},
    {"930:00", 0, 0, nullptr},
    {"7:", 0, 0, nullptr},
    {":30", 0, 0, nullptr},
    {"9::30", 0, 0, nullptr},
    {"25:00", 0, 0, nullptr},
    {"12:60", 0, 0, nullptr},
    {"9:60", 0, 0, nullptr},
};

}  // namespace fixture
