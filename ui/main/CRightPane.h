// The right pane: the box, DVD and film forms, one of them visible.
#pragma once
#include <wx/panel.h>

class CMainFrame;
class CFormBasis;
class CFormViewBox;
class CFormViewDvd;
class CFormViewFilm;

class CRightPane : public wxPanel {
 public:
  explicit CRightPane(wxWindow* parent);
  // Creates the three forms; the box form is visible.
  bool OnCreateClient();
  void switchView(int typ);
  void setFrame(CMainFrame* frame);
  // The forms' initial update (background, columns, pages, list styles); run
  // once the frame has read the options.
  void initialUpdate();
  CFormBasis* getView(int typ) const;
  int getAktuelleAnsicht() const { return m_nAnsicht; }

 private:
  int m_nAnsicht = 0;
  CMainFrame* m_pFrame = nullptr;
  CFormViewFilm* m_pFilm = nullptr;
  CFormViewDvd* m_pDvd = nullptr;
  CFormViewBox* m_pBox = nullptr;
};
