#include "ui/exchange/CDlgUebersicht.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "platform/Charset.h"
#include "platform/Paths.h"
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
std::string filter(const char* ext) { return formatiere("%s Datei (*.%s)|*.%s||", ext, ext, ext); }
}  // namespace

CDlgUebersicht::CDlgUebersicht(wxWindow* parent)
    : CDlgBasis(parent, "Gesamtübersicht generieren...", "", RAHMEN_OHNE_LISTENSTIL) {
  setVorlage(276, 142);
}

void CDlgUebersicht::setDaten(const UebersichtDaten* d) {
  if (!d) return;
  if (!d->Vorlage.empty()) m_Felder.Vorlage = d->Vorlage;
  if (!d->Ziel.empty()) m_Felder.Ziel = d->Ziel;
  if (!d->Titel.empty()) m_Felder.Titel = d->Titel;
  if (!d->Hintergrund.empty()) m_Felder.Hintergrund = d->Hintergrund;
  if (!d->Ueberschrift.empty()) m_Felder.Ueberschrift = d->Ueberschrift;
}

void CDlgUebersicht::getDaten(UebersichtDaten* d) const {
  if (!d) return;
  setString(m_Felder.Vorlage, &d->Vorlage);
  setString(uebersicht::mitHtmlEndung(m_Felder.Ziel), &d->Ziel);
  setString(m_Felder.Titel, &d->Titel);
  setString(m_Felder.Hintergrund, &d->Hintergrund);
  setString(m_Felder.Ueberschrift, &d->Ueberschrift);
}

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
  int y = 7;
  for (const auto& z : zeilen) {
    label(z.text, 7, y + 2);
    field(z.feld, 67, y, z.wahl ? 172 : 202, 12);
    if (z.wahl) {
      wxButton* b = button(z.wahl, "...", 243, y, 26, 12);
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
  plat::FileRequest f;
  f.title = "Bitte die Vorlagen-Datei auswählen";
  f.filter = filter("html");
  f.initialPath = vorlagenOrdner() + "*.html";
  f.folder = vorlagenOrdner();
  f.mustExist = true;
  std::string pfad;
  if (!plat::chooseFile(this, f, pfad)) return;
  plat::PathParts t = plat::splitPath(pfad);
  SetDlgItemText(IDC_VORLAGE,
                 plat::textFromPath(t.name + (t.ext.empty() ? std::string(".html") : t.ext)));
}

void CDlgUebersicht::OnZielWahl() {
  plat::FileRequest f;
  f.save = true;
  f.title = "Bitte das Ziel-Verzeichnis auswählen";
  f.filter = filter("html");
  f.initialPath = vorlagenOrdner() + "Uebersicht.html";
  std::string pfad;
  if (!plat::chooseFile(this, f, pfad)) return;
  if (plat::splitPath(pfad).ext.empty()) pfad += ".html";
  m_ZielWahl = {plat::textFromPath(pfad), pfad};
  SetDlgItemText(IDC_ZIEL, m_ZielWahl.text);
}

void CDlgUebersicht::OnHintergrundWahl() {
  plat::FileRequest f;
  f.title = "Bitte eine Hintergrund-Grafik auswählen";
  f.filter = "Alle Dateien (*.*)|*.*||";
  f.initialPath = vorlagenOrdner() + "*.*";
  f.folder = vorlagenOrdner();
  f.mustExist = true;
  std::string pfad;
  if (!plat::chooseFile(this, f, pfad)) return;
  m_HintergrundWahl = {plat::textFromPath(pfad), pfad};
  SetDlgItemText(IDC_HINTERGRUND, m_HintergrundWahl.text);
}

void CDlgUebersicht::OnSpeichern() {
  plat::FileRequest f;
  f.save = true;
  f.title = "Bitte die Vorlagen-Datei auswählen";
  f.filter = filter("ini");
  f.initialPath = vorlagenOrdner() + "*.ini";
  std::string pfad;
  if (!plat::chooseFile(this, f, pfad)) return;
  if (plat::splitPath(pfad).ext.empty()) pfad += ".ini";
  leseFelder();
  plat::writeText(pfad, uebersicht::einstellungenText(m_Felder));
}

void CDlgUebersicht::OnLaden() {
  plat::FileRequest f;
  f.title = "Bitte die Vorlagen-Datei auswählen";
  f.filter = filter("ini");
  f.initialPath = vorlagenOrdner() + "*.ini";
  f.folder = vorlagenOrdner();
  f.mustExist = true;
  std::string pfad, text;
  if (!plat::chooseFile(this, f, pfad)) return;
  if (!plat::isFile(pfad) || !plat::readText(pfad, text)) return;
  int code = uebersicht::leseEinstellungen(text, m_Felder);
  if (code == 63) {
    zeigeFelder();
    return;
  }
  plat::messageBox(formatiere("Die Datei ist fehlerhaft (Code = %d)", code), "Fehler...",
                   plat::MB_OK | plat::MB_ICONERROR, this);
}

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
