// The application object: the service object of the whole program. Folders,
// trace log, registry settings, placements, per-object files and utilities.
// Plain C++ without the toolkit; CQuillorApp adds the toolkit's side.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Log.h"
#include "platform/InstanceLock.h"
#include "platform/Placement.h"

struct BoxElement;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
typedef int BOOL;

class CApplikation {
 public:
  CApplikation();
  virtual ~CApplikation();
  CApplikation(const CApplikation&) = delete;
  CApplikation& operator=(const CApplikation&) = delete;

  // --- start-up and exit ---------------------------------------------------
  // The whole start-up; ends the process when another instance runs.
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // Steps up to the instance check; false when another instance runs.
  bool startVorRahmenwerk();
  // Steps after the framework's own initialisation, up to the splash.
  void startNachRahmenwerk();
  virtual void ladeIcons() {}

  int sucheOption(const std::string& name) const;
  std::string getOption(int index) const;
  const std::vector<std::string>& getOptionen() const { return optionen; }
  // The command-line text after the program name, as the options read it.
  void setKommandozeile(const std::string& text) { kommandozeile = text; }
  static std::string kommandozeileAus(int argc, char** argv);
  static std::vector<std::string> splitteKommandozeile(std::string text);
  void wendeOptionenAn();

  std::string getProgrammPfad() const;
  BOOL getVersion(uint32_t& least, uint32_t& most) const;
  BOOL getVersionInfo(std::string& fileVersion, std::string& productVersion,
                      std::string& comments, std::string& legal) const;
  BOOL istGedenktag() const;
  void setBeschaeftigt(bool flag) { beschaeftigt = flag; }
  bool istBeschaeftigt() const { return beschaeftigt; }

  // --- trace log and message files ----------------------------------------
  void setLogDatei(std::string pfad);
  void setMeldungenPfad(const std::string& pfad) { meldungenPfad = pfad; }
  std::string getMeldungenPfad() const { return meldungenPfad; }
  void setMeldungsDatei(const std::string& name) { meldungsDatei = name; }
  std::string getMeldungsDatei() const { return meldungsDatei; }
  std::string getZeit(char trenner) const;
  std::string getDatum(int reihenfolge, char trenner) const;

  // --- registry -------------------------------------------------------------
  void leseDword(const std::string& name, int32_t& wert);
  BOOL schreibeDword(const std::string& name, uint32_t wert);
  BOOL leseString(const std::string& name, std::string& wert);
  BOOL schreibeString(const std::string& name, const std::string& wert);
  BOOL getImportUrl(std::string& url);
  BOOL setImportUrl(const std::string& url);
  BOOL getLastPicPath(std::string& pfad);
  BOOL setLastPicPath(const std::string& pfad);
  BOOL getOptions(int32_t& wert);
  BOOL setOptions(int32_t wert);
  BOOL getOptions2(int32_t& wert);
  BOOL setOptions2(int32_t wert);
  BOOL getFilmTitelSuche(int32_t& wert);
  BOOL setFilmTitelSuche(int32_t wert);
  BOOL getFilter(int32_t& wert);
  BOOL setFilter(int32_t wert);
  BOOL getXMLFilter(int32_t& wert);
  BOOL setXMLFilter(int32_t wert);
  BOOL getMaxFilmeAufklappen(int32_t& wert);
  BOOL setMaxFilmeAufklappen(int32_t wert);
  BOOL ladeFensterPosition(const std::string& name, plat::PlaceableWindow* fenster, int* extra);
  BOOL speichereFensterPosition(const std::string& name, plat::PlaceableWindow* fenster,
                                const int* extra);
  void loescheFensterPosition();
  // The placement text of ten numbers (and the extra); parsing as the loader does.
  static std::string formatierePlatzierung(const plat::WindowPlacement& p, const int* extra);
  static int parsePlatzierung(const std::string& text, int32_t zahlen[11]);

  // --- program folders and per-object files --------------------------------
  static int erzeugeVerzeichnis(std::string pfad);
  static void addBackslash(std::string& pfad);

  // --- text utilities --------------------------------------------------------
  // "*" any sequence, "?" one character; texts of any length.
  bool passtMuster(std::string text, std::string muster, bool trimmen) const;
  void setGrossKlein(unsigned char flag) { grossKlein = flag; }
  unsigned char getGrossKlein() const { return grossKlein; }
  static bool gleichesZeichen(char a, char b, unsigned char grossKlein);
  static char kleinbuchstabe(char c);
  static void entschluesseln(char* text);
  static void entschluesseln(std::string& text);

 protected:
  // The framework's own initialisation and the splash; the toolkit's
  // application overrides them.
  virtual bool rahmenwerkInit() { return true; }
  virtual void zeigeSplash(int32_t ms) { (void)ms; }
  virtual void beendeProzess(int code);

 public:
  char laufwerk = 0;
  BoxElement* pBoxListe = nullptr;
  std::string coverPfad = "C:\\Cover\\";
  std::string datenPfad = "C:\\Daten\\";
  std::string kommentarPfad = "C:\\Kommentare\\";
  std::string inhaltPfad = "C:\\Inhalt\\";
  std::string restePfad = "C:\\Reste\\";
  std::string vorlagenPfad = "C:\\Vorlagen\\";
  std::string tagsPfad = "C:\\Tags\\";
  std::string backupsPfad = "C:\\Backups\\";
  std::string updatesPfad = "C:\\Updates\\";
  std::string oclPfad = "C:\\Ocl\\";

 protected:
  std::vector<std::string> optionen;
  std::string kommandozeile;
  unsigned char grossKlein = 1;
  std::atomic<bool> beschaeftigt{false};
  plat::InstanceLock mutex;
  int32_t splashZeit = 2000;
};

// The one application object of the running program (or of a test).
CApplikation* dieApp();

// Name of the single-instance lock.
extern const char* const INSTANZ_NAME;
