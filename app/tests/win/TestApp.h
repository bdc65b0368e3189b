// TestApp.h - the application object of the program's tests, made once: its system data and language file
// are those of the build beside the test program, and the UI engine runs in English.
#pragma once
#include "PellucineApp.h"
#include "ExifLib.h"

CPellucineApp& TestApp();

// The EXIF library with its tag database while it lives, started by the application object as the program
// starts it, unless it runs already.
class CExifLibraryScope
{
public:
    CExifLibraryScope() : m_started(!Tembra::ExifGetApp() && TestApp().StartExifLibrary() == 1) {}
    ~CExifLibraryScope()
    {
        if (m_started) Tembra::ExifUnInitialize();
    }
    CExifLibraryScope(const CExifLibraryScope&) = delete;
    CExifLibraryScope& operator=(const CExifLibraryScope&) = delete;

private:
    bool m_started;
};
