// ToolContainer.h - what the test utilities (exifdump, exifcopy) share: the container that reads or writes a
// file, chosen by its first bytes (JPEG for FF D8, TIFF otherwise), and the tag database beside the program.
#pragma once
#include "ExifJpeg.h"
#include "ExifLib.h"
#include "ExifTiff.h"
#include <cstdio>
#include <memory>

inline std::unique_ptr<Tembra::CExifFileBase> ContainerFor(const char* path)
{
    unsigned char head[2] = {0, 0};
    if (FILE* f = fopen(path, "rb")) {
        if (fread(head, 1, 2, f) != 2) head[0] = head[1] = 0;
        fclose(f);
    }
    if (head[0] == 0xFF && head[1] == 0xD8) return std::unique_ptr<Tembra::CExifFileBase>(new Tembra::CExifJpeg);
    return std::unique_ptr<Tembra::CExifFileBase>(new Tembra::CExifTiff);
}

// Loads "Tagwell.dat" and the English language file from beside the program, when they are there.
inline void UseDatabaseBesideProgram()
{
    static const unsigned char key[16] = {PL_EXIF_DATA_KEY};
    Tembra::ExifInitialize(key, "");
}
