// What the box, DVD and film commands of the main window do to rows and
// files, apart from the tree: the box cover moved to the folder of removed
// files, positions exchanged by a move, and a cancelled new object removed
// with everything stored under its id.
#pragma once
#include <cstdint>

class CApplikation;
class Datenbank;

// Moves every cover file of the box into the folder of removed files under
// the same name (an older file there is replaced). When neither a rename nor
// a copy works the cover is deleted all the same, so a box that later gets
// the id never shows it. False when a cover could not be kept.
bool verschiebeCoverNachReste(const CApplikation& app, int32_t boxId);

// Exchanges the positions of two DVDs of a box (DVD_Box rows) or of two films
// of a DVD (DVD_Film rows). False, with the rows as they were, when a row is
// missing or cannot be written; the tree must not change then.
bool tauscheDvdPositionen(Datenbank& db, int32_t dvdA, int32_t dvdB);
bool tauscheFilmPositionen(Datenbank& db, int32_t filmA, int32_t filmB);

// A new object whose editor was cancelled: the row with every link row,
// title, text, tag and cover-link file made for it (an editor writes some
// at once), and for a box its cover. Nothing is left for the next object
// that is given the same id.
void entferneNeueBox(Datenbank& db, const CApplikation& app, int32_t boxId);
void entferneNeueDvd(Datenbank& db, int32_t dvdId);
void entferneNeuenFilm(Datenbank& db, int32_t filmId);
