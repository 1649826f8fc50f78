// Trace log and message files.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>

// Trace levels; a call names exactly one.
constexpr int32_t LOG_TABELLE = 2;   // table files and database
constexpr int32_t LOG_SPEICHER = 8;  // allocations and releases
constexpr int32_t LOG_BAUM = 16;     // tree insertions
constexpr int32_t LOG_IMP_EXP = 32;  // box import and export

extern std::string logDatei;
extern std::string logBakDatei;
extern std::string meldungenPfad;
extern std::string meldungsDatei;
extern int32_t logMaske;
extern unsigned char zeigeIds;

// Size after which the trace log is moved to its backup.
constexpr int64_t LOG_MAX_GROESSE = 5242880;

// Writes one line when level AND logMaske equals level.
void schreibeLog(int32_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Appends one line to meldungenPfad + meldungsDatei; false when it cannot be written.
bool schreibeMeldung(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf into a std::string of any length.
std::string formatiere(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatiereV(const char* format, va_list args);

// An address as the memory trace prints it: at least eight hex digits.
std::string zeigerText(const void* p);
// The same for an address taken as a number (of memory not filled yet).
std::string zeigerText(uintptr_t adresse);
