// Layout of a long text on printed pages: word wrap at the page width with
// expanded tabs, then as many whole lines per page as fit. Pure functions over
// a width measurer, so the layout needs no printer.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Width of text[0..n) without tabs, in the units of the page.
using TextBreite = std::function<int(const char* text, size_t n)>;

struct DruckZeile {
  size_t beginn = 0;  // first character drawn
  size_t ende = 0;    // after the last character drawn
  size_t weiter = 0;  // where the next line starts (line end, wrapped blanks)
};

struct DruckSeite {
  size_t beginn = 0;  // the pages cover the text without gap or overlap
  size_t ende = 0;
  std::vector<DruckZeile> zeilen;
};

// Width of text[beginn..ende), tabs set to multiples of tabBreite.
int druckBreite(const std::string& text, size_t beginn, size_t ende, int tabBreite,
                const TextBreite& messen);

// Lines broken at CR LF, LF or CR, and wrapped before blanks; a word wider
// than the page is broken inside. No line is wider than breite unless a
// single character is.
std::vector<DruckZeile> brecheDruckZeilen(const std::string& text, int breite, int tabBreite,
                                          const TextBreite& messen);

// Pages of whole lines; each holds at least one line, and none more lines than
// fit into hoehe.
std::vector<DruckSeite> teileDruckSeiten(const std::string& text, int breite, int hoehe,
                                         int zeilenHoehe, int tabBreite, const TextBreite& messen);
