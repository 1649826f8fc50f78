// A small collection for the text and XML outputs: one full box with a DVD
// of two films and every kind of sub-object, and one empty box. Texts hold
// markup characters and letters of the single-byte set.
#pragma once
#include "tests/db/DatenbankTest.h"
#include "ui_kern/ElementLader.h"

namespace testhilfe {

class KleineSammlung : public dbtest::DatenbankTest {
 protected:
  void SetUp() override {
    DatenbankTest::SetUp();
    app->setCoverPfad(ordner() + "Cover/");
    plat::makeFolder(app->getCoverPfad());
    erzeuge();

    amaray = neu1(tVerpackung, "Amaray");
    dvd9 = neu1(tFormate, "DVD-9");
    trailer = neu1(tExtras, "Trailer");
    booklet = neu1(tExtras, "Booklet & Karte");
    drama = neu1(tGenre, "Drama");
    komoedie = neu1(tGenre, "Komödie");
    breit = neu1(tBildformate, "16:9");
    deutsch = neu1(tSprachen, "Deutsch");
    englisch = neu1(tSprachen, "Englisch");
    dd51 = neu1(tTonformate, "DD 5.1");

    box = neuBox("Die „Große“ Box & <mehr>", amaray);
    {
      ListenElement* r = tBox.select(box);
      Datensatz12 s = *static_cast<Datensatz12*>(r->pObjekt);
      Tabelle::delListe(r);
      dbtest::text(s.cpEAN, "4012345678901");
      tBox.update(s);
    }
    neu2(tBoxExtras, box, booklet, 1);
    leereBox = neuBox("Leer");

    Datensatz9 d;
    dbtest::text(d.cpText, "Teil 1 'Anfang'");
    d.Jahr = 2004;
    d.RC = 0x05;
    d.SN = 123456;
    d.Laenge = 180;
    d.BytesLow = 4000000000u;
    d.BytesHigh = 1;
    d.Formate_Id = dvd9;
    dvd = tDvd.insert(d);
    neuDvdBox(box, dvd, 1);
    neu2(tDvdExtras, dvd, trailer, 1);

    Datensatz5 f;
    f.FSK = 12;
    f.Jahr = 2003;
    f.Laenge = 95;
    film = tFilm.insert(f);
    neuTitel(film, 1, "Der Weg");
    neuTitel(film, 2, "The Way");
    neuTitel(film, 2, "The Way II");
    neuTitel(film, 3, "Weg, der");
    neu2(tDvdFilm, dvd, film, 1);
    neu10(tFilmGenre, film, drama, 1);
    neu10(tFilmGenre, film, komoedie, 2);
    neu10(tFilmBildformat, film, breit, 1);
    neuFilmSprache(film, deutsch, dd51, 1);
    neu10(tFilmUntertitel, film, englisch, 1);
    // stored out of order: the lists go by position
    neu10(tFilmFkt, film, 1, 2);  // Darsteller
    neu10(tFilmFkt, film, 2, 1);  // Regie
    mueller = neuPerson("Müller", "Hans");
    obrien = neuPerson("O'Brien", "Zoë");
    int32_t fp1 = neuFilmPerson(film, mueller, 2, 1);
    neuFilmPerson(film, obrien, 1, 2);
    haenschen = neu1(tAlias, "Hänschen");
    neu2(tFilmAlias, fp1, haenschen, 1);
    app->setInhalt(film, "Zeile 1\r\nZeile <2> & €");

    film2 = neuFilm(0);
    neuTitel(film2, 1, "Zweiter");
    neu2(tDvdFilm, dvd, film2, 2);
    app->setInhalt(film2, "");
    app->setKommentar(film2, "Gut.");
  }
  void TearDown() override {
    FreeBoxListe(geladen);
    geladen = nullptr;
    DatenbankTest::TearDown();
  }

  // The box with every level below it loaded; freed at the end.
  BoxElement* ladeBox(int32_t id) {
    BoxElement* b = db->getBox(id);
    ladeBoxUnterlisten(*db, b, true);
    if (b) {
      b->pNext = geladen;
      if (geladen) geladen->pPrev = b;
      geladen = b;
    }
    return b;
  }

  int32_t amaray = 0, dvd9 = 0, trailer = 0, booklet = 0, drama = 0, komoedie = 0, breit = 0;
  int32_t deutsch = 0, englisch = 0, dd51 = 0, box = 0, leereBox = 0, dvd = 0, film = 0, film2 = 0;
  int32_t mueller = 0, obrien = 0, haenschen = 0;
  BoxElement* geladen = nullptr;
};

}  // namespace testhilfe
