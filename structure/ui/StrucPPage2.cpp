#include "structure/ui/StrucPPage2.h"

CStrucPPage2::CStrucPPage2() : LayrixPage(dlg::IntermediateStructure::kTemplate, "Intermediate") {}
