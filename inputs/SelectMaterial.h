#pragma once
// The Select Material dialog's rows: the layers offered (up to four) and the
// one chosen.

// Rows 0 and 1 are always offered; rows 2 and 3 when the opener's last row
// reaches them.
inline bool SelectMaterialRowShown(int lastRow, int row) { return row >= 0 && row <= 3 && (row < 2 || row <= lastRow); }

// OK closes the dialog only with a row chosen, so the opener always gets a
// layer (choice -1 means none yet).
inline bool SelectMaterialCanConfirm(int choice, int lastRow) {
  return choice >= 0 && SelectMaterialRowShown(lastRow, choice);
}
