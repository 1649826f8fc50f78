// Fixtures of the tests: a temporary program folder with its own settings
// store and lock folder, and a fixed clock.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CApplikation.h"
#include "platform/Clock.h"

namespace testhilfe {

// Creates a fresh folder below the temporary folder; removed at the end.
class TempOrdner {
 public:
  TempOrdner();
  ~TempOrdner();
  const std::string& pfad() const { return pfad_; }  // ends with "/"

 private:
  std::string pfad_;
};

// A program folder of its own: program folder, settings store, instance
// lock and trace-log paths point into a temporary folder; the table engine
// takes its folder from the application object of the moment.
class ProgrammOrdnerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string ordner() const { return tmp_->pfad() + "prog/"; }
  std::string registryDatei() const { return tmp_->pfad() + "config/Tolvik/QUILLOR.reg"; }
  std::string tmp() const { return tmp_->pfad(); }

 private:
  TempOrdner* tmp_ = nullptr;
};

// The same with an application object whose folders of per-object files
// (data, contents, comments, tags, cover links) and the message folder lie in
// the program folder and exist. Derived fixtures free what refers to it
// first, then call this TearDown.
class AppOrdnerTest : public ProgrammOrdnerTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<CApplikation> app;
};

// Sets the local time of the whole program until destroyed.
class FesteZeit {
 public:
  FesteZeit(int tag, int monat, int jahr, int stunde, int minute, int sekunde);
  ~FesteZeit();
  void setze(int tag, int monat, int jahr, int stunde, int minute, int sekunde);

 private:
  plat::LocalTime zeit_;
};

std::string leseDatei(const std::string& pfad);  // whole file, bytes as stored
void schreibeDatei(const std::string& pfad, const std::string& bytes);

}  // namespace testhilfe
