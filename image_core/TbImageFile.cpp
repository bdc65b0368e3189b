// TbImageFile.cpp - CTbImageFile: the shared Create, Load and Save of every image-file class.
#include "TbImageFile.h"
#include <cstring>

// m_bEmpty starts at 1, so the destructor's Clear does nothing for an object that never held an
// image.
CTbImageFile::CTbImageFile() : m_bEmpty(1), m_nFormat(TB_FORMAT_NONE)
{
    memset(m_szPath, 0, sizeof(m_szPath));
}

CTbImageFile::~CTbImageFile()
{
    Clear();
}

void CTbImageFile::Clear()
{
    if (m_bEmpty) return;
    m_image.Free();
    m_bEmpty = 1;
    m_bEndsEarly = 0;
    memset(m_szPath, 0, sizeof(m_szPath));
    m_nFormat = TB_FORMAT_NONE;
}

unsigned long long TbBytesLeftInFile(FILE* file)
{
#ifdef _WIN32
    // Saves the read position, seeks to the end for its offset and seeks back: at 100 with the end
    // at 1124 it gives 1024; any failed tell or seek gives ~0ull.
    const long long here = _ftelli64(file);
    const bool seeked = here >= 0 && _fseeki64(file, 0, SEEK_END) == 0;
    const long long end = seeked ? _ftelli64(file) : -1;
    if (seeked && _fseeki64(file, here, SEEK_SET) != 0) return ~0ull;
#else
    const long long here = (long long)ftello(file);
    const bool seeked = here >= 0 && fseeko(file, 0, SEEK_END) == 0;
    const long long end = seeked ? (long long)ftello(file) : -1;
    if (seeked && fseeko(file, (off_t)here, SEEK_SET) != 0) return ~0ull;
#endif
    return end >= here && here >= 0 ? (unsigned long long)(end - here) : ~0ull;
}

void CTbImageFile::_KeepPath(const char* path)
{
    memset(m_szPath, 0, sizeof(m_szPath));
    // The memset leaves the last byte zero, so a path of PATH_SIZE - 1 bytes or more is cut there
    // and stays terminated.
    strncpy(m_szPath, path, PATH_SIZE - 1);
}

BOOL CTbImageFile::Create(int width, int height, double dpi)
{
    Clear();
    if (!m_image.CreateFilled(width, height, dpi, 0, TRUE)) return FALSE;
    m_bEmpty = 0;
    return TRUE;
}

BOOL CTbImageFile::Load(const char* path, unsigned options)
{
    // Reset first so EndsEarly describes only this read; on failure m_bEmpty and the path keep
    // their old values.
    m_bEndsEarly = 0;
    if (!path || !_LoadFile(path, &m_image, options)) return FALSE;
    m_bEmpty = 0;
    _KeepPath(path);
    return TRUE;
}

BOOL CTbImageFile::Save(const char* path, unsigned options)
{
    if (!path || m_bEmpty) return FALSE;
    return _SaveFile(path, &m_image, options);
}
