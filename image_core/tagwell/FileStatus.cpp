// FileStatus.cpp - CTbFileStatus: GetFileAttributesExA on Windows, stat() natively.
#include "FileStatus.h"
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace Tembra {

namespace {
// This is the bit of FILE_ATTRIBUTE_DIRECTORY; the native branch sets it for folders so that
// GetSize treats them as it does on Windows.
const DWORD kAttributeDirectory = 0x10;
}  // namespace

void CTbFileStatus::Reset()
{
    m_strPath.clear();
    m_dwAttributes = 0;
    m_ftCreation = m_ftLastAccess = m_ftLastWrite = 0;
    m_nSizeHigh = m_nSizeLow = 0;
}

int CTbFileStatus::Get(const char* path)
{
    // Resetting first leaves an empty record, with IsEmpty true, on each failure.
    Reset();
    if (!path) return 0;
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return 0;
    // FILETIME's two halves are joined into one 64-bit value, the high half shifted up.
    auto time = [](const FILETIME& t) { return ((unsigned long long)t.dwHighDateTime << 32) | t.dwLowDateTime; };
    m_dwAttributes = data.dwFileAttributes;
    m_ftCreation = time(data.ftCreationTime);
    m_ftLastAccess = time(data.ftLastAccessTime);
    m_ftLastWrite = time(data.ftLastWriteTime);
    m_nSizeHigh = data.nFileSizeHigh;
    m_nSizeLow = data.nFileSizeLow;
#else
    struct stat info;
    if (stat(path, &info) != 0) return 0;
    m_dwAttributes = S_ISDIR(info.st_mode) ? kAttributeDirectory : 0;
    m_ftLastAccess = (unsigned long long)info.st_atime;
    // stat gives no portable creation time, so creation repeats the last-write time; here times
    // count seconds, not FILETIME units.
    m_ftLastWrite = m_ftCreation = (unsigned long long)info.st_mtime;
    m_nSizeHigh = (DWORD)((unsigned long long)info.st_size >> 32);
    m_nSizeLow = (DWORD)info.st_size;
#endif
    // The path is stored only after success, since IsEmpty tests it.
    m_strPath = path;
    return 1;
}

long long CTbFileStatus::GetSize() const
{
    if (IsEmpty() || (m_dwAttributes & kAttributeDirectory)) return -1;
    return (long long)(((unsigned long long)m_nSizeHigh << 32) | m_nSizeLow);
}

}  // namespace Tembra
