// PhotoOpen.h - opening a photograph for processing, as the single-image page opens one and a batch run opens
// each of its files: the picture (pictures with transparency flattened over white, every picture upright by
// the Orientation its EXIF states), its EXIF, its colour profile, IPTC and XMP, and the facts of its file that
// the text macros show.
#pragma once
#include "MarkSettings.h"
#include "TbImageFile.h"
#include "TbImageMetadata.h"

namespace Tembra {
class CExif;
}

// Loads path (format detected) into picture; TIFF, PNG, GIF and PSD pictures are flattened over opaque white.
// exif gets the EXIF of a JPEG or TIFF file (a JPEG's resolution taken from it; for a JPEG without an APP1 EXIF
// block, the block its Photoshop resources hold, ReadResourceExif; emptied for other files), metadata the colour
// profile, IPTC and XMP of a JPEG, TIFF or PNG file (emptied for others; `unread` set when its reader failed, so
// that a save names what it could not read) and file the path, times and size of the file. The picture is turned
// upright by the EXIF Orientation; exif stays as the file holds it. *format (may be null) the format id; *reoriented
// (may be null) TRUE when the picture now stands otherwise than the file stores it (Orientation 2 to 8), so that a
// saved EXIF must say 1; *endsEarly (may be null) TRUE when the file was cut short and the picture holds only what it
// has (the user is to be told). FALSE when the file does not open as a picture or cannot be turned: picture, exif,
// metadata and file are then left as they were, and *noMemory (may be null) says whether that was for lack of memory
// (for the picture or its turned copy) rather than a file that is not a picture this program reads.
BOOL OpenPhotograph(const char* path, CTbImage& picture, Tembra::CExif& exif, stuTbImageMetadata& metadata,
                    MarkFileInfo& file, ImageFormat* format = nullptr, BOOL* reoriented = nullptr,
                    BOOL* noMemory = nullptr, BOOL* endsEarly = nullptr);

// The path, times and size of a file; FALSE (file emptied) when it cannot be read.
BOOL GetMarkFileInfo(const char* path, MarkFileInfo& file);

// The EXIF Orientation (IFD0 tag 274) of the set: 1 to 8; 1 when it is missing or holds another value.
int GetExifOrientation(Tembra::CExif& exif);

// The Orientation the EXIF of a JPEG or TIFF file states (1 for other formats and files without one), for
// pictures read without the rest of their EXIF: the batch dialog's preview, the index sheet's cells.
int ReadFileOrientation(const char* path, ImageFormat format);

// What opening a photograph makes of the picture the loader has just read from path (of that format): its EXIF
// read into exif (ReadImageExif: a JPEG's picture takes its resolution from it) and the picture turned upright
// by the EXIF Orientation (TurnUpright). The single-image page (OpenPhotograph) and the batch dialog's preview
// read a file alike with it. *orientation (may be null) the Orientation. FALSE when no memory is left for a
// quarter turn: the picture then stands as it was read.
BOOL ReadExifAndTurnUpright(CTbImage& loaded, const char* path, ImageFormat format, Tembra::CExif& exif,
                            int* orientation = nullptr);

// Turns a picture as the loader read it from a file of this format upright by its file's Orientation (2 a
// mirror, 3 a half turn, 4 a flip top to bottom, 5 a transposition, 6 a quarter turn clockwise, 7 a transverse
// transposition, 8 a quarter turn counter-clockwise). FALSE, with the picture as it was, when no memory is left
// for a quarter turn.
BOOL TurnUpright(CTbImage& picture, ImageFormat format, int orientation);
