// The window side of downloads: while a transfer waits, the events of the
// program keep flowing; when it takes more than a moment a small window with
// "Abbrechen" shows what is happening and lets the user give up. The window
// goes when the transfer has ended.
#pragma once
#include <functional>
#include <memory>
#include <string>

class wxWindow;

namespace plat {

class DownloadWarten {
 public:
  DownloadWarten(wxWindow* parent, const std::string& text);
  ~DownloadWarten();
  // The wait function for HttpSession::wait; valid while this object lives.
  std::function<bool()> funktion();
  // The end function for HttpSession::finished.
  std::function<void()> ende();
  bool abgebrochen() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace plat
