// The status dialog: runs a step function again and again on a worker
// thread until the step function or the user ("Abbrechen") stops it. The
// worker only computes: it records the status text and the progress, and a
// timer of the window thread shows the newest record a few times a second,
// so however fast the steps come, at most one update waits and the window
// thread stays free for input and painting. Cancel (the button, Escape, the
// close box) clears the running flag; the step under way finishes first and
// the worker then ends the dialog. The worker is joined before the dialog
// goes, and only one status dialog runs at a time (StatusDaten exists once).
//
//   void schritt(StatusDaten* d) {            // on the worker thread
//     auto* k = static_cast<MeinKontext*>(d->pKontext);
//     d->setStatusText(formatiere("Box %d / %d", ...));
//     if (fertig) d->bLaeuft = 0;
//   }
//   CDlgStatus dlg;
//   dlg.SetCallback(schritt); dlg.SetContext(&kontext); dlg.SetCount(n);
//   dlg.DoModal();                            // always IDCANCEL
#pragma once
#include <wx/timer.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "ui/editors/CDlgRahmen.h"

class CDlgStatus;
class wxGauge;

// The record the step function gets: the running dialog, the running flag
// (1 go on, 0 stop) and the context.
struct StatusDaten {
  CDlgStatus* pDialog = nullptr;
  std::atomic<unsigned char> bLaeuft{0};
  void* pKontext = nullptr;
  // The dialog's status text, when a dialog runs (tests may drive a step
  // function without one).
  void setStatusText(const std::string& text);
};
using StatusFunktion = void (*)(StatusDaten*);

class CDlgStatus : public CDlgBasis {
 public:
  enum : int { IDC_PROGRESS = 1065, IDC_STATUSTEXT = 1066 };
  // How often the window thread shows the job's newest state.
  static constexpr int ANZEIGE_MS = 40;

  explicit CDlgStatus(wxWindow* parent = nullptr);
  ~CDlgStatus() override;

  void SetCallback(StatusFunktion f) { m_pCallback = f; }
  void SetContext(void* kontext) { m_pKontext = kontext; }
  void SetCount(uint32_t anzahl) { m_nAnzahl = anzahl; }
  uint32_t GetCount() const { return m_nAnzahl; }
  // From any thread: shown by the UI thread (at once when called there).
  void SetStatusText(const std::string& text);
  // From any thread: range, step and position 0, shown as the text.
  void ProgressInit(int32_t minimum, int32_t maximum, int32_t schritt);

  bool OnInitDialog() override;
  void OnCancel() override;

  // Worker side.
  static void StatusThread(StatusDaten* daten);
  void Schritt();
  void beginneArbeit();
  void beendeArbeit();

  // What the window shows (UI thread).
  std::string getStatusText() const;
  int32_t getPosition() const { return m_nPos; }
  bool worker() const { return m_Thread.joinable(); }
  // Runs the toolkit's queued calls until the worker has ended the dialog;
  // for a test step under the dialog script, where no modal loop runs.
  void warteAufEnde();
  static bool laeuftEiner() { return s_bAktiv; }

 protected:
  void createControls() override;
  void OnDestroy() override;

 private:
  void beendeWorker();
  void zeigeFortschritt();
  // UI thread: the newest state of the job into the controls.
  void zeigeStand();

  wxGauge* m_pProgress = nullptr;
  uint32_t m_nAnzahl = 0;
  void* m_pKontext = nullptr;
  int32_t m_nReserviert = 0;
  StatusFunktion m_pCallback = nullptr;

  std::thread m_Thread;
  bool m_bEigentuemer = false;  // this dialog holds StatusDaten

  // The job's state as the worker leaves it; every change counts up the
  // version, so the window thread sees whether it has something new.
  struct Stand {
    std::string text;
    int32_t min = 0, max = 100, schritt = 1, pos = 0;
    uint64_t version = 0;
  };
  std::mutex m_Sperre;
  Stand m_Stand;
  std::string m_strFehler;  // a step's file error, shown when the job ends

  // What the window shows (UI thread).
  uint64_t m_nGezeigt = 0;
  int32_t m_nMin = 0, m_nMax = 100, m_nSchritt = 1, m_nPos = 0;
  wxTimer m_Anzeige;
  static std::atomic<bool> s_bAktiv;
};

// The one record of the running status dialog.
extern StatusDaten statusDaten;
