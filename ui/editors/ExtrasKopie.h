// What the box and DVD editors share: the working copy of an object's
// extras, the extras picker over it, the tree clean-up after the extras
// rows were rewritten, and the sorted catalogue combo (packaging, format).
#pragma once
#include <cstdint>
#include <vector>

#include "db/datenbank/BaumSchnittstelle.h"

struct ListenElement;
struct ObjektElement;
class CBerichtsListe;
class CMainFrame;
class wxChoice;
class wxWindow;

namespace extras {
// A Datensatz1 copy (id, name) of each element; klasse names the copier in
// the memory trace.
ListenElement* kopiere(ObjektElement* liste, const char* klasse);
void zeige(CBerichtsListe* liste, ListenElement* kopie);
// The extras picker on the copy; on IDOK the copy is replaced and true;
// otherwise the copy loses the extras deleted in the catalogue meanwhile.
bool waehle(wxWindow* eltern, CMainFrame* frame, ListenElement*& kopie);
// Drops elements whose object is no longer in the extras catalogue (a
// catalogue delete saved inside a cancelled picker, a failed insert).
void nurBestehende(ListenElement*& kopie);
// Deletes the tree items of a loaded extras sub-list and its folder, frees
// the sub-list (so the tree loads it again) and collapses the owner.
void entferneAusBaum(CMainFrame* frame, ObjektElement*& liste, BaumItem besitzer);
}  // namespace extras

namespace katalogwahl {
// " " (id 0) first, then the cached catalogue of the type sorted by name
// without regard to case; ids holds the entries' ids.
void fuelle(wxChoice* combo, std::vector<int32_t>& ids, int typ);
// The entry with the id, else the first.
void waehle(wxChoice* combo, const std::vector<int32_t>& ids, int32_t id);
int32_t getId(wxChoice* combo, const std::vector<int32_t>& ids);
// The catalogue editor of the type through the frame, then the list filled
// anew with the entry the editor chose, else the one chosen before.
void bearbeite(wxChoice* combo, std::vector<int32_t>& ids, int typ, CMainFrame* frame);
}  // namespace katalogwahl
