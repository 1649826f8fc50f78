// The update: the list parser, the version comparison, the names, and the
// whole run against a server on 127.0.0.1 with a list signed by a key made
// here, down to the updater replacing the program in the program folder.
#include "exchange/Update.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "exchange/UpdatePruefung.h"
#include "exchange/ZorContainer.h"
#include "platform/Paths.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestUmgebung.h"

namespace {

// Tests the program update from the signed list to the exchanged program file. The first tests
// feed the list parser, the version comparison and the name filters directly. The later ones share
// a fixture that serves a list, its signature and the files from a local server, then call
// UpdateSuchen with a recording user interface in place of dialogs. The own version and the update
// settings are global, so each test that sets them must also put them back.
std::string text(const char* p) { return p ? p : "<none>"; }

}  // namespace

TEST(UpdateListe, ParsesFieldsByTable) {
  UpdateEintrag* e =
      neuerUpdateEintrag("quillor;1;2;0;17;2008.03.24;2;3;v12/;quillor.zor;info.txt;liesmich.txt;");
  EXPECT_EQ(text(e->cpName), "quillor");
  // Packs the four version numbers into one check: 1, 2, 0 and 17 give 1000 + 200 + 0 + 17 = 1217.
  EXPECT_EQ(e->a * 1000 + e->b * 100 + e->c * 10 + e->d, 1217);
  EXPECT_NE(e->datum, 0);
  EXPECT_EQ(e->einheit, 2);
  EXPECT_EQ(e->groesse, 3);
  EXPECT_EQ(text(e->cpOrdner), "v12/");
  EXPECT_EQ(text(e->cpDownload), "quillor.zor");
  EXPECT_EQ(text(e->cpInfo), "info.txt");
  EXPECT_EQ(text(e->cpLiesMich), "liesmich.txt");
  // The line ends before the digest fields, so their pointers stay null.
  EXPECT_EQ(text(e->cpHashDownload), "<none>");
  freeUpdateListe(e);

  // a last field without its ';' is not read; missing numbers stay -1
  e = neuerUpdateEintrag("quillor;1;x;;3;2008.3;5;7;;a.zor;info.txt;liesmich.txt");
  // A field that is present but not a number, like "x" or an empty one, reads as 0. Only fields
  // the line does not reach keep -1, as b does in the entry "quillor;4;" below.
  EXPECT_EQ(e->b, 0);
  EXPECT_EQ(e->c, 0);
  EXPECT_EQ(e->datum, 0);
  // Unit 5 has no name; the lookup must answer with a placeholder for it.
  EXPECT_STREQ(getEinheit(e->einheit), "???");
  EXPECT_EQ(text(e->cpOrdner), "<none>");
  EXPECT_EQ(text(e->cpLiesMich), "<none>");
  freeUpdateListe(e);
  e = neuerUpdateEintrag("quillor;4;");
  EXPECT_EQ(e->a, 4);
  EXPECT_EQ(e->b, -1);
  EXPECT_EQ(e->einheit, -1);
  freeUpdateListe(e);

  struct Datum {
    const char* feld;
    bool gueltig;
  };
  // One-digit months and days are fine. An empty or missing part, a year of 0 or a character after
  // the day makes the whole date invalid, which shows as datum staying 0.
  for (Datum d : {Datum{"2008.03.24;", true}, Datum{"2008.3.4;", true}, Datum{"2008.03.;", false},
                  Datum{"2008..24;", false}, Datum{"0.1.1;", false}, Datum{"2008.03;", false},
                  Datum{"2008.03.24x;", false}, Datum{";", false}}) {
    int64_t datum = 0;
    size_t pos = 0;
    getNextDatum(&datum, d.feld, pos, ';');
    EXPECT_EQ(datum != 0, d.gueltig) << d.feld;
  }

  // Comment lines and blank lines make no entry, and lines may end in either CR LF or a bare LF.
  UpdateEintrag* liste = parseUpdateListe(
      "# Kommentar\r\n\r\nandere;9;9;9;9;\r\nquillor;1;0;0;0;\nQuillor;2;0;0;0;\r\n");
  ASSERT_NE(liste, nullptr);
  // Names are compared with their case, so "quillor" finds version 1 and not the "Quillor" entry
  // with version 2.
  EXPECT_EQ(findeUpdateEintrag("quillor", liste)->a, 1);
  EXPECT_EQ(findeUpdateEintrag("QUILLOR", liste), nullptr);
  freeUpdateListe(liste);
  // A list without a single entry is a null pointer, so callers can't tell it from a failed parse.
  EXPECT_EQ(parseUpdateListe("# nur\r\n\r\n#Kommentare\r\n"), nullptr);
}

TEST(UpdateListe, ComparesVersionsAsNumbers) {
  struct Fall {
    int32_t eigen[4], liste[4];
    bool neuer;
  };
  const Fall faelle[] = {{{1, 0, 9, 9}, {1, 0, 10, 0}, true},
                         {{1, 0, 3, 4}, {1, 0, 3, 4}, false},
                         {{2, 0, 0, 0}, {1, 9, 9, 9}, false},
                         {{1, 0, 0, 0}, {1, 0, 0, 1}, true},
                         {{4, 0, 1, 0}, {0, 0, 0, 0}, false}};
  for (const Fall& f : faelle) {
    setEigeneVersion(f.eigen);
    UpdateEintrag e, eigene;
    e.a = f.liste[0], e.b = f.liste[1], e.c = f.liste[2], e.d = f.liste[3];
    EXPECT_EQ(isNeuereVersion(&e, &eigene), f.neuer);
    // The comparison also hands the own version back through its second argument, which callers
    // can use for their messages.
    EXPECT_EQ(eigene.c, f.eigen[2]);
  }
  setEigeneVersion(nullptr);
}

TEST(UpdateListe, NamesStayPlainFilesOfTheProgramFolder) {
  EXPECT_EQ(updateDateiName("quillor.zor"), "quillor.zor");
  EXPECT_EQ(updateDateiName("v12/sub/quillor.zor"), "quillor.zor");
  EXPECT_EQ(updateDateiName("C:\\x\\info.txt"), "info.txt");
  // An empty result means refused. Besides path remnants, hidden names and special characters,
  // this covers files with a role of their own, such as the program, the updater and the list,
  // which a download must not overwrite.
  for (const char* n : {"", ".", "..", "../", "a/..", "quillor", "zor_upd.exe", "_updates.txt",
                        "kavex.log", "a\"b.zor", "a b.zor", ".versteckt", "x;y"})
    EXPECT_EQ(updateDateiName(n), "") << n;
  EXPECT_TRUE(istErlaubtesDokument("info.TXT"));
  EXPECT_TRUE(istErlaubtesDokument("liesmich.html"));
  // The last extension decides, so "x.txt.sh" counts as a script, and a name without an extension
  // is refused as well.
  for (const char* n : {"info", "x.desktop", "x.sh", "x.exe", "x.txt.sh"})
    EXPECT_FALSE(istErlaubtesDokument(n)) << n;
}

namespace {

// A key pair of the test: the secret half as a PEM file, the public half as hex.
struct TestSchluessel {
  std::string pem, publicHex;
  explicit TestSchluessel(const std::string& ordner) {
    EVP_PKEY* k = nullptr;
    EVP_PKEY_CTX* c = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(c);
    EVP_PKEY_keygen(c, &k);
    EVP_PKEY_CTX_free(c);
    pem = ordner + "test.pem";
    FILE* f = std::fopen(pem.c_str(), "w");
    // No cipher and no password: signiere gets just the path of this file and has to load the key
    // without a prompt.
    PEM_write_PrivateKey(f, k, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    unsigned char roh[32];
    // Goes in as the size of the buffer and comes back as the length written; a raw Ed25519 public
    // key has 32 bytes.
    size_t n = 32;
    EVP_PKEY_get_raw_public_key(k, roh, &n);
    EVP_PKEY_free(k);
    static const char z[] = "0123456789abcdef";
    // High half first, so the byte 0xA7 becomes "a7".
    for (unsigned char b : roh) publicHex += std::string{z[b >> 4], z[b & 15]};
  }
};

// Stands in for the user: it records every message, clipboard text, opened document and updater
// command line, and answers questions from a queue. The tests then compare these records.
class TestOberflaeche : public UpdateOberflaeche {
 public:
  std::vector<std::string> meldungen, titel, clipboard, geoeffnet;
  std::vector<std::vector<std::string>> gestartet;
  std::vector<int> antworten;  // answers to Yes/No, in order
  bool echtStarten = false;
  int pid = 0;

  int meldung(const std::string& t, const std::string& c, unsigned stil) override {
    meldungen.push_back(t);
    titel.push_back(c);
    // The button kind sits in the low four bits of stil, so icon flags above them must be masked
    // off. Plain messages return at once and use up no queued answer.
    if ((stil & 0xF) != UPD_MB_YESNO) return 1;
    // With the queue empty a question is declined, so a test has to queue a Yes before anything
    // can be installed.
    if (antworten.empty()) return 7;
    int a = antworten.front();
    antworten.erase(antworten.begin());
    return a;
  }
  bool zwischenablage(const std::string& t) override {
    clipboard.push_back(t);
    return true;
  }
  bool oeffneDokument(const std::string& p) override {
    geoeffnet.push_back(p);
    return true;
  }
  int wartePid() override { return pid; }
  bool starteUpdater(const std::vector<std::string>& argv, const std::string& o) override {
    gestartet.push_back(argv);
    // The command line is recorded in either case, but a real process starts only when a test asks
    // for it.
    return echtStarten ? UpdateOberflaeche::starteUpdater(argv, o) : true;
  }
};

const int32_t VERSION_4010[4] = {4, 0, 1, 0};

class UpdateTest : public testhilfe::ProgrammOrdnerTest {
 protected:
  void SetUp() override {
    ProgrammOrdnerTest::SetUp();
    // The base class must have made the folders first, because the key file goes into tmp().
    schluessel = std::make_unique<TestSchluessel>(tmp());
    // Starts from the defaults, then points the address at the local server and swaps in the
    // test's public key. Without that key the lists signed here would be rejected.
    updateEinstellungen() = standardUpdateEinstellungen();
    updateEinstellungen().basisAdresse = server.url("/upd/");
    updateEinstellungen().publicKey = schluessel->publicHex;
    setEigeneVersion(VERSION_4010);
    ui.antworten = {UPD_IDYES};
    // The new "program" is a shell script that writes gestartet.txt next to itself, which lets a
    // test see that it was really started from the program folder.
    programm = "#!/bin/sh\necho neu > \"$(dirname \"$0\")/gestartet.txt\"\n";
    container = ZorPacken(programm);
    server.setze("/upd/v41/quillor.zor", container);
    server.setze("/upd/v41/info.txt", "Neu in 4.1");
    server.setze("/upd/v41/liesmich.sh", "#!/bin/sh\n");
  }
  void TearDown() override {
    setEigeneVersion(nullptr);
    updateEinstellungen() = standardUpdateEinstellungen();
    ProgrammOrdnerTest::TearDown();
  }
  // Serves the list, signed with the test key unless told otherwise.
  void liste(const std::string& inhalt, bool signiert = true) {
    server.setze("/upd/_updates.txt", inhalt);
    std::string listenDatei = tmp() + "liste";
    testhilfe::schreibeDatei(listenDatei, inhalt);
    std::string sig = signiere(inhalt, schluessel->pem);
    ASSERT_EQ(sig.size(), 64u);
    // Flipping one bit keeps the length at 64, so the signature fails by its content and not by
    // its size.
    if (!signiert) sig[0] ^= 1;
    server.setze("/upd/_updates.txt.sig", sig);
  }
  // The version comes as four fields in one string, such as "4;1;0;0". With no hash given, the
  // digest is taken from container at the time of the call, so a test that changes container must
  // do so before it calls this.
  std::string eintrag(const std::string& version, const std::string& name = "quillor.zor",
                      const std::string& hash = "") {
    return "quillor;" + version + ";2008.03.24;1;42;v41/;" + name + ";info.txt;liesmich.sh;" +
           (hash.empty() ? sha256Hex(container) : hash) + ";" + sha256Hex("Neu in 4.1") + ";" +
           sha256Hex("#!/bin/sh\n") + ";\r\n";
  }
  bool suche(UpdateInfo* info = nullptr) {
    return UpdateSuchen("quillor", ui, "_updates.txt", "http://home.example/", info);
  }

  testhilfe::TestServer server;
  // A pointer, since the key can only be made once SetUp has a folder for it.
  std::unique_ptr<TestSchluessel> schluessel;
  TestOberflaeche ui;
  std::string programm, container;
};

const char* MANUELL =
    "Der Update-Vorgang konnte nicht ausgeführt werden.\nBitte suchen Sie manuell auf den Seiten "
    "der KAVEX.";
const char* NICHT_VERIFIZIERT =
    "Die Update-Datei konnte nicht verifiziert werden.\nDas Update wird nicht eingespielt.";

}  // namespace

TEST_F(UpdateTest, ListWithoutValidSignatureIsNoList) {
  liste(eintrag("4;1;0;0"), false);
  EXPECT_FALSE(suche());
  ASSERT_EQ(ui.meldungen.size(), 1u);
  EXPECT_EQ(ui.meldungen[0], MANUELL);
  EXPECT_EQ(ui.titel[0], "Suche nach Updates...");
  // No signature at all must end in the same message as a wrong one.
  server.entferne("/upd/_updates.txt.sig");
  EXPECT_FALSE(suche());
  EXPECT_EQ(ui.meldungen.back(), MANUELL);
  // This list is signed correctly but holds no entry, and is treated like one that could not be
  // fetched.
  liste("# nur Kommentare\r\n\r\n");
  EXPECT_FALSE(suche());
  EXPECT_EQ(ui.meldungen.back(), MANUELL);
  // a signed list of more than a mebibyte is not read
  liste(eintrag("4;1;0;0") + "#" + std::string(1024 * 1024, 'x') + "\r\n");
  EXPECT_FALSE(suche());
  EXPECT_EQ(ui.meldungen.back(), MANUELL);
  EXPECT_FALSE(plat::isFile(ordner() + "_updates.txt"));
  EXPECT_TRUE(ui.gestartet.empty());
}

TEST_F(UpdateTest, NoNewerVersionMessages) {
  liste(eintrag("0;0;0;0"));
  EXPECT_FALSE(suche());
  EXPECT_EQ(ui.meldungen.back(),
            "Das Produkt kann nicht mehr über den eingebauten Updater behandelt werden.\nBitte "
            "laden Sie es manuell von der Homepage \"http://home.example/\" herunter.");
  EXPECT_EQ(ui.titel.back(), "Automatisches Update nicht mehr möglich");
  liste(eintrag("4;0;1;0"));
  EXPECT_FALSE(suche());
  EXPECT_EQ(ui.meldungen.back(),
            "Es steht noch keine neuere Version zum Herunterladen bereit.\nDie aktuelle Version "
            "ist: 4.0.1.0\n");
  liste("andere;9;0;0;0;\r\n");
  EXPECT_FALSE(suche());
  EXPECT_EQ(ui.meldungen.back(),
            "Dieses Programm steht noch nicht in der Update-Liste.\nBitte suchen Sie manuell auf "
            "den Seiten der KAVEX.");
}

TEST_F(UpdateTest, DecliningLeavesNothingOnDisk) {
  liste(eintrag("4;1;0;0"));
  ui.antworten = {7};
  EXPECT_FALSE(suche());
  EXPECT_EQ(ui.meldungen.back(),
            "Es existiert eine neuere Programm-Version:\nLokale Version:   4.0.1.0\nAktuelle "
            "Version: 4.1.0.0\nGröße: 42 KB\nHerunterladen und einspielen?");
  // Neither the list nor a download may remain in the program folder after a No.
  EXPECT_TRUE(std::filesystem::is_empty(ordner()));
}

TEST_F(UpdateTest, WrongDigestOrBadNameInstallsNothing) {
  std::string falsch = sha256Hex("anderes");
  // The first entry has a digest that does not fit the served file. "../quillor" shrinks to
  // "quillor", the program's own name, and "zor_upd.exe" is the updater's, so both names are
  // refused.
  for (const std::string& e :
       {eintrag("4;1;0;0", "quillor.zor", falsch), eintrag("4;1;0;0", "../quillor"),
        eintrag("4;1;0;0", "zor_upd.exe")}) {
    SCOPED_TRACE(e);
    liste(e);
    // An answered question removes its entry from the queue, so each round needs a new Yes.
    ui.antworten = {UPD_IDYES};
    ui.meldungen.clear();
    EXPECT_FALSE(suche());
    EXPECT_EQ(ui.meldungen.back(), NICHT_VERIFIZIERT);
    EXPECT_EQ(ui.titel.back(), "Fehler beim Update");
    EXPECT_TRUE(ui.gestartet.empty());
    EXPECT_TRUE(std::filesystem::is_empty(ordner()));
  }
  // a damaged container with the digest of its own bytes: unpacking fails silently
  container = container.substr(0, container.size() - 4);
  // The shortened bytes must be served and listed together; otherwise the digest would fail first
  // and unpacking would never be reached.
  server.setze("/upd/v41/quillor.zor", container);
  liste(eintrag("4;1;0;0"));
  ui.antworten = {UPD_IDYES};
  EXPECT_FALSE(suche());
  EXPECT_TRUE(ui.gestartet.empty());
  EXPECT_FALSE(plat::isFile(ordner() + "zor_upd.exe"));
  EXPECT_FALSE(plat::isFile(ordner() + "quillor.zor"));
}

TEST_F(UpdateTest, SignedUpdateIsInstalledByTheUpdaterAndStarted) {
  testhilfe::schreibeDatei(ordner() + "quillor", "#!/bin/sh\necho alt\n");
  ::chmod((ordner() + "quillor").c_str(), 0755);
  liste(eintrag("4;1;0;0"));
  // the updater waits for this process, which stands in for the program
  pid_t programmPid = fork();
  if (programmPid == 0) {
    ::usleep(300000);
    // Leaves without running exit handlers or flushing buffers the child inherited from the test
    // process, which would otherwise print test output twice.
    _exit(0);
  }
  ui.pid = programmPid;
  ui.echtStarten = true;
  UpdateInfo info;
  ASSERT_TRUE(suche(&info));
  ASSERT_EQ(ui.gestartet.size(), 1u);
  std::string neu = ordner() + "quillor_4_1_0_0";
  // The arguments after the updater's path each carry a leading "-": the program name in capitals,
  // the current program, the unpacked new file and the backup. The new file is named after the
  // listed version, the backup after the old one.
  EXPECT_EQ(ui.gestartet[0], (std::vector<std::string>{ordner() + "zor_upd.exe", "-QUILLOR",
                                                       "-" + ordner() + "quillor", "-" + neu,
                                                       "-" + ordner() + "quillor_4_0_1_0.bak"}));
  EXPECT_EQ(std::string(info.cpNeu), neu);
  EXPECT_EQ(info.a * 10 + info.b, 41);
  EXPECT_EQ(ui.clipboard,
            std::vector<std::string>{"Die neue Version (4.1.0.0) wurde eingespielt."});
  // the checked text document is opened, the script "readme" is not
  EXPECT_EQ(ui.geoeffnet, std::vector<std::string>{ordner() + "info.txt"});
  EXPECT_FALSE(plat::isFile(ordner() + "liesmich.sh"));
  EXPECT_FALSE(plat::isFile(ordner() + "quillor.zor"));
  // Until it is reaped, the ended child stays a zombie and its process id still exists, so this
  // has to come before waiting for the updater's result.
  waitpid(programmPid, nullptr, 0);

  // the updater puts the new program in place and starts it
  std::string gestartet = ordner() + "gestartet.txt";
  // The updater runs on its own, so the test polls for up to 100 times 100 ms, about ten seconds,
  // and stops as soon as the file appears.
  for (int i = 0; i < 100 && !plat::isFile(gestartet); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(plat::isFile(gestartet));
  EXPECT_EQ(testhilfe::leseDatei(gestartet), "neu\n");
  EXPECT_EQ(testhilfe::leseDatei(ordner() + "quillor"), programm);
  EXPECT_EQ(testhilfe::leseDatei(ordner() + "quillor_4_0_1_0.bak"), "#!/bin/sh\necho alt\n");
  // The new file has moved to the program's name and no second copy stays behind.
  EXPECT_FALSE(plat::isFile(neu));
}
