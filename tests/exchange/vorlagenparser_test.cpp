// The template engine on lines written in the test: keywords, defaults,
// percent signs that are no keywords, colours, escaping and the end of the
// repetition.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "exchange/CVorlagenParser.h"

namespace {

// Runs template lines through the parser and compares the finished text. The fixture loads the
// parser with counts, a box and a cover lookup, and ersetze passes a copy of a line through
// ersetzeZeile and returns it with the flags and the running number. Values that belong to the
// page come in with each call, while box data and the colour list stay in the parser between
// calls.
struct Ergebnis {
  std::string zeile;
  int loop = 0, farbe = 0;
  int32_t lfdNr = 1;
};

class VorlagenParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three different counts, so that a mix-up of the keywords would show in the text.
    p.setBoxAnzahl(3);
    p.setDvdAnzahl(5);
    p.setFilmAnzahl(7);
    p.setBoxId(17);
    p.setBox("Alien", "Alien OT");
    // Only box 17 has a cover; an empty ending stands for no file.
    p.setCoverEndung([](int32_t id) { return id == 17 ? std::string(".jpg") : std::string(); });
  }
  Ergebnis ersetze(std::string zeile, const UebersichtDaten* d = nullptr) {
    // Each call starts with cleared flags and the running number 1. A test that wants the number
    // to run on must call ersetzeZeile itself.
    Ergebnis r;
    p.ersetzeZeile(zeile, d, "seite", r.loop, r.farbe, r.lfdNr);
    r.zeile = zeile;
    return r;
  }
  CVorlagenParser p;
};

TEST_F(VorlagenParserTest, KeywordsDefaultsAndPercentSignsThatAreNoKeywords) {
  UebersichtDaten d;
  d.Titel = "<b>Meine</b> Liste";
  d.Ueberschrift = "Filme & mehr";
  d.Hintergrund = "/tmp/bilder/Wand 1.png";
  // A percent sign that opens no known keyword ends the replacing for that line: in "%FOO%
  // %BOXANZAHL%" the valid second keyword stays as it is too. Keywords are case-sensitive. Without
  // page data the defaults appear, such as none.jpg for the background.
  struct Fall {
    std::string ein;
    const UebersichtDaten* daten;
    std::string aus;
  } faelle[] = {
      {"<p>%BOXANZAHL% und %FILMANZAHL%, %DVDANZAHL%</p>\n", nullptr, "<p>3 und 7, 5</p>\n"},
      {"50% Rabatt\n", nullptr, "50% Rabatt\n"},
      {"a %% b %BOXANZAHL%\n", nullptr, "a %% b %BOXANZAHL%\n"},
      {"5% von %BOXANZAHL%\n", nullptr, "5% von %BOXANZAHL%\n"},
      {"%FOO% %BOXANZAHL%\n", nullptr, "%FOO% %BOXANZAHL%\n"},
      {"%boxanzahl%\n", nullptr, "%boxanzahl%\n"},
      {"%BOXANZAHL%%BOXANZAHL%", nullptr, "33"},
      {"%LISTENTITEL%|%LISTENUEBERSCHRIFT%\n", nullptr, "Listentitel|Überschrift\n"},
      {"%LISTENTITEL%|%LISTENUEBERSCHRIFT%\n", &d, "&lt;b&gt;Meine&lt;/b&gt; Liste|Filme &amp; mehr\n"},
      {"<img src=\"%HINTERGRUNDBILD%\">\n", nullptr, "<img src=\"_seite/none.jpg\">\n"},
      {"<img src=\"%HINTERGRUNDBILD%\">\n", &d, "<img src=\"_seite/Wand%201.png\">\n"},
      {"<img src=\"%BOXCOVER%\">\n", nullptr, "<img src=\"_seite/17.jpg\">\n"},
      {"%BOXTITEL% (%BOXORIGTITEL%)\n", nullptr, "Alien (Alien OT)\n"},
      {"%COLOR%\n", nullptr, "%COLOR%\n"},  // no colour list
  };
  for (const Fall& f : faelle) EXPECT_EQ(ersetze(f.ein, f.daten).zeile, f.aus) << f.ein;

  p.setBoxId(4);
  EXPECT_EQ(ersetze("%BOXCOVER%").zeile, "_seite/4");  // no cover file
  // the page's name is the file system's (UTF-8); links are %-encoded
  p.setHintergrundDatei("Spa\xC3\x9F & <1>.png");
  std::string z = "<img src=\"%HINTERGRUNDBILD%\">";
  size_t pos = 0;
  int loop = 0, farbe = 0;
  int32_t nr = 1;
  // One keyword is replaced per call, and 0 means to go on. pos carries the place reached from
  // call to call, so it must not be reset in the loop.
  while (p.ersetzeSchluessel(z, pos, &d, "\xC3\x9C" "bersicht #1", loop, farbe, nr) == 0) {
  }
  EXPECT_EQ(z, "<img src=\"_%C3%9Cbersicht%20%231/Spa%C3%9F%20%26%20%3C1%3E.png\">");
}

TEST_F(VorlagenParserTest, LoopAndColourFileLeaveTheNameAloneAndSetTheirFlag) {
  Ergebnis r = ersetze("<tr>%LOOP=zeile.html%</tr>\n");
  // The file name replaces the whole line, including the markup around the keyword. The caller
  // tells it from ordinary text only by the flag.
  EXPECT_EQ(r.zeile, "zeile.html");
  EXPECT_EQ(r.loop, 1);
  EXPECT_EQ(r.farbe, 0);
  r = ersetze("%BOXANZAHL% %COLORFILE=farben.txt% x\n");
  EXPECT_EQ(r.zeile, "farben.txt");
  EXPECT_EQ(r.farbe, 1);
  EXPECT_EQ(r.loop, 0);
}

TEST_F(VorlagenParserTest, RunningNumberAndColoursRunOnWithTheirCounts) {
  Ergebnis r;
  std::string z = "%BOXLFDNR%-%BOXLFDNR%";
  p.ersetzeZeile(z, nullptr, "s", r.loop, r.farbe, r.lfdNr);
  EXPECT_EQ(z, "1-2");
  // The number is left at the next free value, ready for the following line.
  EXPECT_EQ(r.lfdNr, 3);

  FarbElement zwei, eins;
  std::strcpy(eins.farbe, "ff0000");
  eins.anzahl = 2;
  eins.pNext = &zwei;
  std::strcpy(zwei.farbe, "00ff00");
  zwei.anzahl = 0;  // acts as 1
  // The parser walks these local elements through their pointers, so they have to live until the
  // last replacement.
  p.setFarbliste(&eins);
  std::vector<std::string> folge;
  // The place in the colour list is kept in the parser: two lines of ff0000, one of 00ff00, then
  // it wraps round to the first element.
  for (int i = 0; i < 5; ++i) folge.push_back(ersetze("%COLOR%").zeile);
  EXPECT_EQ(folge, (std::vector<std::string>{"ff0000", "ff0000", "00ff00", "ff0000", "ff0000"}));
}

TEST_F(VorlagenParserTest, DataTitlesAreEscapedAndNeverScannedAgain) {
  // the list's own texts and a colour from the colour file, like the titles
  UebersichtDaten d;
  // The keyword inside the title must come out as plain text, because scanning goes on behind the
  // inserted value.
  d.Titel = "Titel <&> \"x\" %BOXTITEL%";
  d.Ueberschrift = "</title><script>";
  FarbElement farbe;
  std::strcpy(farbe.farbe, "f\"><x");
  farbe.anzahl = 1;
  p.setFarbliste(&farbe);
  EXPECT_EQ(ersetze("<title>%LISTENTITEL%</title><h1 style=\"color:#%COLOR%\">%LISTENUEBERSCHRIFT%</h1>\n", &d)
                .zeile,
            "<title>Titel &lt;&amp;&gt; &quot;x&quot; %BOXTITEL%</title>"
            "<h1 style=\"color:#f&quot;&gt;&lt;x\">&lt;/title&gt;&lt;script&gt;</h1>\n");
  p.setBox("<script>alert(1)</script> %BOXTITEL% & \"x\"", "100% %BOXANZAHL%");
  // A lone percent sign in inserted data does not stop the line either: the last keyword still
  // becomes 3.
  EXPECT_EQ(ersetze("<td>%BOXTITEL%</td><td>%BOXORIGTITEL%</td><td>%BOXANZAHL%</td>\n").zeile,
            "<td>&lt;script&gt;alert(1)&lt;/script&gt; %BOXTITEL% &amp; &quot;x&quot;</td>"
            "<td>100% %BOXANZAHL%</td><td>3</td>\n");
  // A title is cut to 64 characters.
  p.setBox(std::string(2000, 'a'), std::string(2000, '<'));
  // The cut comes before the escaping, so 64 "<" become 64 complete entities, 256 characters in
  // all.
  EXPECT_EQ(ersetze("%BOXTITEL%|%BOXORIGTITEL%").zeile,
            std::string(64, 'a') + "|" + [] {
              std::string s;
              for (int i = 0; i < 64; ++i) s += "&lt;";
              return s;
            }());
}

TEST_F(VorlagenParserTest, ALineNeverGrowsBeyondItsCap) {
  UebersichtDaten d;
  d.Titel = std::string(CVorlagenParser::ZEILE_MAX, 'x');
  // The first title is cut so that the rest of the line still fits. The second keyword then has
  // just the room of its own 13 characters, hence 13 "x" at the end.
  Ergebnis r = ersetze("<h1>%LISTENTITEL%</h1>%LISTENTITEL%\n", &d);
  EXPECT_EQ(r.zeile.size(), CVorlagenParser::ZEILE_MAX);
  // the second keyword gets what room is left
  EXPECT_EQ(r.zeile.substr(r.zeile.size() - 19), "</h1>" + std::string(13, 'x') + "\n");
  // An entity is never cut in half.
  p.setBox("&&&&&&&&&&", "");
  d.Titel = std::string(CVorlagenParser::ZEILE_MAX - 12, 'y');
  // After the title and with the line feed kept, 12 - 1 = 11 characters are free. Two "&amp;" take
  // 10, and the third is dropped whole instead of filling the last place.
  r = ersetze("%LISTENTITEL%%BOXTITEL%\n", &d);
  EXPECT_EQ(r.zeile, d.Titel + "&amp;&amp;\n");
}

}  // namespace
