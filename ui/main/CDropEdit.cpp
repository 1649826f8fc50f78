/*
 * Takes a file dropped on the edit control and reports it to the owner. Create attaches a drop
 * target, which hands the dropped names to dateienAbgelegt; that stores the path and raises the
 * event. The event holds no path, so the owner fetches it with getDropPfad. Without an owner the
 * path is only stored.
 */
#include "ui/main/CDropEdit.h"

#include <wx/dnd.h>

#include "platform/wx/Pictures.h"
#include "platform/wx/Shell.h"
#include "res/resource.h"

wxDEFINE_EVENT(EVT_DATEI_ABGELEGT, wxCommandEvent);

namespace {
class DropZiel : public wxFileDropTarget {
 public:
  explicit DropZiel(CDropEdit* e) : edit(e) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& dateien) override {
    edit->dateienAbgelegt(dateien);
    return true;
  }

 private:
  CDropEdit* edit;
};

wxCursor ladeCursor(int id) {
  wxImage img = plat::resourceImage("CURSOR", id);
  if (!img.IsOk()) return wxCursor();
  img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
  img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
  return wxCursor(img);
}
}  // namespace

CDropEdit::CDropEdit() = default;
CDropEdit::CDropEdit(wxWindow* parent, wxWindowID id, long style) { Create(parent, id, style); }
CDropEdit::~CDropEdit() = default;

bool CDropEdit::Create(wxWindow* parent, wxWindowID id, long style) {
  if (!wxTextCtrl::Create(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style))
    return false;
  // The window owns its drop target and deletes it, so the target's plain pointer back to the edit
  // needs no cleanup here.
  SetDropTarget(new DropZiel(this));
  wxCursor c = ladeCursor(m_bCursor ? IDC_BAUM_CURSOR2 : IDC_BAUM_CURSOR);
  if (c.IsOk()) SetCursor(c);
  return true;
}

void CDropEdit::dateienAbgelegt(const wxArrayString& dateien) {
  // A drop of no file or of several is ignored, and the path of an earlier drop stays.
  if (dateien.size() != 1) return;
  std::string pfad = plat::fileSystemPath(dateien[0]);
  if (pfad.empty()) return;
  m_strDropPfad = pfad;
  if (m_pOwner) {
    // The path is stored before this point because ProcessEvent runs the owner's handler before it
    // returns.
    wxCommandEvent e(EVT_DATEI_ABGELEGT, WM_APP_DROP);
    e.SetEventObject(this);
    m_pOwner->ProcessEvent(e);
  }
}
