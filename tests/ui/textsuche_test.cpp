// The find-by-text step without a window: "*text*" against whole stored
// texts, the order and the nodes of the result list.
#include "ui_kern/Textsuche.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/db/DatenbankTest.h"

namespace {

class TextsucheTest : public dbtest::DatenbankTest {
 protected:
  static ListenElement* liste(std::initializer_list<const char*> texte) {
    ListenElement* l = nullptr;
    ListenElement* letztes = nullptr;
    int32_t id = 1;
    for (const char* t : texte) {
      auto* s = new Datensatz1;
      s->id = id++;
      std::strncpy(s->cpText, t, 128);
      letztes = Tabelle::addElement(s, letztes);
      if (!l) l = letztes;
    }
    return l;
  }
  static std::vector<int32_t> ids(ListenElement* l) {
    std::vector<int32_t> v;
    for (; l; l = l->pNext) v.push_back(l->pObjekt->id);
    return v;
  }
};

}  // namespace

TEST_F(TextsucheTest, KeepsMatchingNodesInOrderIgnoringCaseWhenAsked) {
  struct Fall {
    const char* text;
    unsigned char grossKlein;
    std::vector<int32_t> erwartet;
  } faelle[] = {
      {"rim", 0, {1, 3}},   // inside the name, any case
      {"rim", 1, {3}},      // case-sensitive: "KRIMI" no longer matches
      {"Krimi ", 0, {}},    // a blank is a character of the text
      {"x", 0, {}},         // nothing: an empty list
      {"Western", 0, {2}},  // the whole name
  };
  for (const Fall& f : faelle) {
    app->setGrossKlein(f.grossKlein);
    std::string m = textsuche::muster(f.text);
    ListenElement* r = textsuche::behalte(
        liste({"KRIMI", "Western", "Krimikomödie", "Drama"}), [&](const Datensatz* d) {
          return textsuche::passt(static_cast<const Datensatz1*>(d)->cpText, m);
        });
    EXPECT_EQ(ids(r), f.erwartet) << f.text;
    if (r) {
      EXPECT_EQ(r->pPrev, nullptr);
    }
    Tabelle::delListe(r);
  }
}

TEST_F(TextsucheTest, AFullLengthTextStillFindsItself) {
  // 128 characters: the pattern is two longer than any record's field
  std::string lang(128, 'a');
  lang[127] = 'z';
  std::string m = textsuche::muster(lang);
  ListenElement* r = textsuche::behalte(liste({lang.c_str(), "a"}), [&](const Datensatz* d) {
    return textsuche::passt(static_cast<const Datensatz1*>(d)->cpText, m);
  });
  EXPECT_EQ(ids(r), std::vector<int32_t>{1});
  Tabelle::delListe(r);
}
