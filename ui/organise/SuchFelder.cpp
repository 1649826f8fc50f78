/*
 * Creates the fields of a criterion and fills them from the criteria tables. Each choice entry has
 * its code as client data, so callers work with codes and not with positions. The object decides
 * which criteria are offered, and object and criterion together decide operators and data; so
 * fuelleKriterien comes first, and richteKriteriumEin follows after each change of the criterion.
 */
#include "ui/organise/SuchFelder.h"

#include <wx/choice.h>
#include <wx/combobox.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "db/datenbank/Datenbank.h"
#include "platform/wx/Controls.h"
#include "platform/wx/Ui.h"
#include "ui_kern/Suchkriterien.h"

namespace suchfelder {

Felder erzeugeFelder(plat::Controls& dialog, wxWindow* client) {
  dialog.label("Objekt", 7, 7);
  dialog.label("Kriterium", 62, 7);
  dialog.label("Operator", 152, 7);
  dialog.label("Daten", 197, 7);
  dialog.label("Verknüpfung", 277, 7);
  Felder f;
  f.objekt = dialog.choice(IDC_OBJEKT, dialog.du(7, 17), dialog.duSize(50, 14));
  f.kriterium = dialog.choice(IDC_KRITERIUM, dialog.du(62, 17), dialog.duSize(85, 14));
  f.operator_ = dialog.choice(IDC_OPERATOR, dialog.du(152, 17), dialog.duSize(40, 14));
  f.daten = new wxComboBox(client, IDC_DATEN, wxString(), dialog.du(197, 17), dialog.duSize(75, 14),
                           0, nullptr, wxCB_DROPDOWN);
  // The combo box is not made through dialog.choice, so its font is set here.
  f.daten->SetFont(client->GetFont());
  f.verknuepfung = dialog.choice(IDC_VERKNUEPFUNG, dialog.du(277, 17), dialog.duSize(46, 14));
  return f;
}

namespace {
// The code itself is packed into the pointer value. Nothing is allocated or has to be freed, and
// the pointer must never be followed; getCode and waehleCode undo the same casts.
void neu(wxChoice* c, const std::string& text, int32_t code) {
  c->Append(plat::toUi(text), reinterpret_cast<void*>(static_cast<intptr_t>(code)));
}
}  // namespace

void fuelleObjekte(wxChoice* c) {
  c->Clear();
  // Relies on the codes from SK_BOX to SK_FILM being consecutive.
  for (int32_t a = SK_BOX; a <= SK_FILM; ++a) neu(c, suchkriterien::objektText(a), a);
}

void fuelleAlleOperatoren(wxChoice* c) {
  c->Clear();
  for (int32_t o = 1; o <= 6; ++o) neu(c, suchkriterien::operatorText(o), o);
}

void fuelleVerknuepfungen(wxChoice* c) {
  c->Clear();
  for (int32_t v : suchkriterien::verknuepfungen()) neu(c, suchkriterien::verknuepfungText(v), v);
}

void fuelleKriterien(wxChoice* c, int32_t art) {
  c->Clear();
  for (const KriteriumArt* k : suchkriterien::angeboten(art)) neu(c, k->name, k->code);
  // SetSelection sends no event, so operators and data field do not follow by themselves.
  if (c->GetCount() > 0) c->SetSelection(0);
}

void richteKriteriumEin(wxChoice* op, wxComboBox* daten, int32_t art, int32_t code) {
  op->Clear();
  for (int32_t o : suchkriterien::operatoren(art, code)) neu(op, suchkriterien::operatorText(o), o);
  if (op->GetCount() > 0) op->SetSelection(0);
  daten->Clear();
  daten->SetValue(wxString());
  const KriteriumArt* k = suchkriterien::finde(art, code);
  // An unknown criterion ends here with an empty data field.
  if (!k) return;
  daten->SetMaxLength(static_cast<unsigned long>(k->grenze));
  if (k->katalogTyp > 0) {
    std::vector<std::string> namen;
    for (ListenElement* p = datenbank.getUrObjektListe(k->katalogTyp); p; p = p->pNext)
      if (p->pObjekt) namen.push_back(static_cast<Datensatz1*>(p->pObjekt)->cpText);
    // Names that the comparison takes as equal keep their order from the catalogue.
    std::stable_sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
      return suchkriterien::vergleicheSortiert(a, b) < 0;
    });
    for (const std::string& n : namen) daten->Append(plat::toUi(n));
    if (!namen.empty()) daten->SetSelection(0);
  } else if (k->eintrag) {
    daten->Append(plat::toUi(k->eintrag));
  }
}

int32_t getCode(const wxChoice* c) {
  // A null field counts as one with nothing selected.
  int i = c ? c->GetSelection() : wxNOT_FOUND;
  if (i == wxNOT_FOUND) return -1;
  return static_cast<int32_t>(
      reinterpret_cast<intptr_t>(c->GetClientData(static_cast<unsigned>(i))));
}

bool waehleCode(wxChoice* c, int32_t code) {
  for (unsigned i = 0; i < c->GetCount(); ++i)
    if (static_cast<int32_t>(reinterpret_cast<intptr_t>(c->GetClientData(i))) == code) {
      c->SetSelection(static_cast<int>(i));
      return true;
    }
  return false;
}

std::string getText(const wxChoice* c) {
  int i = c ? c->GetSelection() : wxNOT_FOUND;
  return i == wxNOT_FOUND ? std::string() : plat::fromUi(c->GetString(static_cast<unsigned>(i)));
}

}  // namespace suchfelder
