// TbFileReplace.cpp - the Windows part of CTbTempFile: flush a file to the disk and move it over its target.
#include "TbTempFile.h"
#include <io.h>

BOOL TbSyncDescriptor(int fd)
{
    return _commit(fd) == 0;
}

// A read-only target is refused before the move: Windows refuses to replace one, and Wine, which would
// replace it all the same, then does as Windows does.
BOOL TbReplaceFile(const char* source, const char* target)
{
    const DWORD attributes = GetFileAttributesA(target);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
