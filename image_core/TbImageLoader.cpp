// TbImageLoader.cpp - CTbImageLoader, the file-class factory and SaveImageFile.
#include "TbImageLoader.h"
#include <new>
#include "TbBmpFile.h"
#include "TbGifFile.h"
#include "TbIcoFile.h"
#include "TbImageFormat.h"
#include "TbJpegFile.h"
#include "TbPngFile.h"
#include "TbPsdFile.h"
#include "TbRawFile.h"
#include "TbTiffFile.h"
#include "TbTpfFile.h"

// Each listed format gets a fresh object of its file class through nothrow new, so a failed
// allocation gives null just as an unlisted format does; the caller owns the result.
std::unique_ptr<CTbImageFile> CreateImageFile(ImageFormat format)
{
    switch (format) {
    case TB_FORMAT_JPEG: return std::unique_ptr<CTbImageFile>(new (std::nothrow) CTbJpegFile);
    case TB_FORMAT_TIFF: return std::unique_ptr<CTbImageFile>(new (std::nothrow) CTbTiffFile);
    case TB_FORMAT_PNG: return std::unique_ptr<CTbImageFile>(new (std::nothrow) CTbPngFile);
    case TB_FORMAT_GIF: return std::unique_ptr<CTbImageFile>(new (std::nothrow) CTbGifFile);
    case TB_FORMAT_BMP: return std::unique_ptr<CTbImageFile>(new (std::nothrow) CTbBmpFile);
    case TB_FORMAT_ICO: return std::unique_ptr<CTbImageFile>(new (std::nothrow) CTbIcoFile);
    case TB_FORMAT_PSD: return std::unique_ptr<CTbImageFile>(new (std::nothrow) CTbPsdFile);
    case TB_FORMAT_RAW: return std::unique_ptr<CTbImageFile>(new (std::nothrow) CTbRawFile);
    case TB_FORMAT_TPF: return std::unique_ptr<CTbImageFile>(new (std::nothrow) CTbTpfFile);
    default: return nullptr;
    }
}

CTbImageLoader::CTbImageLoader() : m_pFile(nullptr) {}

CTbImageLoader::~CTbImageLoader()
{
    Close();
}

void CTbImageLoader::Close()
{
    delete m_pFile;
    m_pFile = nullptr;
}

BOOL CTbImageLoader::Open(const char* path, unsigned options, ImageFormat format)
{
    // Close runs first, so a failed Open leaves the loader empty rather than still holding the
    // previous file.
    Close();
    if (!path) return FALSE;
    // TB_FORMAT_NONE hands detection to GetImageFileFormat; a format with no file class makes
    // CreateImageFile return null and Open fail.
    if (format == TB_FORMAT_NONE) format = GetImageFileFormat(path, TRUE, TRUE);
    std::unique_ptr<CTbImageFile> file = CreateImageFile(format);
    if (!file || !file->Load(path, options)) return FALSE;
    // The unique_ptr frees the object if Load fails; only after success does m_pFile take
    // ownership, which Close later releases.
    m_pFile = file.release();
    return TRUE;
}

CTbImage* CTbImageLoader::GetImage() const
{
    // Each getter forwards to the open file and gives null, zero or TB_FORMAT_NONE while nothing
    // is open.
    return m_pFile ? m_pFile->GetImage() : nullptr;
}

int CTbImageLoader::GetWidth() const
{
    return m_pFile ? m_pFile->GetWidth() : 0;
}

int CTbImageLoader::GetHeight() const
{
    return m_pFile ? m_pFile->GetHeight() : 0;
}

double CTbImageLoader::GetResolution() const
{
    return m_pFile ? m_pFile->GetResolution() : 0.0;
}

int CTbImageLoader::GetFormat() const
{
    return m_pFile ? m_pFile->GetFormat() : TB_FORMAT_NONE;
}

BOOL CTbImageLoader::EndsEarly() const
{
    return m_pFile ? m_pFile->EndsEarly() : FALSE;
}

BOOL SaveImageFile(const char* path, const CTbImage* image, unsigned options, ImageFormat format,
                   const stuTbImageMetadata* metadata, const char* software)
{
    // A null path, a null image or an empty image is refused before any format lookup.
    if (!path || !image || image->IsEmpty()) return FALSE;
    if (format == TB_FORMAT_NONE) format = GetImageFormatByExtension(path);
    // Only BMP, JPEG, TIFF and PNG are written here, so any other format, including one the
    // extension lookup gives for an unknown name, returns FALSE before a file object is made.
    if (format != TB_FORMAT_BMP && format != TB_FORMAT_JPEG && format != TB_FORMAT_TIFF && format != TB_FORMAT_PNG)
        return FALSE;
    std::unique_ptr<CTbImageFile> file = CreateImageFile(format);
    if (!file) return FALSE;
    // The metadata and program name are set on the file object before _SaveFile so the save can
    // carry them.
    file->SetSaveExtras(metadata, software);
    return file->_SaveFile(path, image, options);
}

BOOL ReadImageMetadata(const char* path, ImageFormat format, stuTbImageMetadata& metadata)
{
    switch (format) {
    case TB_FORMAT_JPEG: return CTbJpegFile::ReadMetadata(path, metadata);
    case TB_FORMAT_TIFF: return CTbTiffFile::ReadMetadata(path, metadata);
    case TB_FORMAT_PNG: return CTbPngFile::ReadMetadata(path, metadata);
    // Formats without a metadata reader clear the output, so blocks left from an earlier call do
    // not remain.
    default: metadata.Clear(); return FALSE;
    }
}
