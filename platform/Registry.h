// The settings store standing in for the program's registry key: one key,
// values by name, typed DWORD or string. The key exists when its file does.
// Readers never create it; writers do. The file is read once and again only
// when it changed, and a write is a locked read-modify-write finished by an
// atomic rename, so two processes writing at once lose nothing. Lines that
// are no value are kept as they are.
//
// A file that exists but cannot be read (no permission, not a regular file,
// a read error, too large) is never written: the rest of the run works on a
// store in memory that starts empty, so every caller uses its defaults, and
// problem() says why.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace plat {

class Registry {
 public:
  // The store of the key "Software\Tolvik\QUILLOR" of the current user.
  static std::string defaultFile();
  static void setFile(const std::string& path);  // tests; empty: default
  static std::string file();

  static bool keyExists();
  // False when the key or the value is missing or of another type.
  static bool readDword(const std::string& name, uint32_t& value);
  static bool readString(const std::string& name, std::string& value);
  // Create the key when missing; false when the store cannot be written.
  static bool writeDword(const std::string& name, uint32_t value);
  static bool writeString(const std::string& name, const std::string& value);
  // False when the key is missing; deleting a missing value succeeds.
  static bool deleteValue(const std::string& name);

  struct Value {
    bool isDword = false;
    uint32_t dword = 0;
    std::string text;
  };
  using Values = std::map<std::string, Value>;
  // The text form of the file, exposed for tests. otherLines are the lines
  // that hold no value (other than the header and empty lines), in order.
  static std::string format(const Values& values,
                            const std::vector<std::string>& otherLines = {});
  static Values parse(const std::string& text, std::vector<std::string>* otherLines = nullptr);

  // Empty while the store's file is used; once it was found unreadable, the
  // German message for the user naming the file and the cause.
  static std::string problem();
  // How often the store's file was read (tests).
  static uint64_t fileReads();
};

}  // namespace plat
