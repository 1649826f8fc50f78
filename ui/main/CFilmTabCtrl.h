// The film form's tab control: seven detail pages, kept in step with the tree.
#pragma once
#include <wx/notebook.h>

class CMainFrame;
class CDlgTabSeite;
struct FilmElement;

class CFilmTabCtrl : public wxNotebook {
 public:
  CFilmTabCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);
  ~CFilmTabCtrl() override;

  void createPages(CMainFrame* frame);
  void setFilm(FilmElement* film);
  // Selects the page without a change notification; other indexes are ignored.
  void selectTab(int index);
  void showPage();
  void layoutPages();
  // A tab click: shows the page and selects the matching folder of the film.
  void OnSelchange();
  int getSichtbar() const { return m_nSichtbar; }
  CDlgTabSeite* getSeite(int i) const { return (i >= 0 && i < 7) ? m_pSeiten[i] : nullptr; }
  // The folder type code a page selects in the tree.
  static int ordnerTyp(int seite);

 private:
  CMainFrame* m_pFrame = nullptr;
  CDlgTabSeite* m_pSeiten[7] = {};
  int m_nAnzahl = 7;
  int m_nSichtbar = 0;
  bool m_bErzeugt = false;
};
