// The toolkit's stock dialogs follow the desktop's language: run under
// LANG=de_DE.UTF-8 (scripts/install-deps.sh generates the locale) the file
// chooser and the print dialog name their buttons in German.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/printdlg.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/wx/Ui.h"
#include "tests/support/gui/EchteEingabe.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();
// before the toolkit starts: the desktop's language is German
const bool deutsch = [] {
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANGUAGE");
  ::setenv("LANG", "de_DE.UTF-8", 1);
  return true;
}();

// The texts of every button and label inside a GTK widget; GTK's functions are looked
// up in the running process (the toolkit loaded them).
struct GList {
  void* data;
  GList* next;
  GList* prev;
};
void sammle(void* widget, std::vector<std::string>& texte) {
  static auto fn = [](const char* n) { return dlsym(RTLD_DEFAULT, n); };
  static auto istTyp = reinterpret_cast<int (*)(void*, unsigned long)>(
      fn("g_type_check_instance_is_a"));
  static auto behaelterTyp = reinterpret_cast<unsigned long (*)()>(fn("gtk_container_get_type"));
  static auto knopfTyp = reinterpret_cast<unsigned long (*)()>(fn("gtk_button_get_type"));
  static auto kinder = reinterpret_cast<GList* (*)(void*)>(fn("gtk_container_get_children"));
  static auto text = reinterpret_cast<const char* (*)(void*)>(fn("gtk_button_get_label"));
  static auto schildTyp = reinterpret_cast<unsigned long (*)()>(fn("gtk_label_get_type"));
  static auto schild = reinterpret_cast<const char* (*)(void*)>(fn("gtk_label_get_label"));
  static auto frei = reinterpret_cast<void (*)(GList*)>(fn("g_list_free"));
  if (!widget || !istTyp || !behaelterTyp || !knopfTyp || !kinder || !text || !frei ||
      !schildTyp || !schild)
    return;
  // a stock button holds the stock name; its label shows the words
  if (istTyp(widget, knopfTyp()))
    if (const char* t = text(widget)) texte.emplace_back(t);
  if (istTyp(widget, schildTyp()))
    if (const char* t = schild(widget)) texte.emplace_back(t);
  if (!istTyp(widget, behaelterTyp())) return;
  GList* liste = kinder(widget);
  for (GList* l = liste; l; l = l->next) sammle(l->data, texte);
  frei(liste);
}

// The shown GTK window whose title (UTF-8) is the text, also one that the
// toolkit did not make itself (the print dialog).
void* gtkFenster(const std::string& titel) {
  static auto fn = [](const char* n) { return dlsym(RTLD_DEFAULT, n); };
  static auto alle = reinterpret_cast<GList* (*)()>(fn("gtk_window_list_toplevels"));
  static auto titelVon = reinterpret_cast<const char* (*)(void*)>(fn("gtk_window_get_title"));
  static auto sichtbar = reinterpret_cast<int (*)(void*)>(fn("gtk_widget_get_visible"));
  static auto frei = reinterpret_cast<void (*)(GList*)>(fn("g_list_free"));
  if (!alle || !titelVon || !sichtbar || !frei) return nullptr;
  void* gefunden = nullptr;
  GList* liste = alle();
  for (GList* l = liste; l; l = l->next) {
    const char* t = titelVon(l->data);
    if (t && titel == t && sichtbar(l->data)) gefunden = l->data;
  }
  frei(liste);
  return gefunden;
}

bool enthaelt(const std::vector<std::string>& texte, const std::string& gesucht) {
  for (const std::string& t : texte)
    if (t == gesucht) return true;
  return false;
}

TEST(SpracheTest, StockDialogsSpeakTheDesktopsGerman) {
  ASSERT_NE(std::string(std::setlocale(LC_MESSAGES, nullptr)).find("de_DE"), std::string::npos)
      << "de_DE.UTF-8 missing: run scripts/install-deps.sh";
  struct Fall {
    const char* titel;  // UTF-8, as GTK holds it
    std::function<void()> oeffne;
    std::vector<std::string> knoepfe;
  };
  const Fall faelle[] = {
      {"Datei w\xC3\xA4hlen",
       [] {
         wxFileDialog d(nullptr, plat::toUi("Datei wählen"), wxString(), wxString(),
                       plat::toUi("*"), wxFD_OPEN);
         d.ShowModal();
       },
       {"_Abbrechen", "\xC3\x96_ffnen"}},
      {"Drucken",
       [] {
         wxPrintDialog d(nullptr);
         d.ShowModal();
       },
       {"_Abbrechen", "_Drucken"}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.titel);
    std::vector<std::string> texte;
    testhilfe::Ablauf a;
    a.tu("öffnen", [&fall] { wxTheApp->CallAfter(fall.oeffne); })
        .warteBis("Dialog offen", [&fall] { return gtkFenster(fall.titel) != nullptr; })
        .pause(700)
        .tu("lesen", [&] { sammle(gtkFenster(fall.titel), texte); })
        .taste("Escape")
        .warteBis("Dialog zu", [&fall] { return !gtkFenster(fall.titel); });
    EXPECT_TRUE(a.laufe()) << a.fehler();
    std::string alle;
    for (const std::string& t : texte) alle += "[" + t + "]";
    for (const std::string& k : fall.knoepfe) EXPECT_TRUE(enthaelt(texte, k)) << k << " in " << alle;
  }
}

}  // namespace
