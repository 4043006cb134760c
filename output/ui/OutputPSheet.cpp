/*
 * Adds the pages in the order that PageIndex numbers them.
 */
#include "output/ui/OutputPSheet.h"

COutputPSheet::COutputPSheet() {
  AddPage(&m_Page2);
  AddPage(&m_Page1);
  AddPage(&m_Page4);
}
