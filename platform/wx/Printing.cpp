/*
 * Runs a printout through the print dialog, through an installed handler, or page by page into a
 * caller's DC.
 */
#include "platform/wx/Printing.h"

#include <wx/cmndata.h>

namespace plat {

namespace {
PrintHandler& handler() {
  static PrintHandler h;
  return h;
}
}  // namespace

void setPrintHandler(PrintHandler h) { handler() = std::move(h); }

bool printWithDialog(wxWindow* parent, wxPrintout& printout) {
  if (handler()) return handler()(printout);
  wxPrintDialogData data;
  data.SetAllPages(true);
  data.EnablePageNumbers(false);
  data.EnableSelection(false);
  // The GTK dialog cannot hide printing into a file; it stays offered there.
  data.EnablePrintToFile(false);
  wxPrinter printer(&data);
  return printer.Print(parent, &printout, true);
}

int renderPrintout(wxPrintout& printout, wxDC& dc, int width, int height, int ppi,
                   const std::function<void(int page)>& afterPage) {
  printout.SetDC(&dc);
  printout.SetPageSizePixels(width, height);
  // An inch is 25.4 mm, written as 254/10 to stay in integers; the result is cut, so 2480 pixels
  // at 300 ppi give 209 mm.
  printout.SetPageSizeMM(width * 254 / (ppi * 10), height * 254 / (ppi * 10));
  printout.SetPPIPrinter(ppi, ppi);
  printout.SetPPIScreen(ppi, ppi);
  printout.SetPaperRectPixels(wxRect(0, 0, width, height));
  printout.OnPreparePrinting();
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  // Asked only after OnPreparePrinting, where a printout usually works out its pages.
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  printout.OnBeginPrinting();
  int printed = 0;
  if (printout.OnBeginDocument(from, to)) {
    for (int page = from; page <= to && printout.HasPage(page); ++page) {
      dc.StartPage();
      bool ok = printout.OnPrintPage(page);
      dc.EndPage();
      // A page whose OnPrintPage returned false is still ended, shown to afterPage and counted;
      // only then does the loop stop.
      if (afterPage) afterPage(page);
      ++printed;
      if (!ok) break;
    }
    printout.OnEndDocument();
  }
  // OnEndPrinting pairs with OnBeginPrinting and runs even if the document was refused, unlike
  // OnEndDocument.
  printout.OnEndPrinting();
  printout.SetDC(nullptr);
  return printed;
}

}  // namespace plat
