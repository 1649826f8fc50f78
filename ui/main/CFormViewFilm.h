// The read-only form of a film with its tab control of detail pages.
#pragma once
#include "ui/main/CFormBasis.h"

struct BoxElement;
struct DvdElement;
struct FilmElement;
class CFilmTabCtrl;

class CFormViewFilm : public CFormBasis {
 public:
  // The ids need to differ only within this form: 1012 is the year field of CFormViewDvd as well.
  enum : int {
    IDC_TITEL = 1007,
    IDC_DAUER_TEXT = 1008,
    IDC_DAUER = 1011,
    IDC_JAHR_TEXT = 1028,
    IDC_JAHR = 1012,
    IDC_FSK = 1013,
    IDC_FILM_FSK_BILD = 1050,
    IDC_INHALT = 1005,
    IDC_KOMMENTAR = 1009,
    IDC_SEITEN = 1018,
  };

  explicit CFormViewFilm(wxWindow* parent, int id = 3);
  // Expects the frame to be set, since the tab pages are created with it.
  void OnInitialUpdate() override;
  void showFilm(FilmElement* film, DvdElement* dvd, BoxElement* box);
  CFilmTabCtrl* getTabCtrl() const { return m_pTabs; }
  wxListCtrl* getTitelListe() const { return m_pTitel; }
  int getFilmFskIconId() const { return m_nFilmFskIcon; }
  void OnBtnBearbeiten();
  // Both text buttons share showText; 0 selects the Inhalt text and 1 the Kommentar text.
  void OnBtnInhalt() { showText(0); }
  void OnBtnKommentar() { showText(1); }
  void OnCover(bool strg) override;
  // The age rating as the form writes it.
  static std::string fskText(int alter);

 private:
  void showTitel(int32_t filmId);
  void enableTextButtons(int32_t filmId);
  void showText(int art);
  void ladeCover();
  wxListCtrl* m_pTitel = nullptr;
  // Exists from the constructor on, but has no pages before OnInitialUpdate.
  CFilmTabCtrl* m_pTabs = nullptr;
  // A child window of the form, so wxWidgets deletes it together with the form.
  wxStaticBitmap* m_pFilmFsk = nullptr;
  int m_nFilmFskIcon = 160;
  BoxElement* m_pBox = nullptr;
  DvdElement* m_pDvd = nullptr;
  FilmElement* m_pFilm = nullptr;
};
