#include "platform/wx/DownloadWarten.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/button.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <chrono>

#include "platform/wx/Ui.h"

namespace plat {

namespace {
// The toolkit's wait window names its parts in English; they get the
// program's words.
void aufDeutsch(wxWindow* fenster) {
  const struct {
    const char* englisch;
    const char* deutsch;
  } texte[] = {{"Elapsed time:", "Verstrichene Zeit:"},
               {"Estimated time:", "Geschätzte Zeit:"},
               {"Remaining time:", "Restzeit:"},
               {"unknown", "unbekannt"}};
  for (wxWindow* kind : fenster->GetChildren()) {
    if (auto* t = dynamic_cast<wxStaticText*>(kind)) {
      for (const auto& [englisch, deutsch] : texte)
        if (t->GetLabel() == wxGetTranslation(englisch)) t->SetLabel(toUi(deutsch));
    } else if (auto* b = dynamic_cast<wxButton*>(kind); b && b->GetId() == wxID_CANCEL) {
      b->SetLabel(toUi("Abbrechen"));
    }
  }
  if (wxSizer* s = fenster->GetSizer()) s->SetSizeHints(fenster);
  fenster->Layout();
  fenster->CentreOnParent();
}
}  // namespace

struct DownloadWarten::Impl {
  wxWindow* parent = nullptr;
  std::string text;
  std::chrono::steady_clock::time_point start;
  bool laeuft = false;  // a transfer is waiting
  wxProgressDialog* fenster = nullptr;
  wxWeakRef<wxWindow> fokus;  // where the keys went before the wait window took them
  bool abgebrochen = false;
};

DownloadWarten::DownloadWarten(wxWindow* parent, const std::string& text)
    : impl_(std::make_shared<Impl>()) {
  impl_->parent = parent;
  impl_->text = text;
}

DownloadWarten::~DownloadWarten() {
  delete impl_->fenster;
  impl_->fenster = nullptr;
}

std::function<void()> DownloadWarten::ende() {
  std::weak_ptr<Impl> schwach = impl_;
  return [schwach]() {
    auto i = schwach.lock();
    if (!i) return;
    // deleted at once, so that it gives the other windows back before the next one opens
    bool hatteFenster = i->fenster != nullptr;
    delete i->fenster;
    i->fenster = nullptr;
    i->laeuft = false;
    // The windows it disabled are enabled again, but the keyboard is
    // nowhere: it goes back to the control that had it, so that Escape and
    // the other keys reach the dialog again.
    if (hatteFenster && i->fokus) i->fokus->SetFocus();
    i->fokus = nullptr;
  };
}

bool DownloadWarten::abgebrochen() const { return impl_->abgebrochen; }

std::function<bool()> DownloadWarten::funktion() {
  std::weak_ptr<Impl> schwach = impl_;
  return [schwach]() {
    auto i = schwach.lock();
    if (!i || !wxTheApp) return true;
    if (i->abgebrochen) return false;
    if (!i->laeuft) {
      i->laeuft = true;
      i->start = std::chrono::steady_clock::now();
    }
    if (!i->fenster) {
      if (std::chrono::steady_clock::now() - i->start < std::chrono::milliseconds(700)) {
        // paint and timer events only: no input reaches the windows yet
        if (wxEventLoopBase* schleife = wxEventLoopBase::GetActive())
          schleife->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_TIMER);
        return true;
      }
      i->fokus = wxWindow::FindFocus();
      i->fenster = new wxProgressDialog(toUi("Herunterladen"), toUi(i->text), 100, i->parent,
                                        wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME);
      aufDeutsch(i->fenster);
    }
    // Pulse handles the events of the window and its "Abbrechen"
    if (!i->fenster->Pulse()) i->abgebrochen = true;
    return !i->abgebrochen;
  };
}

}  // namespace plat
