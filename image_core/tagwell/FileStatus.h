// FileStatus.h - CTbFileStatus: the attributes and size of a file that is about to be rewritten.
#pragma once
#include "TbPlatform.h"
#include <string>

namespace Tembra {

class CTbFileStatus
{
public:
    CTbFileStatus() { Reset(); }
    virtual ~CTbFileStatus() {}

    // 1 when the file's attributes were read (the path is kept), 0 otherwise (the record is reset).
    int Get(const char* path);
    void Reset();
    bool IsEmpty() const { return m_strPath.empty(); }
    // The size in bytes; -1 when empty or for a folder.
    long long GetSize() const;

private:
    std::string m_strPath;
    // The platform's attribute record: attribute flags, creation, last-access and last-write times, size.
    DWORD m_dwAttributes;
    unsigned long long m_ftCreation, m_ftLastAccess, m_ftLastWrite;
    DWORD m_nSizeHigh, m_nSizeLow;
};

}  // namespace Tembra
