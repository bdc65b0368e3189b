// TestDatabase.h - helpers that give the library the tag database a test needs: the shipped one (built beside
// the test program), a small one made from INI text in the test, or none at all.
#pragma once
#include "ExifLib.h"
#include "TbIniFile.h"
#include <cstring>

namespace Tembra {

class CExifLibTestAccess
{
public:
    static CTbIniFile* Data(CExifLib* lib) { return lib->GetData(); }
};

}  // namespace Tembra

inline const unsigned char* ShippedDatabaseKey()
{
    static const unsigned char key[16] = {PL_EXIF_DATA_KEY};
    return key;
}

// "Tagwell.dat" and "Tagwell-en-US.ini" as the build made them.
inline bool UseShippedDatabase()
{
    Tembra::ExifUnInitialize();
    return Tembra::ExifInitialize(ShippedDatabaseKey(), "") == 1;
}

// A database made of the given INI text alone.
inline void UseDatabase(const char* ini)
{
    if (!Tembra::ExifGetApp()) UseShippedDatabase();
    Tembra::CExifLibTestAccess::Data(Tembra::ExifGetApp())->LoadBuffer((const BYTE*)ini, strlen(ini), nullptr, 0);
}

// No library object: every lookup answers as an empty database.
inline void UseNoDatabase()
{
    Tembra::ExifUnInitialize();
}
