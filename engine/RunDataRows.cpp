/*
 * Passes a run's rows to its data files and latches the first failure in m_bFileError, which turns
 * away later calls.
 */
#include "engine/RunDataRows.h"

#include "engine/OutputWork.h"

bool WriteRunData(OutputWork& w, const DamageServices& services, const std::string& path,
                  std::span<const RunDataRow> rows, const DataRowStyle& style) {
  if (w.m_bFileError) return false;
  WriteAsideResult written;  // no data files: no reason to give
  // Without a data file service the write counts as failed.
  if (services.dataFiles) written = services.dataFiles->Write(path, rows, style);
  else written.failure = WriteAsideFailure::CannotReplace;
  if (written) return true;
  w.m_bFileError = 1;
  ShowRunMessage(services, FileNotWrittenMessage(path, written));
  return false;
}
