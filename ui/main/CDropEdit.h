// An edit control that takes one file dragged onto it from the desktop and
// tells its owner at once.
#pragma once
#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/textctrl.h>

#include <string>

// The drop notification (the first application message plus one); sent, not
// posted, to the owner; it carries no data.
constexpr int WM_APP_DROP = 0x8001;
wxDECLARE_EVENT(EVT_DATEI_ABGELEGT, wxCommandEvent);

class CDropEdit : public wxTextCtrl {
 public:
  CDropEdit();
  CDropEdit(wxWindow* parent, wxWindowID id, long style = 0);
  ~CDropEdit() override;
  bool Create(wxWindow* parent, wxWindowID id, long style = 0);

  void setOwner(wxEvtHandler* owner) { m_pOwner = owner; }
  const std::string& getDropPfad() const { return m_strDropPfad; }
  // The drop handling; the drop target calls it with the dropped paths.
  void dateienAbgelegt(const wxArrayString& dateien);

 private:
  std::string m_strDropPfad;
  unsigned char m_bCursor = 0;
  wxEvtHandler* m_pOwner = nullptr;
};
