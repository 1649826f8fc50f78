/*
 * Drives a step function on a worker thread and mirrors its state in a text field and a gauge.
 * OnInitDialog claims the global record, fills it and starts the thread; StatusThread then calls
 * Schritt until the running flag leaves 1. Both threads meet in m_Stand, which m_Sperre guards,
 * and zeigeStand copies it to the window thread's own members. At the end beendeArbeit queues the
 * closing of the dialog, and beendeWorker joins the thread before it releases the record.
 */
#include "ui/main/CDlgStatus.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include "app/CApplikation.h"
#include "platform/Clock.h"
#include "platform/FileError.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Ui.h"

StatusDaten statusDaten;
std::atomic<bool> CDlgStatus::s_bAktiv{false};

void StatusDaten::setStatusText(const std::string& text) {
  if (pDialog) pDialog->SetStatusText(text);
}

CDlgStatus::CDlgStatus(wxWindow* parent)
    : CDlgBasis(parent, "Status", "", RAHMEN_OHNE_ICON | RAHMEN_OHNE_LISTENSTIL) {
  setVorlage(200, 70);
}

CDlgStatus::~CDlgStatus() { beendeWorker(); }

void CDlgStatus::createControls() {
  field(IDC_STATUSTEXT, 7, 7, 186, 24,
        wxTE_MULTILINE | wxTE_READONLY | wxTE_CENTRE | wxBORDER_SUNKEN | wxTE_NO_VSCROLL);
  m_pProgress = new wxGauge(client(), IDC_PROGRESS, 100, du(7, 35), duSize(186, 10));
  button(plat::IDCANCEL, "Abbrechen", 75, 50, 50, 14);
  m_Anzeige.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { zeigeStand(); }, m_Anzeige.GetId());
}

void CDlgStatus::ProgressInit(int32_t minimum, int32_t maximum, int32_t schritt) {
  {
    std::lock_guard<std::mutex> l(m_Sperre);
    m_Stand.min = minimum;
    // A count of 0 asks for the range 1 to 0, which becomes 1 to 1.
    m_Stand.max = maximum < minimum ? minimum : maximum;
    m_Stand.schritt = schritt;
    m_Stand.pos = 0;
    ++m_Stand.version;
  }
  if (wxThread::IsMain()) zeigeStand();
}

void CDlgStatus::zeigeFortschritt() {
  if (!m_pProgress) return;
  // The 64-bit difference cannot overflow. Wide ranges are scaled to 1000000 gauge steps: offset
  // 1000000 in a span of 4000000 shows as 250000. The start position 0 under a minimum of 1 gives
  // -1 and is raised to 0.
  int64_t spanne = static_cast<int64_t>(m_nMax) - m_nMin;
  int bereich = static_cast<int>(spanne < 1 ? 1 : (spanne > 1000000 ? 1000000 : spanne));
  int64_t wert = static_cast<int64_t>(m_nPos) - m_nMin;
  if (spanne > 1000000) wert = wert * 1000000 / spanne;
  if (wert < 0) wert = 0;
  if (wert > bereich) wert = bereich;
  if (m_pProgress->GetRange() != bereich) m_pProgress->SetRange(bereich);
  if (m_pProgress->GetValue() != static_cast<int>(wert)) m_pProgress->SetValue(static_cast<int>(wert));
}

void CDlgStatus::SetStatusText(const std::string& text) {
  {
    std::lock_guard<std::mutex> l(m_Sperre);
    m_Stand.text = text;
    ++m_Stand.version;
  }
  if (wxThread::IsMain()) zeigeStand();
}

void CDlgStatus::zeigeStand() {
  if (!created()) return;
  Stand s;
  {
    std::lock_guard<std::mutex> l(m_Sperre);
    if (m_Stand.version == m_nGezeigt) return;
    // The state is copied under the lock and shown after its release, so the worker does not wait
    // for slow control updates.
    s = m_Stand;
  }
  m_nGezeigt = s.version;
  if (GetDlgItemText(IDC_STATUSTEXT) != s.text) SetDlgItemText(IDC_STATUSTEXT, s.text);
  m_nMin = s.min;
  m_nMax = s.max;
  m_nSchritt = s.schritt;
  m_nPos = s.pos;
  zeigeFortschritt();
}

std::string CDlgStatus::getStatusText() const { return GetDlgItemText(IDC_STATUSTEXT); }

bool CDlgStatus::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  bool frei = false;
  // Claims the slot in one atomic step. A dialog that finds it taken never sets m_bEigentuemer, so
  // its cleanup leaves the running dialog's record alone.
  if (!s_bAktiv.compare_exchange_strong(frei, true)) {
    // StatusDaten belongs to the dialog that runs.
    EndDialog(plat::IDCANCEL);
    return true;
  }
  m_bEigentuemer = true;
  ProgressInit(1, static_cast<int32_t>(m_nAnzahl), 1);
  statusDaten.bLaeuft = 1;
  statusDaten.pDialog = this;
  statusDaten.pKontext = m_pKontext;
  m_Anzeige.Start(ANZEIGE_MS);
  // The record must be complete by now, because StatusThread reads pDialog once at its start.
  m_Thread = std::thread(&CDlgStatus::StatusThread, &statusDaten);
  return true;
}

void CDlgStatus::OnCancel() {
  // Only the flag: the worker ends the step under way and closes the dialog.
  if (m_bEigentuemer) statusDaten.bLaeuft = 0;
}

void CDlgStatus::StatusThread(StatusDaten* daten) {
  if (!daten) return;
  CDlgStatus* dlg = daten->pDialog;
  if (dlg) dlg->beginneArbeit();
  while (daten->bLaeuft == 1) {
    if (!dlg) {
      plat::sleepMs(10);
      continue;
    }
    try {
      dlg->Schritt();
    } catch (const plat::FileError& e) {
      // An exception leaving a thread function would terminate the program, so the message is
      // stored for beendeArbeit to show.
      daten->bLaeuft = 0;
      std::lock_guard<std::mutex> l(dlg->m_Sperre);
      dlg->m_strFehler = e.message();
    }
  }
  if (dlg) dlg->beendeArbeit();
}

void CDlgStatus::Schritt() {
  if (m_pCallback) {
    // Runs without the lock, since the step function may call SetStatusText, which takes the same
    // non-recursive mutex.
    m_pCallback(&statusDaten);
    std::lock_guard<std::mutex> l(m_Sperre);
    int64_t pos = static_cast<int64_t>(m_Stand.pos) + m_Stand.schritt;
    // With a count of 5 the fifth step reaches 5 and the sixth returns to 1.
    m_Stand.pos = pos > m_Stand.max ? m_Stand.min : static_cast<int32_t>(pos);  // a full bar starts over
    ++m_Stand.version;
  } else {
    plat::sleepMs(10);  // without a step function only the user ends it
  }
}

void CDlgStatus::beginneArbeit() {
  if (CApplikation* app = dieApp()) app->setBeschaeftigt(true);
}

void CDlgStatus::beendeArbeit() {
  if (CApplikation* app = dieApp()) app->setBeschaeftigt(false);
  // Timer, controls and modal loop belong to the window thread, so this part is queued there and
  // not run by the worker.
  CallAfter([this] {
    m_Anzeige.Stop();
    zeigeStand();
    std::string fehler;
    {
      std::lock_guard<std::mutex> l(m_Sperre);
      fehler.swap(m_strFehler);
    }
    // over the dialog, whose modal loop still runs
    if (!fehler.empty()) plat::messageBox(fehler, "Fehler", plat::MB_ICONERROR);
    EndDialog(plat::IDCANCEL);
  });
}

void CDlgStatus::warteAufEnde() {
  while (!ended()) {
    wxTheApp->ProcessPendingEvents();
    if (!ended()) wxMilliSleep(1);
  }
  wxTheApp->ProcessPendingEvents();
}

void CDlgStatus::beendeWorker() {
  if (m_Thread.joinable()) {
    statusDaten.bLaeuft = 0;
    // The join comes before the record is cleared, as a step may still be using it. The slot is
    // freed last, so the next dialog cannot claim a record still being reset. A second call does
    // nothing.
    m_Thread.join();
  }
  if (m_bEigentuemer) {
    statusDaten.pDialog = nullptr;
    statusDaten.pKontext = nullptr;
    m_bEigentuemer = false;
    s_bAktiv = false;
  }
}

void CDlgStatus::OnDestroy() {
  m_Anzeige.Stop();
  CDlgBasis::OnDestroy();
  beendeWorker();
}
