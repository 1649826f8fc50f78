// The status dialog: runs a step function again and again on a worker
// thread until the step function or the user ("Abbrechen") stops it. The
// worker only computes: the status text, the progress and the dialog's end
// reach the window through the UI thread. Cancel clears the running flag; the
// step under way finishes first. The worker is joined before the dialog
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
#include <atomic>
#include <cstdint>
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

  explicit CDlgStatus(wxWindow* parent = nullptr);
  ~CDlgStatus() override;

  void SetCallback(StatusFunktion f) { m_pCallback = f; }
  void SetContext(void* kontext) { m_pKontext = kontext; }
  void SetCount(uint32_t anzahl) { m_nAnzahl = anzahl; }
  uint32_t GetCount() const { return m_nAnzahl; }
  // From any thread: shown by the UI thread.
  void SetStatusText(const std::string& text);
  // UI thread: range, step and position 0.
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

  wxGauge* m_pProgress = nullptr;
  uint32_t m_nAnzahl = 0;
  void* m_pKontext = nullptr;
  int32_t m_nReserviert = 0;
  StatusFunktion m_pCallback = nullptr;

  std::thread m_Thread;
  bool m_bEigentuemer = false;  // this dialog holds StatusDaten
  int32_t m_nMin = 0, m_nMax = 100, m_nSchritt = 1, m_nPos = 0;
  static std::atomic<bool> s_bAktiv;
};

// The one record of the running status dialog.
extern StatusDaten statusDaten;
