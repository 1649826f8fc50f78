// The option records are plain data of the application layer.
#pragma once
#include "app/Optionen.h"
