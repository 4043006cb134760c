#pragma once
// The project document: every input and option of one pavement project.

#include "platform/Document.h"

class CLayrixDoc : public platform::Document {
 public:
  CLayrixDoc();
};

// The document of the active project window, or null when none is active.
CLayrixDoc* GetDoc();
