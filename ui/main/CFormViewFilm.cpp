/*
 * Lays out the film form and connects its three buttons. The tab control is made in the
 * constructor, but its pages come in OnInitialUpdate because they need the frame. The age rating
 * is turned into text by a static helper that needs no form.
 */
#include "ui/main/CFormViewFilm.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>

#include "app/Log.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/Ui.h"
#include "res/resource.h"
#include "ui/main/CFilmTabCtrl.h"
#include "ui/main/CMainFrame.h"

CFormViewFilm::CFormViewFilm(wxWindow* parent, int id) : CFormBasis(parent, id, 323, 267) {
  statistikBlock(true);
  group("", 158, 0, 163, 53);
  m_pTitel = list(IDC_TITEL, 159, 5, 160, 47, wxLC_NO_HEADER);
  label("Dauer in Minuten", 158, 56, IDC_DAUER_TEXT);
  edit(IDC_DAUER, 225, 54, 40, 14, true);
  label("Produktionsjahr", 158, 72, IDC_JAHR_TEXT);
  edit(IDC_JAHR, 225, 70, 40, 14, true);
  label("FSK", 158, 88);
  edit(IDC_FSK, 225, 86, 40, 14);
  m_pFilmFsk = new wxStaticBitmap(this, IDC_FILM_FSK_BILD, plat::resourceBitmap("ICON", IDI_FSK0),
                                  du(274, 87), duSize(20, 20));
  auto* inhalt = button(IDC_INHALT, "Inhalt", 273, 55, 47, 13);
  auto* kommentar = button(IDC_KOMMENTAR, "Kommentar", 273, 72, 47, 13);
  m_pTabs = new CFilmTabCtrl(this, IDC_SEITEN, du(1, 111), duSize(320, 138));
  // Passes on the form's font, so that the tabs match the other controls.
  m_pTabs->SetFont(GetFont());
  auto* b = button(IDC_BEARBEITEN, "&Bearbeiten", 133, 251, 50, 14);
  inhalt->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBtnInhalt(); });
  kommentar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBtnKommentar(); });
  b->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBtnBearbeiten(); });
}

void CFormViewFilm::OnInitialUpdate() {
  CFormBasis::OnInitialUpdate();
  // m_pFrame must be set before this call, as it is handed to the pages.
  m_pTabs->createPages(m_pFrame);
  m_pTitel->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, m_pTitel->GetClientSize().GetWidth());
  setListenStil(m_pTitel);
}

std::string CFormViewFilm::fskText(int alter) {
  // 255 stands for an unknown rating and has to be tested first, or the cap below would make it
  // "99". Other values from 100 up are cut to two digits: 120 gives "99", 16 stays "16".
  if (alter == 255) return "???";
  if (alter >= 100) alter = 99;
  return formatiere("%d", alter);
}

void CFormViewFilm::OnBtnBearbeiten() {
  if (m_pFrame) m_pFrame->editFilm();
}
