// Loads the sub-lists below a box, DVD or film straight from the database,
// as the tree loads them when an item is expanded, for code that has no
// tree (tests, and lists of objects that no tree item holds). Lists that
// are loaded already are kept.
#pragma once

class Datenbank;
struct BoxElement;
struct DvdElement;
struct FilmElement;

// tief: every level below as well (DVDs with their films, films with theirs).
void ladeBoxUnterlisten(Datenbank& db, BoxElement* box, bool tief);
void ladeDvdUnterlisten(Datenbank& db, DvdElement* dvd, bool tief);
void ladeFilmUnterlisten(Datenbank& db, FilmElement* film);
