// The find-by-text step of the finders and pickers without a window: the
// pattern "*" + text + "*" matched against whole stored texts by the table
// engine's own comparison. The match runs over all rows rather than through
// a query record, whose text fields are too short for a pattern of a text
// that already fills the field (a 16-digit EAN, a 128-character name).
#pragma once
#include <functional>
#include <string>

struct ListenElement;
class Datensatz;

namespace textsuche {
std::string muster(const std::string& text);
// Keeps the nodes of a result list (in their order) that passt accepts and
// releases the others; returns the first kept node or none.
ListenElement* behalte(ListenElement* liste, const std::function<bool(const Datensatz*)>& passt);
// Whether a stored text matches a pattern as a query by example compares it.
bool passt(const char* gespeichert, const std::string& muster);
}  // namespace textsuche
