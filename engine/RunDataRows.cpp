#include "engine/RunDataRows.h"

#include "engine/OutputWork.h"

bool WriteRunData(OutputWork& w, const DamageServices& services, const std::string& path,
                  std::span<const RunDataRow> rows, const DataRowStyle& style) {
  if (w.m_bFileError) return false;
  if (services.dataFiles && services.dataFiles->Write(path, rows, style)) return true;
  w.m_bFileError = 1;
  ShowRunMessage(services, kFileInUseMessage);
  return false;
}
