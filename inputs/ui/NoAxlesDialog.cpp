/*
 * Carries the message given at construction into the dialog's text through data exchange.
 */
#include "inputs/ui/NoAxlesDialog.h"

CNoAxlesDialog::CNoAxlesDialog(std::string message)
    : LayrixDialog(dlg::NoAxles::kTemplate), m_Message(std::move(message)) {}

void CNoAxlesDialog::DoDataExchange(platform::DataExchange& dx) { dx.Text(dlg::NoAxles::kMessage, m_Message); }
