// The two forms of a tag text (free tags and stamp tags): stored with every
// line break as one TAB, so that a tag stays one line of its file or one
// field of its record; edited with CR LF.
#pragma once
#include <string>

// Edit form to stored form: CR LF, and a lone CR or LF that a text control
// may give, each become one TAB.
std::string tagGespeichert(const std::string& bearbeitet);
// Stored form to edit form: every TAB becomes CR LF.
std::string tagBearbeitet(const std::string& gespeichert);
