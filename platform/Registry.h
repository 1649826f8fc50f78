// The settings store standing in for the program's registry key: one key,
// values by name, typed DWORD or string. The key exists when its file does.
// Readers never create it; writers do. Every call reads the file anew, and a
// write is a locked read-modify-write finished by an atomic rename, so two
// processes writing at once lose nothing.
#pragma once
#include <cstdint>
#include <map>
#include <string>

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
  // The text form of the file, exposed for tests.
  static std::string format(const Values& values);
  static Values parse(const std::string& text);
};

}  // namespace plat
