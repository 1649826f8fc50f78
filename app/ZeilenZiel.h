// Where a text producer writes its lines: the text window, or a text in
// memory that one document collects several objects into.
#pragma once
#include <string>

class ZeilenZiel {
 public:
  virtual ~ZeilenZiel() = default;
  // One line; the target ends it with carriage return and line feed.
  virtual void addZeile(const std::string& zeile) = 0;
};

// The lines as one text, each ended with "\r\n", as the text window keeps them.
class TextZiel : public ZeilenZiel {
 public:
  void addZeile(const std::string& zeile) override {
    text.append(zeile);
    text.append("\r\n");
  }
  std::string text;
};
