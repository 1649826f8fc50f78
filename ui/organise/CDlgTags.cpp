/*
 * Edits the tags of one object as rows of a list and writes them back as a whole. Each row keeps
 * the full stored text while its cell shows a shortened preview, and adding, editing and removing
 * change nothing but rows. OnOK collects the stored texts through getTags and hands them to the
 * application, so cancelling drops all changes. setDaten must be called before the dialog opens,
 * because the title and the rows are read by art and id.
 */
#include "ui/organise/CDlgTags.h"

#include <wx/button.h>

#include "app/CApplikation.h"
#include "app/TagText.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgText.h"
#include "ui/main/CMainFrame.h"

namespace {
const int KNOEPFE[] = {plat::IDOK, CDlgTags::IDC_NEU, CDlgTags::IDC_ENTFERNEN,
                       CDlgTags::IDC_BEARBEITEN, plat::IDCANCEL};
// Pixels from the middle of the window to each button's centre, 87 apart. The entries run parallel
// to KNOEPFE and to the captions in createControls, so all three must change together.
const int VERSATZ[] = {-177, -90, -3, 84, 171};
}  // namespace

CDlgTags::CDlgTags(wxWindow* parent) : CDlgBasis(parent, "Tags", "tags", RAHMEN_GROESSE) {
  setVorlage(300, 170);
  setMindestGroesse(460, 310);
}

void CDlgTags::setDaten(CMainFrame* frame, int32_t art, int32_t id) {
  setFrame(frame);
  m_nArt = art;
  m_lId = id;
}

void CDlgTags::createControls() {
  m_pListe = new CBerichtsListe(client(), IDC_LISTE, du(0, 0), duSize(300, 151), wxLC_SINGLE_SEL);
  const char* texte[] = {"OK", "Neu", "Entfernen", "Bearbeiten", "Abbrechen"};
  for (int i = 0; i < 5; ++i) button(KNOEPFE[i], texte[i], 8 + 58 * i, 154, 50, 14);
  client()->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    switch (e.GetId()) {
      case IDC_NEU: OnNeu(); break;
      case IDC_ENTFERNEN: OnEntfernen(); break;
      case IDC_BEARBEITEN: OnBearbeiten(); break;
      default: e.Skip(); break;
    }
  });
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnBearbeiten(); });
  m_pListe->Bind(wxEVT_LIST_KEY_DOWN, &CDlgTags::OnTaste, this);
}

bool CDlgTags::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  m_pListe->InsertColumn(0, "Tags", m_pListe->GetClientSize().x);
  const char* arten[] = {"Box", "Dvd", "Film"};
  std::string name;
  if (CMainFrame* f = getFrame()) name = f->getObjektName(m_nArt, m_lId);
  // Kinds 1 to 3 map to indices 0 to 2; the check keeps the initial -1 from reading outside the
  // array.
  setCaption(formatiere("Tags für %s \"%s\"", m_nArt >= 1 && m_nArt <= 3 ? arten[m_nArt - 1] : "",
                        name.c_str()));
  m_pListe->loescheAlle();
  if (CApplikation* app = dieApp()) {
    TagZeile* zeilen = app->leseTagZeilen(m_nArt, m_lId);
    for (TagZeile* z = zeilen; z; z = z->pNext) fuegeTag(z->text);
    // The chain belongs to this method and is released once its texts are in the rows.
    CApplikation::freeTagZeilen(zeilen);
  }
  setInitialisiert();
  return true;
}

// The row data holds the stored text, the row its preview.
int CDlgTags::fuegeTag(const std::string& text) {
  int z = m_pListe->fuegeZeile(0, {text});
  // The preview must be written last: fuegeZeile puts the full text in, and SetItem then replaces
  // just what the cell displays. getText still returns the full text, so saving doesn't store the
  // shortened form.
  if (z >= 0) m_pListe->SetItem(z, 0, plat::toUi(CApplikation::kurzText(text)));
  return z;
}

std::vector<std::string> CDlgTags::getTags() const {
  std::vector<std::string> tags;
  for (int i = 0; i < m_pListe->GetItemCount(); ++i) tags.push_back(m_pListe->getText(i, 0));
  return tags;
}

void CDlgTags::OnTaste(wxListEvent& e) {
  if (e.GetKeyCode() == WXK_DELETE || e.GetKeyCode() == WXK_NUMPAD_DELETE)
    OnEntfernen();
  else
    e.Skip();
}

// The text dialog with a title and a text in edit form; false on cancel.
bool CDlgTags::bearbeiteText(const std::string& titel, std::string& text) {
  CDlgText dlg;
  dlg.SetTexte(titel, text);
  if (dlg.DoModal() != plat::IDOK) return false;
  text = dlg.GetText();
  return true;
}

void CDlgTags::OnNeu() {
  std::string eingabe;
  if (!bearbeiteText("Neuen Tag erstellen...", eingabe)) return;
  std::string text = tagGespeichert(eingabe);
  // An entry that is empty in stored form adds no row.
  if (text.empty()) return;
  fuegeTag(text);
}

void CDlgTags::OnBearbeiten() {
  int z = m_pListe->getSelectionMark();
  if (z < 0 || z >= m_pListe->GetItemCount()) return;
  // The stored text is turned into edit form for the dialog and back by tagGespeichert afterwards.
  // Starting from the cell's preview instead would lose the rest of the tag.
  std::string eingabe = tagBearbeitet(m_pListe->getText(z, 0));
  if (!bearbeiteText("Tag bearbeiten...", eingabe)) return;
  std::string text = tagGespeichert(eingabe);
  // Clearing the text deletes the tag, whereas cancelling above leaves the row as it was.
  if (text.empty()) {
    m_pListe->loescheZeile(z);
    return;
  }
  m_pListe->setText(z, 0, text);
  m_pListe->SetItem(z, 0, plat::toUi(CApplikation::kurzText(text)));
}

void CDlgTags::OnEntfernen() {
  std::vector<int> zeilen = m_pListe->getAuswahl();
  // Goes backwards so that a deletion doesn't shift rows still to be deleted: with rows 1 and 3,
  // removing 1 first would turn 3 into 2.
  for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) m_pListe->loescheZeile(*it);
}

void CDlgTags::OnOK() {
  CApplikation* app = dieApp();
  // the new file replaces the old one only once it is written whole
  if (!app || !app->schreibeTagTexte(m_nArt, m_lId, getTags())) {
    plat::messageBox(
        "Die Tags konnten nicht gespeichert werden.\nDie bisherigen Tags bleiben erhalten.", "Tags",
        plat::MB_OK | plat::MB_ICONERROR, this);
    // The dialog stays open with its rows intact, so the user can try again.
    return;
  }
  EndDialog(plat::IDOK);
}

void CDlgTags::layout(const wxSize& c) {
  m_pListe->SetSize(0, 0, c.x, c.y - 31 > 0 ? c.y - 31 : 0);
  for (int i = 0; i < 5; ++i)
    if (wxWindow* b = GetDlgItem(KNOEPFE[i])) {
      wxSize s = b->GetSize();
      // With a width of 600 and a button 75 wide, the first one lands at 300 - 37 - 177 = 86.
      b->Move(c.x / 2 - s.x / 2 + VERSATZ[i], c.y - 3 - s.y);
    }
}
