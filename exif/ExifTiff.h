// ExifTiff.h - CExifTiff: the TIFF container. Reading takes every entry of IFD0, the Exif, GPS and
// Interoperability IFDs and IFD1 straight from the file, with the IPTC data and the thumbnail (ExifTiff.cpp);
// writing rebuilds the file from its image structure, the given metadata and its unchanged strips, removing
// rebuilds it with the baseline tags only (ExifTiffWrite.cpp). A file the rebuild cannot carry whole (more
// pages, sub-IFDs, tiles, tags with offsets into the file) is refused, never rewritten with data missing.
#pragma once
#include "ExifFileBase.h"
#include <istream>
#include <vector>

namespace Tembra {

class TAGWELL_API CExifTiff : public CExifFileBase
{
public:
    CExifTiff() { m_fileType = ExifFileImage; }
    ~CExifTiff() override { Release(); }

    using CExifFileBase::ReadFromFile;  // the owned-set forms, shared by every container
    using CExifFileBase::WriteToFile;
    int ReadFromFile(const char* name, CExif& exif) override;
    int ReadFromMem(const BYTE* data, DWORD size, CExif& exif) override;
    int WriteToFile(const char* name, CExif& exif, tagExifByteOrder order) override;
    int RemoveFromFile(const char* name) override;
    int Create(DWORD width, DWORD height, double xres, double yres, int unit, tagExifByteOrder order,
               tagExifImgDataFormat format) override;

    int _ReadTiffStruct(std::istream& in, std::vector<CExifItem*>& items, tagExifByteOrder& order);
    int _ReadTiffIFD(WORD ifdId, int offset, std::istream& in, std::vector<CExifItem*>& items, tagExifByteOrder order);
    int _ParseTiffIPTC(std::vector<CExifItem*>& items, const BYTE* data, DWORD size);
    static int _GetSystemItem(std::vector<DWORD>& ids);
    static int _FindInVector(const std::vector<DWORD>& ids, DWORD id);
    long _ReadImageData(const char* name, CExifItem* stripOffsets, CExifItem* stripByteCounts, DWORD start, BYTE** out);

private:
    // What the last read saw of the file beyond the items: what a rebuild needs to know it loses nothing.
    struct stuTiffWalk
    {
        unsigned long long fileSize = 0;
        std::vector<DWORD> visited;  // IFD offsets read
        std::vector<WORD> path;      // IFD ids from IFD0 down to the one being read
        unsigned long long valueBytes = 0;
        DWORD lostIfd0Entries = 0;          // IFD0 entries that did not become items
        bool morePages = false;             // IFD1 links to a further IFD
        bool ifd1Thumbnail = false;         // IFD1 is a thumbnail the reader turned into a record
        std::vector<tagExifUnread> unread;  // directories and entries no item was made of
    };
    int _Read(std::istream& in, CExif& exif, const char* path);
    void _ReadThumbnail(std::istream& in, std::vector<CExifItem*>& items, tagExifByteOrder order);
    // Reads `length` bytes at `offset` into a new buffer, when they lie inside the file.
    bool _ReadAt(std::istream& in, unsigned long long offset, DWORD length, std::vector<BYTE>& out);

    stuTiffWalk m_walk;
};

}  // namespace Tembra
