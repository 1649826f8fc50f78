// The record attached as item data to every item of the main tree. Lives
// apart from the tree control so that the database can read it without the
// toolkit.
#pragma once
#include <cstdint>

// Handle of one tree item; null is no item. The toolkit's tree maps its own
// item ids onto it.
using BaumItem = void*;

// Allocated from the C heap (malloc) by whoever inserts the item; freed by
// the tree-item operations of the application object.
struct BaumElement {
  int32_t nTyp = 0;             // object type code; negative for a folder
  int32_t lFunktion = 0;        // function id of a person-function folder, else 0
  void* pElement = nullptr;     // BoxElement, DvdElement, FilmElement, ObjektElement or
                                // PersonenElement; null for folders and aliases
  BaumItem hBoxItem = nullptr;  // the box item above; null in a box item
};
