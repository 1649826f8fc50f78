// The window side of a download: while the transfer waits, the events of the
// program keep flowing; after a moment a small window with "Abbrechen" shows
// what is happening and lets the user give up.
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
  bool abgebrochen() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace plat
