#pragma once
// The property sheet the output view embeds over its placeholder: it owns the
// four output pages and shows three of them as tabs, Reliability, Basic and
// Batch Mode in this order. The Check Output page is built with the sheet
// but never added to it.

#include "output/ui/OutputPages.h"
#include "platform/qt/PropertySheet.h"

class COutputPSheet : public platform::PropertySheet {
  Q_OBJECT
 public:
  // The sheet's page indices, as the view tests the active page.
  enum PageIndex { kReliability = 0, kBasic = 1, kBatchMode = 2 };

  COutputPSheet();

  // Members in their order of construction.
  COutputPPage1 m_Page1;  // Basic
  COutputPPage2 m_Page2;  // Reliability
  COutputPPage3 m_Page3;  // Check Output
  COutputPPage4 m_Page4;  // Batch Mode
};
