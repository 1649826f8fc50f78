// The field readers of the text exchange files: a line is a writable C text,
// the reading position moves from field to field, each field ended by a
// separator text. A field's end is overwritten with a terminating zero.
#pragma once

// The next field as a decimal number (leading blanks, an optional sign,
// digits; no digits give 0; beyond the 32-bit range the nearest bound);
// -1 and the position unchanged when no separator follows.
int getNextInt(char** pos, const char* trenner);
// Frees *text (C heap) and sets it to null; then the next field as a heap
// copy, or null when it is empty. Without a separator the position stays.
void getNextString(char** text, char** pos, const char* trenner);
