// Text mode as the Windows C library has it: on disk every line end is CR LF.
#pragma once
#include <string>
#include <vector>

namespace plat {

std::string toCrLf(const std::string& text);     // each LF becomes CR LF
std::string fromCrLf(const std::string& bytes);  // each CR LF becomes LF
// Line ends as a text control shows them: CR LF and a lone CR become LF.
std::string toLf(const std::string& text);

// Appends text in text mode; creates the file when missing.
bool appendText(const std::string& path, const std::string& text);
// Replaces the whole file (temporary file and rename).
bool writeText(const std::string& path, const std::string& text);
// Reads a file in text mode (CR LF read as LF).
bool readText(const std::string& path, std::string& text);
// Lines without their line ends; CR LF and a lone LF both end a line.
bool readLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace plat
