/*
 * Shows a borderless start-up picture in a frame that zeige creates and zerstoere, also run by the
 * destructor, takes down.
 */
#include "ui/app/CDlgSplash.h"

#include <wx/dcclient.h>
#include <wx/statbmp.h>

#include "platform/wx/Pictures.h"
#include "res/resource.h"

CDlgSplash::~CDlgSplash() { zerstoere(); }

void CDlgSplash::zeige(int32_t ms, wxWindow* parent) {
  zeit = ms;
  // A second call changes the time alone and keeps the existing window.
  if (pFenster) return;
  pFenster = new wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                         wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
  wxBitmap bmp = plat::resourceBitmap("BITMAP", IDB_SPLASH);
  // 267 x 123 dialog units; our picture is drawn to that size
  wxSize groesse = bmp.IsOk() ? bmp.GetSize() : wxSize(400, 200);
  if (bmp.IsOk()) new wxStaticBitmap(pFenster, wxID_ANY, bmp, wxPoint(0, 0), groesse);
  pFenster->SetClientSize(groesse);
  pFenster->Centre();
  pFenster->Show();
  // Paints at once, without waiting for the event loop.
  pFenster->Update();
}

void CDlgSplash::zerstoere() {
  if (pFenster) {
    pFenster->Destroy();
    pFenster = nullptr;
  }
}
