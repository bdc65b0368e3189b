// PhotoOpen.cpp - the loader, the flattening of transparent pictures, the EXIF, the other metadata and the
// file's facts.
#include "PhotoOpen.h"
#include "Exif.h"
#include "ImageExif.h"
#include "TbImageLoader.h"
#include <sys/stat.h>

BOOL GetMarkFileInfo(const char* path, MarkFileInfo& file)
{
    file = MarkFileInfo();
    if (!path || !*path) return FALSE;
#ifdef _WIN32
    struct _stat64 st;
    if (_stat64(path, &st) != 0) return FALSE;
#else
    struct stat st;
    if (stat(path, &st) != 0) return FALSE;
#endif
    file.strPath = path;
    file.tCreated = (long long)st.st_ctime;  // the creation time on Windows
    file.tModified = (long long)st.st_mtime;
    file.nSize = (unsigned long long)st.st_size;
    return TRUE;
}

BOOL OpenPhotograph(const char* path, CTbImage& picture, Tembra::CExif& exif, stuTbImageMetadata& metadata,
                    MarkFileInfo& file, ImageFormat* format)
{
    CTbImageLoader loader;
    if (!path || !loader.Open(path, 0, TB_FORMAT_NONE) || !loader.GetImage()) return FALSE;
    const ImageFormat opened = loader.GetFormat();
    picture.Swap(*loader.GetImage());
    GetMarkFileInfo(path, file);
    // The loaders keep transparency; a photograph to be finished is seen over white.
    if (opened == TB_FORMAT_TIFF || opened == TB_FORMAT_PNG || opened == TB_FORMAT_GIF || opened == TB_FORMAT_PSD)
        picture.FlattenAlpha(0xFFFFFFFF);
    ReadImageExif(&exif, &picture, path, opened);
    ReadImageMetadata(path, opened, metadata);
    if (format) *format = opened;
    return TRUE;
}
