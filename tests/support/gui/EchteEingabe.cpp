/*
 * Sends keys and clicks through the X server and finds the windows, controls and menu entries they
 * are aimed at. Sending does not wait for the program, so the callers poll a condition afterwards.
 * An Ablauf queues steps that a timer works off, which lets them go on inside modal loops, while
 * the functions for scripts wait in place and handle events themselves. Both share one display
 * connection, separate from the toolkit's, and the same focus check before keys are sent.
 */
#include "tests/support/gui/EchteEingabe.h"

#include <gtest/gtest.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <dlfcn.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include "platform/wx/FileChooser.h"
#include "platform/wx/ModalDialog.h"
#include "platform/wx/Ui.h"

namespace testhilfe {

namespace {

// The flag lives inside a function so that it exists as soon as an initializer at file scope in
// another source file sets it, whatever the order of initialization.
bool& gewuenscht() {
  static bool g = false;
  return g;
}

long long jetztMs() {
  // The steady clock does not jump when the system time is set; its values serve only for
  // differences and deadlines.
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Display* verbindung() {
  // Opened at the first call and kept. A failed attempt is kept too, so the result stays null for
  // the rest of the run and callers test for it.
  static Display* d = XOpenDisplay(nullptr);
  return d;
}

// Keys that the keyboard map lacks get a spare key code each, kept for the
// whole run (a mapping taken back at once could reach the toolkit before the
// key it was made for).
KeyCode ersatzTaste(Display* d, KeySym sym) {
  static std::map<KeySym, KeyCode> vergeben;
  auto it = vergeben.find(sym);
  if (it != vergeben.end()) return it->second;
  int min = 0, max = 0;
  XDisplayKeycodes(d, &min, &max);
  int proTaste = 0;
  KeySym* karte = XGetKeyboardMapping(d, static_cast<KeyCode>(min), max - min + 1, &proTaste);
  KeyCode frei = 0;
  // The search goes from the highest key code down. A code is free when all its columns in the map
  // are empty and no other symbol got it before. The map is one flat array: with min 8 and 7
  // columns per key, code 10 owns the entries 14 to 20.
  for (int kc = max; kc >= min && !frei; --kc) {
    bool leer = true;
    for (int i = 0; i < proTaste; ++i)
      if (karte[(kc - min) * proTaste + i] != NoSymbol) leer = false;
    bool schonVergeben = false;
    for (auto& [s, k] : vergeben)
      if (k == kc) schonVergeben = true;
    if (leer && !schonVergeben) frei = static_cast<KeyCode>(kc);
  }
  XFree(karte);
  if (!frei) return 0;
  // The symbol fills both the plain and the shifted column, so a held Shift does not change what
  // the key gives.
  KeySym syms[2] = {sym, sym};
  XChangeKeyboardMapping(d, frei, 2, syms, 1);
  // Waits until the server has taken the new mapping, so that the key press sent next already
  // meets it.
  XSync(d, False);
  vergeben[sym] = frei;
  return frei;
}

// Sends only one half of a key stroke; the caller must send the release as well, or the modifier
// stays down for later input.
void druecke(Display* d, KeySym modifikator, bool runter) {
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, modifikator), runter, CurrentTime);
}

bool drueckeSym(KeySym sym, unsigned umschalter) {
  Display* d = verbindung();
  if (!d || sym == NoSymbol) return false;
  KeyCode kc = XKeysymToKeycode(d, sym);
  bool shift = (umschalter & UMSCHALT) != 0;
  if (kc) {
    // Column 0 is the plain key and column 1 the shifted one. On a usual map "a" is found in
    // column 0, and "A" in column 1, which adds Shift although the caller did not ask for it. A
    // symbol that sits only in a further column cannot be reached with these modifiers, so it is
    // sent by a spare key.
    if (XkbKeycodeToKeysym(d, kc, 0, 0) == sym) {
    } else if (XkbKeycodeToKeysym(d, kc, 0, 1) == sym) {
      shift = true;
    } else {
      kc = 0;
    }
  }
  if (!kc) kc = ersatzTaste(d, sym);
  if (!kc) return false;
  // Modifiers go down before the key and come up after it in reverse order. The checks that can
  // fail lie above, so no return leaves a modifier pressed.
  if (umschalter & STRG) druecke(d, XK_Control_L, true);
  if (umschalter & ALT) druecke(d, XK_Alt_L, true);
  if (shift) druecke(d, XK_Shift_L, true);
  XTestFakeKeyEvent(d, kc, True, CurrentTime);
  XTestFakeKeyEvent(d, kc, False, CurrentTime);
  if (shift) druecke(d, XK_Shift_L, false);
  if (umschalter & ALT) druecke(d, XK_Alt_L, false);
  if (umschalter & STRG) druecke(d, XK_Control_L, false);
  XFlush(d);
  return true;
}

// The code points of a UTF-8 text; a broken sequence gives U+FFFD.
std::vector<unsigned> zeichen(const std::string& s) {
  std::vector<unsigned> z;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow it: 0 to 3, or -1 when it cannot start a
    // character.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence that would run past the end counts as broken too. Only one byte is skipped, so
    // reading resumes at the very next one.
    if (n < 0 || i + n >= s.size()) {
      z.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte, and each following byte adds six. For C3
    // A4, n is 1 and the mask 0x1F, which leaves 3; shifted by six and joined with 0x24 this gives
    // 0xE4, the letter "ä".
    unsigned cp = n == 0 ? c : c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    z.push_back(cp);
    i += n + 1;
  }
  return z;
}

KeySym symVon(unsigned cp) {
  if (cp == '\n') return XK_Return;
  if (cp == '\t') return XK_Tab;
  // In the Latin-1 range the X key symbol equals the code point. Others use the Unicode form of
  // the symbols: U+20AC becomes 0x010020AC.
  if ((cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0xFF)) return cp;
  return 0x01000000 | cp;
}

bool istModal(wxTopLevelWindow* w) {
  // A window of the program's own modal kind counts as modal for as long as it is shown; the
  // toolkit's IsModal is asked only for other dialogs.
  if (dynamic_cast<plat::ModalWindow*>(w)) return w->IsShown();
  if (auto* d = dynamic_cast<wxDialog*>(w)) return d->IsModal();
  return false;
}

// Ends the modal window shown last: through the program's calling protocol
// where it is one of its windows, else as the toolkit's dialog.
bool schliesseEinModales() {
  // The loop keeps the last match of the toolkit's list, so nested modal windows are ended from
  // the inside out, one per call.
  wxTopLevelWindow* letztes = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* t = dynamic_cast<wxTopLevelWindow*>(w); t && istModal(t)) letztes = t;
  if (!letztes) return false;
  if (auto* m = dynamic_cast<plat::ModalWindow*>(letztes)) {
    // A window already ended may still be shown while its loop unwinds; it must not be ended
    // twice. The result is true even then, since a modal window was there.
    if (!m->ended()) m->EndDialog(plat::IDCANCEL);
  } else if (auto* d = dynamic_cast<wxDialog*>(letztes)) {
    d->EndModal(wxID_CANCEL);
  }
  return true;
}

std::string ohneKuerzel(std::string s) {
  std::string r;
  for (char c : s)
    if (c != '&') r += c;
  return r;
}

}  // namespace

bool eigeneAnzeigeMitManager() {
  gewuenscht() = true;
  return true;
}
bool eigeneAnzeigeGewuenscht() { return gewuenscht(); }

namespace eingabe {

bool taste(const std::string& name, unsigned umschalter) {
  // A name that X does not know becomes NoSymbol, which drueckeSym answers with false before it
  // sends anything.
  return drueckeSym(XStringToKeysym(name.c_str()), umschalter);
}

bool tippe(const std::string& utf8) {
  // Stops at the first character that cannot be sent; those before it have already gone out. An
  // empty text succeeds.
  for (unsigned cp : zeichen(utf8))
    if (!drueckeSym(symVon(cp), KEINE)) return false;
  return true;
}

bool klickBildschirm(const wxPoint& p, bool rechts, bool doppelt) {
  Display* d = verbindung();
  if (!d) return false;
  // The pointer is moved first because a button event takes effect where the pointer is. Screen -1
  // means the one the pointer is on. X numbers the left button 1 and the right one 3.
  XTestFakeMotionEvent(d, -1, p.x, p.y, CurrentTime);
  unsigned knopf = rechts ? 3 : 1;
  // The two clicks of a double click follow each other without a pause, so that they fall within
  // the toolkit's double-click time.
  for (int i = 0; i < (doppelt ? 2 : 1); ++i) {
    XTestFakeButtonEvent(d, knopf, True, CurrentTime);
    XTestFakeButtonEvent(d, knopf, False, CurrentTime);
  }
  XFlush(d);
  return true;
}

bool klick(wxWindow* w, wxPoint p, bool rechts, bool doppelt) {
  if (!w) return false;
  // The default position is the point (-1, -1) and stands for the centre: a client area of 200 by
  // 100 is clicked at (100, 50).
  if (p == wxDefaultPosition) {
    wxSize s = w->GetClientSize();
    p = wxPoint(s.x / 2, s.y / 2);
  }
  return klickBildschirm(w->ClientToScreen(p), rechts, doppelt);
}

bool klickBaum(wxTreeCtrl* baum, const wxTreeItemId& item, bool rechts, bool doppelt) {
  wxRect r;
  // The last argument limits the rectangle to the text of the item. The call fails for an item
  // that is not visible, and then nothing is clicked.
  if (!baum || !item.IsOk() || !baum->GetBoundingRect(item, r, true)) return false;
  return klick(baum, wxPoint(r.x + r.width / 2, r.y + r.height / 2), rechts, doppelt);
}

}  // namespace eingabe

std::string titel(wxWindow* w) {
  auto* t = dynamic_cast<wxTopLevelWindow*>(w);
  return t ? plat::fromUi(t->GetTitle()) : std::string();
}

wxTopLevelWindow* fenster(const std::string& titelAnfang) {
  wxTopLevelWindow* gefunden = nullptr;
  for (wxWindow* w : wxTopLevelWindows) {
    auto* t = dynamic_cast<wxTopLevelWindow*>(w);
    // The comparison is for a prefix, so an empty text matches each shown window. Windows marked
    // for deletion are passed over, since the toolkit destroys top-level windows with a delay and
    // lists them until then.
    if (t && t->IsShown() && !t->IsBeingDeleted() && titel(t).rfind(titelAnfang, 0) == 0)
      gefunden = t;  // the last one shown: a nested window of the same name
  }
  return gefunden;
}

wxTopLevelWindow* aktivesFenster() {
  for (wxWindow* w : wxTopLevelWindows) {
    auto* t = dynamic_cast<wxTopLevelWindow*>(w);
    if (t && t->IsShown() && t->IsActive()) return t;
  }
  return nullptr;
}

wxWindow* kind(wxWindow* w, int id) { return w ? wxWindow::FindWindowById(id, w) : nullptr; }

wxWindow* knopf(wxWindow* w, const std::string& beschriftung) {
  if (!w) return nullptr;
  for (wxWindow* k : w->GetChildren()) {
    // A child is tested before its own children, and the first match wins. Hidden and disabled
    // buttons are found as well; whoever clicks has to check for that.
    if (auto* b = dynamic_cast<wxButton*>(k);
        b && ohneKuerzel(plat::fromUi(b->GetLabel())) == ohneKuerzel(beschriftung))
      return b;
    if (wxWindow* tiefer = knopf(k, beschriftung)) return tiefer;
  }
  return nullptr;
}

// Passes each tick on to its Ablauf. It does not own that object; the Ablauf deletes the timer in
// its destructor and cannot be copied, so the pointer stays valid.
class Ablauf::Takt : public wxTimer {
 public:
  explicit Takt(Ablauf* a) : a_(a) {}
  void Notify() override { a_->weiter(); }

 private:
  Ablauf* a_;
};

Ablauf::Ablauf() : takt_(new Takt(this)) {}
Ablauf::~Ablauf() {
  takt_->Stop();
  delete takt_;
}

Ablauf& Ablauf::tu(const std::string& was, std::function<void()> f) {
  // The wrapper reports done as soon as f returns, so the limit of 0 ms is never compared.
  schritte_.push_back({was, [f] {
                         f();
                         return true;
                       },
                       0});
  return *this;
}

Ablauf& Ablauf::warteBis(const std::string& was, std::function<bool()> bedingung, int ms) {
  schritte_.push_back({was, bedingung, ms});
  return *this;
}

Ablauf& Ablauf::pause(int ms) {
  // The deadline is set at the first check, not when the step is queued, since steps before it
  // take time. It is shared because copies of the step's function must see the same value.
  auto ende = std::make_shared<long long>(-1);
  schritte_.push_back({"Pause", [ende, ms] {
                         if (*ende < 0) *ende = jetztMs() + ms;
                         return jetztMs() >= *ende;
                       },
                       ms + 1000});
  return *this;
}

Ablauf& Ablauf::taste(const std::string& name, unsigned umschalter) {
  tu("Taste " + name, [name, umschalter] {
    // A key that could not be sent is recorded as a test failure, and the queue goes on with the
    // next step.
    if (!eingabe::taste(name, umschalter)) ADD_FAILURE() << "Taste " << name << " nicht gesendet";
  });
  return pause(60);
}

Ablauf& Ablauf::tippe(const std::string& utf8) {
  tu("Text " + utf8, [utf8] {
    if (!eingabe::tippe(utf8)) ADD_FAILURE() << "Text " << utf8 << " nicht getippt";
  });
  return pause(60);
}

Ablauf& Ablauf::klick(std::function<wxWindow*()> wer, bool rechts, bool doppelt) {
  // The target is looked up again at each check and once more for the click, so it may be a
  // control that does not exist yet when the step is queued.
  warteBis("Klickziel da", [wer] { return wer() != nullptr && wer()->IsShownOnScreen(); });
  tu("Klick", [wer, rechts, doppelt] { eingabe::klick(wer(), wxDefaultPosition, rechts, doppelt); });
  return pause(80);
}

Ablauf& Ablauf::warteAufFenster(const std::string& titelAnfang, int ms) {
  warteBis("Fenster \"" + titelAnfang + "\" aktiv",
           [titelAnfang] {
             wxTopLevelWindow* f = fenster(titelAnfang);
             // Both conditions are needed: the toolkit may call a window active before the X
             // server sends the keys to it.
             return f && f->IsActive() && eingabe::hatTastatur(f);
           },
           ms);
  return pause(50);
}

Ablauf& Ablauf::warteBisZu(const std::string& titelAnfang, int ms) {
  warteBis("Fenster \"" + titelAnfang + "\" zu", [titelAnfang] { return !fenster(titelAnfang); }, ms);
  return pause(30);
}

void Ablauf::weiter() {
  // A tick that arrives while a step is still running does nothing. A step that runs a modal loop
  // itself therefore holds the queue until it returns; to go on inside a dialog, a step has to
  // send the input that opens it and return.
  if (laeuft_) return;
  laeuft_ = true;
  if (fertig_) {
    // a failed or finished run ends the modal windows it left, one per tick
    if (!fehler_.empty()) schliesseEinModales();
    laeuft_ = false;
    return;
  }
  // Steps that are done at once follow each other in the same tick; the first one that has to wait
  // ends it. A step must not queue further steps, because a growing vector would leave the
  // reference to the current one dangling.
  while (naechster_ < schritte_.size()) {
    Schritt& s = schritte_[naechster_];
    // The time of a step counts from its first check, not from the start of the run.
    if (s.beginn < 0) s.beginn = jetztMs();
    if (s.fertig()) {
      ++naechster_;
      continue;
    }
    // The limit is looked at only after the condition has failed, so a step that is done at its
    // last check still passes.
    if (jetztMs() - s.beginn > s.ms) {
      fehler_ = "Schritt " + std::to_string(naechster_ + 1) + " \"" + s.was + "\" nach " +
                std::to_string(s.ms) + " ms nicht erreicht";
      fertig_ = true;
    }
    break;
  }
  if (!fertig_ && naechster_ == schritte_.size()) {
    fertig_ = true;
    // A run that leaves a modal window open counts as failed even when all its steps were reached,
    // and the error text then lets later ticks close that window.
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* t = dynamic_cast<wxTopLevelWindow*>(w); t && istModal(t))
        fehler_ = "nach dem letzten Schritt noch offen: \"" + titel(t) + "\"";
  }
  laeuft_ = false;
}

bool Ablauf::laufe(int ms) {
  long long ende = jetztMs() + ms;
  takt_->Start(10);
  while (!fertig_ && jetztMs() < ende) {
    // Yield delivers the input and the timer ticks. When an event opens a modal loop, control
    // stays inside this call until the loop ends, and the timer alone moves the steps on.
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
  if (!fertig_) {
    // Steps are counted from 1 in the message. The index may already lie behind the last step, in
    // which case no name is added.
    fehler_ = "Zeit abgelaufen bei Schritt " + std::to_string(naechster_ + 1) +
              (naechster_ < schritte_.size() ? " \"" + schritte_[naechster_].was + "\"" : "");
    fertig_ = true;
  }
  // what a failed run left open is closed by the timer; then the rest drains
  long long aus = jetztMs() + 5000;
  // Waits up to five seconds for the modal windows to close. The timer must still run here, since
  // its ticks are what closes them after a failure.
  for (;;) {
    bool offen = false;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* t = dynamic_cast<wxTopLevelWindow*>(w); t && istModal(t)) offen = true;
    if (!offen || jetztMs() > aus) break;
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
  takt_->Stop();
  // Lets events still queued, such as the delayed destruction of closed windows, run before the
  // test goes on.
  for (int i = 0; i < 5; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
  return fehler_.empty();
}

namespace eingabe {
bool klickZeile(wxListCtrl* liste, int zeile, bool rechts, bool doppelt) {
  wxRect r;
  if (!liste || zeile < 0 || !liste->GetItemRect(zeile, r, wxLIST_RECT_LABEL)) return false;
  // The click lands at most 20 pixels into the label, so it stays near the start of a wide column;
  // a label 30 pixels wide is hit at 15.
  return klick(liste, wxPoint(r.x + std::min(r.width / 2, 20), r.y + r.height / 2), rechts,
               doppelt);
}

namespace {
// Searches the window and then its children, depth first. A window manager puts program windows
// inside frames of its own, so looking at the children of the root would not be enough.
bool titelUnter(Display* d, Window w, const std::string& titel, Atom netName, Atom utf8) {
  XWindowAttributes at;
  if (XGetWindowAttributes(d, w, &at) && at.map_state == IsViewable) {
    Atom typ;
    int format;
    unsigned long n = 0, rest = 0;
    unsigned char* daten = nullptr;
    // The length is given in units of four bytes, so titles of up to 4096 bytes are read whole.
    // The text is compared with its length, byte for byte.
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &typ, &format, &n, &rest,
                           &daten) == Success &&
        daten) {
      bool gleich = std::string(reinterpret_cast<char*>(daten), n) == titel;
      XFree(daten);
      if (gleich) return true;
    }
  }
  Window wurzel, eltern, *kinder = nullptr;
  unsigned int anzahl = 0;
  if (!XQueryTree(d, w, &wurzel, &eltern, &kinder, &anzahl)) return false;
  bool da = false;
  for (unsigned int i = 0; i < anzahl && !da; ++i) da = titelUnter(d, kinder[i], titel, netName, utf8);
  if (kinder) XFree(kinder);
  return da;
}
}  // namespace

bool xFensterDa(const std::string& titel) {
  Display* d = verbindung();
  if (!d) return false;
  return titelUnter(d, DefaultRootWindow(d), titel, XInternAtom(d, "_NET_WM_NAME", False),
                    XInternAtom(d, "UTF8_STRING", False));
}
}  // namespace eingabe

namespace eingabe {

namespace {

// The toolkit's own functions for the widgets of its menus, looked up in the
// running process (the toolkit loaded them).
struct Gtk {
  // Matches the layout of GLib's list node; order and types of the fields must stay as they are,
  // because the library fills them.
  struct Liste {
    void* data;
    Liste* next;
    Liste* prev;
  };
  struct Rechteck {
    int x, y, width, height;
  };
  template <class F>
  static F fn(const char* name) {
    // The result is null when the process has no such symbol, so da() has to be asked before the
    // pointers are used.
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
  }
  Liste* (*fenster)() = fn<Liste* (*)()>("gtk_window_list_toplevels");
  Liste* (*kinder)(void*) = fn<Liste* (*)(void*)>("gtk_container_get_children");
  void (*frei)(Liste*) = fn<void (*)(Liste*)>("g_list_free");
  void* (*kind)(void*) = fn<void* (*)(void*)>("gtk_bin_get_child");
  int (*sichtbar)(void*) = fn<int (*)(void*)>("gtk_widget_get_mapped");
  unsigned long (*menueTyp)() = fn<unsigned long (*)()>("gtk_menu_get_type");
  unsigned long (*eintragTyp)() = fn<unsigned long (*)()>("gtk_menu_item_get_type");
  int (*ist)(void*, unsigned long) = fn<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  const char* (*beschriftung)(void*) = fn<const char* (*)(void*)>("gtk_menu_item_get_label");
  void* (*gdkFenster)(void*) = fn<void* (*)(void*)>("gtk_widget_get_window");
  int (*eigenesFenster)(void*) = fn<int (*)(void*)>("gtk_widget_get_has_window");
  void (*ursprung)(void*, int*, int*) = fn<void (*)(void*, int*, int*)>("gdk_window_get_origin");
  void (*lage)(void*, Rechteck*) = fn<void (*)(void*, Rechteck*)>("gtk_widget_get_allocation");

  bool da() const {
    return fenster && kinder && frei && kind && sichtbar && menueTyp && eintragTyp && ist &&
           beschriftung && gdkFenster && eigenesFenster && ursprung && lage;
  }
  static const Gtk& get() {
    static const Gtk g;
    return g;
  }

  // The text of a menu entry without its mnemonic mark, Windows-1252.
  std::string text(void* eintrag) const {
    const char* t = beschriftung(eintrag);
    std::string s;
    // A single "_" is dropped and a double one kept once: "Daten_bank" gives "Datenbank", "a__b"
    // gives "a_b". An entry without a label gives an empty text.
    for (const char* c = t ? t : ""; *c; ++c) {
      if (*c != '_') s += *c;
      else if (c[1] == '_') s += *++c;  // "__" is the character itself
    }
    return plat::fromUi(wxString::FromUTF8(s.c_str()));
  }
  wxRect rechteck(void* w) const {
    void* g = gdkFenster(w);
    if (!g) return wxRect();
    int x = 0, y = 0;
    ursprung(g, &x, &y);
    Rechteck r{};
    lage(w, &r);
    // A widget without a window of its own reports that of its parent, and its place inside must
    // be added: origin (100, 50) and place (0, 24) give (100, 74). For one with its own window the
    // origin is already its corner.
    if (!eigenesFenster(w)) x += r.x, y += r.y;
    return wxRect(x, y, r.width, r.height);
  }
  // The shown entry with the text among the children of a menu shell.
  wxRect suche(void* shell, const std::string& gesucht) const {
    wxRect treffer;
    Liste* l = kinder(shell);
    for (Liste* p = l; p && treffer.IsEmpty(); p = p->next)
      if (ist(p->data, eintragTyp()) && sichtbar(p->data) && text(p->data) == gesucht)
        treffer = rechteck(p->data);
    // The list belongs to the caller and is freed here; the widgets in it belong to the toolkit.
    frei(l);
    return treffer;
  }
  // The open menus: the shown pop-up windows that hold one.
  std::vector<void*> offeneMenues() const {
    std::vector<void*> v;
    Liste* l = fenster();
    for (Liste* p = l; p; p = p->next) {
      // The child is asked for only when the window is shown, and its type is checked before it is
      // taken as a menu.
      void* k = sichtbar(p->data) ? kind(p->data) : nullptr;
      if (k && ist(k, menueTyp()) && sichtbar(k)) v.push_back(k);
    }
    frei(l);
    return v;
  }
};

bool klickMitte(const wxRect& r) {
  // An entry that was not found arrives as an empty rectangle, so the click functions for menus
  // return false without moving the pointer.
  if (r.IsEmpty()) return false;
  return klickBildschirm(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
}

}  // namespace

wxRect menueTitel(wxWindow* fenster, const std::string& text) {
  const Gtk& g = Gtk::get();
  auto* f = dynamic_cast<wxFrame*>(fenster);
  wxMenuBar* b = f ? f->GetMenuBar() : nullptr;
  if (!g.da() || !b || !b->GetHandle()) return wxRect();
  return g.suche(b->GetHandle(), ohneKuerzel(text));
}

wxRect menueEintrag(const std::string& text) {
  const Gtk& g = Gtk::get();
  if (!g.da()) return wxRect();
  // With a submenu open several menus are searched, and the first one that has the text decides.
  for (void* m : g.offeneMenues())
    if (wxRect r = g.suche(m, ohneKuerzel(text)); !r.IsEmpty()) return r;
  return wxRect();
}

bool menueOffen() {
  const Gtk& g = Gtk::get();
  return g.da() && !g.offeneMenues().empty();
}

bool klickMenueTitel(wxWindow* fenster, const std::string& text) {
  return klickMitte(menueTitel(fenster, text));
}

bool klickMenueEintrag(const std::string& text) { return klickMitte(menueEintrag(text)); }

bool hatTastatur(wxWindow* fenster) {
  using Fenster = void* (*)(void*);
  using Xid = unsigned long (*)(void*);
  static auto gdkFenster = Gtk::fn<Fenster>("gtk_widget_get_window");
  static auto xid = Gtk::fn<Xid>("gdk_x11_window_get_xid");
  Display* d = verbindung();
  if (!fenster || !fenster->GetHandle()) return false;
  // Without an X connection or the toolkit's functions the focus cannot be asked; true then leaves
  // the decision to the callers' other conditions.
  if (!d || !gdkFenster || !xid) return true;
  void* g = gdkFenster(fenster->GetHandle());
  if (!g) return false;
  Window eigen = xid(g);
  Window fokus = 0;
  int art = 0;
  XGetInputFocus(d, &fokus, &art);
  // the focus lies on the window itself or on one of its children
  while (fokus && fokus != PointerRoot && fokus != eigen) {
    Window wurzel = 0, oben = 0, *kinder = nullptr;
    unsigned int n = 0;
    // Climbs from the focused window towards the root. Meeting the window itself means that it or
    // a child has the keyboard; arriving just below the root without meeting it means that another
    // window does.
    if (!XQueryTree(d, fokus, &wurzel, &oben, &kinder, &n)) return false;
    if (kinder) XFree(kinder);
    if (oben == wurzel) return false;
    fokus = oben;
  }
  return fokus == eigen;
}

bool obenAuf(wxWindow* fenster) {
  // the modal loop of the top window holds the toolkit's grab
  using Griff = void* (*)();
  static auto griff = Gtk::fn<Griff>("gtk_grab_get_current");
  // Without the toolkit's function the answer is false here, unlike in hatTastatur, because the
  // grab is the very thing being asked.
  if (!fenster || !griff || !fenster->GetHandle() || griff() != fenster->GetHandle()) return false;
  return hatTastatur(fenster);
}

}  // namespace eingabe

namespace {
// Waits, handling events, until the condition holds or ms have passed.
bool warteImSkript(const std::function<bool()>& bedingung, int ms) {
  long long ende = jetztMs() + ms;
  // The condition is tested before events are handled, so one that already holds returns at once.
  // A condition that is never true makes this a plain wait that keeps the program running.
  while (!bedingung()) {
    if (jetztMs() > ende) return false;
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
  return true;
}

bool eingabeImSkript(wxWindow* dialog, const std::string& was, const std::function<bool()>& eingabe,
                     const std::function<bool()>& fertig, int ms) {
  auto* t = dialog ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(dialog)) : nullptr;
  if (!t) {
    ADD_FAILURE() << was << ": kein Fenster";
    return false;
  }
  // The order matters: a window must be shown, raised and focused before input is sent, or keys
  // and clicks would reach another one.
  if (!t->IsShown()) t->Show();
  t->Raise();
  if (!warteImSkript(
          [t] { return t->IsShownOnScreen() && t->IsActive() && eingabe::hatTastatur(t); }, ms)) {
    ADD_FAILURE() << was << ": \"" << titel(t) << "\" nicht aktiv";
    return false;
  }
  // a window just mapped takes a moment before its controls take the pointer
  warteImSkript([] { return false; }, 50);
  if (!eingabe()) {
    ADD_FAILURE() << was << ": nicht gesendet";
    return false;
  }
  // The condition should be false before the input is sent; one that already holds would end the
  // wait before the program has handled anything.
  if (!warteImSkript(fertig, ms)) {
    ADD_FAILURE() << was << ": nach " << ms << " ms nicht getan";
    return false;
  }
  // what the command queued behind it
  for (int i = 0; i < 5; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
  return true;
}
}  // namespace

bool klickeImSkript(wxWindow* dialog, wxWindow* ziel, const std::function<bool()>& fertig,
                    int ms) {
  if (!ziel) {
    ADD_FAILURE() << "Klick: kein Ziel in \"" << titel(wxGetTopLevelParent(dialog)) << "\"";
    return false;
  }
  // Whether the target is shown and enabled is checked only once the dialog is active, directly
  // before the click. If it is not, the step fails as not sent.
  return eingabeImSkript(
      dialog, "Klick",
      [ziel] { return ziel->IsShownOnScreen() && ziel->IsEnabled() && eingabe::klick(ziel); },
      fertig, ms);
}

bool klickeImSkript(wxWindow* dialog, const std::string& knopfText,
                    const std::function<bool()>& fertig, int ms) {
  // The search starts at the top-level window, so a button outside the given control but in the
  // same window is found too.
  wxWindow* b = knopf(dialog ? wxGetTopLevelParent(dialog) : nullptr, knopfText);
  if (!b) {
    ADD_FAILURE() << "kein Knopf \"" << knopfText << "\"";
    return false;
  }
  return klickeImSkript(dialog, b, fertig, ms);
}

bool tasteImSkript(wxWindow* dialog, const std::string& name, unsigned umschalter,
                   const std::function<bool()>& fertig, int ms) {
  return eingabeImSkript(
      dialog, "Taste " + name, [name, umschalter] { return eingabe::taste(name, umschalter); },
      fertig, ms);
}

std::function<bool()> dateiWahlGefragt() {
  // The count is taken when this is called, so the condition must be made before the click that
  // asks the chooser. With 2 requests so far it holds from the third on.
  size_t n = plat::FileChooserScript::requests().size();
  return [n] { return plat::FileChooserScript::requests().size() > n; };
}

bool menueImSkript(wxWindow* fenster, const std::vector<std::string>& tasten,
                   const std::function<bool()>& fertig, int ms) {
  // Without keys nothing is sent and no test failure is recorded; only the result tells.
  if (tasten.empty()) return false;
  // Alt and the menu's letter open it; each further letter waits for the
  // menu it belongs to
  if (!eingabeImSkript(
          fenster, "Menü " + tasten.front(),
          [&tasten] { return eingabe::taste(tasten.front(), ALT); },
          tasten.size() > 1 ? std::function<bool()>([] { return eingabe::menueOffen(); }) : fertig,
          ms))
    return false;
  // For "b", "v" this sends Alt and b, waits for an open menu, lets 100 ms pass and sends v
  // without a modifier. With a single key the first wait was already for the final condition, and
  // this loop does not run.
  for (size_t i = 1; i < tasten.size(); ++i) {
    warteImSkript([] { return false; }, 100);
    if (!eingabe::taste(tasten[i])) {
      ADD_FAILURE() << "Menü " << tasten[i] << ": nicht gesendet";
      return false;
    }
  }
  // Letters after the first are not checked one by one, so a menu that did not follow shows up
  // only here, as a condition not reached in time.
  if (!warteImSkript(fertig, ms)) {
    ADD_FAILURE() << "Menü: nach " << ms << " ms nicht getan";
    return false;
  }
  return true;
}

}  // namespace testhilfe
