// TbTempFile.h - CTbTempFile: how every image writer replaces a file without ever losing the old one. The
// data goes to a new temporary file in the target's folder; only when it is complete and flushed is it
// moved over the target. Anything short of Commit removes the temporary file and leaves the target as it was.
#pragma once
#include <cstdio>
#include <string>
#include "TbPlatform.h"

class CTbTempFile
{
public:
    explicit CTbTempFile(const char* target);
    ~CTbTempFile();  // removes the temporary file unless committed

    // Creates the temporary file (a name no other file has) and opens it for binary writing. Null on
    // failure. The stream stays owned by this object.
    FILE* Open();
    // Creates the temporary file and closes it again, for libraries that open files by name.
    BOOL Reserve();
    const char* GetPath() const { return m_strTemp.c_str(); }

    // Flushes the data to the disk, closes the file and moves it over the target. 0 when any step failed
    // (the target is then untouched and the temporary file removed).
    BOOL Commit();

    CTbTempFile(const CTbTempFile&) = delete;
    CTbTempFile& operator=(const CTbTempFile&) = delete;

private:
    int _Create();  // the descriptor of a newly created temporary file, -1 on failure
    void _Discard();

    std::string m_strTarget;
    std::string m_strTemp;
    FILE* m_pFile;
    BOOL m_bCreated;
};

// The platform's part (win/TbFileReplace.cpp on Windows): flush a descriptor's data to the disk, and move
// a file over another in one step (MoveFileEx with REPLACE_EXISTING and WRITE_THROUGH on Windows).
BOOL TbSyncDescriptor(int fd);
BOOL TbReplaceFile(const char* source, const char* target);
