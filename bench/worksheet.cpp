// Filling a worksheet row by row, eight cells a row, as the aggregate
// modulus export does, up to the sheet's 65,536 rows.

#include <benchmark/benchmark.h>

#include "xls/ExcelWorkbook.h"

namespace {

void FillRowByRow(benchmark::State& state) {
  const auto rows = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    ExcelWorkbook book;
    ExcelWorksheet* sheet = book.GetWorksheet(0);
    for (unsigned row = 0; row < rows; ++row)
      for (unsigned col = 0; col < 8; ++col) sheet->GetCell(row, col)->SetDouble(row + col * 0.5);
    benchmark::DoNotOptimize(sheet->GetTotalRows());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * rows * 8);
}
BENCHMARK(FillRowByRow)->Arg(2000)->Arg(20000)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
