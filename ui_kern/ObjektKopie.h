// The deep copy of a DVD with its films, or of a single film, into another
// box or DVD: new rows for the object and for everything linked to it, the
// film texts and the tag files. Cover links are not copied. Only rows and
// files: the tree is the caller's.
#pragma once
#include <cstdint>
#include <functional>

class CApplikation;
class Datenbank;

// Copies the tag file of an object (kind 2 DVD, 3 film) from one id to
// another; false when the copy failed (the copy goes on all the same).
using TagsKopieren = std::function<bool(int art, int32_t quelle, int32_t ziel)>;

// The new film's id, linked at the end of the DVD's films; 0 when nothing
// was copied. A failure after the new row exists removes everything made
// for the copy, so no half copy is left.
int32_t kopiereFilmZeilen(Datenbank& db, const CApplikation& app, int32_t quellFilm,
                          int32_t zielDvd, const TagsKopieren& tags);

// The new DVD's id, linked at the end of the box's DVDs, with its extras and
// a copy of each film in the source's order; 0 when nothing was copied.
int32_t kopiereDvdZeilen(Datenbank& db, const CApplikation& app, int32_t quellDvd, int32_t zielBox,
                         const TagsKopieren& tags);

// One more than the highest running number of the box's DVDs or the DVD's
// films, read from the tables; 1 when there is none.
uint16_t naechsteDvdPosition(Datenbank& db, int32_t boxId);
uint16_t naechsteFilmPosition(Datenbank& db, int32_t dvdId);
