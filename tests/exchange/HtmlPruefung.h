// Reads a page the overview wrote with Python's standard HTML parser: every
// element closed in order, no script element; gives the texts of the table
// cells (UTF-8), one a line.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/TestUmgebung.h"

namespace htmlpruefung {

inline std::string zellen(const std::string& seite, bool& ok) {
  testhilfe::TempOrdner tmp;
  std::string skript = tmp.pfad() + "p.py";
  testhilfe::schreibeDatei(skript, R"(import sys, html.parser
class P(html.parser.HTMLParser):
    LEER = {'img', 'br', 'meta', 'hr', 'input', 'link'}
    def __init__(s):
        super().__init__(convert_charrefs=True)
        s.offen, s.fehler, s.texte = [], [], []
    def handle_starttag(s, t, a):
        if t == 'script': s.fehler.append('script')
        if t not in P.LEER: s.offen.append(t)
    def handle_endtag(s, t):
        if not s.offen or s.offen[-1] != t: s.fehler.append('end ' + t)
        else: s.offen.pop()
    def handle_data(s, d):
        if s.offen and s.offen[-1] == 'td': s.texte.append(d)
p = P()
p.feed(open(sys.argv[1], encoding='cp1252', newline='').read())
p.close()
if p.offen: p.fehler.append('open ' + ' '.join(p.offen))
sys.stdout.buffer.write(('\n'.join(p.fehler or ['OK']) + '\n' + ''.join(t + '\n' for t in p.texte)).encode('utf-8'))
)");
  std::string aus = tmp.pfad() + "aus.txt";
  std::string befehl = "/usr/bin/python3 " + skript + " '" + seite + "' >" + aus + " 2>&1";
  ok = std::system(befehl.c_str()) == 0;
  std::string text = testhilfe::leseDatei(aus);
  if (text.rfind("OK\n", 0) != 0) {
    ok = false;
    return text;
  }
  return text.substr(3);
}

}  // namespace htmlpruefung
