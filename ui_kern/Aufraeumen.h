// Housekeeping of the main window that touches files only: the tags of an
// object and everything below it, and the stored background picture.
#pragma once
#include <cstdint>
#include <string>

class CApplikation;
class Datenbank;

// Deletes the tag files of the object (art 1 box, 2 DVD, 3 film) and of the
// DVDs and films below it, read from the tables.
void entferneAlleTags(Datenbank& db, const CApplikation& app, int art, int32_t id);

// The stored background is "Hintergrund" with the picture's extension in the
// cover folder. Deletes every one; false when a delete failed.
bool loescheHintergrund(const CApplikation& app);
// Makes the picture file the stored background. The background stored
// before, with whatever extension, goes to the folder of removed files, so
// exactly one stays. False when the copy failed (none is stored then).
bool setzeHintergrund(const CApplikation& app, const std::string& quelle);
