// Filling the film pages from a film element.
#include "ui/main/CDlgTabSeiten.h"

// TODO(object model)
void CDlgTabObjekte::setFilm(FilmElement*) { leeren(); }
void CDlgTabSprachen::setFilm(FilmElement*) { leeren(); }
void CDlgTabPersonen::setFilm(FilmElement*) { leeren(); }
void CDlgTabText::setFilm(FilmElement*) {}
