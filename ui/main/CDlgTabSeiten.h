// The seven detail pages of the film tab control. Each holds one control: a
// list (1052) or a read-only text (1042).
#pragma once
#include <wx/panel.h>

#include <vector>

class CMainFrame;
class wxListCtrl;
class wxTextCtrl;
struct FilmElement;

class CDlgTabSeite : public wxPanel {
 public:
  CDlgTabSeite() = default;
  virtual bool Create(wxWindow* parent) = 0;
  void setFrame(CMainFrame* frame) { m_pFrame = frame; }
  virtual void setFilm(FilmElement* film) = 0;
  virtual bool OnInitDialog() { return true; }

 protected:
  CMainFrame* m_pFrame = nullptr;
};

// A page with one report list; columns share the list's width.
class CDlgTabListe : public CDlgTabSeite {
 public:
  enum : int { IDC_LISTE = 1052 };
  bool Create(wxWindow* parent) override;
  bool OnInitDialog() override;
  wxListCtrl* getListe() const { return m_pListe; }

 protected:
  virtual std::vector<const char*> spalten() const = 0;
  virtual long zusatzStil() const { return 0; }
  void leeren();
  // Every column the same share of the list's client width.
  void spaltenBreiten();
  wxListCtrl* m_pListe = nullptr;
};

// Picture formats, genres and subtitles: one column of object names.
class CDlgTabObjekte : public CDlgTabListe {
 public:
  CDlgTabObjekte(int typ, const char* spalte) : m_nTyp(typ), m_pSpalte(spalte) {}
  void setFilm(FilmElement* film) override;

 protected:
  std::vector<const char*> spalten() const override { return {m_pSpalte}; }
  int m_nTyp;
  const char* m_pSpalte;
};

class CDlgTabBildformat : public CDlgTabObjekte {
 public:
  CDlgTabBildformat();
};
class CDlgTabGenre : public CDlgTabObjekte {
 public:
  CDlgTabGenre();
};
class CDlgTabUntertitel : public CDlgTabObjekte {
 public:
  CDlgTabUntertitel();
};

class CDlgTabSprachen : public CDlgTabListe {
 public:
  void setFilm(FilmElement* film) override;

 protected:
  std::vector<const char*> spalten() const override { return {"Sprache", "Tonformat"}; }
};

class CDlgTabPersonen : public CDlgTabListe {
 public:
  void setFilm(FilmElement* film) override;

 protected:
  std::vector<const char*> spalten() const override { return {"Funktion", "Person", "Alias"}; }
  long zusatzStil() const override;
};

// Content or comment text of the film.
class CDlgTabText : public CDlgTabSeite {
 public:
  enum : int { IDC_TEXT = 1042 };
  explicit CDlgTabText(int art) : m_nArt(art) {}
  bool Create(wxWindow* parent) override;
  void setFilm(FilmElement* film) override;
  wxTextCtrl* getText() const { return m_pText; }

 private:
  int m_nArt;  // 0 content, 1 comment
  wxTextCtrl* m_pText = nullptr;
};

class CDlgTabInhalt : public CDlgTabText {
 public:
  CDlgTabInhalt() : CDlgTabText(0) {}
};
class CDlgTabKommentar : public CDlgTabText {
 public:
  CDlgTabKommentar() : CDlgTabText(1) {}
};
