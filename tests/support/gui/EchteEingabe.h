// Real input for the window tests: key presses and mouse clicks sent through
// the X server (XTest), as a person at the keyboard makes them, to the real
// windows of the test process.
//
// A test program whose tests send real input asks for a display of its own
// with a window manager, so that focus, activation and stacking are those a
// user meets and no test beside it on a shared display takes its keys:
//
//   const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();  // file scope
//
// The steps of a test run in an Ablauf: each step runs from a timer, so it
// goes on inside the modal loops that earlier steps opened (a key that opens
// a dialog does not return before the dialog is closed).
//
//   testhilfe::Ablauf a;
//   a.taste("b", testhilfe::ALT).taste("v")           // menu "Daten&bank", item "&Validieren"
//    .warteAufFenster("Status")
//    .klick([] { return knopf("Abbrechen"); })
//    .warteBis("Status zu", [] { return !testhilfe::fenster("Status"); });
//   ASSERT_TRUE(a.laufe()) << a.fehler();
#pragma once
#include <wx/gdicmn.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;
class wxTopLevelWindow;
class wxListCtrl;
class wxTreeCtrl;
class wxTreeItemId;

namespace testhilfe {

// Asks for a display of the test program's own with the openbox window
// manager; the GUI test main starts it before the toolkit. Call it in an
// initializer at file scope.
bool eigeneAnzeigeMitManager();
bool eigeneAnzeigeGewuenscht();

// Modifier keys held while a key is pressed.
enum Umschalter : unsigned { KEINE = 0, UMSCHALT = 1, STRG = 2, ALT = 4 };

// One connection of the test's own to the display; every call flushes it,
// none waits for the program to handle the input.
namespace eingabe {
// A key by its X name ("Delete", "Return", "Escape", "Insert", "Menu", "F10",
// "a", "adiaeresis", ...), pressed and released with the modifiers.
bool taste(const std::string& name, unsigned umschalter = KEINE);
// Types the text (UTF-8), one key per character; a character that the
// keyboard map lacks is mapped to a spare key for the time of its press.
bool tippe(const std::string& utf8);
// Left (or right) button at a point of the screen; doppelt clicks twice.
bool klickBildschirm(const wxPoint& p, bool rechts = false, bool doppelt = false);
// At a point of the window's client area; the default is its centre.
bool klick(wxWindow* w, wxPoint p = wxDefaultPosition, bool rechts = false, bool doppelt = false);
// On the text of a tree item (it must be visible).
bool klickBaum(wxTreeCtrl* baum, const wxTreeItemId& item, bool rechts = false,
               bool doppelt = false);
}  // namespace eingabe

// Finding windows: the shown top-level window whose title begins with the
// text (Windows-1252, as the program names it), the one that is active, the
// control of a window by its label or id.
wxTopLevelWindow* fenster(const std::string& titelAnfang);
wxTopLevelWindow* aktivesFenster();
std::string titel(wxWindow* w);  // Windows-1252
wxWindow* kind(wxWindow* w, int id);
wxWindow* knopf(wxWindow* w, const std::string& beschriftung);  // "&" ignored

class Ablauf {
 public:
  Ablauf();
  ~Ablauf();
  Ablauf(const Ablauf&) = delete;
  Ablauf& operator=(const Ablauf&) = delete;

  // A step that runs once.
  Ablauf& tu(const std::string& was, std::function<void()> f);
  // A step that waits until the condition holds (checked every few
  // milliseconds) or fails the run after ms milliseconds.
  Ablauf& warteBis(const std::string& was, std::function<bool()> bedingung, int ms = 10000);
  // Waits the time, letting the program handle what arrived.
  Ablauf& pause(int ms);
  // Input steps; each lets the program handle the input before the next.
  Ablauf& taste(const std::string& name, unsigned umschalter = KEINE);
  Ablauf& tippe(const std::string& utf8);
  Ablauf& klick(std::function<wxWindow*()> wer, bool rechts = false, bool doppelt = false);
  // Waits until a window with this title is shown and active (has the
  // keyboard), so that the next keys reach it.
  Ablauf& warteAufFenster(const std::string& titelAnfang, int ms = 10000);
  // Waits until no window with this title is shown.
  Ablauf& warteBisZu(const std::string& titelAnfang, int ms = 10000);

  // Runs every step; false when one failed or the whole run took longer
  // than ms. A failed run closes the modal windows it left open, so that the
  // test can end.
  bool laufe(int ms = 60000);
  const std::string& fehler() const { return fehler_; }

  // Used by the timer.
  void weiter();

 private:
  struct Schritt {
    std::string was;
    std::function<bool()> fertig;  // true once the step is done
    int ms;
    long long beginn = -1;
  };
  void raeumeAuf();
  std::vector<Schritt> schritte_;
  size_t naechster_ = 0;
  bool laeuft_ = false;
  bool fertig_ = false;
  std::string fehler_;
  class Takt;
  Takt* takt_;
};

namespace eingabe {
// On a row of a report list (its first column; the row must be visible).
bool klickZeile(wxListCtrl* liste, int zeile, bool rechts = false, bool doppelt = false);
// A shown window of the display with exactly this title (UTF-8), also one
// the toolkit does not list (a native message box).
bool xFensterDa(const std::string& titel);

// Menus by their texts (Windows-1252, as the program names them; "&"
// ignored). The screen rectangle of a title of the window's menu bar and of
// an entry of the menu that is open (a menu of the bar or a context menu);
// empty when there is none.
wxRect menueTitel(wxWindow* fenster, const std::string& text);
wxRect menueEintrag(const std::string& text);
// Whether a menu is open.
bool menueOffen();
// Clicks on the title or on the entry of the open menu.
bool klickMenueTitel(wxWindow* fenster, const std::string& text);
bool klickMenueEintrag(const std::string& text);

// Whether the X server sends the keys to the window (to it or one of its
// children): after a window above it closed, the window manager gives the
// focus back a little later, while the toolkit already counts the window
// beneath active, and a key sent in between goes to the manager.
bool hatTastatur(wxWindow* fenster);
// Whether the window is the top of the modal windows (a window a command
// opens above it exists before the manager has activated it) and has the
// keyboard.
bool obenAuf(wxWindow* fenster);
}  // namespace eingabe

// Real input to a dialog that a script (plat::DialogScript) drives in place
// of its modal loop, for the seam tests whose steps press its buttons: shows
// the dialog's window on top, waits until it is active, clicks on the
// control (a button found by its label, or a control) through the X server
// and lets the program handle events until the condition holds. False, with
// a test failure, when the window did not become active or the condition
// did not hold within ms.
bool klickeImSkript(wxWindow* dialog, wxWindow* ziel, const std::function<bool()>& fertig,
                    int ms = 5000);
bool klickeImSkript(wxWindow* dialog, const std::string& knopfText,
                    const std::function<bool()>& fertig, int ms = 5000);
// The same with a key (X name, modifiers) pressed in the active dialog.
bool tasteImSkript(wxWindow* dialog, const std::string& name, unsigned umschalter,
                   const std::function<bool()>& fertig, int ms = 5000);

// The condition that holds once the file chooser's script (plat::
// FileChooserScript) was asked once more than now: for a button whose
// handler asks it.
std::function<bool()> dateiWahlGefragt();

// A command of the window's menu bar chosen by keys from a seam test: Alt
// and the first letter, then the letters of the submenus and the item (X
// key names); then events until the condition holds.
bool menueImSkript(wxWindow* fenster, const std::vector<std::string>& tasten,
                   const std::function<bool()>& fertig, int ms = 5000);

}  // namespace testhilfe
