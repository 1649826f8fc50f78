// The frame that every dialog of the editors, the organisation dialogs and
// the exchange shares: the program icon, the placement "WP_<name>" restored
// at opening and saved at closing, the list styles from the options (grid
// lines, full-row selection; read at opening only), the initialised flag
// that gates the resize rule, the minimum tracking size, and the Return rule
// of a field whose default button adds to a list. Report lists with row
// data, column sort, Ctrl+A and the selection mark are CBerichtsListe.
//
// Calling protocol (as for every dialog): construct on the stack (parent
// none), setters store values (controls do not exist yet), DoModal() gives
// IDOK only when the OK action ran to its end, getters after IDOK.
//
// A dialog derives from CDlgBasis (a wxDialog) or, when its template has a
// menu bar, from CDlgMenueBasis (a top-level window with a real wxMenuBar):
//
//   class CDlgTitel : public CDlgBasis {
//    public:
//     CDlgTitel() : CDlgBasis(nullptr, "DVD-Titel", "titel", RAHMEN_OHNE_ICON) {
//       setVorlage(186, 95);  // the template's size in dialog units
//     }
//    protected:
//     // Controls in dialog units through plat::Controls (label, field,
//     // check, radio, choice, button, group; du/duSize for own controls),
//     // all on client():
//     void createControls() override {
//       m_pListe = new CBerichtsListe(client(), 1030, du(7, 7), duSize(115, 80));
//       field(1031, 7, 92, 115, 12);
//       button(plat::IDOK, "OK", 129, 7, 50, 14)->SetDefault();
//     }
//     bool OnInitDialog() override {
//       CDlgBasis::OnInitDialog();  // icon, placement, list styles
//       m_pListe->InsertColumn(0, "Titel", 100);
//       // ... fill the controls ...
//       setInitialisiert();  // from here on the size handler lays out
//       return true;
//     }
//     // The OK action: a refusal returns and the dialog stays open; the
//     // result is IDOK only when the action ran to its end.
//     void OnOK() override {
//       if (!speichere()) return;
//       EndDialog(plat::IDOK);
//     }
//     // A sizable dialog (RAHMEN_GROESSE, setMindestGroesse in the
//     // constructor) places its controls in pixels of the client size:
//     void layout(const wxSize& c) override { m_pListe->SetSize(0, 0, c.x, c.y - 29); }
//   };
//
// A menu-bar dialog builds its menu in createControls (SetMenuBar(...)) and
// binds wxEVT_MENU by id; the program's command ids go into the menu through
// wxIdVon (ui/main/MenueIds.h: the toolkit takes ids below 32768 only).
// Tests send commands with runCommand(wxIdVon(id)).
#pragma once
#include <wx/dialog.h>
#include <wx/frame.h>

#include <string>

#include "platform/wx/ModalDialog.h"
#include "platform/wx/ModalFrame.h"

class CMainFrame;
class wxTopLevelWindow;

enum RahmenArt : unsigned {
  RAHMEN_GROESSE = 1,          // sizing border
  RAHMEN_OHNE_ICON = 2,        // no program icon
  RAHMEN_OHNE_LISTENSTIL = 4,  // lists keep their own look
};

namespace rahmen {
// The non-template parts of the frame.
void setzeIcon(wxTopLevelWindow* w);
// false when none is stored
bool ladePosition(const std::string& schluessel, wxTopLevelWindow* w);
void speicherePosition(const std::string& schluessel, wxTopLevelWindow* w);
// Grid lines and full-row selection of every report list inside w.
void setzeListenStile(wxWindow* w, CMainFrame* frame);
// The main frame: the one handed in, else the program's.
CMainFrame* hauptfenster(CMainFrame* gegeben);
// The font of the templates, so dialog units give the laid-out sizes.
void setzeVorlagenSchrift(wxWindow* w);
// The two button rows under a list editor's list, in a client area of
// height hoehe: mitte centred on mitteX, links and rechts beside it, the
// first row's foot `unten` above the bottom; the second row's foot `zeile`
// lower, untenLinks under links and untenRechts under rechts.
void ordneKnopfReihen(int mitteX, int hoehe, wxWindow* links, wxWindow* mitte, wxWindow* rechts,
                      wxWindow* untenLinks, wxWindow* untenRechts, int unten, int zeile);
}  // namespace rahmen

template <class Basis>
class CDlgRahmen : public Basis {
 public:
  // name: the placement is stored as "WP_" + name (empty: none).
  CDlgRahmen(wxWindow* parent, const std::string& caption, const std::string& name,
             unsigned art = 0)
      : Basis(parent, caption, stil(art)),
        m_strPlatz(name.empty() ? std::string() : "WP_" + name),
        m_nArt(art) {}

  void setFrame(CMainFrame* frame) { m_pFrame = frame; }
  CMainFrame* getFrame() const { return rahmen::hauptfenster(m_pFrame); }
  const std::string& getPlatzierung() const { return m_strPlatz; }
  bool istInitialisiert() const { return m_bInitialisiert; }

  // Opening: icon, placement, list styles. A dialog calls this first.
  bool OnInitDialog() override {
    if (!(m_nArt & RAHMEN_OHNE_ICON)) rahmen::setzeIcon(this->window());
    // without a stored placement the window opens centred on its owner
    if (!m_strPlatz.empty() && rahmen::ladePosition(m_strPlatz, this->window()))
      this->markPlaced();
    if (!(m_nArt & RAHMEN_OHNE_LISTENSTIL))
      rahmen::setzeListenStile(this->clientWindow(), getFrame());
    return true;
  }

 protected:
  // The window that holds the controls (the parent of controls made with new).
  wxWindow* client() { return this->clientWindow(); }

  // The template's client size in dialog units; call in the constructor.
  void setVorlage(int breiteDu, int hoeheDu) {
    m_nVorlageB = breiteDu;
    m_nVorlageH = hoeheDu;
  }
  // The smallest window size in pixels a sizable dialog can be dragged to.
  void setMindestGroesse(int breite, int hoehe) {
    m_MinGroesse = wxSize(breite, hoehe);
    if (this->created()) this->window()->SetMinSize(m_MinGroesse);
  }
  void setInitialisiert() {
    m_bInitialisiert = true;
    if (m_nArt & RAHMEN_GROESSE) neuLayout();
  }
  // Controls to their places for the client size; runs on every size change
  // once the dialog is initialised.
  virtual void layout(const wxSize& client) { (void)client; }
  void neuLayout() {
    if (!m_bInitialisiert) return;
    layout(this->window()->GetClientSize());
    client()->Refresh();
  }

  // The Return rule of a default button that adds a field's text to a
  // list: true when the empty text was handled (OK ran, or nothing at
  // all); false when the text is to be added.
  bool leereEingabe(const std::string& text) {
    if (!text.empty()) return false;
    CMainFrame* f = getFrame();
    if (f && leerEingabeOk(f)) this->OnOK();
    return true;
  }

  // Closing: the placement is saved. A dialog that overrides this calls it.
  void OnDestroy() override {
    if (!m_strPlatz.empty() && this->created())
      rahmen::speicherePosition(m_strPlatz, this->window());
  }

  // Creates the window in the templates' font with its template size.
  void createWindow() override {
    Basis::createWindow();
    rahmen::setzeVorlagenSchrift(this->window());
    rahmen::setzeVorlagenSchrift(this->clientWindow());
    if (m_nVorlageB > 0 && m_nVorlageH > 0)
      this->window()->SetClientSize(this->duSize(m_nVorlageB, m_nVorlageH));
    if (m_MinGroesse != wxDefaultSize) this->window()->SetMinSize(m_MinGroesse);
    this->window()->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      e.Skip();
      if (m_nArt & RAHMEN_GROESSE) neuLayout();
    });
  }

 private:
  static long stil(unsigned art) {
    long s = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU;
    if (art & RAHMEN_GROESSE) s |= wxRESIZE_BORDER | wxMAXIMIZE_BOX;
    return s;
  }
  static bool leerEingabeOk(CMainFrame* f);

  std::string m_strPlatz;
  unsigned m_nArt;
  CMainFrame* m_pFrame = nullptr;
  bool m_bInitialisiert = false;
  int m_nVorlageB = 0, m_nVorlageH = 0;
  wxSize m_MinGroesse = wxDefaultSize;
};

namespace rahmen {
bool leerEingabeOk(CMainFrame* f);
}
template <class Basis>
bool CDlgRahmen<Basis>::leerEingabeOk(CMainFrame* f) {
  return rahmen::leerEingabeOk(f);
}

using CDlgBasis = CDlgRahmen<plat::ModalDialog>;
using CDlgMenueBasis = CDlgRahmen<plat::ModalFrame>;
