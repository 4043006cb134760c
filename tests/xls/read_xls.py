"""Reads a workbook with xlrd and prints what the tests compare, one line each.

  sheet <index> <name>
  cell <sheet> <row> <col> <kind> <value> | <font> <height> <bold> <italic> | <number format>
  merged <sheet> <first row> <last row> <first col> <last col>
  summary <sheet> <numbers> <sum of numbers> <texts> <characters of texts> <merged ranges>

Texts are JSON strings (ASCII, escaped); numbers are repr() of the float.
With --summary, only the sheet and summary lines are printed.
"""
import json
import sys

import xlrd

KINDS = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
         xlrd.XL_CELL_BOOLEAN: "bool", xlrd.XL_CELL_ERROR: "error"}


def main():
    path = sys.argv[1]
    summary = "--summary" in sys.argv
    book = xlrd.open_workbook(path, formatting_info=True, on_demand=False)
    for s in range(book.nsheets):
        sheet = book.sheet_by_index(s)
        print("sheet", s, json.dumps(sheet.name))
        numbers = texts = chars = 0
        total = 0.0
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype not in KINDS:
                    continue
                kind = KINDS[cell.ctype]
                if kind == "number":
                    numbers += 1
                    total += cell.value
                    value = repr(cell.value)
                elif kind == "text":
                    texts += 1
                    chars += len(cell.value)
                    value = json.dumps(cell.value)
                else:
                    value = str(cell.value)
                if summary:
                    continue
                xf = book.xf_list[cell.xf_index]
                font = book.font_list[xf.font_index]
                fmt = book.format_map[xf.format_key].format_str
                print("cell", s, r, c, kind, value, "|", json.dumps(font.name), font.height,
                      "bold" if font.bold else "-", "italic" if font.italic else "-", "|",
                      json.dumps(fmt))
        for rlo, rhi, clo, chi in sorted(sheet.merged_cells):
            if not summary:
                print("merged", s, rlo, rhi - 1, clo, chi - 1)
        print("summary", s, numbers, repr(total), texts, chars, len(sheet.merged_cells))


if __name__ == "__main__":
    main()
