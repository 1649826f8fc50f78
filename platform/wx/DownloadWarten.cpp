#include "platform/wx/DownloadWarten.h"

#include <wx/app.h>
#include <wx/progdlg.h>

#include <chrono>

#include "platform/wx/Ui.h"

namespace plat {

struct DownloadWarten::Impl {
  wxWindow* parent = nullptr;
  std::string text;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  wxProgressDialog* fenster = nullptr;
  bool abgebrochen = false;
};

DownloadWarten::DownloadWarten(wxWindow* parent, const std::string& text)
    : impl_(std::make_shared<Impl>()) {
  impl_->parent = parent;
  impl_->text = text;
}

DownloadWarten::~DownloadWarten() {
  if (impl_->fenster) impl_->fenster->Destroy();
  impl_->fenster = nullptr;
}

bool DownloadWarten::abgebrochen() const { return impl_->abgebrochen; }

std::function<bool()> DownloadWarten::funktion() {
  std::weak_ptr<Impl> schwach = impl_;
  return [schwach]() {
    auto i = schwach.lock();
    if (!i || !wxTheApp) return true;
    if (i->abgebrochen) return false;
    if (!i->fenster) {
      if (std::chrono::steady_clock::now() - i->start < std::chrono::milliseconds(700)) {
        // paint and timer events only: no input reaches the windows yet
        wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_UI | wxEVT_CATEGORY_TIMER);
        return true;
      }
      i->fenster = new wxProgressDialog(toUi("Herunterladen"), toUi(i->text), 100, i->parent,
                                        wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME);
    }
    // Pulse handles the events of the window and its "Abbrechen"
    if (!i->fenster->Pulse()) i->abgebrochen = true;
    return !i->abgebrochen;
  };
}

}  // namespace plat
