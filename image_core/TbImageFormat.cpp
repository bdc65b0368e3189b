// TbImageFormat.cpp - format detection by content and by extension.
#include "TbImageFormat.h"
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

struct stuExtFormat
{
    const char* ext;
    ImageFormat format;
};

// GetImageFormatByExtension searches this table in order, ignoring case; cr2, arw, nrw and the
// other raw extensions found only in s_tiffRawExts give 0 by extension alone.
const stuExtFormat s_extFormats[] = {
    {"bmp", TB_FORMAT_BMP},   {"jpg", TB_FORMAT_JPEG}, {"jpeg", TB_FORMAT_JPEG},    {"tif", TB_FORMAT_TIFF},
    {"tiff", TB_FORMAT_TIFF}, {"png", TB_FORMAT_PNG},  {"tpf", TB_FORMAT_TPF},      {"gif", TB_FORMAT_GIF},
    {"psd", TB_FORMAT_PSD},   {"ico", TB_FORMAT_ICO},  {"exif", TB_FORMAT_TEMPLET}, {"dng", TB_FORMAT_RAW},
    {"crw", TB_FORMAT_RAW},   {"nef", TB_FORMAT_RAW},  {"dcr", TB_FORMAT_RAW},      {"mrw", TB_FORMAT_RAW},
    {"raf", TB_FORMAT_RAW},   {"orf", TB_FORMAT_RAW},
};

// Camera raw files built on the TIFF structure carry these extensions. Such a file starts like a TIFF, and
// the TIFF reader would open only its embedded preview, so the raw decoder is asked first.
const char* const s_tiffRawExts[] = {"dng", "nef", "nrw", "pef", "dcr", "kdc", "orf", "cr2", "arw",
                                     "srf", "sr2", "erf", "mos", "mef", "3fr", "crw", "mrw", "raf"};

bool _IsTiffRawExtension(const std::string& ext)
{
    for (const char* e : s_tiffRawExts)
        if (strcasecmp(ext.c_str(), e) == 0) return true;
    return false;
}

// The decoder's entry points, handed over by the program; read and written under RawDecoderLock.
TbRawLoadProc s_rawLoad = nullptr;
TbRawIdentifyProc s_rawIdentify = nullptr;

}  // namespace

std::string GetFileExtension(const char* path)
{
    if (!path) return std::string();
    const char* name = path;
    for (const char* p = path; *p; p++)
        if (*p == '\\' || *p == '/') name = p + 1;
    const char* dot = strrchr(name, '.');
    return dot ? std::string(dot + 1) : std::string();
}

ImageFormat GetImageFormatByExtension(const char* path)
{
    std::string ext = GetFileExtension(path);
    if (ext.empty()) return TB_FORMAT_NONE;
    for (const stuExtFormat& e : s_extFormats)
        if (strcasecmp(ext.c_str(), e.ext) == 0) return e.format;
    return TB_FORMAT_NONE;
}

ImageFormat GetImageFormatByContent(const BYTE* head, size_t size)
{
    // Copying into a zeroed 16-byte buffer lets a short head be tested without reading past size;
    // an 8-byte "Exif0221" still matches, since the padding supplies the two zero bytes it
    // compares.
    BYTE b[16] = {};
    memcpy(b, head, size < sizeof(b) ? size : sizeof(b));
    if (b[0] == 'B' && b[1] == 'M') return TB_FORMAT_BMP;
    if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return TB_FORMAT_JPEG;
    if (memcmp(b, "II*\0", 4) == 0 || memcmp(b, "MM\0*", 4) == 0) return TB_FORMAT_TIFF;
    if (memcmp(b, "\x89PNG", 4) == 0) return TB_FORMAT_PNG;
    if (memcmp(b, "?TPF", 4) == 0) return TB_FORMAT_TPF;
    if (memcmp(b, "GIF87a", 6) == 0 || memcmp(b, "GIF89a", 6) == 0) return TB_FORMAT_GIF;
    if (memcmp(b, "8BPS", 4) == 0) return TB_FORMAT_PSD;
    if (memcmp(b, "Exif0221\0\0", 10) == 0) return TB_FORMAT_TEMPLET;
    return TB_FORMAT_NONE;
}

std::mutex& RawDecoderLock()
{
    // A function-local static is built on first use, and C++ makes that first construction safe
    // across threads.
    static std::mutex s_lock;
    return s_lock;
}

void SetRawDecoder(TbRawLoadProc load, TbRawIdentifyProc identify)
{
    // Because every decoder call holds this lock for its whole length, replacing the entry points
    // waits until a running call returns.
    std::lock_guard<std::mutex> hold(RawDecoderLock());
    s_rawLoad = load;
    s_rawIdentify = identify;
}

int RawIdentify(const char* path, std::string* make, std::string* model, std::string* extra)
{
    std::lock_guard<std::mutex> hold(RawDecoderLock());
    if (s_rawIdentify) return s_rawIdentify(path, make, model, extra);
    // Without a decoder the strings given are emptied so callers never read earlier text.
    for (std::string* text : {make, model, extra})
        if (text) text->clear();
    return 0;
}

int RawDevelop(const char* path, CTbImage* image)
{
    std::lock_guard<std::mutex> hold(RawDecoderLock());
    if (s_rawLoad) return s_rawLoad(path, image);
    // Freeing leaves image empty, so without a decoder the 0 result always comes with an empty
    // image.
    if (image) image->Free();
    return 0;
}

ImageFormat GetImageFileFormat(const char* path, BOOL byContent, BOOL byExtension)
{
    if (!path) return TB_FORMAT_NONE;
    if (byContent) {
        // A file that cannot be opened gives 0 here even when byExtension is set.
        FILE* f = fopen(path, "rb");
        if (!f) return TB_FORMAT_NONE;
        BYTE head[16] = {};
        size_t got = fread(head, 1, sizeof(head), f);
        fclose(f);
        ImageFormat format = GetImageFormatByContent(head, got);
        // A TIFF-looking file such as "shot.NEF" opening with "MM\0*" counts as RAW only if the
        // decoder also recognises it; otherwise it stays TIFF.
        if (format == TB_FORMAT_TIFF && _IsTiffRawExtension(GetFileExtension(path)) &&
            RawIdentify(path, nullptr, nullptr, nullptr))
            return TB_FORMAT_RAW;
        if (format != TB_FORMAT_NONE) return format;
        // Content that matched no signature is still offered to the decoder before falling back to
        // the extension.
        if (RawIdentify(path, nullptr, nullptr, nullptr)) return TB_FORMAT_RAW;
    }
    return byExtension ? GetImageFormatByExtension(path) : TB_FORMAT_NONE;
}
