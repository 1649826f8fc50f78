// The real program on a display of the test's own. A test that needs a
// window manager, or one that reads what the program prints, starts its own
// virtual display (the server picks a free number, so tests running beside it
// on other displays are not touched), optionally with the openbox window
// manager, and runs the program there as a child process. Every child dies
// with the test process; the display and the manager end with the object.
#pragma once
#include <sys/types.h>

#include <map>
#include <string>

namespace testhilfe {

class EigeneAnzeige {
 public:
  explicit EigeneAnzeige(bool fensterManager);
  ~EigeneAnzeige();
  EigeneAnzeige(const EigeneAnzeige&) = delete;
  EigeneAnzeige& operator=(const EigeneAnzeige&) = delete;

  // ":N" once the server (and the manager) run; empty when that failed.
  const std::string& name() const { return name_; }
  bool ok() const { return !name_.empty(); }

  // A viewable top-level window whose title begins with the text; waits up
  // to ms milliseconds; 0 when there is none.
  unsigned long warteAufFenster(const std::string& titelAnfang, int ms);
  // The window's client area in root coordinates.
  bool clientRechteck(unsigned long fenster, int& x, int& y, int& breite, int& hoehe);
  // The window that has the keyboard focus, or one of its ancestors is the
  // given window.
  bool hatFokus(unsigned long fenster);
  // Presses and releases a key (an X key name such as "Down") in the window
  // that has the focus, as seen from the given window.
  bool taste(unsigned long fenster, const char* name);
  // Presses and releases the left mouse button at a point of the window's
  // client area.
  bool klick(unsigned long fenster, int x, int y);
  // Asks the window to close, as the close button of a window manager does.
  bool schliesse(unsigned long fenster);

 private:
  bool managerLaeuft();
  pid_t server_ = -1;
  pid_t manager_ = -1;
  void* anzeige_ = nullptr;  // the test's own connection
  std::string name_;
};

// The built program as a child process: program folder, settings store and
// lock folder of the test, the given display ("" = none at all), standard
// output and error into a file.
class ProgrammLauf {
 public:
  ProgrammLauf(const std::string& programm, const std::string& anzeige,
               const std::map<std::string, std::string>& umgebung, const std::string& ausgabeDatei);
  ~ProgrammLauf();
  bool laeuft() const { return kind_ > 0; }
  // Waits up to ms milliseconds for the end; true with the exit status when
  // it ended (the child is killed otherwise).
  bool warteEnde(int ms, int& status);

 private:
  pid_t kind_ = -1;
};

}  // namespace testhilfe
