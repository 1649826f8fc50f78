// Layout and control access shared by every window of the program: positions
// and sizes in dialog units, the controls the windows are built of, and
// controls read and set by their numeric id. A window derives from its wx
// class and from Controls, handing itself over.
#pragma once
#include <wx/gdicmn.h>

#include <string>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxListCtrl;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace plat {

class Controls {
 public:
  explicit Controls(wxWindow* host) : host_(host) {}
  Controls(const Controls&) = delete;
  Controls& operator=(const Controls&) = delete;

  // Dialog units of the host's font: x in quarters of the average character
  // width, y in eighths of the character height.
  wxPoint du(int x, int y) const;
  wxSize duSize(int w, int h) const;

  // Controls on the host, in the host's font. Position and size in pixels;
  // the overloads with numbers take dialog units.
  wxStaticText* label(const std::string& text, const wxPoint& pos, int id = -1,
                      const wxSize& size = wxDefaultSize);
  wxStaticText* label(const std::string& text, int x, int y, int id = -1);
  // A text field; digitsOnly lets only digits be typed.
  wxTextCtrl* field(int id, const wxPoint& pos, const wxSize& size, long style = 0,
                    bool digitsOnly = false);
  wxTextCtrl* field(int id, int x, int y, int w, int h, long style = 0, bool digitsOnly = false);
  // A report list with single selection and no sorting header.
  wxListCtrl* list(int id, const wxPoint& pos, const wxSize& size, long style = 0);
  wxListCtrl* list(int id, int x, int y, int w, int h, long style = 0);
  wxCheckBox* check(int id, const std::string& text, const wxPoint& pos,
                    const wxSize& size = wxDefaultSize);
  wxRadioButton* radio(int id, const std::string& text, const wxPoint& pos,
                       const wxSize& size = wxDefaultSize, bool firstOfGroup = false);
  wxChoice* choice(int id, const wxPoint& pos, const wxSize& size);
  wxButton* button(int id, const std::string& text, const wxPoint& pos,
                   const wxSize& size = wxDefaultSize);
  wxButton* button(int id, const std::string& text, int x, int y, int w, int h);
  wxStaticBox* group(const std::string& text, const wxPoint& pos, const wxSize& size);
  wxStaticBox* group(const std::string& text, int x, int y, int w, int h);

  // Controls by their numeric id, searched among the host's descendants.
  // Texts are Windows-1252; a missing control reads as empty or unchecked.
  wxWindow* GetDlgItem(int id) const;
  std::string GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const std::string& text);
  bool IsDlgButtonChecked(int id) const;
  void CheckDlgButton(int id, bool check);
  void EnableDlgItem(int id, bool enable);

 protected:
  // A window whose controls sit on a child (a frame's client panel) hands
  // that child over once it exists.
  void setHost(wxWindow* host) { host_ = host; }

 private:
  template <class W>
  W* styled(W* w) const;
  wxWindow* host_;
};

}  // namespace plat
