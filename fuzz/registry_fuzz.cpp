// The settings file as anything may have left it: parsed, read through the
// store and the program's getters, written to; every value whose name the
// file format can hold survives a format and parse.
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
          "Options=dword:12\r\nImportUrl=sz:a\\x0Ab\r\n"};
}

namespace {
// Names that a line of the file can hold at all.
bool schreibbar(const std::string& name) {
  return name.find('=') == std::string::npos && (name.empty() || name[0] != ';');
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  CApplikation& app = fuzzhilfe::app();
  std::string bytes(reinterpret_cast<const char*>(daten), groesse);
  Registry::Values werte = Registry::parse(bytes);
  Registry::Values wieder = Registry::parse(Registry::format(werte));
  for (const auto& [name, wert] : werte) {
    if (!schreibbar(name)) continue;
    auto it = wieder.find(name);
    if (it == wieder.end() || it->second.isDword != wert.isDword ||
        it->second.dword != wert.dword || it->second.text != wert.text)
      std::abort();
  }

  fuzzhilfe::schreibe(Registry::file(), bytes);
  int32_t z = 5;
  app.getOptions(z);
  app.getOptions2(z);
  app.getMaxFilmeAufklappen(z);
  app.leseDword("SplashTime", z);
  std::string text;
  app.getImportUrl(text);
  app.getLastPicPath(text);
  app.leseString("BinaryPath", text);
  for (const auto& [name, wert] : werte) {
    uint32_t d = 0;
    std::string s;
    bool istZahl = Registry::readDword(name, d);
    bool istText = Registry::readString(name, s);
    if (istZahl != wert.isDword || istText == wert.isDword) std::abort();
    if (istZahl ? d != wert.dword : s != wert.text) std::abort();
  }
  // A write keeps the other values that the format can hold.
  if (!app.schreibeString("Fuzz", "neu")) std::abort();
  for (const auto& [name, wert] : werte) {
    if (!schreibbar(name) || name == "Fuzz") continue;
    std::string s;
    uint32_t d = 0;
    if (wert.isDword ? !Registry::readDword(name, d) || d != wert.dword
                     : !Registry::readString(name, s) || s != wert.text)
      std::abort();
  }
  return 0;
}
