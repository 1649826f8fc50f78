// The DVD drive on real disc images: volume data, the scan of sizes and years,
// the region byte, the door's error path and the list of drives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "app/CApplikation.h"
#include "platform/OpticalDrive.h"
#include "tests/support/DiscImage.h"
#include "tests/support/TestUmgebung.h"

namespace fs = std::filesystem;
using testhilfe::schreibeDatei;

namespace {

// 1 January 12:00 of a year, as a time stamp.
struct timespec jahrZeit(int jahr) {
  struct tm t {};
  t.tm_year = jahr - 1900;
  // tm_year counts from 1900 and tm_mon from 0, so 2007 becomes 107 and January 0. mktime reads
  // the fields as local time, and the -1 below leaves it to decide about daylight saving. Noon
  // lies twelve hours from the turn of the year, so a shift of a few hours does not change the
  // year.
  t.tm_mon = 0;
  t.tm_mday = 1;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return {mktime(&t), 0};
}

// Stamps one path. The ASSERT leaves only this helper, so the calling test runs on after a failure
// and must not take the stamp for granted.
void setzeZeiten(const std::string& pfad, int zugriff, int schreiben) {
  // utimensat expects the access time first and the write time second; swapped, the tests that
  // tell the two stamps apart would check the wrong one.
  struct timespec z[2] = {jahrZeit(zugriff), jahrZeit(schreiben)};
  ASSERT_EQ(utimensat(AT_FDCWD, pfad.c_str(), z, AT_SYMLINK_NOFOLLOW), 0) << pfad;
}

// ftruncate sets the length without writing data, so a file of 4,000,000,000 bytes reports that
// size and takes hardly any room on file systems with sparse files.
void sparse(const std::string& pfad, off_t groesse) {
  const int fd = open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, groesse), 0);
  close(fd);
}

int diesesJahr() {
  time_t jetzt = time(nullptr);
  struct tm t {};
  localtime_r(&jetzt, &t);
  return t.tm_year + 1900;
}

// A device folder with the disc images as sr0, sr1, ... and a mounts table
// of the test's own.
class LaufwerkTest : public ::testing::Test {
 protected:
  // The folder and the table exist before their paths are handed over. The table starts empty, so
  // an image placed as sr0 or sr1 counts as not mounted until a test calls mounte.
  void SetUp() override {
    fs::create_directories(geraete());
    plat::setOpticalDeviceFolder(geraete());
    schreibeDatei(mountsDatei(), "");
    plat::setMountsFile(mountsDatei());
  }
  // Both paths are set through free functions and not kept in the fixture, so they are replaced
  // here; otherwise they would still point into this test's folder after it ends.
  void TearDown() override {
    plat::setOpticalDeviceFolder("");
    plat::setMountsFile("");
  }
  std::string geraete() const { return tmp.pfad() + "dev/"; }
  std::string mountsDatei() const { return tmp.pfad() + "mounts"; }
  std::string geraet(int n) const { return geraete() + "sr" + std::to_string(n); }
  // A folder of disc content below the temporary folder.
  std::string inhalt(const std::string& name) {
    std::string p = tmp.pfad() + name + "/";
    fs::create_directories(p);
    return p;
  }
  // Only the table claims a mount, nothing is really mounted, so no special rights are needed. The
  // fields stand in the order device, folder, type, options; the first line is another disk that
  // the search has to pass over.
  void mounte(int n, const std::string& ordner) {
    schreibeDatei(mountsDatei(), "/dev/sda1 / ext4 rw 0 0\n" + geraet(n) + " " + ordner +
                                     " udf ro,relatime 0 0\n");
  }
  // The DVD content of the tests: an IFO whose region byte allows region 1
  // only, a title file and a file in a second folder.
  std::string dvdInhalt(const std::string& name, bool klein = false) {
    // With klein the same content gets lower-case names, which a case-sensitive file system treats
    // as different files. That lets a test check the lookup of the IFO without regard to case.
    std::string q = inhalt(name);
    fs::create_directories(q + (klein ? "video_ts" : "VIDEO_TS"));
    schreibeDatei(q + (klein ? "video_ts/video_ts.ifo" : "VIDEO_TS/VIDEO_TS.IFO"),
                  testhilfe::ifoKopf(0xFE));
    schreibeDatei(q + (klein ? "video_ts/vts_01_1.vob" : "VIDEO_TS/VTS_01_1.VOB"),
                  std::string(100000, 'v'));
    fs::create_directories(q + "Extras");
    schreibeDatei(q + "Extras/liesmich.txt", "12345");
    return q;
  }
  // Sum of the three files of dvdInhalt: the IFO with 2048 bytes, the title file with 100000 and
  // liesmich.txt with 5, together 102053. It has to follow any change of those files.
  static constexpr uint64_t DVD_BYTES = 2048 + 100000 + 5;

  // Declared before app, so it is destroyed after app and outlives it.
  testhilfe::TempOrdner tmp;
  CApplikation app;
};

// No test step calls setLaufwerk here, so the object has no drive to ask: the query gives its own
// code, the IFO read fails and the door call returns 0.
TEST_F(LaufwerkTest, WithoutAStandardDriveNothingIsRead) {
  LaufwerkInfo info{};
  EXPECT_EQ(app.getLaufwerkInfo(&info), LW_KEIN_LAUFWERK);
  unsigned char ifo[IFO_KOPF_LAENGE];
  EXPECT_FALSE(app.leseLaufwerkIfo(ifo));
  EXPECT_EQ(app.LaufwerkTuer(true), 0);
  int flags[26];
  EXPECT_EQ(app.sucheLaufwerke(flags), 0);
  // 255 means no drive, a value outside the valid indexes 0 to 25. The call below shows that a
  // null array is accepted and gives 0.
  EXPECT_EQ(CApplikation::ersteLaufwerk(flags), 255);
  EXPECT_EQ(app.sucheLaufwerke(nullptr), 0);
}

// The number after sr fixes the letter, starting at D: sr0 is D with index 3, sr2 is F with index
// 5. The folder sr1 is not counted, yet F does not move up to E.
TEST_F(LaufwerkTest, DrivesAreListedByTheLetterRule) {
  schreibeDatei(geraet(0), "");
  schreibeDatei(geraet(2), "");
  fs::create_directories(geraete() + "sr1");  // a folder is no drive
  int flags[26];
  EXPECT_EQ(app.sucheLaufwerke(flags), 2);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(flags[i], i == 3 || i == 5 ? 1 : 0) << char('A' + i);
  EXPECT_EQ(CApplikation::ersteLaufwerk(flags), 3);
  EXPECT_EQ(plat::opticalDevicePath('D'), geraet(0));
  // The letter is taken in either case. C lies before the first optical drive and gives an empty
  // path.
  EXPECT_EQ(plat::opticalDevicePath('f'), geraet(2));
  EXPECT_EQ(plat::opticalDevicePath('C'), "");
}

TEST_F(LaufwerkTest, UnitsAndMasks) {
  const char* erwartet[] = {"> TB", "Bytes", "KB", "MB", "GB", "TB", "> TB"};
  // Only 1 to 5 name a unit; 0 and 6 stand for values outside that range and both give the text
  // for too large.
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(CApplikation::getEinheit(i), erwartet[i]) << i;
  // The mask is one bit at the drive's index, so 3 gives 1 << 3 = 8. Zero and negative values both
  // end at bit 0.
  EXPECT_EQ(CApplikation::getLaufwerkMaske(0), 1u);
  EXPECT_EQ(CApplikation::getLaufwerkMaske(-4), 1u);
  EXPECT_EQ(CApplikation::getLaufwerkMaske(3), 8u);
  EXPECT_EQ(app.pruefeMedium(0x8000, 0), 0);
}

// sr1 belongs to the letter E, and the mounts table is still empty, so volume data, sizes and the
// IFO have to come out of the image itself.
TEST_F(LaufwerkTest, UdfImageReadFromTheDiscItself) {
  ASSERT_TRUE(testhilfe::erzeugeImage(dvdInhalt("film"), geraet(1), "FILM_2007"));
  app.setLaufwerk('E');
  LaufwerkInfo info{};
  // A value left over from the caller; the check for 0 further down shows that the query clears
  // the field.
  info.lReserve1 = 7;
  ASSERT_EQ(app.getLaufwerkInfo(&info), LW_OK);
  EXPECT_STREQ(info.cpRoot, "E:");
  EXPECT_STREQ(info.cpVolume, "FILM_2007");
  EXPECT_STREQ(info.cpDateiSystem, "UDF");
  EXPECT_NE(info.lSeriennummer, 0u);
  EXPECT_EQ(info.lBytesLow, DVD_BYTES);
  EXPECT_EQ(info.lBytesHigh, 0u);
  EXPECT_EQ(info.lMaxNamensLaenge, 255u);
  EXPECT_TRUE(info.lFlags & plat::VOLUME_READ_ONLY);
  EXPECT_EQ(info.lReserve1, 0u);
  // the files were written today
  EXPECT_EQ(info.nJahr, diesesJahr());

  // the serial is stable: the same disc, read again
  LaufwerkInfo zweites{};
  // The second query fills a fresh structure, so an equal serial cannot be a leftover of the first
  // one.
  ASSERT_EQ(app.getLaufwerkInfo(&zweites), LW_OK);
  EXPECT_EQ(zweites.lSeriennummer, info.lSeriennummer);

  unsigned char ifo[IFO_KOPF_LAENGE] = {};
  ASSERT_TRUE(app.leseLaufwerkIfo(ifo));
  EXPECT_EQ(ifo[REGION_BYTE], 0xFE);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ifo), 8), "DVDVIDEO");

  // the door of an image file: the error comes back, nothing else happens
  EXPECT_NE(app.LaufwerkTuer(true), 0);
  EXPECT_NE(app.LaufwerkTuer(false), 0);
}

// Not mounted, the years come from the UDF file entries, not from the
// volume's recording date (today): files and folders of 2007 give 2007, and
// one file of 2011 deep down gives 2011.
TEST_F(LaufwerkTest, NewestYearOfAnUnmountedDiscComesFromItsFileEntries) {
  std::string q = dvdInhalt("alt");
  // Stamps the whole tree with 2007. The root is put in by hand because the iterator does not
  // deliver it, and folders are stamped as well, since their stamps of today would otherwise win
  // over the files. A value other than 0 then gives one file a later write year.
  auto datiere = [&](int spaeter) {
    std::vector<std::string> pfade{q};
    for (const auto& e : fs::recursive_directory_iterator(q)) pfade.push_back(e.path().string());
    for (const std::string& p : pfade) setzeZeiten(p, 2007, 2007);
    if (spaeter) setzeZeiten(q + "Extras/liesmich.txt", 2007, spaeter);
  };
  // 0 stands for no later file and expects 2007. The image is built anew in each round, because
  // stamps changed in the folder do not reach an image that already exists.
  for (int spaeter : {0, 2011}) {
    SCOPED_TRACE(spaeter);
    datiere(spaeter);
    ASSERT_TRUE(testhilfe::erzeugeImage(q, geraet(1), "FILM_2007"));
    app.setLaufwerk('E');
    LaufwerkInfo info{};
    ASSERT_EQ(app.getLaufwerkInfo(&info), LW_OK);
    EXPECT_EQ(info.nJahr, spaeter ? spaeter : 2007);
    EXPECT_EQ(info.lBytesLow, DVD_BYTES);
  }
  // each entry has the times of its own file entry, the folder's "." and
  // ".." those of the folder and of the root
  int fehler = 0;
  // Asks the reader of the file entries directly, below the application, to see which entry
  // carries which year and not just the newest one. The folder still has the stamps of the last
  // round, with 2011.
  std::unique_ptr<plat::DiscFiles> quelle = plat::openUdfFiles(geraet(1), fehler);
  ASSERT_TRUE(quelle);
  std::vector<plat::DiscEntry> eintraege;
  ASSERT_TRUE(quelle->list("Extras/", eintraege));
  std::vector<std::string> namen;
  for (const plat::DiscEntry& e : eintraege) {
    namen.push_back(e.name);
    // Index 1 holds the access year and index 2 the write year. Only liesmich.txt was written in
    // 2011; its folder keeps 2007, because stamping a file does not touch the folder's write time.
    EXPECT_NE(e.years[1], 0) << e.name;  // the image writes the access time too
    EXPECT_EQ(e.years[2], e.name == "liesmich.txt" ? 2011 : 2007) << e.name;
  }
  EXPECT_EQ(namen, (std::vector<std::string>{".", "..", "liesmich.txt"}));
  // The volume's own recording year is this year, so the 2007 and 2011 above cannot have come from
  // it.
  plat::VolumeData v;
  ASSERT_EQ(plat::queryVolume('E', v), 0);
  EXPECT_EQ(v.recordingYear, diesesJahr());
}

TEST_F(LaufwerkTest, IfoIsFoundInAnyCaseAndAShortOneIsRefused) {
  ASSERT_TRUE(testhilfe::erzeugeImage(dvdInhalt("klein", true), geraet(0), "KLEIN"));
  app.setLaufwerk('D');
  unsigned char ifo[IFO_KOPF_LAENGE] = {};
  EXPECT_TRUE(app.leseLaufwerkIfo(ifo));
  EXPECT_EQ(ifo[REGION_BYTE], 0xFE);

  std::string q = inhalt("kurz");
  fs::create_directories(q + "VIDEO_TS");
  // One byte less than the header length: the IFO is found, but the read must fail and not deliver
  // a partly filled header.
  schreibeDatei(q + "VIDEO_TS/VIDEO_TS.IFO", testhilfe::ifoKopf(0, IFO_KOPF_LAENGE - 1));
  ASSERT_TRUE(testhilfe::erzeugeImage(q, geraet(0), "KURZ"));
  EXPECT_FALSE(app.leseLaufwerkIfo(ifo));
  // mounted, the same rules hold
  mounte(0, q);
  EXPECT_FALSE(app.leseLaufwerkIfo(ifo));
  // The image in sr0 is still the one with the short IFO, so success here proves that a mounted
  // disc is read through its folder. The lower-case names show that the search ignores case there
  // too.
  mounte(0, dvdInhalt("gemountet", true));
  EXPECT_TRUE(app.leseLaufwerkIfo(ifo));
}

TEST_F(LaufwerkTest, IsoImageIsTheWrongFileSystem) {
  // The last argument leaves out UDF, so the disc is recognised as CDFS. The volume fields are
  // filled all the same, while the sizes and the year stay 0, because the query ends before the
  // scan.
  ASSERT_TRUE(testhilfe::erzeugeImage(dvdInhalt("daten"), geraet(0), "DATEN", false));
  app.setLaufwerk('D');
  LaufwerkInfo info{};
  EXPECT_EQ(app.getLaufwerkInfo(&info), LW_FALSCHES_DATEISYSTEM);
  EXPECT_STREQ(info.cpRoot, "D:");
  EXPECT_STREQ(info.cpVolume, "DATEN");
  EXPECT_STREQ(info.cpDateiSystem, "CDFS");
  EXPECT_NE(info.lSeriennummer, 0u);
  EXPECT_EQ(info.lBytesLow, 0u);
  EXPECT_EQ(info.nJahr, 0);
}

// Two failures with the same result code, told apart by getLaufwerkFehler: ENOENT while sr0 does
// not exist, EMEDIUMTYPE once it exists but holds no known file system. The root text is set even
// when the query fails.
TEST_F(LaufwerkTest, VolumeErrorsCarryTheReason) {
  app.setLaufwerk('D');
  LaufwerkInfo info{};
  EXPECT_EQ(app.getLaufwerkInfo(&info), LW_FEHLER_VOLUME);  // no device at all
  EXPECT_EQ(app.getLaufwerkFehler(), ENOENT);
  EXPECT_STREQ(info.cpRoot, "D:");
  schreibeDatei(geraet(0), std::string(64 * 1024, 'x'));  // a disc without file system
  EXPECT_EQ(app.getLaufwerkInfo(&info), LW_FEHLER_VOLUME);
  EXPECT_EQ(app.getLaufwerkFehler(), EMEDIUMTYPE);
}

TEST_F(LaufwerkTest, MountedDiscIsScannedThroughItsMountPoint) {
  std::string q = dvdInhalt("mnt");
  // Built before the large files are added, so the image stays small. A total with those files can
  // then only come from the mounted folder, while the volume name still comes from the image.
  ASSERT_TRUE(testhilfe::erzeugeImage(q, geraet(0), "FILM_2007"));
  // 4,700,000,000 bytes in sparse files beside the DVD content
  sparse(q + "Extras/gross1.bin", 4000000000);
  // DVD_BYTES is taken off here because the DVD content is counted too: 4,000,000,000 +
  // 700,000,000 - 102,053 + 102,053 = 4,700,000,000.
  sparse(q + "Extras/gross2.bin", 700000000 - DVD_BYTES);
  mounte(0, q);
  app.setLaufwerk('D');
  LaufwerkInfo info{};
  ASSERT_EQ(app.getLaufwerkInfo(&info), LW_OK);
  EXPECT_STREQ(info.cpVolume, "FILM_2007");
  // The total does not fit 32 bits: 4,700,000,000 = 1 * 4,294,967,296 + 405,032,704, hence 1 in
  // the high part and the rest in the low part.
  EXPECT_EQ(info.lBytesLow, 405032704u);
  EXPECT_EQ(info.lBytesHigh, 1u);
}

TEST_F(LaufwerkTest, NewestYearFollowsTheScanRules) {
  std::string q = inhalt("jahre");
  fs::create_directories(q + "A/B");
  schreibeDatei(q + "datei.txt", "x");
  schreibeDatei(q + "A/B/tief.txt", "yy");
  // An empty file is enough for the drive, because scanneLaufwerk is called directly and finds its
  // files through the mounts table.
  schreibeDatei(geraet(0), "");
  mounte(0, q);
  app.setLaufwerk('D');
  // creation times are those of today; years beyond today show which stamp counted
  const int heute = diesesJahr();
  // A fresh structure for each scan, so the year of an earlier scan cannot stay as the maximum.
  // The years below rise from step to step, which makes the newly set stamp the expected winner.
  auto scan = [&] {
    LaufwerkInfo info{};
    EXPECT_TRUE(app.scanneLaufwerk(&info));
    return info.nJahr;
  };
  EXPECT_EQ(scan(), heute);
  setzeZeiten(q + "A/B/tief.txt", heute + 20, heute + 21);  // access, write
  EXPECT_EQ(scan(), heute + 21);
  // Here the access year is later than the write year and wins: 30 against 25 years ahead. The
  // step before had it the other way round, so both stamps are shown to count.
  setzeZeiten(q + "datei.txt", heute + 30, heute + 25);
  EXPECT_EQ(scan(), heute + 30);
  // a folder's own stamps count through its "." entry
  setzeZeiten(q + "A/B", heute + 40, heute + 40);
  EXPECT_EQ(scan(), heute + 40);
  // the root's own stamps do not (the root level skips "." and "..")
  setzeZeiten(q, heute + 50, heute + 50);
  EXPECT_EQ(scan(), heute + 50);  // but ".." of A is the root
  // Without A no ".." entry leads to the root any more. Removing A also changes the root's write
  // time, so the root is stamped afterwards; the result falls back to the 30 years of datei.txt.
  fs::remove_all(q + "A");
  setzeZeiten(q, heute + 60, heute + 60);
  EXPECT_EQ(scan(), heute + 30);
}

TEST_F(LaufwerkTest, EmptyRootAndUnlistableDisc) {
  std::string q = inhalt("leer");
  schreibeDatei(geraet(0), "");
  mounte(0, q);
  app.setLaufwerk('D');
  LaufwerkInfo info{};
  // An old value that the scan has to overwrite: a disc without files gives year 0, not the year
  // the caller left there.
  info.nJahr = 1999;
  EXPECT_TRUE(app.scanneLaufwerk(&info));
  EXPECT_EQ(info.nJahr, 0);
  EXPECT_EQ(info.lBytesLow, 0u);
  EXPECT_EQ(info.lBytesHigh, 0u);
  // A mount point that does not exist is no failure of the scan; it reports success with no bytes.
  // Only the direct call with an empty folder name returns false.
  mounte(0, q + "fehlt/");
  EXPECT_TRUE(app.scanneLaufwerk(&info));
  EXPECT_EQ(info.lBytesLow, 0u);
  EXPECT_FALSE(app.scanneVerzeichnis("", nullptr, &info));
}

TEST_F(LaufwerkTest, LinksAreNotFollowedAndNestingIsBounded) {
  std::string q = inhalt("schleife");
  schreibeDatei(q + "a.txt", "1234");
  fs::create_directories(q + "S");
  // Followed, this link would lead from S back to the root and count a.txt again and again; the
  // next one would lead out of the disc into the temporary folder.
  fs::create_symlink("..", q + "S/zurueck");
  fs::create_symlink(tmp.pfad(), q + "aussen");
  std::string tief = q;
  // Builds a chain of folders six levels longer than the allowed depth. At i = 10, after eleven
  // levels, a file of two bytes is placed that still has to be counted.
  for (int i = 0; i < CApplikation::SCAN_MAX_TIEFE + 6; ++i) {
    tief += "t/";
    if (i == 10) {
      fs::create_directories(tief);
      schreibeDatei(tief + "zehn.txt", "12");
    }
  }
  fs::create_directories(tief);
  schreibeDatei(tief + "zu_tief.txt", "123456789");
  schreibeDatei(geraet(0), "");
  mounte(0, q);
  app.setLaufwerk('D');
  LaufwerkInfo info{};
  EXPECT_TRUE(app.scanneLaufwerk(&info));
  // 4 bytes of a.txt and 2 of zehn.txt. The 9 bytes at the end of the chain lie too deep, and
  // neither the links nor what they point to add anything.
  EXPECT_EQ(info.lBytesLow, 6u);
}

TEST(Mounttabelle, EscapesAndDeviceNames) {
  // The table holds the characters \040, the octal escape for a blank; it ends after three digits,
  // so 2007 belongs to the name. The line with a single field must be skipped without losing the
  // sr0 line after it. Results end with a slash, ready for a file name.
  const std::string text =
      "/dev/sda1 / ext4 rw 0 0\n"
      "/dev/sr1 /media/ich/FILM\\0402007 udf ro 0 0\n"
      "kaputt\n"
      "/dev/sr0 /mnt/dvd iso9660 ro 0 0\n";
  EXPECT_EQ(plat::findMountPoint(text, "/dev/sr1"), "/media/ich/FILM 2007/");
  EXPECT_EQ(plat::findMountPoint(text, "/dev/sr0"), "/mnt/dvd/");
  EXPECT_EQ(plat::findMountPoint(text, "/dev/sr2"), "");
  // The serial depends only on its arguments: equal input gives the same number, and one changed
  // character gives another one here.
  EXPECT_EQ(plat::volumeSerial("udf", "abc", "X"), plat::volumeSerial("udf", "abc", "X"));
  EXPECT_NE(plat::volumeSerial("udf", "abc", "X"), plat::volumeSerial("udf", "abd", "X"));
}

}  // namespace

TEST(DvdInfoTexte, SizeUnitTypeAndRegions) {
  // The unit changes at powers of 1024, but the disc type at 4,700,000,000 bytes in decimal. That
  // is why two neighbouring rows both read 4.38 GB and still name different types.
  struct Fall {
    uint64_t bytes;
    const char* text;
    const char* typ;
  } faelle[] = {{0, "0.00 Bytes", "DVD 5 oder DVD 10"},
                {1023, "1023.00 Bytes", "DVD 5 oder DVD 10"},
                {1024, "1.00 KB", "DVD 5 oder DVD 10"},
                {4699999999ull, "4.38 GB", "DVD 5 oder DVD 10"},
                {4700000000ull, "4.38 GB", "DVD 9 oder DVD 18"},
                {9000000000ull, "8.38 GB", "DVD 9 oder DVD 18"},
                {1099511627776ull, "1.00 TB", "DVD 9 oder DVD 18"}};
  for (const Fall& f : faelle) {
    // Splits the size the way LaufwerkInfo carries it; 4,700,000,000 becomes high 1 and low
    // 405032704, so the type has to be judged from both halves.
    const uint32_t low = uint32_t(f.bytes), high = uint32_t(f.bytes >> 32);
    EXPECT_EQ(formatiereGroesse(low, high), f.text) << f.bytes;
    EXPECT_STREQ(dvdTyp(low, high), f.typ) << f.bytes;
  }
  unsigned char kopf[IFO_KOPF_LAENGE] = {};
  // In the region byte a cleared bit allows a region, and regionFlags turns this round within
  // eight bits: 0xFE gives 1, 0x00 gives 0xFF and 0xC0 gives 0x3F.
  kopf[REGION_BYTE] = 0xFE;
  EXPECT_EQ(regionFlags(kopf), 1);
  kopf[REGION_BYTE] = 0x00;
  EXPECT_EQ(regionFlags(kopf), 0xFF);
  kopf[REGION_BYTE] = 0xC0;
  EXPECT_EQ(regionFlags(kopf), 0x3F);
}
