// The progress bar of the search dialog as the search engine sees it; the
// dialog implements it, so the database needs no toolkit.
#pragma once

class SuchFortschritt {
 public:
  virtual ~SuchFortschritt() = default;
  // Range first to last, step width, position 0.
  virtual void ProgressInit(int von, int bis, int schritt) = 0;
  virtual void ProgressStep() = 0;
  virtual void ProgressReset() = 0;
};
