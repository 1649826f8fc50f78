// Filling the forms from the element lists.
#include "ui/main/CFormViewBox.h"
#include "ui/main/CFormViewDvd.h"
#include "ui/main/CFormViewFilm.h"

// TODO(object model)
void CFormViewDvd::OnCover(bool) {}
void CFormViewFilm::OnCover(bool) {}
void CFormViewFilm::showText(int) {}
