// The validation run: positions 1..n for the DVDs of every box and the films
// of every DVD, then alias links without a person and aliases without a
// link removed. One box or row per step, so that the status dialog's worker
// can step it and stop between two steps; each step finishes its writes.
#pragma once
#include <cstdint>
#include <string>

class Datenbank;
struct ListenElement;

// What the step tells the status dialog; the dialog's side hands it on to
// the window.
class StatusRueckmeldung {
 public:
  virtual ~StatusRueckmeldung() = default;
  virtual void setStatusText(const std::string& text) = 0;
  virtual void progressInit(int von, int bis, int schritt, int position) = 0;
};

// The job context; zero before the first step.
struct ValidierungsKontext {
  int32_t nPhase = 0;
  int32_t nZaehler = 0;
  int32_t nGesamt = 0;
  uint8_t bGeaendert = 0;
  ListenElement* pBoxCursor = nullptr;
  ListenElement* pBoxListe = nullptr;
  ListenElement* pFilmAliasListe = nullptr;
  ListenElement* pFilmAliasCursor = nullptr;
  ListenElement* pAliasListe = nullptr;
  ListenElement* pAliasCursor = nullptr;
};

// The message file of the run, in the messages folder.
extern const char* const VALIDIERUNG_LOG_NAME;
extern const char* const VALIDIERUNG_LOG_EXT;

// Names and empties the message file and writes the start lines.
void beginneValidierungsLog();
// The end lines.
void beendeValidierungsLog();
// Loads the boxes into the context; their number (0: nothing to step).
// With boxes, writes the run's first trace and message lines.
int ladeValidierungsBoxen(Datenbank& db, ValidierungsKontext& k);
// One step; false when the run is complete (the caller clears its flag).
bool validiereSchritt(Datenbank& db, ValidierungsKontext& k, StatusRueckmeldung* status);
// Releases what the context still holds (after a cancelled run).
void gibValidierungFrei(Datenbank& db, ValidierungsKontext& k);

// Positions of one list of link rows as 1..n: the database's renumbering
// for the entries above 0, and entries of 0 before all of them, in row
// order, so that no two rows share a position.
bool normierePositionen(Datenbank& db, int n, int32_t* positionen);
