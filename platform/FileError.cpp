/*
 * Turns system error numbers into German sentences and builds the longer messages around them.
 * errorText holds the one table; both message functions put its sentence on a line of its own
 * after the path.
 */
#include "platform/FileError.h"

#include <cerrno>

#include "platform/Charset.h"
#include "platform/RegularFile.h"

namespace plat {

std::string errorText(int error) {
  switch (error) {
    case 0: return "Der Vorgang wurde erfolgreich beendet.";
    case ENOENT: return "Die Datei oder der Ordner wurde nicht gefunden.";
    case EACCES:
    case EPERM: return "Zugriff verweigert.";
    case EEXIST: return "Die Datei ist bereits vorhanden.";
    case ENOSPC: return "Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden.";
    case EROFS: return "Der Datenträger ist schreibgeschützt.";
    case EIO: return "E/A-Gerätefehler.";
    case ENOTDIR: return "Der Verzeichnisname ist ungültig.";
    case EISDIR: return "Der Pfad bezeichnet einen Ordner.";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang.";
    case EMFILE:
    case ENFILE: return "Das System kann die Datei nicht öffnen.";
#ifdef ENOMEDIUM
    // Not every system defines this code, so the case exists only where the macro does.
    case ENOMEDIUM: return "Es befindet sich kein Datenträger im Laufwerk.";
#endif
#ifdef EMEDIUMTYPE
    case EMEDIUMTYPE: return "Der Datenträger enthält kein bekanntes Dateisystem.";
#endif
    case ENODEV:
    case ENXIO: return "Das Gerät ist nicht bereit.";
    case EBUSY: return "Die Ressource ist belegt.";
    // On Linux this is the same number as EAGAIN; a separate case for that name would be a
    // duplicate label and not compile. A non-blocking flock sets it when the lock is held
    // elsewhere.
    case EWOULDBLOCK:
      return "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess "
             "verwendet wird.";
    case ELOOP: return "Zu viele Ebenen symbolischer Verknüpfungen.";
    case ENOMEM: return "Nicht genügend Speicher verfügbar.";
    case EFBIG: return "Die Datei ist zu groß.";
    case ERR_NOT_REGULAR: return "Der Pfad bezeichnet keine gewöhnliche Datei.";
    // The number does not appear in the text, so all codes not listed above read alike to the
    // user.
    default: return "Unbekannter Fehler.";
  }
}

std::string readErrorMessage(const std::string& path, int error) {
  // The path is UTF-8 and the message Windows-1252, hence the conversion; a letter without a
  // Windows-1252 byte shows as '?'.
  return "Die Datei \"" + textFromPath(path) + "\" kann nicht gelesen werden.\n" + errorText(error);
}

std::string FileError::message() const {
  return "Fehler bei der Dateioperation:\n" + path_ + "\n" + errorText(error_);
}

}  // namespace plat
