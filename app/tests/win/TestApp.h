// TestApp.h - the application object of the program's tests, made once: its system data and language file
// are those of the build beside the test program, and the UI engine runs in English.
#pragma once
#include "PellucineApp.h"

CPellucineApp& TestApp();
