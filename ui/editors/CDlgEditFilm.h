// The film editor: main title (further titles through the title dialog),
// age rating, running time, year, and the five sub-lists (picture formats,
// genres, languages with audio formats, subtitles, persons with functions
// and aliases), edited in the pickers on working copies. OK writes the
// fields into the element and the link rows of every edited sub-list; the
// caller stores the Film row.
//
//   CDlgEditFilm dlg;
//   dlg.setDaten(film, 6, 1, true, frame);  // mode 7..18: that kind's picker at once
//   if (dlg.DoModal() == plat::IDOK) datenbank.updateFilm(*film);
#pragma once
#include <cstdint>
#include <string>

#include "ui/editors/CDlgRahmen.h"
#include "ui_kern/FilmKopien.h"

struct FilmElement;
class CBerichtsListe;
class wxGenericStaticBitmap;
class wxChoice;

class CDlgEditFilm : public CDlgBasis {
 public:
  enum : int {
    IDC_TITEL = 1040,
    IDC_WEITERE_TITEL = 1041,
    IDC_FSK_ZAHL = 1042,
    IDC_FSK_AUSWAHL = 1043,
    IDC_FSK_BILD = 1044,
    IDC_UNGEPRUEFT = 1045,
    IDC_LAENGE = 1046,
    IDC_JAHR = 1047,
    IDC_BILDFORMAT = 1048,
    IDC_GENRE = 1049,
    IDC_SPRACHEN = 1050,
    IDC_UNTERTITEL = 1051,
    IDC_PERSONEN = 1052,
    IDC_BEARBEITEN = 1053,
    IDC_LISTE = 1054,
    IDC_INHALT = 1055,
    IDC_INHALT_DA = 1056,
    IDC_KOMMENTAR = 1057,
    IDC_KOMMENTAR_DA = 1058,
    ID_EIGENES_COVER = 1059,
  };

  explicit CDlgEditFilm(wxWindow* parent = nullptr);
  ~CDlgEditFilm() override;

  void setDaten(FilmElement* film, int modus, int32_t vorwahl, bool merken, CMainFrame* frame);

  bool OnInitDialog() override;
  void OnOK() override;
  // The controls' actions, also for tests.
  void OnRadio(int typ);
  int bearbeiteListe();
  void OnFskBild();
  void OnFskAuswahl();
  void OnUngeprueft();
  void OnFskZahlVerlassen();
  void OnWeitereTitel();
  void OnInhalt();
  void OnKommentar();
  void OnCoverLink();

  int getFsk() const { return m_nFsk; }
  int32_t getFilmId() const;
  int getGezeigt() const { return m_nGezeigt; }
  int getFskBild() const { return m_nFskBild; }
  const FilmKopien& getKopien() const { return m_Kopien; }
  CBerichtsListe* getListe() const { return m_pListe; }

 protected:
  void createControls() override;

 private:
  void zeigeFsk();
  void zeigeListe();
  void zeigeTexte();

  FilmElement* m_pFilm = nullptr;
  int m_nModus = 6;
  int32_t m_lVorwahl = 1;
  bool m_bMerken = true;
  int m_nFsk = 0;
  int m_nFskBild = 0;
  int m_nGezeigt = 8;  // picture formats
  FilmKopien m_Kopien;
  CBerichtsListe* m_pListe = nullptr;
  wxChoice* m_pFskAuswahl = nullptr;
  wxGenericStaticBitmap* m_pFskBild = nullptr;
};
