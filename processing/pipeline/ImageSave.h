// ImageSave.h - saving a finished picture as JPEG (with its quality), TIFF (with its compression), PNG or BMP,
// as Save on the single-image page and every file of a batch run do it. The target is only ever replaced by a
// complete file; a JPEG or TIFF saved with EXIF gets the photograph's EXIF, stamped with the program's name and
// made to describe the saved picture, in the same replacement. The photograph's colour profile goes into every
// format that carries one; its IPTC and XMP go with the EXIF choice.
#pragma once
#include "LeftOutNotice.h"
#include "TbImageFile.h"
#include "TbImageMetadata.h"
#include <string>
#include <vector>

namespace Tembra {
class CExif;
}

// The output choices of the save dialogs (and of the batch dialog's output group).
struct ImageSaveOptions
{
    ImageFormat nFormat = TB_FORMAT_JPEG;  // JPEG, TIFF, PNG or BMP
    int nJpegQuality = 75;                 // 1..100
    BOOL bSaveExif = TRUE;                 // JPEG and TIFF: write the photograph's EXIF, IPTC and XMP into the file
    int nTiffCompression = 5;              // 1 none, 5 LZW
    std::string strSoftware;               // the program's name, for Software (EXIF, TIFF) and tag 0xAFC0
    MetadataTitles titles;                 // what metadata left out is named by (the language file's)
};

enum ImageSaveResult {
    kSaveDone = 0,
    kSaveFailed = 1,      // nothing was written: a file that was there is as it was
    kSaveExifFailed = 2,  // the picture is saved, but without its EXIF
    kSaveNoMemory = 3,    // nothing was written, for lack of memory: a file that was there is as it was
};

// The extension a format's files get, without the point: "jpg", "tif", "png", "bmp"; "" for other formats.
const char* SaveExtension(ImageFormat format);

// The path a file of the format is saved under: kept when its extension is one of the format's own (any case;
// "jpeg" and "tiff" too), otherwise the format's extension is appended (photo.png as a JPEG: photo.png.jpg).
std::string PathForFormat(const std::string& path, ImageFormat format);

// Saves picture at path in the options' format. exif (null or empty: none) goes into a JPEG or TIFF when the
// options ask for it: the set itself is stamped with the program's name, and a copy brought up to date with the
// picture (reoriented: its pixels were turned or flipped since the photograph was opened) is written. metadata
// (null: none) is the photograph's colour profile, IPTC, XMP and the account of every piece of metadata its file
// holds (SavedMetadata.h says what goes). kSaveExifFailed leaves the EXIF library's reason in *exifError.
// *exifLeftOut names what the saved file could not carry: first the blocks and pieces (the metadata of a file
// that could not be read, in every format but BMP; an XMP packet that does not fit its segment or could not be
// brought up to date with turned pixels, a comment in a TIFF, a segment of a kind nobody declared...), then a
// maker note that cannot keep the place it was read from, then the EXIF items a JPEG's segment could not hold
// beside the standard values (FitExifIntoJpeg, ImageExif.h). Empty when all of it went.
ImageSaveResult SaveProcessedImage(const char* path, const CTbImage& picture, const ImageSaveOptions& options,
                                   Tembra::CExif* exif, const stuTbImageMetadata* metadata, BOOL reoriented,
                                   std::string* exifError = nullptr, std::vector<std::string>* exifLeftOut = nullptr);
