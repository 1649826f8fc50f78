// Compiled in the fuzz build only: the copy of this file must hold the bytes
// gcc gives the literals with -fexec-charset=CP1252. A comment keeps its
// characters, even those without a Windows-1252 byte: → ≤ ✓ 'ä "ö
static_assert(sizeof("ä") == 2 && "ä"[0] == '\xE4' && "€"[0] == '\x80' && 'ß' == '\xDF');
static_assert(sizeof("Öl, Süß & „Zitat“") == 18 && "„"[0] == '\x84');
static_assert(sizeof(R"(ä")") == 3 && R"x(ü)x"[0] == '\xFC');
static_assert(sizeof("\"ä\\") == 4 && '\'' == 39 && "\xE4"[0] == "ä"[0]);
// Digit separators are no character literals.
static_assert(1'000'000 == 1000000 && 0xFF'FF == 65535);
// Prefixed literals keep their own encodings.
static_assert(sizeof(u8"ä") == 3 && sizeof(u"ä") == 4 && U"ä"[0] == 0xE4 && L"ä"[0] == 0xE4);
static_assert(u'ä' == 0xE4 && L'ß' == 0xDF);
