/*
 * Makes the project window frameless; setWindowFlags replaces flags set earlier.
 */
#include "app/ui/ChildFrame.h"

CChildFrame::CChildFrame() { setWindowFlags(Qt::FramelessWindowHint); }
