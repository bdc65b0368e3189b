// PhotoOpen.cpp - the loader, the flattening of transparent pictures, the EXIF, the turn upright by the EXIF
// Orientation, the other metadata and the file's facts.
#include "PhotoOpen.h"
#include "Exif.h"
#include "ImageExif.h"
#include "TbImageLoader.h"
#include "TbMemory.h"
#include "TbTiffTags.h"
#include <sys/stat.h>

namespace {

// The part of the turn a loaded picture still needs. The image core's TIFF reader (libtiff's RGBA interface)
// already flips rows and columns by the corner the orientation names but never transposes: 2 to 4 arrive
// upright, 5 and 7 arrive as a picture stored with 5 would, 6 and 8 as one stored with 7.
int OrientationLeft(ImageFormat format, int orientation)
{
    if (format != TB_FORMAT_TIFF) return orientation;
    switch (orientation) {
    case 5:
    case 7: return 5;
    case 6:
    case 8: return 7;
    default: return 1;
    }
}

}  // namespace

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

int GetExifOrientation(Tembra::CExif& exif)
{
    const double value = exif.GetItemNumValue(Tembra::ExifIfd0, TiffTag::Orientation, 0);
    return value >= 1.0 && value <= 8.0 && value == (int)value ? (int)value : 1;
}

int ReadFileOrientation(const char* path, ImageFormat format)
{
    Tembra::CExif exif;
    ReadImageExif(&exif, nullptr, path, format);
    return GetExifOrientation(exif);
}

BOOL TurnUpright(CTbImage& picture, ImageFormat format, int orientation)
{
    if (picture.IsEmpty()) return TRUE;
    // A transposition is a quarter turn and a mirror: the turn is the only step that needs memory.
    switch (OrientationLeft(format, orientation)) {
    case 2: picture.FlipHorizontal(); return TRUE;
    case 3: return picture.Rotate(180);
    case 4: picture.FlipVertical(); return TRUE;
    case 5:
        if (!picture.Rotate(90)) return FALSE;
        picture.FlipHorizontal();
        return TRUE;
    case 6: return picture.Rotate(90);
    case 7:
        if (!picture.Rotate(90)) return FALSE;
        picture.FlipVertical();
        return TRUE;
    case 8: return picture.Rotate(270);
    default: return TRUE;
    }
}

BOOL ReadExifAndTurnUpright(CTbImage& loaded, const char* path, ImageFormat format, Tembra::CExif& exif,
                            int* orientation)
{
    ReadImageExif(&exif, &loaded, path, format);
    const int stated = GetExifOrientation(exif);
    if (orientation) *orientation = stated;
    return TurnUpright(loaded, format, stated);
}

BOOL OpenPhotograph(const char* path, CTbImage& picture, Tembra::CExif& exif, stuTbImageMetadata& metadata,
                    MarkFileInfo& file, ImageFormat* format, BOOL* reoriented, BOOL* noMemory, BOOL* endsEarly)
{
    if (noMemory) *noMemory = FALSE;
    if (endsEarly) *endsEarly = FALSE;
    const CTbMemoryWatch watch;
    CTbImageLoader loader;
    if (!path || !loader.Open(path, 0, TB_FORMAT_NONE) || !loader.GetImage()) {
        if (noMemory) *noMemory = watch.RanOut() ? TRUE : FALSE;
        return FALSE;
    }
    const ImageFormat opened = loader.GetFormat();
    CTbImage& loaded = *loader.GetImage();
    // The EXIF first: the picture stands as its Orientation says before anyone sees or processes it. Camera
    // raw files come developed upright by the raw decoder and bring no EXIF here, so they are never turned.
    Tembra::CExif read;
    int orientation = 1;
    if (!ReadExifAndTurnUpright(loaded, path, opened, read, &orientation)) {
        if (noMemory) *noMemory = TRUE;  // a turn fails only for its copy
        return FALSE;
    }
    picture.Swap(loaded);
    GetMarkFileInfo(path, file);
    // The loaders keep transparency; a photograph to be finished is seen over white.
    if (opened == TB_FORMAT_TIFF || opened == TB_FORMAT_PNG || opened == TB_FORMAT_GIF || opened == TB_FORMAT_PSD)
        picture.FlattenAlpha(0xFFFFFFFF);
    exif = read;
    // A reader that fails on a file whose picture opened (memory ran out for its copy of the file) leaves its
    // metadata unknown: a save must say so rather than go without it.
    if (!ReadImageMetadata(path, opened, metadata))
        metadata.unread = opened == TB_FORMAT_JPEG || opened == TB_FORMAT_TIFF || opened == TB_FORMAT_PNG;
    // A JPEG without an APP1 EXIF block may keep its EXIF in its Photoshop resources: that is its EXIF.
    if (opened == TB_FORMAT_JPEG && exif.IsEmpty())
        for (const stuTbMetadataPiece& piece : metadata.pieces)
            if (piece.kind == TbPieceExif && piece.source && !piece.bytes.empty())
                ReadResourceExif(&exif, piece.bytes.data(), piece.bytes.size());
    // An EXIF block the EXIF library could not read cannot be written again: a save names it.
    if (exif.IsEmpty())
        for (stuTbMetadataPiece& piece : metadata.pieces)
            if (piece.kind == TbPieceExif && piece.source) piece.damaged = true;
    if (format) *format = opened;
    if (reoriented) *reoriented = orientation != 1;
    if (endsEarly) *endsEarly = loader.EndsEarly();
    return TRUE;
}
