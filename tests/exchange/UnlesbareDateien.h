// Files a reader of outside files must refuse at once and say why: a file
// above the lists' limit, a FIFO, a folder, nothing at all.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/Paths.h"
#include "tests/support/TestUmgebung.h"

namespace testhilfe {

struct Unlesbar {
  const char* name;
  void (*mache)(const std::string& pfad);
  const char* ursache;
};
inline const Unlesbar UNLESBAR[] = {
    {"zu_gross", [](const std::string& p) {
       schreibeDatei(p, "V1.1\r\n" + std::string(4 * 1024 * 1024, 'x'));
     }, "zu gro\xDF"},
    {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "keine gew\xF6hnliche Datei"},
    {"ordner", [](const std::string& p) { ASSERT_EQ(plat::makeFolder(p), 0); }, "Ordner"},
    {"fehlt", [](const std::string&) {}, "nicht gefunden"},
};

}  // namespace testhilfe
