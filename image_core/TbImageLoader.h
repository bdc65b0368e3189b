// TbImageLoader.h - CTbImageLoader: opens an image file of any supported format (detected or named) and owns
// the file object it made; SaveImageFile writes an image in the format its extension (or the caller) names;
// ReadImageMetadata reads what a photograph's file carries beside its pixels.
#pragma once
#include <memory>
#include "TbImageFile.h"
#include "TbImageMetadata.h"

class CTbImageLoader
{
public:
    CTbImageLoader();
    virtual ~CTbImageLoader();

    // Loads path. format 0 detects it (content first, then extension). options: see the file classes
    // (icon index for ICO). 1 on success; 0 leaves the loader empty.
    BOOL Open(const char* path, unsigned options, ImageFormat format);
    void Close();

    CTbImage* GetImage() const;  // owned by the loader until the next Open or Close
    BOOL IsEmpty() const { return m_pFile == nullptr; }
    int GetWidth() const;
    int GetHeight() const;
    double GetResolution() const;
    int GetFormat() const;
    // The open file was cut short and its picture holds only what it has (CTbImageFile::EndsEarly).
    BOOL EndsEarly() const;

    CTbImageLoader(const CTbImageLoader&) = delete;
    CTbImageLoader& operator=(const CTbImageLoader&) = delete;

private:
    CTbImageFile* m_pFile;
};

// A new file object of the class that reads the format (1 to 8 and 10), or null.
std::unique_ptr<CTbImageFile> CreateImageFile(ImageFormat format);

// Writes image to path: format 0 takes it from the extension (BMP, JPG/JPEG, TIF/TIFF, PNG); only JPEG,
// TIFF, PNG and BMP are written here. options: JPEG quality 1-100, TIFF compression 1 or 5. metadata (null for
// none) goes into the file as far as its format carries it: a JPEG or a TIFF takes the colour profile, IPTC and
// XMP, a PNG the profile, a BMP nothing. software names the writing program in a TIFF (null: the image core).
BOOL SaveImageFile(const char* path, const CTbImage* image, unsigned options, ImageFormat format,
                   const stuTbImageMetadata* metadata = nullptr, const char* software = nullptr);

// The colour profile, IPTC and XMP of a JPEG, TIFF or PNG file (format as detected); each block that is missing,
// incomplete or malformed stays empty. FALSE (metadata empty) for another format or a file that cannot be read.
BOOL ReadImageMetadata(const char* path, ImageFormat format, stuTbImageMetadata& metadata);
