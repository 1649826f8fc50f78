// The document the single-document frame needs; nothing is loaded or saved
// through it.
#pragma once
#include <string>

class CMainFrame;

class CQuillorDoc {
 public:
  CQuillorDoc() = default;
  virtual ~CQuillorDoc() = default;
  virtual void Serialize() {}
  virtual bool OnNewDocument() { return true; }
  // The frame is only referred to; the document does not delete it.
  void setMainFrame(CMainFrame* frame) { pMainFrame = frame; }
  CMainFrame* getMainFrame() const { return pMainFrame; }
  void SetTitle(const std::string& titel) { title = titel; }
  const std::string& GetTitle() const { return title; }
  bool IsModified() const { return modified; }
  void SetModifiedFlag(bool m = true) { modified = m; }

 private:
  CMainFrame* pMainFrame = nullptr;
  std::string title;
  bool modified = false;
};

// The document template's texts.
constexpr int IDR_DOKUMENT_VORLAGE = 128;
// Seven fields parted by line feeds. The empty ones hold their places, so removing a line feed
// would shift the fields behind it.
constexpr const char* DOKUMENT_VORLAGE_TEXT =
    "Quillor\n\nVIDUZU\n\n\nQuillor.Document\nVIDUZU Document";
constexpr const char* APP_TITEL = "Quillor";
