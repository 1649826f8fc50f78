// The sort and comparison rules of report lists are computed without a window.
#pragma once
#include "ui/main/kern/Spaltensortierung.h"
