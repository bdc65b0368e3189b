// TbFileReplace.cpp - the Windows part of CTbTempFile: flush a file to the disk and move it over its target.
#include "TbTempFile.h"
#include <io.h>

BOOL TbSyncDescriptor(int fd)
{
    return _commit(fd) == 0;
}

BOOL TbReplaceFile(const char* source, const char* target)
{
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
