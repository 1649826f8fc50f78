// The tag search over the tag files ("<kind>_<id>.txt" in the Tags folder)
// and the texts of its hits.
#pragma once
#include <cstdint>
#include <string>

class CApplikation;

// One object found: kind and id from the tag file's name.
struct TagTreffer {
  int32_t art = 0;
  int32_t id = 0;
  char* text = nullptr;  // never set by the search; freed with the record
  TagTreffer* pNext = nullptr;
};

void freeTagTreffer(TagTreffer*& liste);
int zaehleTagTreffer(const TagTreffer* liste);

// Kind and id of a tag file's name: the decimal number at its start and the
// one after its first "_", both greater than 0.
bool tagDateiObjekt(const std::string& name, int32_t& art, int32_t& id);

// The objects of kind art (1 to 3; 0 every kind) with a tag line that holds
// suchText (stored form; '*' and '?' are wildcards): one hit per object, in
// the order of the file names. None for an empty text.
TagTreffer* sucheTags(const CApplikation& app, int art, const std::string& suchText);

// "Box", "Dvd", "Film"; "???" for another kind.
std::string tagObjektText(int art);
// One line of the printed and copied hit list: " {box}" only for a DVD or a
// film whose box title is not its own name (ignoring case).
std::string tagTrefferZeile(int art, const std::string& name, const std::string& boxTitel);
