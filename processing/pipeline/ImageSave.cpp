// ImageSave.cpp - the format's writer through the image core, and for a JPEG or TIFF with EXIF the staging of
// picture and EXIF in one temporary file that then replaces the target.
#include "ImageSave.h"
#include "Exif.h"
#include "ExifUtil.h"
#include "ImageExif.h"
#include "SavedMetadata.h"
#include "TbImageLoader.h"
#include "TbMemory.h"
#include "TbTempFile.h"
#include "TbUtil.h"

namespace {

// The extensions each format accepts as its own; the first is the one it gives.
const char* const* FormatExtensions(ImageFormat format)
{
    static const char* const kJpeg[] = {"jpg", "jpeg", nullptr};
    static const char* const kTiff[] = {"tif", "tiff", nullptr};
    static const char* const kPng[] = {"png", nullptr};
    static const char* const kBmp[] = {"bmp", nullptr};
    switch (format) {
    case TB_FORMAT_JPEG: return kJpeg;
    case TB_FORMAT_TIFF: return kTiff;
    case TB_FORMAT_PNG: return kPng;
    case TB_FORMAT_BMP: return kBmp;
    default: return nullptr;
    }
}

unsigned WriterOptions(const ImageSaveOptions& options)
{
    switch (options.nFormat) {
    case TB_FORMAT_JPEG: return (unsigned)options.nJpegQuality;
    case TB_FORMAT_TIFF: return (unsigned)options.nTiffCompression;
    default: return 0;
    }
}

// What a save left out in the order its notice names it: the blocks and pieces, then the maker note, then the
// EXIF items.
std::vector<std::string> LeftOutInOrder(std::vector<std::string> blocks, const std::vector<std::string>& exifItems)
{
    const std::string note = Tembra::CExifUtil::GetTagTitle(Tembra::ExifIfdExif, TiffTag::MakerNote);
    for (const std::string& title : exifItems)
        if (title == note) blocks.push_back(title);
    for (const std::string& title : exifItems)
        if (title != note) blocks.push_back(title);
    return blocks;
}

}  // namespace

const char* SaveExtension(ImageFormat format)
{
    const char* const* own = FormatExtensions(format);
    return own ? own[0] : "";
}

std::string PathForFormat(const std::string& path, ImageFormat format)
{
    const char* const* own = FormatExtensions(format);
    if (!own) return path;
    const size_t dot = path.find_last_of('.'), slash = path.find_last_of("\\/");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        const std::string extension = path.substr(dot + 1);
        for (const char* const* e = own; *e; e++)
            if (CompareText(extension.c_str(), *e, TRUE) == 0) return path;
    }
    return path + "." + own[0];
}

ImageSaveResult SaveProcessedImage(const char* path, const CTbImage& picture, const ImageSaveOptions& options,
                                   Tembra::CExif* exif, const stuTbImageMetadata* metadata, BOOL reoriented,
                                   std::string* exifError, std::vector<std::string>* exifLeftOut)
{
    if (exifLeftOut) exifLeftOut->clear();
    if (!path || !*path || !FormatExtensions(options.nFormat)) return kSaveFailed;
    const bool exifFormat = options.nFormat == TB_FORMAT_JPEG || options.nFormat == TB_FORMAT_TIFF;
    const bool withExif = exifFormat && options.bSaveExif && exif && !exif->IsEmpty();
    // What the photograph's metadata becomes; the pieces the file cannot carry are named before the EXIF items.
    std::vector<std::string> blocksLeftOut;
    MetadataSave save;
    save.nFormat = options.nFormat;
    save.bWithExif = exifFormat && options.bSaveExif;
    save.bReoriented = reoriented;
    const stuTbImageMetadata blocks = SavedMetadata(metadata, save, picture, options.titles, &blocksLeftOut);
    const char* software = options.strSoftware.empty() ? nullptr : options.strSoftware.c_str();
    // A writer that fails only says so: whether it ran out of memory (its copy of the picture) is asked here.
    const CTbMemoryWatch watch;
    const auto failure = [&watch] { return watch.RanOut() ? kSaveNoMemory : kSaveFailed; };
    if (!withExif) {
        if (!SaveImageFile(path, &picture, WriterOptions(options), options.nFormat, &blocks, software))
            return failure();
        if (exifLeftOut) *exifLeftOut = blocksLeftOut;
        return kSaveDone;
    }

    // Picture and EXIF are put together in a file of their own beside the target, which then replaces the
    // target in one step: the old file stays whole until the new one is, and no reader meets the new
    // picture without its EXIF. The set is stamped as the single-image page's set is after every save.
    CTbTempFile staged(path);
    if (!staged.Reserve() ||
        !SaveImageFile(staged.GetPath(), &picture, WriterOptions(options), options.nFormat, &blocks, software))
        return failure();
    StampSoftwareName(*exif, options.strSoftware.c_str());
    Tembra::CExif described;
    described = *exif;
    DescribeSavedPicture(described, picture, reoriented, options.nFormat);
    PlaceMetadataInExif(described, blocks, options.nFormat);
    // A JPEG holds one APP1 segment of EXIF: what does not fit is left out (the program's stamps too), the
    // standard values stay. When even they do not fit, the writer refuses and says why. A maker note that cannot
    // keep its place goes too. The copy carries the stamps already, so the writer does not put back one that went.
    std::vector<std::string> leftOut;
    if (options.nFormat == TB_FORMAT_JPEG) FitExifIntoJpeg(described, software, &leftOut);
    std::string error;
    const BOOL exifWritten = WriteImageExif(&described, staged.GetPath(), options.nFormat, nullptr, &error, &leftOut);
    if (!staged.Commit()) return kSaveFailed;
    if (exifWritten) {
        // What the read of the photograph's block could not make items of could not go into the saved one.
        for (const std::string& title : UnreadExifTitles(*exif, options.titles.strDirectory.c_str(), true))
            leftOut.push_back(title);
        if (exifLeftOut) *exifLeftOut = LeftOutInOrder(blocksLeftOut, leftOut);
        return kSaveDone;
    }
    if (exifError) *exifError = error;
    if (exifLeftOut) *exifLeftOut = blocksLeftOut;
    return kSaveExifFailed;
}
