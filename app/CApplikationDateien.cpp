// Program folders and the small per-object files: film texts, covers, tags
// and cover links.
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/CApplikation.h"
#include "app/ObjektOrdner.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace {
// Longest tag text a record holds.
constexpr size_t TAG_MAX = 128;
// Longest cover-link line.
constexpr size_t OCL_MAX = 259;

// Removes one per-object file; inside an objektordner::Blick only when the
// folder's listing names it. False when there is none, as unlink says.
bool entferneObjektDatei(const std::string& datei) {
  if (!objektordner::vielleichtDa(datei) || !plat::deleteFile(datei)) return false;
  // Reported only after the deletion succeeded, so the listing does not lose a file that still
  // exists.
  objektordner::entfernt(datei);
  return true;
}

// The folder must already end in a separator, as none is added: "Inhalt/" and 7 give
// "Inhalt/7.txt".
std::string textDatei(const std::string& ordner, int32_t id) {
  return ordner + std::to_string(id) + ".txt";
}

// Film texts come from multi-line edit controls (CR LF). The file holds each
// of them as CR CR LF; a file of another editor may hold CR LF or LF alone.
// Each of the three is one line end here.
std::string leseZeilenenden(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    // Without this case the first CR would be copied alone and the rest taken as CR LF, leaving
    // one CR too many. Near the end of the text compare looks at the shorter remainder and reads
    // nothing beyond it.
    if (bytes.compare(i, 3, "\r\r\n") == 0) {
      text += "\r\n";
      i += 3;
    } else if (bytes.compare(i, 2, "\r\n") == 0) {
      text += "\r\n";
      i += 2;
    } else if (bytes[i] == '\n') {
      text += "\r\n";
      ++i;
    } else {
      // Any other byte passes unchanged, a lone CR included. "a\r\r\nb\nc" becomes "a\r\nb\r\nc".
      text += bytes[i++];
    }
  }
  return text;
}
}  // namespace

// --- folders -----------------------------------------------------------------

void CApplikation::legeVerzeichnisseAn() {
  // The folder names are appended directly, so this path has to end in a separator. All paths are
  // set before the folders are created, because the creation calls read them back through the
  // getters.
  std::string programm = getProgrammPfad();
  setDatenPfad(programm + "Daten/");
  setCoverPfad(programm + "Cover/");
  setKommentarPfad(programm + "Kommentar/");
  setInhaltPfad(programm + "Inhalt/");
  setRestePfad(programm + "Reste/");
  setMeldungenPfad(programm + "Meldungen/");
  setVorlagenPfad(programm + "Vorlagen/");
  setTagsPfad(programm + "Tags/");
  setBackupsPfad(programm + "Backups/");
  setUpdatesPfad(programm + "Updates/");
  setOclPfad(programm + "Ocl/");
  erzeugeVerzeichnis(getDatenPfad());
  erzeugeVerzeichnis(getCoverPfad());
  erzeugeVerzeichnis(getKommentarPfad());
  erzeugeVerzeichnis(getInhaltPfad());
  erzeugeVerzeichnis(getRestePfad());
  erzeugeVerzeichnis(getMeldungenPfad());
  erzeugeVerzeichnis(getVorlagenPfad());
  erzeugeVerzeichnis(getTagsPfad());
  erzeugeVerzeichnis(getBackupsPfad());
  erzeugeVerzeichnis(getUpdatesPfad());
  erzeugeVerzeichnis(getOclPfad());
  // The table files and the relative paths of other parts are taken from here.
  plat::changeFolder(programm);
}

BOOL CApplikation::existiertDatei(const std::string& pfad) { return plat::isFile(pfad); }

BOOL CApplikation::existiertPfad(const std::string& pfad) { return plat::existsAtPath(pfad); }

bool CApplikation::existiertVerzeichnis(const std::string& pfad) { return plat::isFolder(pfad); }

// --- film texts -----------------------------------------------------------------

BOOL CApplikation::existiertText(const std::string& ordner, int32_t id) const {
  if (id <= 0) return FALSE;
  return plat::isFile(textDatei(ordner, id));
}

std::string CApplikation::getTextDatei(const std::string& ordner, int32_t id) const {
  return textDatei(ordner, id);
}

// An empty result may mean an empty file, a missing one or a failed read. Callers that must tell
// these apart use the overload that returns the outcome.
std::string CApplikation::leseText(const std::string& ordner, int32_t id) const {
  std::string text;
  leseText(ordner, id, text);
  return text;
}

plat::ReadOutcome CApplikation::leseText(const std::string& ordner, int32_t id,
                                         std::string& text) const {
  // Cleared before anything can fail, so the caller's old text never passes for the content of
  // this file.
  text.clear();
  if (id <= 0) {
    plat::ReadOutcome keine;  // no file, and none is touched
    keine.status = plat::ReadStatus::Missing;
    return keine;
  }
  std::string bytes;
  plat::ReadOutcome r = plat::readRegularFile(textDatei(ordner, id), plat::kLimitText, bytes);
  // After a failed read the text stays empty, even if some bytes had arrived.
  if (r.ok()) text = leseZeilenenden(bytes);
  return r;
}

BOOL CApplikation::schreibeText(const std::string& ordner, int32_t id,
                                const std::string& text) const {
  // Ids start at 1; for 0 or less nothing is written. A text "a\r\nb" gets a second CR on disk,
  // which leseZeilenenden removes again when reading.
  if (id <= 0) return FALSE;
  // Text mode as the files have always been written: every LF gets its CR.
  return plat::writeText(textDatei(ordner, id), text) ? TRUE : FALSE;
}

BOOL CApplikation::loescheText(const std::string& ordner, int32_t id) const {
  if (id <= 0) return FALSE;
  return entferneObjektDatei(textDatei(ordner, id)) ? TRUE : FALSE;
}

// --- covers ---------------------------------------------------------------------

BOOL CApplikation::getCoverDatei(int32_t boxId, std::string& pfad, std::string* ext) const {
  // The box number is the file name without its extension: box 12 is looked up as "12".
  return sucheCoverDatei(formatiere("%d", boxId), pfad, ext);
}

BOOL CApplikation::sucheCoverDatei(const std::string& name, std::string& pfad,
                                   std::string* ext) const {
  // On FALSE, here or below, pfad and ext keep what the caller put in them.
  if (name.empty()) return FALSE;
  std::vector<std::string> treffer;
  {
    // The lock spans check, rebuild and search, since another thread could replace the index
    // between these steps. The hits are kept in a local vector, so the rest runs without the lock.
    std::lock_guard<std::mutex> sperre(coverIndexSperre);
    // The index is built anew when there is none yet, when the cover folder has changed, or when
    // it no longer counts as current. The test for existence must come first, as the other two
    // dereference it.
    if (!coverIndex || coverIndex->folder() != coverPfad || !coverIndex->current())
      coverIndex.emplace(coverPfad);
    treffer = coverIndex->find(name);
  }
  if (treffer.empty()) return FALSE;
  // If several files match, the first one wins. Only its name and extension are used; the folder
  // part is always coverPfad.
  plat::PathParts teile = plat::splitPath(treffer.front());
  pfad = coverPfad + teile.name + teile.ext;
  if (ext) *ext = teile.ext;
  return TRUE;
}

// --- tags -------------------------------------------------------------------------

std::string CApplikation::getTagDatei(int art, int32_t id) const {
  std::string ordner = tagsPfad;
  // Works on a copy, so tagsPfad itself stays as it was set. Kind 3 and id 15 give "3_15.txt" in
  // that folder.
  addBackslash(ordner);
  return ordner + std::to_string(art) + '_' + std::to_string(id) + ".txt";
}

TagZeile* CApplikation::leseTagZeilen(int art, int32_t id) const {
  TagZeile* zeilen = nullptr;
  leseTagZeilen(art, id, zeilen);
  return zeilen;
}

plat::ReadOutcome CApplikation::leseTagZeilen(int art, int32_t id, TagZeile*& zeilen) const {
  // The pointer is overwritten, not released: a list the caller still holds there has to go
  // through freeTagZeilen first.
  zeilen = nullptr;
  std::string bytes;
  plat::ReadOutcome r = plat::readRegularFile(getTagDatei(art, id), plat::kLimitText, bytes);
  if (!r.ok()) return r;
  std::string text = plat::fromCrLf(bytes);
  // Points at the place where the next node is to be hooked in, first the caller's variable, then
  // the pNext of the last node. This keeps file order without a special case for the first line.
  TagZeile** ende = &zeilen;
  // Whole lines, however long: a long line must stay one tag.
  for (size_t start = 0; start < text.size();) {
    size_t lf = text.find('\n', start);
    // A last line without LF ends at the end of the text; start then moves past it and the loop
    // stops. "a\n\nb" gives three nodes, the middle one empty, while "a\n" gives just one.
    if (lf == std::string::npos) lf = text.size();
    size_t laenge = lf - start;
    char* zeile = static_cast<char*>(std::malloc(laenge + 1));
    // A line that gets no memory is left out, and the chain continues with the next.
    if (zeile) {
      std::memcpy(zeile, text.data() + start, laenge);
      zeile[laenge] = '\0';
      TagZeile* knoten = new TagZeile{art, id, zeile, nullptr};
      *ende = knoten;
      ende = &knoten->pNext;
    }
    start = lf + 1;
  }
  return r;
}

// The counterpart of leseTagZeilen: the text came from malloc and the node from new, so each is
// released in its own way. The successor is read before the node goes, and the caller's pointer
// ends as null.
void CApplikation::freeTagZeilen(TagZeile*& liste) {
  while (liste) {
    TagZeile* naechste = liste->pNext;
    std::free(liste->text);
    delete liste;
    liste = naechste;
  }
}

std::vector<std::string> CApplikation::leseTagTexte(int art, int32_t id) const {
  std::vector<std::string> texte;
  TagZeile* zeilen = leseTagZeilen(art, id);
  for (TagZeile* z = zeilen; z; z = z->pNext) {
    std::string t = z->text;
    // The cut to 128 bytes happens only in these copies; leseTagZeilen still delivers the full
    // line.
    if (t.size() > TAG_MAX) t.resize(TAG_MAX);
    texte.push_back(std::move(t));
  }
  freeTagZeilen(zeilen);
  return texte;
}

BOOL CApplikation::schreibeTagTexte(int art, int32_t id,
                                    const std::vector<std::string>& texte) const {
  std::string datei = getTagDatei(art, id);
  // No tags means no file. The answer is TRUE whether or not there was one to delete.
  if (texte.empty()) {
    plat::deleteFile(datei);
    return TRUE;
  }
  std::string inhalt;
  // LF separates the tags, so a tag that contains one would come back as two.
  for (const std::string& t : texte) inhalt += t + "\n";
  return plat::writeText(datei, inhalt) ? TRUE : FALSE;
}

BOOL CApplikation::loescheTags(int art, int32_t id) const {
  return entferneObjektDatei(getTagDatei(art, id)) ? TRUE : FALSE;
}

std::string CApplikation::kurzText(const std::string& text) {
  std::string kurz = ersetze(text, "\t", "^");
  // Exactly 40 bytes stay whole; 41 or more become 40 bytes plus three dots, 43 in all.
  if (kurz.size() > 40) kurz = kurz.substr(0, 40) + "...";
  return kurz;
}

// --- cover links ----------------------------------------------------------------------

namespace {
std::string oclDatei(const std::string& ordner, int art, int32_t id) {
  return ordner + std::to_string(art) + '_' + std::to_string(id) + ".dat";
}
}  // namespace

std::string CApplikation::getOclDatei(int art, int32_t id) const {
  return oclDatei(oclPfad, art, id);
}

namespace {
// The link of a cover-link file's bytes: its first line; false when there is none.
bool oclZeile(const std::string& bytes, std::string& text) {
  // Only a file without bytes counts as having no link, and text is then left alone. A file
  // holding just a line end succeeds with an empty link.
  if (bytes.empty()) return false;
  size_t lf = bytes.find('\n');
  std::string zeile = bytes.substr(0, lf == std::string::npos ? bytes.size() : lf + 1);
  // The limit is applied while the line end is still attached, so it counts toward the 259 bytes.
  if (zeile.size() > OCL_MAX) zeile.resize(OCL_MAX);
  // A line end would become part of the path, which then never opens.
  while (!zeile.empty() && (zeile.back() == '\n' || zeile.back() == '\r')) zeile.pop_back();
  text = zeile;
  return true;
}
}  // namespace

BOOL CApplikation::leseOcl(int art, int32_t id, std::string& text) const {
  std::string bytes;
  // On a failed read or an empty file text keeps its old value, whereas leseOclDatei clears it at
  // the start.
  if (!plat::readRegularFile(oclDatei(oclPfad, art, id), plat::kLimitList, bytes).ok())
    return FALSE;
  return oclZeile(bytes, text) ? TRUE : FALSE;
}

plat::ReadOutcome CApplikation::leseOclDatei(int art, int32_t id, std::string& text) const {
  text.clear();
  std::string bytes;
  plat::ReadOutcome r = plat::readRegularFile(oclDatei(oclPfad, art, id), plat::kLimitList, bytes);
  // The result of oclZeile is not needed: an empty file leaves text empty, and the outcome still
  // reports a successful read.
  if (r.ok()) oclZeile(bytes, text);
  return r;
}

BOOL CApplikation::schreibeOcl(int art, int32_t id, const std::string& text) const {
  std::string datei = oclDatei(oclPfad, art, id);
  // An empty link is stored as the absence of the file, and a file that was never there is a
  // success too.
  if (text.empty()) {
    entferneObjektDatei(datei);
    return TRUE;
  }
  return plat::replaceFile(datei, text) ? TRUE : FALSE;
}
