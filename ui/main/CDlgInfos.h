// The text window: a resizable read-only text (info lists, XML output,
// reports) with a menu bar to print it, copy it and save it. The text is
// kept as Windows-1252 bytes with CR LF line ends; only the display goes
// through the toolkit, so saving writes exactly the bytes that were added.
//
//   CDlgInfos dlg;
//   dlg.setDaten(frame, "Box-Info", "");
//   dlg.addZeile("Information zur DVD-Box \"...\"");
//   dlg.setExtension("xml");   // offered by "&Speichern"; "txt" otherwise
//   dlg.DoModal();
#pragma once
#include <string>

#include "ui/editors/CDlgRahmen.h"

class CMainFrame;
class wxTextCtrl;
class wxButton;

class CDlgInfos : public CDlgMenueBasis {
 public:
  // The commands of the menu bar.
  enum : int { ID_DRUCK = 40079, ID_ZWISCHENABLAGE = 40089, ID_SPEICHERN = 32835 };
  enum : int { IDC_RICHEDIT = 1042 };

  explicit CDlgInfos(wxWindow* parent = nullptr);
  ~CDlgInfos() override;

  void setDaten(CMainFrame* frame, const std::string& titel, const std::string& text);
  void setTitel(const std::string& titel);
  void addZeile(const std::string& text);  // the text and CR LF
  void addZeileSz(const char* text);
  void setExtension(const std::string& ext) { m_strExtension = ext; }

  const std::string& getText() const { return m_strText; }
  const std::string& getTitel() const { return m_strTitel; }
  const std::string& getExtension() const { return m_strExtension; }
  // The text as the control shows it (Windows-1252).
  std::string getAnzeige() const;

  bool OnInitDialog() override;
  void OnDruck();
  void OnZwischenablage();
  void OnSpeichern();

 protected:
  void createControls() override;
  void layout(const wxSize& client) override;

 private:
  wxTextCtrl* m_pRichEdit = nullptr;
  wxButton* m_pOk = nullptr;
  std::string m_strExtension = "txt";
  std::string m_strTitel = "Info";
  std::string m_strText;
};
