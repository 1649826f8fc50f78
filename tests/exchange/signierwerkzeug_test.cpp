// The maker's signing tool as a maker runs it: a new key pair, its public
// key, a signed list that the program's check accepts with that key.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>

#include "exchange/UpdatePruefung.h"
#include "tests/support/TestUmgebung.h"

#ifdef QUILLOR_SIGNIERE
namespace {

struct Lauf {
  int code = -1;
  std::string aus;
};

Lauf starte(const std::string& argumente) {
  Lauf l;
  std::string befehl = std::string(QUILLOR_SIGNIERE) + " " + argumente + " 2>/dev/null";
  FILE* p = ::popen(befehl.c_str(), "r");
  if (!p) return l;
  char puffer[256];
  size_t n;
  while ((n = std::fread(puffer, 1, sizeof puffer, p)) > 0) l.aus.append(puffer, n);
  int status = ::pclose(p);
  l.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return l;
}

bool istHex64(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

TEST(Signierwerkzeug, MakesAKeyPairWhosePublicKeyChecksTheSignedList) {
  testhilfe::TempOrdner tmp;
  const std::string pem = tmp.pfad() + "hersteller.pem";
  Lauf neu = starte("--neuer-schluessel '" + pem + "'");
  ASSERT_EQ(neu.code, 0);
  ASSERT_FALSE(neu.aus.empty());
  ASSERT_EQ(neu.aus.back(), '\n');
  const std::string hex = neu.aus.substr(0, neu.aus.size() - 1);
  EXPECT_TRUE(istHex64(hex)) << hex;
  struct stat st;
  ASSERT_EQ(::stat(pem.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the secret key is its owner's only";

  // an existing key is never replaced
  const std::string vorher = testhilfe::leseDatei(pem);
  EXPECT_NE(starte("--neuer-schluessel '" + pem + "'").code, 0);
  EXPECT_EQ(testhilfe::leseDatei(pem), vorher);
  Lauf oeff = starte("--oeffentlich '" + pem + "'");
  EXPECT_EQ(oeff.code, 0);
  EXPECT_EQ(oeff.aus, hex + "\n");

  // the list signed with it passes the program's check with that key only
  const std::string liste = tmp.pfad() + "_updates.txt";
  const std::string text = "quillor;4;1;0;0;01.02.2025;2;1234;v41/;quillor.zor;;;\r\n";
  testhilfe::schreibeDatei(liste, text);
  ASSERT_EQ(starte("'" + pem + "' '" + liste + "'").code, 0);
  const std::string sig = testhilfe::leseDatei(liste + ".sig");
  ASSERT_EQ(sig.size(), 64u);
  EXPECT_TRUE(pruefeSignatur(text, sig, hex));
  EXPECT_FALSE(pruefeSignatur(text + "x", sig, hex));
  std::string anderer;
  ASSERT_TRUE(erzeugeSchluessel(tmp.pfad() + "anderer.pem", anderer));
  EXPECT_NE(anderer, hex);
  EXPECT_FALSE(pruefeSignatur(text, sig, anderer));
}
#endif  // QUILLOR_SIGNIERE
