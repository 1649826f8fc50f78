// Start-up of the application object: command line, options, first start,
// instance check, small services.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/CApplikation.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "tests/support/TestUmgebung.h"

using plat::Registry;
using testhilfe::leseDatei;

namespace {
// Start-up runs inside the test process because TestApp records splash times, start messages and
// exit codes in lists instead of acting on them. Option tests call setKommandozeile and then
// startNachRahmenwerk, while InitInstance is used for a whole start. Settings, lock and the log
// globals live outside the application object, so objects created one after another stand for
// successive starts, and two living at once stand for two instances. One test uses child processes
// to check the same lock with the real program.
class TestApp : public CApplikation {
 public:
  std::vector<int32_t> splashes;
  std::vector<int> exits;
  std::vector<std::string> startMeldungen;

 protected:
  void zeigeSplash(int32_t ms) override { splashes.push_back(ms); }
  void zeigeStartMeldung(const std::string& text) override { startMeldungen.push_back(text); }
  // Unlike a real process end this returns, so the code after the call still runs and InitInstance
  // has to report the refusal by its return value.
  void beendeProzess(int code) override { exits.push_back(code); }
};

class StartTest : public testhilfe::ProgrammOrdnerTest {};
}  // namespace

// Cutting begins at the last dash, so the pieces come out in reverse order, without their dash and
// outer blanks. Text before the first dash is dropped. Quotes give no protection: the dash in
// "/a/b-c.log" splits the path into two pieces.
TEST(Kommandozeile, SplitsAtEveryDashFromTheRight) {
  struct Fall {
    const char* text;
    std::vector<std::string> erwartet;
  } faelle[] = {
      {"-a -b", {"b", "a"}},
      {"vorher -a", {"a"}},
      {" -x  ", {"x"}},
      {"-logdatei \"/a/b-c.log\"", {"c.log\"", "logdatei \"/a/b"}},
      {"kein Strich", {}},
      {"", {}},
      {"--", {"", ""}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(CApplikation::splitteKommandozeile(f.text), f.erwartet) << f.text;
}

// The program name is left out. Arguments that do not begin with a dash are put in quotes, which
// keeps a path with a blank recognisable as one argument.
TEST(Kommandozeile, RebuiltFromArgvWithQuotedPlainArguments) {
  char a0[] = "quillor", a1[] = "-logdatei", a2[] = "/a b/x.log", a3[] = "-ids";
  char* argv[] = {a0, a1, a2, a3};
  EXPECT_EQ(CApplikation::kommandozeileAus(4, argv), "-logdatei \"/a b/x.log\" -ids");
}

TEST_F(StartTest, LastOccurrenceWinsAndOptionsMatchAsPrefixIgnoringCase) {
  TestApp app;
  // Two log paths compete here and the one further right has to win. The other two options differ
  // from their names in case, and the last one also carries extra letters behind its name.
  app.setKommandozeile("-logdatei \"" + ordner() + "eins/a.txt\" -MASKE40 -logdatei \"" + ordner() +
                       "zwei/b\" -IDsirgendwas");
  app.startNachRahmenwerk();
  // "zwei/b" has no extension and gets .log; the backup keeps the same stem with .bak.
  EXPECT_EQ(logDatei, ordner() + "zwei/b.log");
  EXPECT_EQ(logBakDatei, ordner() + "zwei/b.bak");
  EXPECT_EQ(logMaske, 40);
  EXPECT_EQ(zeigeIds, 1);
  // An unknown option gives -1, and an index outside the list gives an empty text.
  EXPECT_EQ(app.sucheOption("zz"), -1);
  EXPECT_EQ(app.getOption(99), "");

  // mask 40 = levels 8 and 32
  schreibeLog(LOG_TABELLE, "t");
  // A level is written when its bit is set in the mask, so "s" and "i" reach the file while "t"
  // and "b" do not.
  schreibeLog(LOG_SPEICHER, "s");
  schreibeLog(LOG_BAUM, "b");
  schreibeLog(LOG_IMP_EXP, "i");
  std::string log = leseDatei(logDatei);
  EXPECT_EQ(log.find(">: t\r\n"), std::string::npos);
  EXPECT_NE(log.find(">: s\r\n"), std::string::npos);
  EXPECT_EQ(log.find(">: b\r\n"), std::string::npos);
  EXPECT_NE(log.find(">: i\r\n"), std::string::npos);
}

TEST_F(StartTest, MaskWithoutNumberIsZero) {
  TestApp app;
  // A value other than 0 beforehand shows that the option sets the mask to 0 and does not merely
  // leave it alone.
  logMaske = 8;
  app.setKommandozeile("-maskeX");
  app.startNachRahmenwerk();
  EXPECT_EQ(logMaske, 0);
}

TEST_F(StartTest, ResetOptionDeletesMainPlacementAndWritesMessage) {
  // The fixed clock makes the time stamp in the message predictable, including the leading zeros:
  // 9, 3, 7 becomes 09:03:07.
  testhilfe::FesteZeit zeit(5, 7, 2024, 9, 3, 7);
  ASSERT_TRUE(Registry::writeString("WP_main", "0,1,-1,-1,-1,-1,10,10,500,400,"));
  // This second placement must survive, since the option removes the main window's entry alone.
  ASSERT_TRUE(Registry::writeString("WP_infos", "x"));
  TestApp app;
  app.setKommandozeile("-resetpos");
  app.startNachRahmenwerk();
  std::string v;
  EXPECT_FALSE(Registry::readString("WP_main", v));
  EXPECT_TRUE(Registry::readString("WP_infos", v));
  EXPECT_EQ(leseDatei(ordner() + "Meldungen/reset_wp.log"),
            "<05.07.2024 09:03:07> Die Positionen des Hauptfensters wurden auf Wunsch gel\xF6scht."
            "\r\n");
}

TEST_F(StartTest, FirstStartWritesOnlyPathAndAddressSecondWritesSplashTime) {
  {
    // The inner scope destroys this object before the next one starts; while it lived, the next
    // start would be turned away as a second instance.
    TestApp app;
    EXPECT_TRUE(app.InitInstance());
    EXPECT_EQ(app.splashes, std::vector<int32_t>{2000});
  }
  Registry::Values v = Registry::parse(leseDatei(registryDatei()));
  // SplashTime is absent although 2000 was used: a default is written back once the key exists,
  // and on a first start it does not exist yet. The second start finds the key and stores the
  // value.
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v["BinaryPath"].text, ordner());
  // rfind with position 0 tests whether the text begins with the prefix.
  EXPECT_EQ(v["ImportUrl"].text.rfind("http://", 0), 0u);
  {
    TestApp app;
    EXPECT_TRUE(app.InitInstance());
  }
  uint32_t splash = 0;
  ASSERT_TRUE(Registry::readDword("SplashTime", splash));
  EXPECT_EQ(splash, 2000u);
  // a stored address is kept
  ASSERT_TRUE(Registry::writeString("ImportUrl", "http://127.0.0.1/x/"));
  TestApp app;
  app.InitInstance();
  std::string url;
  ASSERT_TRUE(app.getImportUrl(url));
  EXPECT_EQ(url, "http://127.0.0.1/x/");
}

// A settings file that cannot be read is named once at start and left as it
// is; the start runs with the defaults.
TEST_F(StartTest, UnreadableSettingsFileIsNamedOnceAndLeftAlone) {
  ASSERT_EQ(plat::makeFolder(tmp() + "config"), 0);
  ASSERT_EQ(plat::makeFolder(tmp() + "config/Tolvik"), 0);
  // A named pipe occupies the path without being a regular file. An ordinary blocking open for
  // reading would wait for a writer and hang the start.
  ASSERT_EQ(::mkfifo(registryDatei().c_str(), 0600), 0);
  TestApp app;
  EXPECT_TRUE(app.InitInstance());
  ASSERT_EQ(app.startMeldungen.size(), 1u);
  EXPECT_NE(app.startMeldungen[0].find("'" + registryDatei() + "'"), std::string::npos);
  EXPECT_NE(app.startMeldungen[0].find("Vorgaben"), std::string::npos);
  EXPECT_EQ(app.splashes, std::vector<int32_t>{2000});
  struct stat st;
  // lstat looks at the entry itself, so the check also notices a pipe that was replaced by a link.
  ASSERT_EQ(::lstat(registryDatei().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // what the start wrote lives in memory for the rest of the run
  std::string pfad;
  EXPECT_TRUE(app.leseString("BinaryPath", pfad));
  EXPECT_EQ(pfad, ordner());
}

TEST_F(StartTest, NoSplashForZeroOrNegativeTime) {
  for (int32_t t : {0, -5}) {
    // -5 is stored as the unsigned 4294967291 and has to be read back as signed; taken as unsigned
    // it would be a splash of about 49 days.
    ASSERT_TRUE(Registry::writeDword("SplashTime", static_cast<uint32_t>(t)));
    TestApp app;
    app.InitInstance();
    EXPECT_TRUE(app.splashes.empty()) << t;
  }
}

TEST_F(StartTest, SecondInstanceEndsWithCodeZero) {
  // This object stays alive to the end of the test and keeps the lock that the second one runs
  // into.
  TestApp erste;
  ASSERT_TRUE(erste.InitInstance());
  EXPECT_TRUE(erste.exits.empty());
  TestApp zweite;
  EXPECT_FALSE(zweite.InitInstance());
  EXPECT_EQ(zweite.exits, std::vector<int>{0});
}

TEST_F(StartTest, LeftoverFilesAreDeletedAtStart) {
  testhilfe::schreibeDatei(ordner() + "zor_upd.exe", "x");
  testhilfe::schreibeDatei(ordner() + "zor_upd.tmp", "x");
  // A neighbour with the same ending shows that files are not deleted by their .exe extension
  // alone.
  testhilfe::schreibeDatei(ordner() + "andere.exe", "x");
  TestApp app;
  app.InitInstance();
  EXPECT_FALSE(plat::isFile(ordner() + "zor_upd.exe"));
  EXPECT_FALSE(plat::isFile(ordner() + "zor_upd.tmp"));
  EXPECT_TRUE(plat::isFile(ordner() + "andere.exe"));
}

#ifdef QUILLOR_EXE
// The real program: a second start while another process holds the lock ends
// at once with code 0, after writing its path, and opens no window (it does
// not even need a display).
TEST_F(StartTest, RealProgramSecondStartEndsAtOnce) {
  pid_t halter = ::fork();
  ASSERT_GE(halter, 0);
  if (halter == 0) {
    plat::InstanceLock lock;
    // Code 3 marks a lock that could not be taken. _exit ends the child without running the exit
    // handlers it inherited from the test process.
    if (!lock.acquire(INSTANZ_NAME)) ::_exit(3);
    ::pause();
    ::_exit(0);
  }
  ::usleep(200 * 1000);
  // This child turns into the real program. Code 99 is reached when execl fails, and then the
  // check for code 0 fails too.
  pid_t zweite = ::fork();
  ASSERT_GE(zweite, 0);
  if (zweite == 0) {
    ::setenv("QUILLOR_LOCKORDNER", tmp().c_str(), 1);
    ::setenv("QUILLOR_REGISTRY", registryDatei().c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::execl(QUILLOR_EXE, QUILLOR_EXE, static_cast<char*>(nullptr));
    ::_exit(99);
  }
  // -1 does not count as a normal exit for WIFEXITED, so a child still running after 100 rounds of
  // 50 ms is taken as not ended.
  int status = -1;
  for (int i = 0; i < 100 && ::waitpid(zweite, &status, WNOHANG) == 0; ++i) ::usleep(50 * 1000);
  bool beendet = WIFEXITED(status);
  if (!beendet) ::kill(zweite, SIGKILL), ::waitpid(zweite, &status, 0);
  ::kill(halter, SIGKILL);
  ::waitpid(halter, nullptr, 0);
  // Checked after both children have been ended, because a failed ASSERT leaves the test at once
  // and would leave them running.
  ASSERT_TRUE(beendet) << "second instance did not end within 5 s";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::string pfad;
  EXPECT_TRUE(Registry::readString("BinaryPath", pfad));
}
#endif

TEST_F(StartTest, MemorialHourTable) {
  // The period is 1 July from 11:00 up to but not including 13:00, and the year plays no part. The
  // cases sit on both edges: 10:59 and 13:00 are outside, 11:00 and 12:59 inside.
  struct Fall {
    int tag, monat, jahr, stunde, minute;
    bool erwartet;
  } faelle[] = {{30, 6, 2024, 11, 30, false}, {1, 7, 2024, 10, 59, false},
                {1, 7, 2024, 11, 0, true},    {1, 7, 2024, 12, 59, true},
                {1, 7, 2024, 13, 0, false},   {1, 7, 2031, 11, 0, true},
                {1, 8, 2024, 11, 0, false}};
  testhilfe::FesteZeit zeit(1, 1, 2000, 0, 0, 0);
  CApplikation app;
  for (const auto& f : faelle) {
    zeit.setze(f.tag, f.monat, f.jahr, f.stunde, f.minute, 0);
    EXPECT_EQ(app.istGedenktag() == TRUE, f.erwartet) << f.tag << "." << f.monat << " " << f.stunde;
  }
}

TEST(Version, PackedWordsAndText) {
  CApplikation app;
  uint32_t ls = 0, ms = 0;
  ASSERT_TRUE(app.getVersion(ls, ms));
  std::string fv, pv, c, l;
  ASSERT_TRUE(app.getVersionInfo(fv, pv, c, l));
  // Each 32-bit word carries two parts, the high 16 bits first: ms 0x00020005 and ls 0x00010003
  // would read 2.5.1.3.
  EXPECT_EQ(fv, std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." +
                    std::to_string(ls >> 16) + "." + std::to_string(ls & 0xFFFF));
  EXPECT_EQ(fv, pv);
  EXPECT_FALSE(l.empty());
}

TEST(Verschluesselung, RestoringTwiceGivesTheStoredForm) {
  std::string t = "http://beispiel.example/\xE4\xF6";
  std::string s = t;
  // The same call scrambles and restores. The bytes E4 and F6 bring in values above 127, which are
  // negative where char is signed.
  CApplikation::entschluesseln(s);
  EXPECT_NE(s, t);
  CApplikation::entschluesseln(s);
  EXPECT_EQ(s, t);
}
