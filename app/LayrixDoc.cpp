#include "app/LayrixDoc.h"

CLayrixDoc::CLayrixDoc() = default;

CLayrixDoc* GetDoc() { return dynamic_cast<CLayrixDoc*>(platform::ActiveDocument()); }
