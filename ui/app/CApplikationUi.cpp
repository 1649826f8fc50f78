// The application object's services that need the toolkit: clipboard,
// printing, list controls and the desktop shortcut.
#include <sys/stat.h>
#include <wx/listctrl.h>

#include "app/CApplikation.h"
#include "app/CQuillorDoc.h"
#include "ui/app/CDruckAusgabe.h"
#include "platform/Paths.h"
#include "platform/wx/Clipboard.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Printing.h"
#include "platform/wx/Shell.h"
#include "platform/wx/Ui.h"

// Returns TRUE once the text is on the clipboard. still suppresses the success message alone, so a
// silent caller must look at the result to learn of a failure.
BOOL CApplikation::TextKopieren(wxWindow* fenster, const std::string& text, bool still) {
  // Another program holding the clipboard: no message, the caller sees false.
  if (!plat::putClipboardText(text)) return FALSE;
  if (!still)
    plat::messageBox("Der Text wurde kopiert.", "Zwischenablage",
                     plat::MB_OK | plat::MB_ICONINFORMATION, fenster);
  return TRUE;
}

// Copies exactly laenge bytes, so the text needs no terminating zero.
void CApplikation::druckeText(const char* text, size_t laenge) {
  if (!text || laenge == 0) return;
  CDruckAusgabe ausgabe(APP_TITEL, std::string(text, laenge));
  plat::printWithDialog(nullptr, ausgabe);
}

void CApplikation::selectListItem(wxListCtrl* liste, int zeile) {
  // With five rows, 4 is the last one accepted and 5 returns without touching the focus. Rows
  // already selected stay so in a list that allows several.
  if (!liste || zeile < 0 || zeile >= liste->GetItemCount()) return;
  liste->SetItemState(zeile, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  liste->EnsureVisible(zeile);
  liste->SetFocus();
}

void CApplikation::deselectAll(wxListCtrl* liste) {
  if (!liste) return;
  // The mask names both states while the new value is 0, so each row loses its selection and its
  // focus mark; selectAll masks the selection alone and leaves the focused row as it was.
  for (int i = 0; i < liste->GetItemCount(); ++i)
    liste->SetItemState(i, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  liste->SetFocus();
}

void CApplikation::selectAll(wxListCtrl* liste) {
  if (!liste) return;
  for (int i = 0; i < liste->GetItemCount(); ++i)
    liste->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

namespace {
// A value of a desktop entry: UTF-8, line breaks escaped.
std::string eintragsWert(const std::string& cp1252) {
  // Escaping after the conversion can go byte by byte, because in UTF-8 the bytes of these ASCII
  // characters do not occur inside a longer sequence.
  std::string utf8 = plat::toUi(cp1252).utf8_string();
  std::string wert;
  for (char c : utf8) {
    // Doubling the backslash keeps C:\neu from being read back as C:, a line break and eu.
    if (c == '\\')
      wert += "\\\\";
    else if (c == '\n')
      wert += "\\n";
    else if (c == '\r')
      wert += "\\r";
    else if (c == '\t')
      wert += "\\t";
    else
      wert += c;
  }
  return wert;
}

// ende must be given in lower case, since capitals A to Z are folded in text alone: "Foo.LNK" ends
// in ".lnk".
bool endetAuf(const std::string& text, const std::string& ende) {
  if (text.size() < ende.size()) return false;
  for (size_t i = 0; i < ende.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(text[text.size() - ende.size() + i]);
    if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + 32);
    if (a != static_cast<unsigned char>(ende[i])) return false;
  }
  return true;
}
}  // namespace

void CApplikation::erzeugeVerknuepfung(wxWindow* besitzer, const std::string& ziel,
                                       const std::string& linkName, const std::string& iconDatei,
                                       int iconIndex) {
  (void)besitzer;
  (void)iconIndex;  // a desktop entry names one picture file
  std::string ordner = plat::desktopFolder();
  if (ziel.empty() || linkName.empty() || !plat::isFolder(ordner)) return;
  std::string name = linkName;
  // Strips .lnk first and .desktop second, so "Please Visit.lnk" becomes "Please Visit" and
  // "A.desktop.lnk" becomes "A". A name that is nothing but a suffix ends up empty and is refused
  // below.
  if (endetAuf(name, ".lnk")) name.resize(name.size() - 4);
  if (endetAuf(name, ".desktop")) name.resize(name.size() - 8);
  // A slash would move the file out of the desktop folder into another path.
  if (name.empty() || name.find('/') != std::string::npos) return;
  std::string eintrag = "[Desktop Entry]\nType=Link\nName=" + eintragsWert(name) +
                        "\nURL=" + eintragsWert(ziel) + "\n";
  if (!iconDatei.empty()) eintrag += "Icon=" + eintragsWert(iconDatei) + "\n";
  std::string datei = ordner + name + ".desktop";
  // Replaces an existing shortcut of that name in one step.
  if (plat::replaceFile(datei, eintrag)) ::chmod(datei.c_str(), 0755);
}
