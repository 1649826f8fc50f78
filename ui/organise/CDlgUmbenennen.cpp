/*
 * Gives the base dialog its rename labels and control ids; SetNamen presets both names, and
 * GetNeuerName reads the new one.
 */
#include "ui/organise/CDlgUmbenennen.h"

CDlgUmbenennen::CDlgUmbenennen(wxWindow* parent)
    : CDlgTextErsetzen(parent, "Umbenennen",
                       {"Alter Bezeichner", IDC_ALT, "Neuer Bezeichner", IDC_NEU}) {}

void CDlgUmbenennen::SetNamen(const std::string& alt, const std::string& neu) {
  m_strAlt = alt;
  m_strNeu = neu;
}
