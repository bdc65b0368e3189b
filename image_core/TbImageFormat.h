// TbImageFormat.h - format detection: a file's ImageFormat from its first bytes, then from its extension;
// and the question to the camera-raw decoder whether a file is one of its raw files.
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

// The camera-raw decoder keeps its state at file scope and takes one call at a time; every call into it
// from the image core (detection, the RAW file class) holds this lock, whichever thread makes it.
std::mutex& RawDecoderLock();

// Non-zero when the camera-raw decoder recognises the file; its maker, model and third identifying text
// go into the strings given (any may be null).
int RawIdentify(const char* path, std::string* make, std::string* model, std::string* extra);

// The extension of a path's file name without the dot ("" when it has none). Both "\" and "/" end a folder.
std::string GetFileExtension(const char* path);
