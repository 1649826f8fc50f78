// The text fields take only what a program text can hold: a letter without a
// Windows-1252 form, typed, pasted, dropped or put in by an input method, is
// refused at input, so that what a field shows is what is stored. A typed
// letter (or a paste of one) is refused with the platform's beep, a paste of
// several with a short message naming them; whatever else brings one (a
// drop, the middle button's selection) loses it with a beep.
#pragma once
#include <string>

class wxString;

namespace plat {

// Watches every text field and combo box of the program, once per process.
void installTextGuard();

// The letters of the text that have no Windows-1252 form, each once, in the
// order they come.
std::u32string lettersWithout1252Form(const wxString& text);
// The message for a paste that brings several of them (Windows-1252).
std::string refusedLettersMessage(const std::u32string& letters);

}  // namespace plat
