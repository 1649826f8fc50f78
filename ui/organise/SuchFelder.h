// The five fields of a criterion, shared by the search dialog and the
// criterion editor: object, criterion, operator, data and link, filled
// from the criteria tables; the codes are the entries' item data.
#pragma once
#include <cstdint>
#include <string>

class wxChoice;
class wxComboBox;
class wxWindow;

namespace plat {
class Controls;
}

namespace suchfelder {

// The fields' control ids.
constexpr int IDC_OBJEKT = 1000;
constexpr int IDC_KRITERIUM = 1001;
constexpr int IDC_OPERATOR = 1002;
constexpr int IDC_DATEN = 1003;
constexpr int IDC_VERKNUEPFUNG = 1004;

struct Felder {
  wxChoice* objekt;
  wxChoice* kriterium;
  wxChoice* operator_;
  wxComboBox* daten;
  wxChoice* verknuepfung;
};
// The five fields with their labels in the top row of a dialog; the fields
// are made on client, the host of the dialog's controls.
Felder erzeugeFelder(plat::Controls& dialog, wxWindow* client);

void fuelleObjekte(wxChoice* c);         // "Box", "Dvd", "Film"
void fuelleAlleOperatoren(wxChoice* c);  // the six in code order
void fuelleVerknuepfungen(wxChoice* c);  // "UND", "ODER", "<=>"
// The kind's offered criteria, sorted, the first selected.
void fuelleKriterien(wxChoice* c, int32_t art);
// The criterion's operators with "=" selected, and its data field: emptied,
// its typing limit, and its catalogue list (sorted, the first selected) or
// its one entry.
void richteKriteriumEin(wxChoice* op, wxComboBox* daten, int32_t art, int32_t code);

// The selected entry's code; -1 when none is selected.
int32_t getCode(const wxChoice* c);
// Selects the first entry with the code; false and the selection unchanged
// when no entry has it.
bool waehleCode(wxChoice* c, int32_t code);
std::string getText(const wxChoice* c);  // the selected entry's text

}  // namespace suchfelder
