// TbImageFile.cpp - CTbImageFile: the shared Create, Load and Save of every image-file class.
#include "TbImageFile.h"
#include <cstring>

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

void CTbImageFile::_KeepPath(const char* path)
{
    memset(m_szPath, 0, sizeof(m_szPath));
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
