/*
 * Manages the stamp tags in three places that must agree: the database, the linked list
 * m_pStempelListe and the rows of the list control. OnNeu, OnAendern and OnLoeschen carry a change
 * to these one by one, while OnImport replaces the stored tags and then rebuilds the list and the
 * rows from the database. OnExport writes the linked list, not the rows, so a change left out
 * there would be lacking in the file.
 */
#include "ui/organise/CDlgStempelTags.h"

#include <wx/button.h>
#include <wx/utils.h>

#include <cstring>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/StempelDatei.h"
#include "platform/FileError.h"
#include "platform/Paths.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CMainFrame.h"
#include "ui/organise/CDlgStempelTagEdit.h"

namespace {
// Button ids from left to right; VERSATZ here and the captions in createControls follow the same
// order and are read with the same index.
const int KNOEPFE[] = {CDlgStempelTags::IDC_NEU,      CDlgStempelTags::IDC_AENDERN,
                       CDlgStempelTags::IDC_LOESCHEN, CDlgStempelTags::IDC_IMPORT,
                       CDlgStempelTags::IDC_EXPORT,   plat::IDOK};
const int VERSATZ[] = {-242, -146, -50, 49, 146, 242};

Datensatz11 satz(int32_t id, uint8_t flags, const std::string& text) {
  Datensatz11 s;
  s.id = id;
  s.Typ = flags;
  // Cuts the text to STEMPEL_TEXT_MAX bytes, so cpText needs room for one byte more, the closing
  // zero.
  std::string t = text.substr(0, STEMPEL_TEXT_MAX);
  std::memcpy(s.cpText, t.data(), t.size());
  s.cpText[t.size()] = 0;
  return s;
}
}  // namespace

CDlgStempelTags::CDlgStempelTags(wxWindow* parent)
    : CDlgBasis(parent, "Stempel-Tags", "stempeltags", RAHMEN_GROESSE) {
  setVorlage(370, 200);
  setMindestGroesse(570, 360);
}

// The list belongs to this dialog; a pointer from getStempelListe must not be used after the
// dialog is gone.
CDlgStempelTags::~CDlgStempelTags() { datenbank.FreeStempelTagListe(m_pStempelListe); }

std::string CDlgStempelTags::getTypText(int flags) { return stempelTypText(flags); }
uint8_t CDlgStempelTags::getTypFlags(const std::string& text) { return stempelTypFlags(text); }

void CDlgStempelTags::createControls() {
  m_pListe = new CBerichtsListe(client(), IDC_LISTE, du(0, 0), duSize(370, 178), wxLC_SINGLE_SEL);
  const char* texte[] = {"Neu", "Ändern", "Löschen", "Import", "Export", "Fertig"};
  for (int i = 0; i < 6; ++i) {
    wxButton* b = button(KNOEPFE[i], texte[i], 10 + 60 * i, 182, 50, 14);
    if (KNOEPFE[i] == plat::IDOK) b->SetDefault();
  }
  client()->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    switch (e.GetId()) {
      case IDC_NEU: OnNeu(); break;
      case IDC_AENDERN: OnAendern(); break;
      case IDC_LOESCHEN: OnLoeschen(); break;
      case IDC_IMPORT: OnImport(); break;
      case IDC_EXPORT: OnExport(); break;
      default: e.Skip(); break;
    }
  });
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnAendern(); });
  m_pListe->Bind(wxEVT_LIST_KEY_DOWN, &CDlgStempelTags::OnTaste, this);
}

bool CDlgStempelTags::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  int breite = m_pListe->GetClientSize().x;
  m_pListe->InsertColumn(0, "Typ", breite / 8);
  m_pListe->InsertColumn(1, "Text", breite * 7 / 8);
  ladeStempelListe();
  fuelleListe();
  setInitialisiert();
  return true;
}

void CDlgStempelTags::ladeStempelListe() {
  // Frees the old elements first, so pointers into the list are invalid after this call.
  datenbank.FreeStempelTagListe(m_pStempelListe);
  m_pStempelListe = datenbank.getStempelTagListe();
}

void CDlgStempelTags::fuelleListe() {
  m_pListe->loescheAlle();
  for (ListenElement* p = m_pStempelListe; p; p = p->pNext) {
    const auto* s = static_cast<const Datensatz11*>(p->pObjekt);
    int z = m_pListe->fuegeZeile(s->id, {getTypText(s->Typ), s->cpText});
    // the row data keeps the whole text; the row shows its preview
    if (z >= 0) m_pListe->SetItem(z, 1, plat::toUi(CApplikation::kurzText(s->cpText)));
  }
}

void CDlgStempelTags::OnTaste(wxListEvent& e) {
  if (e.GetKeyCode() == WXK_DELETE)
    OnLoeschen();
  else if (e.GetKeyCode() == WXK_F2)
    OnAendern();
  else
    e.Skip();
}

void CDlgStempelTags::OnNeu() {
  CDlgStempelTagEdit dlg;
  if (dlg.DoModal() != plat::IDOK) return;
  std::string text;
  uint8_t flags = dlg.getDaten(text);
  // The database assigns the id, hence -1 here; the row and the list element are made afterwards
  // with the real one.
  int32_t id = datenbank.insertStempelTag(satz(-1, flags, text));
  // a row for a stamp tag that was not stored would change nothing later
  if (id <= 0) {
    plat::messageBox("Der Stempel-Tag konnte nicht gespeichert werden.", "Stempel-Tags",
                     plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  int z = m_pListe->fuegeZeile(id, {getTypText(flags), text});
  // Line breaks are stored as TAB and shown as ^, so a, TAB, b appears as a^b; the row data keeps
  // the TAB for OnAendern.
  if (z >= 0) m_pListe->SetItem(z, 1, plat::toUi(CApplikation::ersetze(text, "\t", "^")));
  auto* e = new ListenElement();
  auto* kopie = new Datensatz11(satz(id, flags, text));
  e->pObjekt = kopie;
  // The list takes the new element over, and the destructor frees it with the rest. The head is
  // passed by address, as an empty list gets its first element here.
  datenbank.addListenElement(e, &m_pStempelListe);
}

void CDlgStempelTags::OnAendern() {
  int z = m_pListe->getSelectionMark();
  if (z < 0 || z >= m_pListe->GetItemCount()) return;
  int32_t id = m_pListe->getKey(z);
  CDlgStempelTagEdit dlg;
  // Type and text come from the row data, not from the database, so getTypFlags must be able to
  // read back what getTypText wrote.
  dlg.setDaten(id, getTypFlags(m_pListe->getText(z, 0)), m_pListe->getText(z, 1));
  if (dlg.DoModal() != plat::IDOK) return;
  std::string text;
  uint8_t flags = dlg.getDaten(text);
  m_pListe->setText(z, 0, getTypText(flags));
  m_pListe->setText(z, 1, text);
  m_pListe->SetItem(z, 1, plat::toUi(CApplikation::ersetze(text, "\t", "^")));
  Datensatz11 neu = satz(id, flags, text);
  // Overwrites the record in place, which keeps its position in the list.
  if (ListenElement* p = datenbank.findListenElement(id, m_pStempelListe))
    *static_cast<Datensatz11*>(p->pObjekt) = neu;
  datenbank.updateStempelTag(neu);
}

void CDlgStempelTags::OnLoeschen() {
  wxBusyCursor warten;
  std::vector<int> zeilen = m_pListe->getAuswahl();
  // Goes from the last row up, because removing a row moves the later ones: with rows 2 and 5
  // chosen, deleting 2 first would turn 5 into 4.
  for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
    int32_t id = m_pListe->getKey(*it);
    datenbank.delStempelTag(id);
    // An id the linked list does not know shows that it is out of step, so it is read anew after
    // the delete.
    if (ListenElement* p = datenbank.findListenElement(id, m_pStempelListe))
      delListenElement(p, &m_pStempelListe);
    else
      ladeStempelListe();
    m_pListe->loescheZeile(*it);
  }
}

void CDlgStempelTags::OnExport() {
  if (m_pListe->GetItemCount() < 1) return;
  CApplikation* app = dieApp();
  if (!app) return;
  std::string pfad = app->getProgrammPfad();
  CApplikation::addBackslash(pfad);
  pfad += "Vorlagen/Stempeltags.stg";
  std::string name;
  // pfad goes in with a proposed file name and is then used as the folder, with name as the file
  // in it.
  if (!CMainFrame::selectExportVerzeichnis(pfad, name, "stg", this)) return;
  // Written before the overwrite question, so a No there still keeps the folder.
  app->schreibeString("Export", pfad);
  std::string datei = pfad + name;
  if (CApplikation::existiertPfad(datei) &&
      plat::messageBox("Die Datei existiert bereits.\nÜberschreiben?", "Warnung", plat::MB_YESNO,
                       this) != plat::IDYES)
    return;
  if (!schreibeStempelDatei(datei, m_pStempelListe))
    plat::messageBox("Die Datei konnte nicht geschrieben werden.", "Warnung",
                     plat::MB_OK | plat::MB_ICONWARNING, this);
}

void CDlgStempelTags::OnImport() {
  CApplikation* app = dieApp();
  if (!app) return;
  std::string ordner = app->getProgrammPfad();
  CApplikation::addBackslash(ordner);
  ordner += "Vorlagen/";
  plat::FileRequest r;
  r.title = "Bitte das Verzeichnis auswählen";
  r.filter = formatiere("%s Datei (*.%s)|*.%s||", "stg", "stg", "stg");
  r.folder = ordner;
  r.initialPath = ordner + "*.stg";
  r.mustExist = true;
  std::string datei;
  if (!plat::chooseFile(this, r, datei)) return;
  if (plat::splitPath(datei).ext.empty()) datei += ".stg";
  StempelLesung l;
  int fehler = 0;
  // The checks run before anything is changed: an unreadable file, a wrong version or no records
  // ends the import with the present tags kept.
  if (!leseStempelDatei(datei, l, fehler)) {
    plat::messageBox(plat::readErrorMessage(datei, fehler), "Import-Fehler",
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    return;
  }
  if (l.versionsFehler) {
    plat::messageBox(
        formatiere("IST-Version:\t%s\rSOLL-Version:\t%s", l.istVersion.c_str(), "V1.1"),
        "Versionsfehler", plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  if (l.saetze.empty()) {
    plat::messageBox("Die Datei \"" + datei + "\" enthält keine Stempeltags.", "Import-Fehler",
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    return;
  }
  ersetzeStempelTags(datenbank, m_pStempelListe, l.saetze);
  // Read back from the database so that the rows carry the ids stored there.
  ladeStempelListe();
  fuelleListe();
}

void CDlgStempelTags::layout(const wxSize& c) {
  m_pListe->SetSize(0, 0, c.x, c.y - 36 > 0 ? c.y - 36 : 0);
  for (int i = 0; i < 6; ++i) {
    wxWindow* b = GetDlgItem(KNOEPFE[i]);
    if (!b) continue;
    wxSize s = b->GetSize();
    // c.x = 600 and a button 80 wide: Fertig lands at 300 - 40 + 242 = 502.
    b->Move(c.x / 2 - s.x / 2 + VERSATZ[i], c.y - 3 - s.y);
  }
}

void CDlgStempelTags::OnDestroy() { CDlgBasis::OnDestroy(); }
