/*
 * Turns tag texts from edit form to stored form and back; the round trip normalises, so a lone LF
 * stored as one TAB comes back as CR LF.
 */
#include "app/TagText.h"

#include "app/CApplikation.h"

std::string tagGespeichert(const std::string& bearbeitet) {
  std::string t;
  t.reserve(bearbeitet.size());
  for (size_t i = 0; i < bearbeitet.size(); ++i) {
    char c = bearbeitet[i];
    if (c == '\r' && i + 1 < bearbeitet.size() && bearbeitet[i + 1] == '\n') {
      t += '\t';
      ++i;
    } else if (c == '\r' || c == '\n') {
      t += '\t';
    } else {
      t += c;
    }
  }
  return t;
}

std::string tagBearbeitet(const std::string& gespeichert) {
  return CApplikation::ersetze(gespeichert, "\t", "\r\n");
}
