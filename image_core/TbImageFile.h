// TbImageFile.h - CTbImageFile: the abstract base of the image-file classes (one per format). Each object
// owns one embedded image, remembers the path it was loaded from and its format id. ImageFormat ids.
#pragma once
#include "TbImage.h"
#include <cstdio>

struct stuTbImageMetadata;

// ImageFormat: the format ids. 0 means no format or, where a format is asked for, "detect".
typedef int ImageFormat;
enum {
    TB_FORMAT_NONE = 0,
    TB_FORMAT_JPEG = 1,
    TB_FORMAT_TIFF = 2,
    TB_FORMAT_PNG = 3,
    TB_FORMAT_GIF = 4,
    TB_FORMAT_BMP = 5,
    TB_FORMAT_ICO = 6,
    TB_FORMAT_PSD = 7,
    TB_FORMAT_RAW = 8,
    TB_FORMAT_TPF = 10,
    TB_FORMAT_TEMPLET = 11,  // EXIF templet: detected only, no class opens it
};

// The bytes of an open file after its read position, which stays where it was; the most there can be when that
// cannot be told (a stream that cannot seek). The readers size what they read of a file by it.
unsigned long long TbBytesLeftInFile(FILE* file);

class CTbImageFile
{
public:
    static const int PATH_SIZE = 2048;

    CTbImageFile();
    virtual ~CTbImageFile();

    // Clear, then a width x height image at dpi in DIB storage, every pixel 0.
    virtual BOOL Create(int width, int height, double dpi);
    // Reads the file into the embedded image and keeps the path. Does not clear first: load into a fresh
    // object.
    virtual BOOL Load(const char* path, unsigned options);
    // 0 for a null path or an empty object; else the format's writer.
    virtual BOOL Save(const char* path, unsigned options);
    // The format's reader into image (freed first, empty after a failure) and its writer from image.
    virtual BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) = 0;
    virtual BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) = 0;

    CTbImage* GetImage() { return m_bEmpty ? nullptr : &m_image; }
    int GetWidth() const { return m_bEmpty ? 0 : m_image.GetWidth(); }
    int GetHeight() const { return m_bEmpty ? 0 : m_image.GetHeight(); }
    double GetResolution() const { return m_bEmpty ? 0.0 : m_image.GetResolution(); }
    int GetFormat() const { return m_nFormat; }
    const char* GetPath() const { return m_szPath; }
    BOOL IsEmpty() const { return m_bEmpty; }
    // TRUE when the last read found the file cut short, as its library reports it (a JPEG, the rows of a PNG or
    // GIF stored in order, the strips or tiles of a TIFF): the picture holds what the file has, and the rest
    // stays as the reader leaves it (grey for a JPEG, transparent for a PNG or GIF).
    BOOL EndsEarly() const { return m_bEndsEarly; }
    // Frees the image, forgets the path and the format id (nothing when already empty).
    void Clear();

    // What the saves that follow write beside the pixels (the caller keeps both alive; null for none): the
    // photograph's colour profile, IPTC and XMP (JPEG, TIFF and PNG writers), and the name of the program that
    // writes the file (a TIFF's Software; null for the image core's own name).
    void SetSaveExtras(const stuTbImageMetadata* metadata, const char* software)
    {
        m_pSaveMetadata = metadata;
        m_pszSoftware = software;
    }

    CTbImageFile(const CTbImageFile&) = delete;
    CTbImageFile& operator=(const CTbImageFile&) = delete;

protected:
    void _KeepPath(const char* path);  // at most PATH_SIZE - 1 bytes

    int m_bEmpty;
    CTbImage m_image;
    char m_szPath[PATH_SIZE];
    int m_nFormat;
    int m_bEndsEarly = 0;  // set by the readers that can tell
    const stuTbImageMetadata* m_pSaveMetadata = nullptr;
    const char* m_pszSoftware = nullptr;
};
