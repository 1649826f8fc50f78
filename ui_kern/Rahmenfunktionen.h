// What the main window's frame functions compute without a window: an
// object's display title, the renumbering of positions after a delete, and
// the tag texts given to an object.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/RegularFile.h"

class CApplikation;
class Datenbank;

namespace rahmenkern {

// The title of a box (art 1), DVD (2) or the main title of a film (3); empty
// for another kind or a missing object.
std::string getObjektName(Datenbank& db, int art, int32_t id);

// The DVDs of a box (the films of a DVD) get the positions 1..n in the order
// of their old positions. False when there was nothing to renumber.
bool normalisiereDvdPositionen(Datenbank& db, int32_t boxId);
bool normalisiereFilmPositionen(Datenbank& db, int32_t dvdId);

// Appends the first n texts, each cut to 128 characters, to the object's tag
// file; the tags already there stay, duplicates included. A tag file that is
// there but refused (plat::refused) is left as it is: the outcome says why.
plat::ReadOutcome addStempelTags(const CApplikation& app, int art, int32_t id, int n,
                                 const std::vector<std::string>& texte);

}  // namespace rahmenkern
