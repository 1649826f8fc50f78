// The XML export: documents of a small collection against documents written
// out by hand, the escaping, the cover, the option bytes and the XML filter;
// a standard XML parser reads every document written here.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "app/ZeilenZiel.h"
#include "exchange/XmlAusgabe.h"
#include "tests/support/KleineSammlung.h"

namespace {

// Ends each line with CR LF, the last one included, as the export does. Expected documents can
// then be listed line by line, and an empty list gives an empty text.
std::string zeilenText(std::initializer_list<const char*> z) {
  std::string t;
  for (const char* s : z) {
    t += s;
    t += "\r\n";
  }
  return t;
}

// Runs the system's XML parser over the document; its error text, or the
// text of every Titel attribute (UTF-8, one a line) when it parsed.
std::string parse(const std::string& dokument, bool& ok) {
  // Lives until the function returns, so both files still exist when the output is read back.
  testhilfe::TempOrdner tmp;
  std::string datei = tmp.pfad() + "d.xml";
  testhilfe::schreibeDatei(datei, dokument);
  std::string aus = tmp.pfad() + "aus.txt";
  // The titles are written as raw bytes, so the locale of the machine cannot change them. Error
  // output goes into the same file, which then holds the reason when parsing fails.
  std::string befehl =
      "/usr/bin/python3 -c \"import sys,xml.etree.ElementTree as E\n"
      "r=E.parse(sys.argv[1]).getroot()\n"
      "sys.stdout.buffer.write(b''.join(e.get('Titel').encode('utf-8')+b'\\n' for e in r.iter() "
      "if e.get('Titel') is not None))\" " +
      datei + " >" + aus + " 2>&1";
  // Python ends with a non-zero status when the parser throws, so the exit status alone decides
  // between titles and error text.
  ok = std::system(befehl.c_str()) == 0;
  return testhilfe::leseDatei(aus);
}

// A u8 literal has its own character type since C++20 and does not convert to std::string. The
// plain literals in this file hold single-byte letters, so text coming from the parser must be
// compared with UTF-8 made here.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Adds one helper to the small collection: it runs a piece of export code and makes sure that a
// real parser accepts what was written.
class XmlTest : public testhilfe::KleineSammlung {
 protected:
  // Creates a new exporter for each call, lets f write with it and returns exactly the text
  // written. A bare element is wrapped for the parser only: it needs a single root, and without
  // the declared encoding its letters would be read as UTF-8. The wrapper never reaches the
  // caller's comparison.
  std::string schreibe(const std::function<void(XmlAusgabe&)>& f, bool cover = false,
                       bool unter = true, FilterListe* filter = nullptr) {
    TextZiel ziel;
    XmlAusgabe x(*db, *app, ziel, cover, unter, filter);
    f(x);
    // an element alone is checked inside a document of its own
    std::string doc =
        ziel.text.starts_with("<?xml")
            ? ziel.text
            : "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<r>" + ziel.text + "</r>";
    bool ok = false;
    std::string fehler = parse(doc, ok);
    // Shows the parser's message along with the document, since the comparison in the calling test
    // would not explain why the XML is malformed.
    EXPECT_TRUE(ok) << fehler << "\n" << ziel.text;
    return ziel.text;
  }
};

// The ampersand has to be replaced first. If "<" came first, "a<b" would become "a&lt;b" and then
// "a&amp;lt;b". Text that already looks escaped gets no special treatment: "&amp;" turns into
// "&amp;amp;", so a reader gets back what was entered.
TEST(XmlTextTest, FivePassesEscapeEachCharacterOnce) {
  struct Fall {
    const char* ein;
    const char* aus;
  } faelle[] = {
      {"a&b<c", "a&amp;b&lt;c"},
      {"&amp;", "&amp;amp;"},
      {"schlicht", "schlicht"},
      {"", ""},
      {"&<>'\"", "&amp;&lt;&gt;&apos;&quot;"},
      {"\"'><&&", "&quot;&apos;&gt;&lt;&amp;&amp;"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(XmlAusgabe::XmlText(f.ein), f.aus) << f.ein;
}

// ISO-8859-1 has no printable characters from 0x80 to 0x9F, where Windows-1252 keeps the euro
// sign, curly quotes and dashes. Those bytes become decimal Unicode references: 0x9F is written as
// 376, while 0x81 has no letter and stays 129. From 0xA0 on both sets agree, so the bytes pass
// through.
TEST(XmlTextTest, LettersTheDeclaredSetLacksBecomeReferences) {
  EXPECT_EQ(XmlAusgabe::zeichenReferenzen("€ „x“ – ä"), "&#8364; &#8222;x&#8220; &#8211; ä");
  // unassigned bytes keep their number; everything else is left alone
  EXPECT_EQ(XmlAusgabe::zeichenReferenzen(std::string("\x81\x9f\xa0\xff", 4)),
            std::string("&#129;&#376;\xa0\xff", 14));
}

// Fixes the order and the rules for empty values. A missing comment is left out, but an empty
// content element is still written, and so are zero numbers. The low byte count of 4000000000
// shows that it is printed unsigned, as it exceeds the signed 32-bit range. Line breaks inside a
// text are kept.
TEST_F(XmlTest, BoxWithAllSubObjectsEqualsTheHandWrittenDocument) {
  BoxElement* b = ladeBox(box);
  // With true the call writes the head and the end of the document around the box by itself.
  std::string doc = schreibe([&](XmlAusgabe& x) { x.XmlBox(b, true); });
  EXPECT_EQ(
      doc,
      zeilenText({
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
          "<KAVEX_4>",
          "<KAVEX_XML version=\"1.0\">",
          "<Box EAN=\"4012345678901\" Verpackungstyp=\"Amaray\" Titel=\"Die &#8222;Große&#8220; "
          "Box &amp; &lt;mehr&gt;\">",
          "<Extra>Booklet &amp; Karte</Extra>",
          "<Dvd Titel=\"Teil 1 &apos;Anfang&apos;\" Jahr=\"2004\" SN=\"123456\" "
          "BytesLow=\"4000000000\" BytesHigh=\"1\" Format=\"DVD-9\">",
          "<RC>1</RC>",
          "<RC>3</RC>",
          "<Extra>Trailer</Extra>",
          "<Film Titel=\"Der Weg\" FSK=\"12\" Jahr=\"2003\" Dauer=\"95\">",
          "<Original-Titel>The Way</Original-Titel>",
          "<Alternativ-Titel>Weg, der</Alternativ-Titel>",
          "<Bildformat>16:9</Bildformat>",
          "<Genre>Drama</Genre>",
          "<Genre>Komödie</Genre>",
          "<Sprache Tonformat=\"DD 5.1\">Deutsch</Sprache>",
          "<Untertitel>Englisch</Untertitel>",
          "<Person Instanz=\"0\" Name=\"Müller\" Vorname=\"Hans\">",
          "<Funktion>Regie</Funktion>",
          "<Alias>Hänschen</Alias>",
          "</Person>",
          "<Person Instanz=\"0\" Name=\"O&apos;Brien\" Vorname=\"Zoë\">",
          "<Funktion>Darsteller</Funktion>",
          "</Person>",
          "<Inhalt>Zeile 1\r\nZeile &lt;2&gt; &amp; &#8364;</Inhalt>",
          "</Film>",
          "<Film Titel=\"Zweiter\" FSK=\"0\" Jahr=\"0\" Dauer=\"0\">",
          "<Inhalt></Inhalt>",
          "<Kommentar>Gut.</Kommentar>",
          "</Film>",
          "</Dvd>",
          "</Box>",
          "</KAVEX_XML>",
          "</KAVEX_4>",
      }));
  // the parser reads the letters back as they are meant
  bool ok = false;
  // The titles arrive in document order, one per line, so the first line is the title of the box.
  std::string titel = parse(doc, ok);
  EXPECT_EQ(titel.substr(0, titel.find('\n')), utf8(u8"Die „Große“ Box & <mehr>"));
  // Looks for the disc title with plain apostrophes, which proves that the references were
  // resolved.
  EXPECT_NE(titel.find(utf8(u8"Teil 1 'Anfang'")), std::string::npos);
}

// Leaving out sub-objects concerns the discs; the extras belong to the box itself and stay.
TEST_F(XmlTest, WithoutSubObjectsABoxHoldsItsStartLineExtrasAndEnd) {
  BoxElement* b = ladeBox(box);
  ASSERT_NE(b->pDvds, nullptr);  // loaded, and still not written
  // The first false after the lambda switches the cover off, the second the sub-objects. XmlBox
  // gets false as well, so no document head appears.
  std::string doc = schreibe([&](XmlAusgabe& x) { x.XmlBox(b, false); }, false, false);
  EXPECT_EQ(doc, zeilenText({"<Box EAN=\"4012345678901\" Verpackungstyp=\"Amaray\" Titel=\"Die "
                             "&#8222;Große&#8220; Box &amp; &lt;mehr&gt;\">",
                             "<Extra>Booklet &amp; Karte</Extra>", "</Box>"}));
}

// The extension is compared without regard to case, and jpg, gif and bmp give an attribute. Files
// ending in png or jpeg are passed over without an error. The byte counts cover the three base64
// endings: three bytes give AQID, one byte AQ== and two bytes AP8=.
TEST_F(XmlTest, TheCoverGoesInAsADataAddressByItsExtension) {
  struct Fall {
    const char* datei;
    std::string bytes;
    const char* attribut;  // null: none
  } faelle[] = {
      {"JPG", "\x01\x02\x03", " Cover=\"data:image/jpeg;base64,AQID\""},
      {"gif", "\x01", " Cover=\"data:image/gif;base64,AQ==\""},
      {"Bmp", std::string("\x00\xff", 2), " Cover=\"data:image/bmp;base64,AP8=\""},
      {"png", "\x01\x02", nullptr},
      {"jpeg", "\x01\x02", nullptr},
  };
  for (const Fall& f : faelle) {
    // A cover belongs to its box by file name alone: the number of the box plus the extension.
    std::string pfad = app->getCoverPfad() + std::to_string(leereBox) + "." + f.datei;
    testhilfe::schreibeDatei(pfad, f.bytes);
    BoxElement* b = ladeBox(leereBox);
    std::string mit = schreibe([&](XmlAusgabe& x) { x.XmlBox(b, false); }, true, true);
    std::string ohne = schreibe([&](XmlAusgabe& x) { x.XmlBox(b, false); }, false, true);
    // The joined string is a temporary whose c_str() stays valid until the end of this whole
    // statement; moved into a list declared earlier, the pointer would dangle.
    EXPECT_EQ(mit, zeilenText({(std::string("<Box EAN=\"\" Verpackungstyp=\"\" Titel=\"Leer\"") +
                                (f.attribut ? f.attribut : "") + ">")
                                   .c_str(),
                               "</Box>"}))
        << f.datei;
    // The file is still there at this point, so its absence from the output is due to the option
    // alone.
    EXPECT_EQ(ohne, zeilenText({"<Box EAN=\"\" Verpackungstyp=\"\" Titel=\"Leer\">", "</Box>"}));
    // Each case must find only its own file. A JPG left behind could supply the cover for the png
    // case, which expects none.
    plat::deleteFile(pfad);
  }
  // no cover file at all
  BoxElement* b = ladeBox(leereBox);
  // Asking for covers when the box has none gives the same line as not asking.
  EXPECT_EQ(schreibe([&](XmlAusgabe& x) { x.XmlBox(b, false); }, true, true),
            zeilenText({"<Box EAN=\"\" Verpackungstyp=\"\" Titel=\"Leer\">", "</Box>"}));
}

TEST_F(XmlTest, AnEanWithMarkupIsEscapedLikeEveryOtherText) {
  BoxElement* b = ladeBox(leereBox);
  // Changes the loaded element only; nothing is stored in the collection.
  dbtest::text(b->cpEAN, "12\"<&>34");
  EXPECT_EQ(schreibe([&](XmlAusgabe& x) { x.XmlBox(b, false); }),
            zeilenText({"<Box EAN=\"12&quot;&lt;&amp;&gt;34\" Verpackungstyp=\"\" Titel=\"Leer\">",
                        "</Box>"}));
}

// A filter replaces the collection's own names by those of another program, looked up by kind and
// internal number. Names without an entry stay as they are: Komödie, Deutsch and Darsteller come
// out unchanged. Names of persons have no kind of their own here and pass through.
TEST_F(XmlTest, TheXmlFilterRespellsCatalogueNamesButNeverPersons) {
  // The filter has to exist first, because each entry stores its number.
  int32_t filterId = db->insertFilterName("Extern");
  auto eintrag = [&](int typ, int32_t intern, const char* text) {
    Datensatz13 s;
    s.lFilterId = filterId;
    s.Typ = uint8_t(typ);
    s.lIntern = intern;
    dbtest::text(s.cpExtern, text);
    // An ASSERT in a lambda leaves only the lambda; the test goes on and then fails on the
    // document as well.
    ASSERT_TRUE(db->speichereFilterEintrag(&s));
  };
  // The ampersand shows that replaced names are escaped too: the document holds "Drama &amp;amp;
  // mehr".
  eintrag(FILTER_GENRE, drama, "Drama & mehr");
  eintrag(FILTER_EXTRA, trailer, "Vorschau");
  eintrag(FILTER_FORMAT, dvd9, "Zweischicht");
  // Number 2 is the function called Regie in the collection.
  eintrag(FILTER_FUNKTION, 2, "Director");
  eintrag(FILTER_TONFORMAT, dd51, "Dolby");
  eintrag(FILTER_SPRACHE, englisch, "English");
  eintrag(FILTER_BILDFORMAT, breit, "Breit");
  eintrag(FILTER_VERPACKUNG, amaray, "Keep Case");
  // Loaded after the last entry was stored, so that the list holds all eight.
  FilterListe* filter = db->getFilter(filterId);
  ASSERT_NE(filter, nullptr);
  BoxElement* b = ladeBox(box);
  DvdElement* d = b->pDvds;
  // A disc can be the top element too; true again adds head and end.
  std::string doc = schreibe([&](XmlAusgabe& x) { x.XmlDvd(d, true); }, true, true, filter);
  EXPECT_EQ(doc, zeilenText({
                     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
                     "<KAVEX_4>",
                     "<KAVEX_XML version=\"1.0\">",
                     "<Dvd Titel=\"Teil 1 &apos;Anfang&apos;\" Jahr=\"2004\" SN=\"123456\" "
                     "BytesLow=\"4000000000\" BytesHigh=\"1\" Format=\"Zweischicht\">",
                     "<RC>1</RC>",
                     "<RC>3</RC>",
                     "<Extra>Vorschau</Extra>",
                     "<Film Titel=\"Der Weg\" FSK=\"12\" Jahr=\"2003\" Dauer=\"95\">",
                     "<Original-Titel>The Way</Original-Titel>",
                     "<Alternativ-Titel>Weg, der</Alternativ-Titel>",
                     "<Bildformat>Breit</Bildformat>",
                     "<Genre>Drama &amp; mehr</Genre>",
                     "<Genre>Komödie</Genre>",
                     "<Sprache Tonformat=\"Dolby\">Deutsch</Sprache>",
                     "<Untertitel>English</Untertitel>",
                     "<Person Instanz=\"0\" Name=\"Müller\" Vorname=\"Hans\">",
                     "<Funktion>Director</Funktion>",
                     "<Alias>Hänschen</Alias>",
                     "</Person>",
                     "<Person Instanz=\"0\" Name=\"O&apos;Brien\" Vorname=\"Zoë\">",
                     "<Funktion>Darsteller</Funktion>",
                     "</Person>",
                     "<Inhalt>Zeile 1\r\nZeile &lt;2&gt; &amp; &#8364;</Inhalt>",
                     "</Film>",
                     "<Film Titel=\"Zweiter\" FSK=\"0\" Jahr=\"0\" Dauer=\"0\">",
                     "<Inhalt></Inhalt>",
                     "<Kommentar>Gut.</Kommentar>",
                     "</Film>",
                     "</Dvd>",
                     "</KAVEX_XML>",
                     "</KAVEX_4>",
                 }));
  // the packaging is the box's, which this document does not hold
  TextZiel ziel;
  // Used directly for its lookup functions; nothing is written to ziel.
  XmlAusgabe x(*db, *app, ziel, false, false, filter);
  EXPECT_EQ(x.getXmlVerpackung(amaray), "Keep Case");
  // A number that is in neither the filter nor the catalogue gives an empty name.
  EXPECT_EQ(x.getXmlVerpackung(9999), "");
  // The caller owns the list from getFilter and hands it back here, after the last lookup that
  // uses it.
  db->FreeFilterListe(filter);
}

// Bit n of the byte stands for region n + 1: 0x80 has only bit 7 set and gives 8, and the
// fixture's regions 1 and 3 correspond to 0x05. A zero byte writes no line at all.
TEST_F(XmlTest, RegionBitsGiveOneLineEachInAscendingOrder) {
  BoxElement* b = ladeBox(box);
  DvdElement* d = b->pDvds;
  for (auto [rc, erwartet] : std::initializer_list<std::pair<int, const char*>>{
           {0x00, ""},
           {0xFF,
            "<RC>1</RC>\r\n<RC>2</RC>\r\n<RC>3</RC>\r\n<RC>4</RC>\r\n<RC>5</RC>\r\n<RC>6</"
            "RC>\r\n<RC>7</RC>\r\n<RC>8</RC>\r\n"},
           {0x80, "<RC>8</RC>\r\n"}}) {
    // The same loaded disc is changed for each case; only the copy in memory is touched.
    d->RC = uint8_t(rc);
    std::string doc = schreibe([&](XmlAusgabe& x) { x.XmlDvd(d, false); }, false, false);
    // Cuts out what lies between the start line of the disc and its first extra. With no region
    // both positions are equal and the piece is empty. This relies on the fixture's disc having an
    // extra.
    size_t a = doc.find("\r\n") + 2;
    size_t e = doc.find("<Extra>");
    EXPECT_EQ(doc.substr(a, e - a), erwartet) << rc;
  }
}

TEST_F(XmlTest, SeveralObjectsShareOneDocumentAndAFilmStandsAlone) {
  BoxElement* leer = ladeBox(leereBox);
  BoxElement* b = ladeBox(box);
  FilmElement* zweiter = b->pDvds->pFilme->pNext;
  // To put several objects into one document the caller writes head and end once and passes false
  // to each element; true would put a second head in the middle.
  std::string doc = schreibe([&](XmlAusgabe& x) {
    x.XmlKopf();
    x.XmlBox(leer, false);
    x.XmlFilm(zweiter, false);
    x.XmlEnde();
  });
  EXPECT_EQ(doc, zeilenText({"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<KAVEX_4>",
                             "<KAVEX_XML version=\"1.0\">",
                             "<Box EAN=\"\" Verpackungstyp=\"\" Titel=\"Leer\">", "</Box>",
                             "<Film Titel=\"Zweiter\" FSK=\"0\" Jahr=\"0\" Dauer=\"0\">",
                             "<Inhalt></Inhalt>", "<Kommentar>Gut.</Kommentar>", "</Film>",
                             "</KAVEX_XML>", "</KAVEX_4>"}));
  // The same film with true gives a complete document without any box or disc around it.
  std::string film = schreibe([&](XmlAusgabe& x) { x.XmlFilm(zweiter, true); });
  EXPECT_EQ(film, zeilenText({"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<KAVEX_4>",
                              "<KAVEX_XML version=\"1.0\">",
                              "<Film Titel=\"Zweiter\" FSK=\"0\" Jahr=\"0\" Dauer=\"0\">",
                              "<Inhalt></Inhalt>", "<Kommentar>Gut.</Kommentar>", "</Film>",
                              "</KAVEX_XML>", "</KAVEX_4>"}));
  // null elements write nothing
  EXPECT_EQ(schreibe([&](XmlAusgabe& x) {
              x.XmlKopf();
              // Even with true a null element adds no head or end of its own, so only the outer
              // frame remains.
              x.XmlBox(nullptr, true);
              x.XmlDvd(nullptr, true);
              x.XmlFilm(nullptr, true);
              x.XmlEnde();
            }),
            zeilenText({"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<KAVEX_4>",
                        "<KAVEX_XML version=\"1.0\">", "</KAVEX_XML>", "</KAVEX_4>"}));
}

// A lookup that finds nothing returns an empty text and does not fail, so an export can go on with
// incomplete data.
TEST_F(XmlTest, AFunctionMissingFromTheFilmsListGivesAnEmptyName) {
  BoxElement* b = ladeBox(box);
  FilmElement* f = b->pDvds->pFilme;
  TextZiel ziel;
  XmlAusgabe x(*db, *app, ziel, false, false, nullptr);
  // The name comes from the list attached to the film: 2 is in it, 77 is not, and without a film
  // there is no list to search.
  EXPECT_EQ(x.getXmlFunktion(f, 2), "Regie");
  EXPECT_EQ(x.getXmlFunktion(f, 77), "");
  EXPECT_EQ(x.getXmlFunktion(nullptr, 2), "");
  // A newly created disc has no format assigned, which also gives an empty name.
  DvdElement ohneFormat;
  EXPECT_EQ(x.getXmlFormat(&ohneFormat), "");
}

}  // namespace
