// The order of box titles in the tree and in the cached box list.
#pragma once
#include <string>

// Umlauts expanded, then case-insensitive; negative, 0 or positive.
int vergleicheBaumTitel(const std::string& a, const std::string& b);
