// Printing through the toolkit: the print dialog, then the pages of a printout.
// Tests replace the dialog and the printer by a handler.
#pragma once
#include <wx/dc.h>
#include <wx/print.h>

#include <functional>

namespace plat {

// Shows the print dialog (all pages; no page range, no selection) and prints
// the printout on the chosen printer. False when cancelled or failed.
bool printWithDialog(wxWindow* parent, wxPrintout& printout);

// Test seam: while set, printWithDialog hands the printout to the handler
// instead; its result stands for the dialog's (false = cancelled).
using PrintHandler = std::function<bool(wxPrintout& printout)>;
void setPrintHandler(PrintHandler handler);

// Runs the printout into a DC of the given size in pixels as a printer does;
// afterPage sees the DC after each page. Returns the number of pages printed.
int renderPrintout(wxPrintout& printout, wxDC& dc, int width, int height, int ppi,
                   const std::function<void(int page)>& afterPage = {});

}  // namespace plat
