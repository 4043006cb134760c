#pragma once
// The design summary as a printed page, laid out through the page layout
// engine in inches from the printable area's top left: the title centred at
// 0.5 in, the lines and tables below it from 1.0 in to 7.0 in (tables without
// header, rules or cell frames, some with a border), the notes in a
// region down to 9.3 in, the disclaimer from 9.4 in to 9.9 in and the time of
// printing at 10.0 in. All text in the page's face, Times New Roman.

#include "reports/DesignSummary.h"
#include "reports/PrintPage.h"
#include "platform/Clock.h"

void DrawDesignSummary(CPrintPage& page, const DesignSummaryData& data, const platform::LocalTime& printed);
