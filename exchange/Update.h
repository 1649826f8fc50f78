// The update: the update list of the service, the comparison with the
// program's own version, the download and its checks, and the hand-over to
// the updater. Plain C++; messages, clipboard, documents and the window's
// waiting go through UpdateOberflaeche.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exchange/HttpDownload.h"

struct UpdateEintrag {
  char* cpName = nullptr;
  int32_t a = 0, b = 0, c = 0, d = 0;
  int64_t datum = 0;  // local time at 00:00:00; 0 when unset
  int32_t einheit = 0;
  int32_t groesse = 0;
  char* cpOrdner = nullptr;
  char* cpDownload = nullptr;
  char* cpInfo = nullptr;
  char* cpLiesMich = nullptr;
  // SHA-256 (hex) of the container, the info and the readme document
  char* cpHashDownload = nullptr;
  char* cpHashInfo = nullptr;
  char* cpHashLiesMich = nullptr;
  UpdateEintrag* pNext = nullptr;
};

struct UpdateInfo {
  int32_t a = 0, b = 0, c = 0, d = 0;
  int32_t einheit = 0;
  int32_t groesse = 0;
  int64_t datum = 0;
  char cpNeu[261] = {};
  char cpAlt[261] = {};
  char cpBackup[261] = {};
};

// The settings of the update; the values are built in, tests set others.
struct UpdateEinstellungen {
  std::string basisAdresse;
  std::string listenName;
  std::string homepage;
  std::string updaterArgument;  // the updater's fixed first argument
  std::string publicKey;        // Ed25519, 64 hex digits
  std::string programmName;     // the running program's file in the program folder
};
UpdateEinstellungen& updateEinstellungen();
// The built-in values.
UpdateEinstellungen standardUpdateEinstellungen();

// The program's own version; tests set another (nullptr: the built-in one).
void setEigeneVersion(const int32_t* abcd);
// The updater's container (resource "ZOR" 174); tests set another.
void setUpdaterContainer(const std::string* container);

// Message styles and answers as the program's message boxes know them.
constexpr unsigned UPD_MB_OK = 0x0, UPD_MB_YESNO = 0x4, UPD_MB_ICONSTOP = 0x10,
                   UPD_MB_ICONQUESTION = 0x20, UPD_MB_ICONWARNING = 0x30,
                   UPD_MB_ICONINFORMATION = 0x40;
constexpr int UPD_IDYES = 6;

class UpdateOberflaeche {
 public:
  virtual ~UpdateOberflaeche() = default;
  virtual int meldung(const std::string& text, const std::string& titel, unsigned stil) = 0;
  virtual bool zwischenablage(const std::string& text) = 0;
  // Opens a checked document with the desktop's program for its kind.
  virtual bool oeffneDokument(const std::string& pfad) = 0;
  // The wait function of the downloads (the window's events, cancel).
  virtual std::function<bool()> warten() { return {}; }
  // Called when a download has ended.
  virtual std::function<void()> fertig() { return {}; }
  // Shows a broken transfer's reason.
  virtual void downloadFehler(const std::string& text) { (void)text; }
  // The process whose end the updater waits for; normally this one.
  virtual int wartePid();
  // Starts the updater; the default spawns it with the argument array.
  virtual bool starteUpdater(const std::vector<std::string>& argv, const std::string& ordner);
};

// List entries.
bool parseUpdateZeile(UpdateEintrag* eintrag, const std::string& zeile);
UpdateEintrag* neuerUpdateEintrag(const std::string& zeile);
void addUpdateEintrag(UpdateEintrag* eintrag, UpdateEintrag** liste);
void freeUpdateListe(UpdateEintrag* liste);
UpdateEintrag* findeUpdateEintrag(const char* name, UpdateEintrag* liste);
// The entries of the bytes of a list file (comments and empty lines skipped).
UpdateEintrag* parseUpdateListe(const std::string& bytes);
bool getNextDatum(int64_t* datum, const std::string& zeile, size_t& pos, char trenner);

bool getVersionInfo(UpdateEintrag* eigene);
bool isNeuereVersion(const UpdateEintrag* eintrag, UpdateEintrag* eigene);
const char* getEinheit(int32_t einheit);

// A name from the list as a plain file name of the program folder; empty when
// it cannot be one ("", ".", "..", characters other than letters, digits, '.',
// '_' and '-', or one of the program's own files).
std::string updateDateiName(const char* name);
// Whether a document of that name may be opened (.txt .htm .html .pdf .rtf).
bool istErlaubtesDokument(const std::string& name);

// Downloads the list and its signature, checks the signature and parses it;
// none when the download or the check fails. The list file is deleted.
UpdateEintrag* getUpdateListe(HttpSitzung* sitzung, const std::string& adresse);

// True only when the updater was started.
bool UpdateSuchen(const char* name, UpdateOberflaeche& ui, const std::string& listenName,
                  const std::string& homepage, UpdateInfo* info);
