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
// The same with the error number when it fails (see readRegular).
bool readText(const std::string& path, std::string& text, int& error);
// Where the piece that starts at start ends when a buffer of 1024 characters
// reads it (fgets): just past its line feed, at most 1023 characters on, or
// at the text's end. Looks at no character beyond the piece, so reading a
// text piece by piece is linear in its length.
size_t pieceEnd(const std::string& text, size_t start);

// Lines without their line ends; CR LF and a lone LF both end a line.
bool readLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace plat
