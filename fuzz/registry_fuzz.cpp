// The settings file as anything may have left it: parsed, read through the
// store and the program's getters, written to; every value survives a
// format and parse, and a write keeps every other value.
#include <cstdlib>

#include "app/CApplikation.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/Registry.h"

using plat::Registry;

std::vector<std::string> fuzzSaat() {
  Registry::Values v;
  v["Options"] = {true, 47118, ""};
  v["SplashTime"] = {true, 0, ""};
  v["ImportUrl"] = {false, 0, "http://import.tolvik.example/quillor/"};
  v["WP_main"] = {false, 0, "0,1,-1,-1,-1,-1,10,20,810,620,276,"};
  v["LastPicPath"] = {false, 0, "/home/b\xE4r/Bilder/\x01\\"};
  v["Zeile\nmit=Zeichen"] = {false, 0, "x"};
  return {Registry::format(v), "", "; Kopf\n=sz:\nA=dword:99999999999999\nB=dword:-1\nC=sz:\\x4",
          "Options=dword:12\r\nImportUrl=sz:a\\x0Ab\r\n",
          "; Software\\Tolvik\\QUILLOR\nA=dword:1\nohne Gleich\nB=float:2\n; Notiz\r\n\nC=sz:c\n"};
}

namespace {
bool gleich(const Registry::Values& a, const Registry::Values& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first || i->second.isDword != j->second.isDword ||
        i->second.dword != j->second.dword || i->second.text != j->second.text)
      return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  CApplikation& app = fuzzhilfe::app();
  std::string bytes(reinterpret_cast<const char*>(daten), groesse);
  std::vector<std::string> andere, andereDanach;
  Registry::Values werte = Registry::parse(bytes, &andere);
  // the lines without a value come back as they were
  if (!gleich(Registry::parse(Registry::format(werte, andere), &andereDanach), werte) ||
      andereDanach != andere)
    std::abort();

  fuzzhilfe::schreibe(Registry::file(), bytes);
  for (const auto& [name, wert] : werte) {
    uint32_t d = 0;
    std::string s;
    bool istZahl = Registry::readDword(name, d);
    bool istText = Registry::readString(name, s);
    if (istZahl != wert.isDword || istText == wert.isDword) std::abort();
    if (istZahl ? d != wert.dword : s != wert.text) std::abort();
  }
  // The getters; a number that is missing or of another type is written.
  int32_t z = 5;
  app.getOptions(z);
  app.getOptions2(z);
  app.getMaxFilmeAufklappen(z);
  app.leseDword("SplashTime", z);
  std::string text;
  app.getImportUrl(text);
  app.getLastPicPath(text);
  app.leseString("BinaryPath", text);

  // A write keeps every other value and every line without one.
  std::vector<std::string> andereVorher, andereNachher;
  Registry::Values vorher = Registry::parse(fuzzhilfe::leseDatei(Registry::file()), &andereVorher);
  if (!app.schreibeString("Fuzz", "neu")) std::abort();
  Registry::Values nachher =
      Registry::parse(fuzzhilfe::leseDatei(Registry::file()), &andereNachher);
  vorher["Fuzz"] = Registry::Value{false, 0, "neu"};
  if (!gleich(nachher, vorher) || andereNachher != andereVorher) std::abort();
  return 0;
}
