/*
 * Collects the settings of an overview page in m_Felder and starts its generation. The controls
 * and m_Felder are separate copies: zeigeFelder fills the controls, leseFelder reads them back,
 * and OnOK does the latter before the dialog ends, so getDaten and getPfade give the user's values
 * only after that. The choosers write into the controls; those for the page and the background
 * also remember the real path beside the shown text. erzeugeSeite runs the whole sequence from the
 * prompt to the opened page.
 */
#include "ui/exchange/CDlgUebersicht.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "platform/Charset.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Shell.h"

#include <wx/utils.h>

namespace {
std::string vorlagenOrdner() {
  CApplikation* app = dieApp();
  std::string o = app ? app->getVorlagenPfad() : std::string();
  CApplikation::addBackslash(o);
  return o;
}
// filter("html") gives "html Datei (*.html)|*.html||": the shown text, the pattern and the closing
// bars.
std::string filter(const char* ext) { return formatiere("%s Datei (*.%s)|*.%s||", ext, ext, ext); }

// The file dialogs of this window start in the templates' folder. One to
// open (endung null) shows that folder and takes existing files only; one
// to save gives a name typed without an ending the ending `endung`.
bool waehleDatei(wxWindow* fenster, const char* titel, const std::string& filter,
                 const std::string& name, const char* endung, std::string& pfad) {
  plat::FileRequest f;
  f.save = endung != nullptr;
  f.title = titel;
  f.filter = filter;
  // name is a file name or a pattern: "Uebersicht.html" for the page, "*.ini" for the settings.
  f.initialPath = vorlagenOrdner() + name;
  if (!f.save) {
    f.folder = vorlagenOrdner();
    f.mustExist = true;
  }
  if (!plat::chooseFile(fenster, f, pfad)) return false;
  // endung carries its own dot: "Filme" becomes "Filme.html", while "Filme.htm" already has an
  // ending and stays.
  if (f.save && plat::splitPath(pfad).ext.empty()) pfad += endung;
  return true;
}
}  // namespace

CDlgUebersicht::CDlgUebersicht(wxWindow* parent)
    : CDlgBasis(parent, "Gesamtübersicht generieren...", "", RAHMEN_OHNE_LISTENSTIL) {
  setVorlage(276, 142);
}

// Empty strings are skipped, so a partly filled record changes just the fields it sets and cannot
// clear one.
void CDlgUebersicht::setDaten(const UebersichtDaten* d) {
  if (!d) return;
  if (!d->Vorlage.empty()) m_Felder.Vorlage = d->Vorlage;
  if (!d->Ziel.empty()) m_Felder.Ziel = d->Ziel;
  if (!d->Titel.empty()) m_Felder.Titel = d->Titel;
  if (!d->Hintergrund.empty()) m_Felder.Hintergrund = d->Hintergrund;
  if (!d->Ueberschrift.empty()) m_Felder.Ueberschrift = d->Ueberschrift;
}

// The page name gets its ending on the way out; m_Felder keeps the text as it was typed.
void CDlgUebersicht::getDaten(UebersichtDaten* d) const {
  if (!d) return;
  setString(m_Felder.Vorlage, &d->Vorlage);
  setString(uebersicht::mitHtmlEndung(m_Felder.Ziel), &d->Ziel);
  setString(m_Felder.Titel, &d->Titel);
  setString(m_Felder.Hintergrund, &d->Hintergrund);
  setString(m_Felder.Ueberschrift, &d->Ueberschrift);
}

// Both paths are cleared first, so nothing the caller left in lauf survives. If the user picks a
// page and then edits its field, the text no longer equals m_ZielWahl.text and zielPfad stays
// empty. The comparison uses m_Felder, so leseFelder must have run before.
void CDlgUebersicht::getPfade(uebersicht::Lauf& lauf) const {
  lauf.zielPfad.clear();
  lauf.hintergrundPfad.clear();
  if (!m_ZielWahl.pfad.empty() && m_Felder.Ziel == m_ZielWahl.text)
    lauf.zielPfad = uebersicht::mitHtmlEndung(m_ZielWahl.pfad);
  if (!m_HintergrundWahl.pfad.empty() && m_Felder.Hintergrund == m_HintergrundWahl.text)
    lauf.hintergrundPfad = m_HintergrundWahl.pfad;
}

void CDlgUebersicht::createControls() {
  const struct {
    const char* text;
    int feld, wahl;
  } zeilen[] = {{"Vorlage-Datei", IDC_VORLAGE, IDC_VORLAGE_WAHL},
                {"Zieldatei", IDC_ZIEL, IDC_ZIEL_WAHL},
                {"Listentitel", IDC_TITEL, 0},
                {"Überschrift", IDC_UEBERSCHRIFT, 0},
                {"Hintergrundbild", IDC_HINTERGRUND, IDC_HINTERGRUND_WAHL}};
  // The five rows start at 7, 26, 45, 64 and 83; the button row at 121 lies below them.
  int y = 7;
  for (const auto& z : zeilen) {
    label(z.text, 7, y + 2);
    // Both widths end at the same right edge: 67 + 202 = 269, and with a chooser 67 + 172 = 239, a
    // gap of 4 and a button from 243 to 269.
    field(z.feld, 67, y, z.wahl ? 172 : 202, 12);
    if (z.wahl) {
      wxButton* b = button(z.wahl, "...", 243, y, 26, 12);
      // The handler keeps a copy of the id, because z refers to the local table, which is gone
      // when the button is clicked.
      int id = z.wahl;
      b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) {
        if (id == IDC_VORLAGE_WAHL) OnVorlageWahl();
        if (id == IDC_ZIEL_WAHL) OnZielWahl();
        if (id == IDC_HINTERGRUND_WAHL) OnHintergrundWahl();
      });
    }
    y += 19;
  }
  button(IDC_LADEN, "&Laden", 7, 121, 60, 14)
      ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLaden(); });
  button(IDC_SPEICHERN, "&Speichern", 74, 121, 60, 14)
      ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSpeichern(); });
  button(plat::IDOK, "&Erzeugen", 142, 121, 60, 14)->SetDefault();
  button(plat::IDCANCEL, "&Abbrechen", 209, 121, 60, 14);
}

bool CDlgUebersicht::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  zeigeFelder();
  setInitialisiert();
  return true;
}

void CDlgUebersicht::zeigeFelder() {
  SetDlgItemText(IDC_VORLAGE, m_Felder.Vorlage);
  SetDlgItemText(IDC_ZIEL, m_Felder.Ziel);
  SetDlgItemText(IDC_TITEL, m_Felder.Titel);
  SetDlgItemText(IDC_UEBERSCHRIFT, m_Felder.Ueberschrift);
  SetDlgItemText(IDC_HINTERGRUND, m_Felder.Hintergrund);
}

// Replaces all five fields, so after this call m_Felder holds nothing but what the controls show.
void CDlgUebersicht::leseFelder() {
  m_Felder.Vorlage = GetDlgItemText(IDC_VORLAGE);
  m_Felder.Ziel = GetDlgItemText(IDC_ZIEL);
  m_Felder.Titel = GetDlgItemText(IDC_TITEL);
  m_Felder.Ueberschrift = GetDlgItemText(IDC_UEBERSCHRIFT);
  m_Felder.Hintergrund = GetDlgItemText(IDC_HINTERGRUND);
}

void CDlgUebersicht::OnOK() {
  leseFelder();
  EndDialog(plat::IDOK);
}

void CDlgUebersicht::OnVorlageWahl() {
  std::string pfad;
  if (!waehleDatei(this, "Bitte die Vorlagen-Datei auswählen", filter("html"), "*.html", nullptr,
                   pfad))
    return;
  // Only the name and the ending go into the field, the directory is dropped; erzeugeSeite hands
  // over the templates' folder separately.
  plat::PathParts t = plat::splitPath(pfad);
  SetDlgItemText(IDC_VORLAGE,
                 plat::textFromPath(t.name + (t.ext.empty() ? std::string(".html") : t.ext)));
}

void CDlgUebersicht::OnZielWahl() {
  std::string pfad;
  if (!waehleDatei(this, "Bitte das Ziel-Verzeichnis auswählen", filter("html"),
                   "Uebersicht.html", ".html", pfad))
    return;
  // The path is kept as the chooser gave it, because the field receives only the text that
  // textFromPath makes of it.
  m_ZielWahl = {plat::textFromPath(pfad), pfad};
  SetDlgItemText(IDC_ZIEL, m_ZielWahl.text);
}

void CDlgUebersicht::OnHintergrundWahl() {
  std::string pfad;
  if (!waehleDatei(this, "Bitte eine Hintergrund-Grafik auswählen", "Alle Dateien (*.*)|*.*||",
                   "*.*", nullptr, pfad))
    return;
  m_HintergrundWahl = {plat::textFromPath(pfad), pfad};
  SetDlgItemText(IDC_HINTERGRUND, m_HintergrundWahl.text);
}

void CDlgUebersicht::OnSpeichern() {
  std::string pfad;
  if (!waehleDatei(this, "Bitte die Vorlagen-Datei auswählen", filter("ini"), "*.ini", ".ini",
                   pfad))
    return;
  // Read after the chooser, so that a cancelled one leaves m_Felder alone and the file gets what
  // is on the screen.
  leseFelder();
  plat::writeText(pfad, uebersicht::einstellungenText(m_Felder));
}

void CDlgUebersicht::OnLaden() {
  std::string pfad, text;
  if (!waehleDatei(this, "Bitte die Vorlagen-Datei auswählen", filter("ini"), "*.ini", nullptr,
                   pfad))
    return;
  std::string bytes;
  // A file that is refused, for instance by the size limit, ends here with a message; m_Felder and
  // the controls are not touched.
  plat::ReadOutcome r = plat::readRegularFile(pfad, plat::kLimitSettings, bytes);
  if (!r.ok()) {
    plat::messageBox(plat::refusalMessage(pfad, r), "Fehler...", plat::MB_OK | plat::MB_ICONERROR,
                     this);
    return;
  }
  text = plat::fromCrLf(bytes);
  int code = uebersicht::leseEinstellungen(text, m_Felder);
  // Only 63 counts as success. With any other code the controls keep their contents, and the next
  // leseFelder overwrites whatever the parser left in m_Felder.
  if (code == 63) {
    zeigeFelder();
    return;
  }
  plat::messageBox(formatiere("Die Datei ist fehlerhaft (Code = %d)", code), "Fehler...",
                   plat::MB_OK | plat::MB_ICONERROR, this);
}

// lauf is a copy, so the settings and folders filled in here do not reach the caller's object.
// Cancelling returns before anything is generated.
bool CDlgUebersicht::erzeugeSeite(wxWindow* eltern, uebersicht::Lauf lauf) {
  CDlgUebersicht dlg(eltern);
  UebersichtDaten leer;
  dlg.setDaten(&leer);
  if (dlg.DoModal() != plat::IDOK) return false;
  dlg.getDaten(&lauf.daten);
  dlg.getPfade(lauf);
  CApplikation* app = dieApp();
  lauf.vorlagenOrdner = vorlagenOrdner();
  lauf.coverOrdner = app ? app->getCoverPfad() : std::string();
  CApplikation::addBackslash(lauf.coverOrdner);
  uebersicht::Ergebnis r;
  {
    // The block limits the busy cursor to the generation; it is gone before a message box waits
    // for the user.
    wxBusyCursor warten;
    r = uebersicht::erzeuge(lauf);
  }
  if (!r.ok) {
    plat::messageBox(r.meldung, uebersicht::FEHLER_TITEL, plat::MB_OK | plat::MB_ICONERROR, eltern);
    return false;
  }
  plat::openDocument(r.seite);
  return true;
}
