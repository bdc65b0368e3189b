// TbTpfFile.cpp - CTbTpfFile: a PNG stream behind the "?TPF" magic.
#include "TbTpfFile.h"
#include <cstdio>
#include <cstring>
#include "TbPngFile.h"
#include "TbTempFile.h"

// The magic takes the place of TB_PNG_MAGIC, the first four bytes of the PNG signature, so both
// have the same length.
const unsigned char TB_TPF_MAGIC[4] = {'?', 'T', 'P', 'F'};
const unsigned char TB_PNG_MAGIC[4] = {0x89, 'P', 'N', 'G'};

BOOL CTbTpfFile::_LoadFile(const char* path, CTbImage* image, unsigned options)
{
    image->Free();
    m_bEndsEarly = 0;
    if (!path) return FALSE;
    FILE* f = fopen(path, "rb");
    if (!f) return FALSE;
    unsigned char sig[4];
    BOOL ok = fread(sig, 1, 4, f) == 4 && memcmp(sig, TB_TPF_MAGIC, 4) == 0 &&
              CTbPngFile::_ReadStream(f, image, &m_bEndsEarly);
    fclose(f);
    return ok;
}

BOOL CTbTpfFile::_SaveFile(const char* path, const CTbImage* image, unsigned options)
{
    if (!path || !image || image->IsEmpty()) return FALSE;
    CTbTempFile temp(path);
    FILE* f = temp.Open();
    // Any failure returns before Commit, so the temporary file is removed and the target left as
    // it was.
    if (!f || !CTbPngFile::_WriteStream(f, image)) return FALSE;
    // The PNG writer put the whole signature first; going back writes the magic over its first
    // four bytes and leaves the file's length unchanged.
    if (fseek(f, 0, SEEK_SET) != 0 || fwrite(TB_TPF_MAGIC, 1, 4, f) != 4) return FALSE;
    return temp.Commit();
}
