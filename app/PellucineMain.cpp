// PellucineMain.cpp - the program's one application object; the framework's WinMain runs it.
#include "PellucineApp.h"

CPellucineApp theApp;
