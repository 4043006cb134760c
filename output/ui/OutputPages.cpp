#include "output/ui/OutputPages.h"

COutputPPage1::COutputPPage1() : LayrixPage(dlg::OutputBasic::kTemplate, "Basic") {}

COutputPPage2::COutputPPage2() : LayrixPage(dlg::OutputReliability::kTemplate, "Reliability") {}

COutputPPage3::COutputPPage3() : LayrixPage(dlg::OutputCheck::kTemplate, "Check Output") {}

COutputPPage4::COutputPPage4() : LayrixPage(dlg::OutputBatch::kTemplate, "Batch Mode") {}
