// TbImageFormat.h - format detection: a file's ImageFormat from its first bytes, then from its extension;
// and the way to the camera-raw decoder, which asks whether a file is one of its raw files and develops it.
#pragma once
#include <mutex>
#include <string>
#include "TbImageFile.h"

// The format of the file at path: by content (when byContent) and then by extension (when byExtension).
// A file that cannot be opened gives 0 when content is asked for.
ImageFormat GetImageFileFormat(const char* path, BOOL byContent, BOOL byExtension);

// The format that a name's extension stands for (compared ignoring case), or 0.
ImageFormat GetImageFormatByExtension(const char* path);

// The format that a file's first bytes announce (up to 16 bytes; fewer count as zero padding), or 0.
// The camera-raw test is not among them: it needs the whole file.
ImageFormat GetImageFormatByContent(const BYTE* head, size_t size);

// The camera-raw decoder sits above the image core, which reaches it only through its two entry points.
// A program that reads raw files hands them over once at start-up; until then no file is a raw file and
// the RAW file class develops nothing. Null entry points take the decoder away again.
typedef int (*TbRawLoadProc)(const char* path, CTbImage* image);
typedef int (*TbRawIdentifyProc)(const char* path, std::string* make, std::string* model, std::string* extra);
void SetRawDecoder(TbRawLoadProc load, TbRawIdentifyProc identify);

// The camera-raw decoder keeps its state at file scope and takes one call at a time; every call into it
// from the image core (detection, the RAW file class) holds this lock, whichever thread makes it.
std::mutex& RawDecoderLock();

// Non-zero when the camera-raw decoder recognises the file; its maker, model and third identifying text
// go into the strings given (any may be null).
int RawIdentify(const char* path, std::string* make, std::string* model, std::string* extra);

// The decoder's development of the raw file into image: 1, or 0 with image empty (also without a decoder).
int RawDevelop(const char* path, CTbImage* image);

// The extension of a path's file name without the dot ("" when it has none). Both "\" and "/" end a folder.
std::string GetFileExtension(const char* path);
