// Whether a key is held down at this moment. Tests set their own answer.
#pragma once
#include <functional>

namespace plat {

bool isCtrlDown();
// Tests: the answer of isCtrlDown; nullptr asks the keyboard again.
void setCtrlDownOverride(std::function<bool()> frage);

}  // namespace plat
