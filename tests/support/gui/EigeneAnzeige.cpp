/*
 * Starts a virtual X server and, on request, a window manager as child processes, then drives
 * windows on that display over one Xlib connection. The display name is stored as the
 * constructor's last step, so an empty name stands for a failure at any earlier stage.
 * warteAufFenster yields the window id that the other window methods take; they return false for
 * id 0 or without a connection. Keys and clicks are sent as synthetic events, not through an input
 * device. ProgrammLauf is separate and gets the display as a plain string, so it can also run a
 * program without one.
 */
#include "tests/support/gui/EigeneAnzeige.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace testhilfe {

namespace {

Display* dpy(void* p) { return static_cast<Display*>(p); }

// In the child: die with the test process, whatever happens to it.
void mitTestSterben() {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() == 1) ::_exit(98);
}

// Asks with SIGTERM, polls 200 times 10 ms (about 2 s), then kills and reaps. The guard matters:
// kill with 0 or -1 would signal a whole group of processes. Setting pid to -1 makes a second call
// harmless.
void beendeKind(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    ::usleep(10 * 1000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

// Xlib's default handler ends the process on a protocol error. A window can vanish between being
// listed and being queried, so the error is dropped and the failed call's return value tells the
// caller.
int ignoriereFehler(Display*, XErrorEvent*) { return 0; }

std::string titel(Display* d, Window w) {
  char* name = nullptr;
  std::string t;
  if (XFetchName(d, w, &name) && name) t = name;
  if (name) XFree(name);
  return t;
}

// Collects all descendants, each parent before its children. The root's direct children are not
// enough, because a window manager puts client windows inside its own frames. A window that has
// gone cuts off only its own branch.
void sammle(Display* d, Window w, std::vector<Window>& alle) {
  Window wurzel = 0, eltern = 0, *kinder = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, w, &wurzel, &eltern, &kinder, &n)) return;
  for (unsigned i = 0; i < n; ++i) {
    alle.push_back(kinder[i]);
    sammle(d, kinder[i], alle);
  }
  if (kinder) XFree(kinder);
}

}  // namespace

EigeneAnzeige::EigeneAnzeige(bool fensterManager) {
  int rohr[2];
  if (::pipe(rohr) != 0) return;
  server_ = ::fork();
  if (server_ == 0) {
    mitTestSterben();
    ::close(rohr[0]);
    int still = ::open("/dev/null", O_WRONLY);
    ::dup2(still, 1);
    ::dup2(still, 2);
    // The pipe's write end stays open across exec, so the server can write to it under the same
    // descriptor number.
    std::string fd = std::to_string(rohr[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
    ::_exit(97);
  }
  ::close(rohr[1]);
  if (server_ < 0) {
    ::close(rohr[0]);
    return;
  }
  // the server writes its display number once it takes connections
  std::string nummer;
  // Blocks until the newline. If the server exits early, the read meets end of file instead,
  // because the parent has closed its own write end; nummer then stays empty. The bytes "99\n"
  // give the name ":99".
  char c;
  while (::read(rohr[0], &c, 1) == 1 && c != '\n') nummer += c;
  ::close(rohr[0]);
  if (nummer.empty()) return;
  std::string name = ":" + nummer;
  // The handler is process-wide, so it covers any other X connection of the test as well until
  // another one is set.
  XSetErrorHandler(ignoriereFehler);
  anzeige_ = XOpenDisplay(name.c_str());
  if (!anzeige_) return;
  if (fensterManager) {
    manager_ = ::fork();
    if (manager_ == 0) {
      mitTestSterben();
      ::setenv("DISPLAY", name.c_str(), 1);
      int still = ::open("/dev/null", O_WRONLY);
      ::dup2(still, 1);
      ::dup2(still, 2);
      ::execlp("openbox", "openbox", static_cast<char*>(nullptr));
      ::_exit(97);
    }
    bool da = false;
    // Up to 500 tries 10 ms apart, about 5 s; none if the fork failed. Without a manager the name
    // stays empty although the server runs, and the destructor still ends both.
    for (int i = 0; i < 500 && !da && manager_ > 0; ++i) {
      da = managerLaeuft();
      if (!da) ::usleep(10 * 1000);
    }
    if (!da) return;
  }
  name_ = name;
}

// The connection closes first: losing the server while connected counts as a fatal I/O error in
// Xlib. The manager goes before the server it depends on.
EigeneAnzeige::~EigeneAnzeige() {
  if (anzeige_) XCloseDisplay(dpy(anzeige_));
  beendeKind(manager_);
  beendeKind(server_);
}

bool EigeneAnzeige::managerLaeuft() {
  // a running manager names its check window on the root window
  Display* d = dpy(anzeige_);
  Atom pruef = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom typ = 0;
  int format = 0;
  unsigned long n = 0, rest = 0;
  unsigned char* daten = nullptr;
  // A missing property also returns Success, with n at 0, so the item count has to be checked too.
  bool da = XGetWindowProperty(d, DefaultRootWindow(d), pruef, 0, 1, False, XA_WINDOW, &typ,
                               &format, &n, &rest, &daten) == Success &&
            n == 1;
  if (daten) XFree(daten);
  return da;
}

unsigned long EigeneAnzeige::warteAufFenster(const std::string& titelAnfang, int ms) {
  if (!anzeige_) return 0;
  Display* d = dpy(anzeige_);
  // Looks at least once, even with ms 0; ms 100 gives six rounds (0, 20 ... 100). The tree is read
  // anew each round, since windows appear and get reparented meanwhile.
  for (int t = 0; t <= ms; t += 20) {
    std::vector<Window> alle;
    sammle(d, DefaultRootWindow(d), alle);
    for (Window w : alle) {
      // A title shorter than the prefix does not match; an empty prefix matches every window.
      if (titel(d, w).compare(0, titelAnfang.size(), titelAnfang) != 0) continue;
      XWindowAttributes a;
      if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
    }
    ::usleep(20 * 1000);
  }
  return 0;
}

bool EigeneAnzeige::clientRechteck(unsigned long fenster, int& x, int& y, int& breite, int& hoehe) {
  if (!anzeige_ || !fenster) return false;
  Display* d = dpy(anzeige_);
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, fenster, &a)) return false;
  Window kind = 0;
  // The attributes' own x and y are relative to the parent, which may be the manager's frame, so
  // the corner is translated to the root.
  if (!XTranslateCoordinates(d, fenster, DefaultRootWindow(d), 0, 0, &x, &y, &kind)) return false;
  breite = a.width;
  hoehe = a.height;
  return true;
}

bool EigeneAnzeige::hatFokus(unsigned long fenster) {
  if (!anzeige_ || !fenster) return false;
  Display* d = dpy(anzeige_);
  Window f = 0;
  int zustand = 0;
  XGetInputFocus(d, &f, &zustand);
  // the focus may sit on a child of the window (GTK's focus window)
  for (int i = 0; i < 20 && f && f != PointerRoot; ++i) {
    // Climbs from the focus window towards the root, testing at most 20 windows.
    if (f == fenster) return true;
    Window wurzel = 0, eltern = 0, *kinder = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, f, &wurzel, &eltern, &kinder, &n)) return false;
    if (kinder) XFree(kinder);
    if (eltern == wurzel) break;
    f = eltern;
  }
  return false;
}

bool EigeneAnzeige::taste(unsigned long fenster, const char* name) {
  if (!anzeige_ || !fenster) return false;
  Display* d = dpy(anzeige_);
  KeySym sym = XStringToKeysym(name);
  if (sym == NoSymbol) return false;
  Window ziel = 0;
  int zustand = 0;
  XGetInputFocus(d, &ziel, &zustand);
  // With no definite focus window the event goes to the given one; otherwise the focus window gets
  // it, whichever that is.
  if (!ziel || ziel == PointerRoot) ziel = fenster;
  XEvent e;
  // Zeroing leaves the modifier state at 0, so the key arrives without Shift or Control.
  std::memset(&e, 0, sizeof e);
  e.xkey.display = d;
  e.xkey.window = ziel;
  e.xkey.root = DefaultRootWindow(d);
  e.xkey.time = CurrentTime;
  e.xkey.same_screen = True;
  e.xkey.keycode = XKeysymToKeycode(d, sym);
  e.xkey.type = KeyPress;
  bool ok = XSendEvent(d, ziel, True, KeyPressMask, &e) != 0;
  e.xkey.type = KeyRelease;
  // The send stands before "&& ok" so that the release goes out even when the press failed.
  ok = XSendEvent(d, ziel, True, KeyReleaseMask, &e) != 0 && ok;
  XFlush(d);
  return ok;
}

bool EigeneAnzeige::klick(unsigned long fenster, int x, int y) {
  if (!anzeige_ || !fenster) return false;
  Display* d = dpy(anzeige_);
  int wx = 0, wy = 0;
  Window kind = 0;
  // The event carries both positions: with the client area at 100,50 a click at 10,20 has the root
  // position 110,70.
  XTranslateCoordinates(d, fenster, DefaultRootWindow(d), x, y, &wx, &wy, &kind);
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xbutton.display = d;
  e.xbutton.window = fenster;
  e.xbutton.root = DefaultRootWindow(d);
  e.xbutton.time = CurrentTime;
  e.xbutton.x = x;
  e.xbutton.y = y;
  e.xbutton.x_root = wx;
  e.xbutton.y_root = wy;
  e.xbutton.same_screen = True;
  e.xbutton.button = Button1;
  e.xbutton.type = ButtonPress;
  bool ok = XSendEvent(d, fenster, True, ButtonPressMask, &e) != 0;
  e.xbutton.type = ButtonRelease;
  // The state field describes the buttons just before the event: none for the press, button 1 for
  // the release.
  e.xbutton.state = Button1Mask;
  ok = XSendEvent(d, fenster, True, ButtonReleaseMask, &e) != 0 && ok;
  XFlush(d);
  return ok;
}

bool EigeneAnzeige::schliesse(unsigned long fenster) {
  if (!anzeige_ || !fenster) return false;
  Display* d = dpy(anzeige_);
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = fenster;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // An empty event mask delivers the message to the client that created the window. True means
  // sent, not that the window has closed.
  bool ok = XSendEvent(d, fenster, False, NoEventMask, &e) != 0;
  XFlush(d);
  return ok;
}

// --- the program ------------------------------------------------------------------

ProgrammLauf::ProgrammLauf(const std::string& programm, const std::string& anzeige,
                           const std::map<std::string, std::string>& umgebung,
                           const std::string& ausgabeDatei) {
  kind_ = ::fork();
  if (kind_ == 0) {
    mitTestSterben();
    // Set before DISPLAY is handled, so the anzeige argument wins over a DISPLAY entry in the map.
    for (const auto& [name, wert] : umgebung) ::setenv(name.c_str(), wert.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    if (anzeige.empty())
      ::unsetenv("DISPLAY");
    else
      ::setenv("DISPLAY", anzeige.c_str(), 1);
    int aus = ::open(ausgabeDatei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (aus >= 0) {
      ::dup2(aus, 1);
      ::dup2(aus, 2);
    }
    ::execl(programm.c_str(), programm.c_str(), static_cast<char*>(nullptr));
    ::_exit(99);
  }
}

ProgrammLauf::~ProgrammLauf() {
  if (kind_ > 0) {
    ::kill(kind_, SIGKILL);
    ::waitpid(kind_, nullptr, 0);
  }
}

// status is the raw wait status, to be read with WIFEXITED and WEXITSTATUS; a program that could
// not be executed ends with 99. Either outcome reaps the child and sets kind_ to -1, so a second
// call returns false and the destructor has nothing left to kill.
bool ProgrammLauf::warteEnde(int ms, int& status) {
  if (kind_ <= 0) return false;
  for (int t = 0; t <= ms; t += 10) {
    if (::waitpid(kind_, &status, WNOHANG) == kind_) {
      kind_ = -1;
      return true;
    }
    ::usleep(10 * 1000);
  }
  ::kill(kind_, SIGKILL);
  ::waitpid(kind_, nullptr, 0);
  kind_ = -1;
  return false;
}

}  // namespace testhilfe
