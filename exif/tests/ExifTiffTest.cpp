// ExifTiffTest.cpp - the TIFF container: reading TIFF files written by the tests and by libtiff, rebuilding
// them with new metadata (strips kept byte for byte, the file's byte order kept), removing the metadata, and
// refusing files a rebuild could not carry whole.
#include "Exif.h"
#include "ExifFixtures.h"
#include "ExifItem.h"
#include "ExifJpeg.h"
#include "ExifTiff.h"
#include "ExifUtil.h"
#include "TbImage.h"
#include "TbTiffFile.h"
#include "TestDatabase.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <tiffio.h>

using namespace Tembra;

namespace {

const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM;

// A TIFF file with metadata of every kind: Make, an Exif IFD, a GPS IFD, IPTC, an IFD1 thumbnail in two strips.
Bytes RichTiff(tagExifByteOrder order)
{
    // The main picture is 12 by 8 with three samples per pixel, written by FxTiffFile in the given
    // byte order; the lambda adds the metadata around that picture's IFD0.
    return FxTiffFile(order, 12, 8, 3, [order](CFxBlock& b, int ifd0) {
        // All three IFDs are created before anything refers to them, so the pointer entries and
        // the next-IFD link below have indices to name.
        int exif = b.Ifd(), gps = b.Ifd(), ifd1 = b.Ifd();
        b.Add(ifd0, FxAscii(0x010F, "Scanner Co"));
        b.Add(ifd0, FxUndefined(0x83BB, FxIptc({{2, 25, "tiff"}, {2, 5, "name"}})));
        b.Add(ifd0, FxAscii(0x9999, "private"));  // unknown to the tag database
        // The Exif and GPS IFDs are reached only through these pointer entries in IFD0, so the
        // reader must follow them to find 0x8827 and the GPS item.
        b.Pointer(ifd0, 0x8769, exif);
        b.Pointer(ifd0, 0x8825, gps);
        b.Add(exif, FxShort(order, 0x8827, {400}));
        b.Add(gps, FxAscii(0x0001, "S"));
        // IFD1 is chained as the IFD after IFD0, which makes it the second page that carries the
        // thumbnail.
        b.Next(ifd0, ifd1);
        // 4 pixels by 2 rows by 3 samples gives 24 bytes, filled with 200 to 223 so a test can
        // find the first and the last byte.
        Bytes thumb(4 * 2 * 3);
        for (size_t i = 0; i < thumb.size(); ++i) thumb[i] = (BYTE)(200 + i);
        // The thumbnail is split into two 12-byte strips, one row each, so a reader has to join
        // the strips in order to get the whole picture.
        int s1 = b.Data(Bytes(thumb.begin(), thumb.begin() + 12)), s2 = b.Data(Bytes(thumb.begin() + 12, thumb.end()));
        // A value of 1 here is the reduced-resolution mark that ReadPages later finds through
        // FILETYPE_REDUCEDIMAGE.
        b.Add(ifd1, FxLong(order, 0x00FE, {1}));
        b.Add(ifd1, FxShort(order, 0x0100, {4}));
        b.Add(ifd1, FxShort(order, 0x0101, {2}));
        b.Add(ifd1, FxShort(order, 0x0103, {1}));
        b.Add(ifd1, FxShort(order, 0x0106, {2}));
        // The offsets of the two data blocks become IFD1's strip offsets; the counts below must
        // match their 12 and 12 bytes.
        b.DataPointer(ifd1, 0x0111, {s1, s2});
        b.Add(ifd1, FxShort(order, 0x0117, {12, 12}));
    });
}

// The strip bytes of a TIFF in file order, through its own StripOffsets and StripByteCounts.
Bytes StripBytes(const Bytes& file)
{
    CExifTiff tiff;
    CExif exif;
    // A file this reader refuses gives an empty result instead of strip bytes.
    if (tiff.ReadFromMem(file.data(), (DWORD)file.size(), exif) != 0) return Bytes();
    CExifItem* offsets = exif.GetItem(ExifIfd0, 0x0111, 0);
    CExifItem* counts = exif.GetItem(ExifIfd0, 0x0117, 0);
    Bytes out;
    // The loop runs once per strip offset and takes the count at the same index, so the strips
    // come out in the order IFD0 lists them.
    for (DWORD i = 0; offsets && counts && i < offsets->GetCount(); ++i) {
        size_t at = (size_t)offsets->GetNumValue((int)i), n = (size_t)counts->GetNumValue((int)i);
        out.insert(out.end(), file.begin() + (std::ptrdiff_t)at, file.begin() + (std::ptrdiff_t)(at + n));
    }
    return out;
}

// The value goes through c_str so the result is a std::string that EXPECT_EQ can compare with a
// literal.
std::string Text(CExif& exif, WORD ifd, WORD tag)
{
    return exif.GetItemStrValue(ifd, tag).c_str();
}

// What libtiff reports while the handlers are installed: errors counted, warnings kept.
struct CLibtiffReports
{
    // The counters are static because the libtiff handlers are plain functions with no context
    // argument. Only one instance should be alive at a time.
    static int errors;
    static std::vector<std::string> warnings;
    TIFFErrorHandler oldError, oldWarning;
    // The counters are reset and the handlers are installed, and the previous handlers are kept so
    // the destructor can put them back.
    CLibtiffReports()
    {
        errors = 0;
        warnings.clear();
        oldError = TIFFSetErrorHandler(&Error);
        oldWarning = TIFFSetWarningHandler(&Warning);
    }
    ~CLibtiffReports()
    {
        TIFFSetErrorHandler(oldError);
        TIFFSetWarningHandler(oldWarning);
    }
    // Errors are only counted, because the tests need no more than whether any error occurred.
    static void Error(const char*, const char*, va_list) { ++errors; }
    static void Warning(const char*, const char* format, va_list args)
    {
        char text[512];
        // The message is formatted into a 512-byte buffer, so a longer warning is kept cut short
        // rather than overflowing.
        vsnprintf(text, sizeof(text), format, args);
        warnings.push_back(text);
    }
};
int CLibtiffReports::errors = 0;
std::vector<std::string> CLibtiffReports::warnings;

// One page as libtiff decodes it: its size, whether it is a reduced-resolution image, and its pixels as
// R, G, B top row first.
struct stuPage
{
    uint32_t width = 0, height = 0;
    bool reduced = false;
    Bytes rgb;
};

// Every page of the file, read by libtiff; false when it cannot open or decode one.
bool ReadPages(const std::string& path, std::vector<stuPage>& pages)
{
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif) return false;
    bool ok = true;
    do {
        stuPage page;
        uint32_t subfile = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &page.width);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &page.height);
        // When the subfile type is absent, reduced stays false.
        if (TIFFGetField(tif, TIFFTAG_SUBFILETYPE, &subfile)) page.reduced = (subfile & FILETYPE_REDUCEDIMAGE) != 0;
        // When the width or the height is missing, it stays 0, so the raster is empty and the page
        // counts as a decode failure.
        std::vector<uint32_t> raster((size_t)page.width * page.height);
        if (raster.empty() ||
            !TIFFReadRGBAImageOriented(tif, page.width, page.height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
            ok = false;
            break;
        }
        // Each packed raster pixel is split into its R, G and B bytes, and alpha is dropped,
        // giving 3 bytes per pixel.
        for (uint32_t p : raster)
            page.rgb.insert(page.rgb.end(), {(BYTE)TIFFGetR(p), (BYTE)TIFFGetG(p), (BYTE)TIFFGetB(p)});
        pages.push_back(page);
    } while (TIFFReadDirectory(tif));
    // The file is closed on every path; pages decoded before a failure stay in the vector.
    TIFFClose(tif);
    return ok;
}

}  // namespace

TEST(ExifTiff, ReadTakesEveryIfdIptcThumbnailAndPictureFacts)
{
    ASSERT_TRUE(UseShippedDatabase());
    for (tagExifByteOrder order : {II, MM}) {
        SCOPED_TRACE(order == II ? "II" : "MM");
        CTestDir dir;
        std::string path = dir.Path("rich.tif");
        WriteBytes(path, RichTiff(order));
        CExifTiff tiff;
        CExif exif;
        ASSERT_EQ(0, tiff.ReadFromFile(path.c_str(), exif)) << tiff.GetErrMsg();
        // A read with no skipped entries leaves the error message empty.
        EXPECT_EQ("", tiff.GetErrMsg());
        EXPECT_EQ(order, exif.GetByteOrder());
        EXPECT_EQ(ExifDataRgb, exif.GetImgDataFormat());
        EXPECT_EQ("Scanner Co", Text(exif, ExifIfd0, 0x010F));
        EXPECT_EQ(400.0, exif.GetItemNumValue(ExifIfdExif, 0x8827, 0));
        EXPECT_EQ("S", Text(exif, ExifIfdGps, 0x0001));
        // Items keep the byte order of the file they came from.
        EXPECT_EQ(order, exif.GetItem(ExifIfd0, 0x0100, 0)->GetByteOrder());
        ASSERT_EQ(2u, exif.GetIptcList()->size());
        // Dataset 25 was written before dataset 5, so this checks that the reader sorts the list
        // instead of keeping the file order.
        EXPECT_EQ(5, (*exif.GetIptcList())[0]->GetTag());  // sorted
        // IPTC items are big-endian whatever the order of the TIFF file.
        EXPECT_EQ(ExifOrderMM, (*exif.GetIptcList())[0]->GetByteOrder());
        CExifItem* record = exif.GetItem(ExifIfdThumbnail, 1, 0);
        ASSERT_NE(nullptr, record);
        // The thumbnail record has a 16-byte header whose first little-endian long reads 1 here.
        // The 24 strip bytes follow it, joined across both strips, so byte 16 is 200 and byte 16 +
        // 23 is 223.
        EXPECT_EQ(1u, CExifUtil::GetLong(record->GetValue(), II));
        EXPECT_EQ(200, record->GetValue()[16]);
        EXPECT_EQ(223, record->GetValue()[16 + 23]);
        tagImageInformation* info = exif.GetImgInfo();
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(12u, info->width);
        EXPECT_EQ(8u, info->height);
        // 24 bits is three samples of 8. The density of 300 and unit 1 come from what FxTiffFile
        // writes, because RichTiff sets neither.
        EXPECT_EQ(24, info->bits);
        EXPECT_EQ(300, info->xDensity);
        EXPECT_EQ(1, info->densityUnit);
    }
}

TEST(ExifTiff, PictureFactsAndDataFormatFollowIfd0)
{
    // Each case adds one IFD0 entry to an otherwise plain 4 by 4 file and gives the data format,
    // density unit and bit depth it should lead to.
    struct
    {
        const char* name;
        std::function<void(CFxBlock&, int)> extra;
        tagExifImgDataFormat format;
        int unit, bits;
    } cases[] = {
        {"YCbCr", [](CFxBlock& b, int d) { b.Add(d, FxShort(II, 0x0106, {6})); }, ExifDataYCbCr, 1, 24},
        {"centimetres", [](CFxBlock& b, int d) { b.Add(d, FxShort(II, 0x0128, {3})); }, ExifDataRgb, 2, 24},
        {"no unit", [](CFxBlock& b, int d) { b.Add(d, FxShort(II, 0x0128, {1})); }, ExifDataRgb, 1, 24},
        {"one bits value for three samples", [](CFxBlock& b, int d) { b.Add(d, FxShort(II, 0x0102, {8})); },
         ExifDataRgb, 1, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is written to a file and read back, so ReadFromFile goes through the same IFD0
        // checks as any other file.
        Bytes file = FxTiffFile(II, 4, 4, 4, c.extra);
        CTestDir dir;
        std::string path = dir.Path("facts.tif");
        WriteBytes(path, file);
        CExifTiff tiff;
        CExif exif;
        ASSERT_EQ(0, tiff.ReadFromFile(path.c_str(), exif));
        EXPECT_EQ(c.format, exif.GetImgDataFormat());
        ASSERT_NE(nullptr, exif.GetImgInfo());
        // ResolutionUnit 3 maps to density unit 2, while unit 1, like the FxTiffFile default, maps
        // to 1. A single bits value is taken as the depth of the whole pixel, 8 rather than 3
        // times 8.
        EXPECT_EQ(c.unit, exif.GetImgInfo()->densityUnit);
        EXPECT_EQ(c.bits, exif.GetImgInfo()->bits);
    }
}

TEST(ExifTiff, HeaderAndIfd0FailuresGiveMinusTwo)
{
    // In each case the header or the IFD0 offset is bad, so the read must stop with -2 and the
    // given message.
    struct
    {
        const char* name;
        Bytes file;
        const char* error;
    } cases[] = {
        {"IFD0 inside the header", Bytes{'I', 'I', 42, 0, 4, 0, 0, 0, 0, 0}, "Invalid IFD0 Offset"},
        {"short header", Bytes{'I', 'I', 42, 0, 8}, "Read Tiff Head Fail"},
        {"bad mark", Bytes{'I', 'M', 42, 0, 8, 0, 0, 0, 0, 0}, "Invalid Byte Order"},
        {"not 42", Bytes{'M', 'M', 0, 43, 0, 0, 0, 8, 0, 0}, "Invalid 0x2A fixed"},
        {"IFD0 beyond the end", Bytes{'M', 'M', 0, 42, 0, 0, 1, 0, 0, 0}, "IFD Point Overflow\r\n"},
        {"negative IFD0", Bytes{'M', 'M', 0, 42, 0x80, 0, 0, 0, 0, 0}, "Invalid IFD0 Offset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CExifTiff tiff;
        CExif exif;
        EXPECT_EQ(-2, tiff.ReadFromMem(c.file.data(), (DWORD)c.file.size(), exif));
        EXPECT_EQ(c.error, tiff.GetErrMsg());
        // A failed read leaves the set empty.
        EXPECT_TRUE(exif.IsEmpty());
    }
    CExifTiff tiff;
    CExif exif;
    // A null buffer or a null path fails the same way, with -2.
    EXPECT_EQ(-2, tiff.ReadFromMem(nullptr, 0, exif));
    EXPECT_EQ(-2, tiff.ReadFromFile(nullptr, exif));
}

TEST(ExifTiff, BrokenEntriesAreSkippedAndTheWalkGoesOn)
{
    Bytes file = FxTiffFile(MM, 4, 4, 4, [](CFxBlock& b, int d) {
        int ifd1 = b.Ifd();
        b.Add(d, FxAscii(0x010E, "first"));
        // The count of 50 ASCII bytes at offset 0x7FFFFF00 points far past the end of the file, so
        // the value cannot be read.
        b.Add(d, FxLiteral(MM, 0x010F, ExifTypeAscii, 50, 0x7FFFFF00));  // beyond the end of the file
        // Type 13 is an entry type the reader does not know, so it skips the entry.
        b.Add(d, FxRaw(0x0110, 13, 1, {0, 0, 0, 1}));                    // a type the library does not know
        b.Add(d, FxAscii(0x0131, "after"));
        b.Next(d, ifd1);
        b.Add(ifd1, FxShort(MM, 0x0103, {6}));
    });
    CExifTiff tiff;
    CExif exif;
    // The read still succeeds. Only the message records that an entry's value failed to load.
    ASSERT_EQ(0, tiff.ReadFromMem(file.data(), (DWORD)file.size(), exif));
    EXPECT_EQ("Read Item Value Fail\r\n", tiff.GetErrMsg());
    EXPECT_EQ("first", Text(exif, ExifIfd0, 0x010E));
    EXPECT_EQ(nullptr, exif.GetItem(ExifIfd0, 0x010F, 0));
    EXPECT_EQ(nullptr, exif.GetItem(ExifIfd0, 0x0110, 0));
    // The entry after the two broken ones is still read, and the next IFD is still reached, so a
    // bad entry skips itself without ending the walk.
    EXPECT_EQ("after", Text(exif, ExifIfd0, 0x0131));
    EXPECT_NE(nullptr, exif.GetItem(ExifIfd1, 0x0103, 0));
}

TEST(ExifTiff, IptcComesFromTheRecordOrElseThePhotoshopResources)
{
    ASSERT_TRUE(UseShippedDatabase());
    Bytes resources = FxResources({{0x0404, FxIptc({{2, 25, "from resources"}})}});
    // The length field 0x8002 has its high bit set and is followed by a two-byte length of 3; the
    // reader does not take this dataset as IPTC.
    Bytes extended = {0x1C, 2, 25, 0x80, 0x02, 0, 3, 'a', 'b', 'c'};
    struct
    {
        const char* name;
        Bytes record;  // 0x83BB, empty for none
        size_t items;
        const char* first;
    } cases[] = {
        {"record", FxIptc({{2, 25, "from record"}}), 1, "from record"},
        {"broken record", Bytes{0x1D, 2, 25, 0, 1, 'x'}, 1, "from resources"},
        {"no record", Bytes(), 1, "from resources"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = FxTiffFile(II, 2, 2, 2, [&](CFxBlock& b, int d) {
            // An empty record means no 0x83BB entry at all, which leaves the resources as the only
            // IPTC source.
            if (!c.record.empty()) b.Add(d, FxUndefined(0x83BB, c.record));
            b.Add(d, FxUndefined(0x8649, resources));
        });
        CExifTiff tiff;
        CExif exif;
        ASSERT_EQ(0, tiff.ReadFromMem(file.data(), (DWORD)file.size(), exif));
        ASSERT_EQ(c.items, exif.GetIptcList()->size());
        EXPECT_EQ(c.first, std::string((*exif.GetIptcList())[0]->GetStrValueA(0, 0).c_str()));
    }
    // This file has the extended-length record and no resources to fall back on, so the IPTC list
    // stays empty while the rest of the set still reads.
    Bytes file = FxTiffFile(II, 2, 2, 2, [&](CFxBlock& b, int d) { b.Add(d, FxUndefined(0x83BB, extended)); });
    CExifTiff tiff;
    CExif exif;
    ASSERT_EQ(0, tiff.ReadFromMem(file.data(), (DWORD)file.size(), exif));
    EXPECT_TRUE(exif.GetIptcList()->empty());
    EXPECT_FALSE(exif.IsEmpty());
}

TEST(ExifTiff, ReadsWhatLibtiffWrites)
{
    CTestDir dir;
    std::string path = dir.Path("libtiff.tif");
    // The file is written by libtiff itself, 7 by 5 at 150 per unit, so the reader is checked
    // against a file it did not lay out.
    ASSERT_TRUE(MakeTiff(path, 7, 5, FxTiffPixels(7, 5), 150.0f, 2));
    CExifTiff tiff;
    CExif exif;
    ASSERT_EQ(0, tiff.ReadFromFile(path.c_str(), exif)) << tiff.GetErrMsg();
    EXPECT_EQ(7.0, exif.GetItemNumValue(ExifIfd0, 0x0100, 0));
    EXPECT_EQ(5.0, exif.GetItemNumValue(ExifIfd0, 0x0101, 0));
    EXPECT_EQ(150.0, exif.GetItemNumValue(ExifIfd0, 0x011A, 0));
    EXPECT_NE(nullptr, exif.GetItem(ExifIfd0, 0x0111, 0));
    ASSERT_NE(nullptr, exif.GetImgInfo());
    EXPECT_EQ(7u, exif.GetImgInfo()->width);
}

TEST(ExifTiff, RewritingKeepsStripsStructureAndByteOrder)
{
    ASSERT_TRUE(UseShippedDatabase());
    for (tagExifByteOrder order : {II, MM}) {
        SCOPED_TRACE(order == II ? "II" : "MM");
        const Bytes original = RichTiff(order);
        CTestDir dir;
        std::string path = dir.Path("rewrite.tif");
        WriteBytes(path, original);
        CExifTiff tiff;
        // Read without a set argument, the metadata stays inside tiff, and GetExif edits that set
        // in place before WriteToFile.
        ASSERT_EQ(0, tiff.ReadFromFile(path.c_str()));
        CExif& exif = *tiff.GetExif();
        // The edit: Make gone, Artist and a GPS item added, XResolution changed, ImageWidth "changed", the
        // set handed over in the other byte order.
        exif.DelItem(ExifIfd0, 0x010F);
        CExifItem artist;
        // A count of 4 covers "Ann" and its terminating NUL.
        artist.Set(ExifIfd0, 0x013B, 0, ExifTypeAscii, 4, "Ann", order);
        exif.AddItem(artist);
        CExifItem altitude;
        BYTE rational[8];
        // The value 1234/10 is read back below as 123.4.
        CExifUtil::SetRational(rational, order, ExifRational{1234, 10});
        altitude.Set(ExifIfdGps, 0x0006, 0, ExifTypeRational, 1, rational, order);
        exif.AddItem(altitude);
        CExifUtil::SetRational(exif.GetItem(ExifIfd0, 0x011A, 0)->GetData(), order, ExifRational{600, 1});
        // This writes 99 into the width item's data; the rewrite keeps the file's 12 regardless.
        CExifUtil::SetLong(exif.GetItem(ExifIfd0, 0x0100, 0)->GetData(), order, 99);
        // The set now claims the other byte order, and that order is passed to WriteToFile, yet
        // the written file keeps its original order.
        exif.SetByteOrder(order == II ? MM : II);

        ASSERT_EQ(1, tiff.WriteToFile(path.c_str(), exif.GetByteOrder())) << tiff.GetErrMsg();
        Bytes written = ReadBytes(path);
        EXPECT_EQ(order == II ? 'I' : 'M', written[0]);
        // The strips read through each file's own offsets are compared, so they have to be equal
        // byte for byte even though the metadata moved them.
        EXPECT_EQ(StripBytes(original), StripBytes(written));
        // A single file left in the directory shows the rewrite left no temporary file behind.
        EXPECT_EQ(1u, dir.List().size());

        CExifTiff reader;
        CExif back;
        ASSERT_EQ(0, reader.ReadFromFile(path.c_str(), back)) << reader.GetErrMsg();
        EXPECT_EQ(order, back.GetByteOrder());
        EXPECT_EQ(nullptr, back.GetItem(ExifIfd0, 0x010F, 0));
        EXPECT_EQ("Ann", Text(back, ExifIfd0, 0x013B));
        EXPECT_EQ(123.4, back.GetItemNumValue(ExifIfdGps, 0x0006, 0));
        EXPECT_EQ("S", Text(back, ExifIfdGps, 0x0001));
        EXPECT_EQ(400.0, back.GetItemNumValue(ExifIfdExif, 0x8827, 0));
        EXPECT_EQ(600.0, back.GetItemNumValue(ExifIfd0, 0x011A, 0));
        EXPECT_EQ(12.0, back.GetItemNumValue(ExifIfd0, 0x0100, 0));  // an "S" structure tag keeps the file's value
        // 0x9999, unknown to the database, survives the rewrite unchanged.
        EXPECT_EQ("private", Text(back, ExifIfd0, 0x9999));
        EXPECT_EQ(2u, back.GetIptcList()->size());
        ASSERT_NE(nullptr, back.GetItem(ExifIfdThumbnail, 1, 0));
        EXPECT_EQ(200, back.GetItem(ExifIfdThumbnail, 1, 0)->GetValue()[16]);
    }
}

TEST(ExifTiff, RewrittenLibtiffFileDecodesToTheSamePixels)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    std::string path = dir.Path("decode.tif");
    ASSERT_TRUE(MakeTiff(path, 9, 6, FxTiffPixels(9, 6), 72.0f, 2));
    CTbImage before;
    // The pixels are decoded before any change, to compare with the decode after the rewrite.
    ASSERT_TRUE(CTbTiffFile()._LoadFile(path.c_str(), &before, 0));
    CExifTiff tiff;
    ASSERT_EQ(0, tiff.ReadFromFile(path.c_str()));
    CExifItem make;
    make.Set(ExifIfd0, 0x010F, 0, ExifTypeAscii, 5, "Cam1", tiff.GetExif()->GetByteOrder());
    tiff.GetExif()->AddItem(make);
    ASSERT_EQ(1, tiff.WriteToFile(path.c_str(), II)) << tiff.GetErrMsg();
    CTbImage after;
    ASSERT_TRUE(CTbTiffFile()._LoadFile(path.c_str(), &after, 0));
    ASSERT_EQ(before.GetWidth(), after.GetWidth());
    // The comparison spans width times height times 4 bytes, the whole decoded buffer at four
    // bytes a pixel.
    EXPECT_EQ(0, memcmp(before.GetBits(), after.GetBits(), (size_t)before.GetWidth() * before.GetHeight() * 4));
    CExifTiff reader;
    ASSERT_EQ(0, reader.ReadFromFile(path.c_str()));
    EXPECT_EQ("Cam1", Text(*reader.GetExif(), ExifIfd0, 0x010F));
}

TEST(ExifTiff, FilesARebuildCannotCarryAreRefusedAndKept)
{
    ASSERT_TRUE(UseShippedDatabase());
    // The expected messages are taken from the app's string table, not from literals.
    std::string formatError = ExifGetApp()->GetString("Message", "FileFormatError");
    std::string readError = ExifGetApp()->GetString("Message", "ReadFileFail");
    struct
    {
        const char* name;
        Bytes file;
        std::string error;
    } cases[] = {
        {"tiles",
         FxTiffFile(II, 4, 4, 4,
                    [](CFxBlock& b, int d) {
                        // These two entries give IFD0 a tiled layout, which the rebuild refuses.
                        b.Add(d, FxLong(II, 0x0144, {8}));
                        b.Add(d, FxLong(II, 0x0145, {48}));
                    }),
         formatError},
        {"SubIFDs", FxTiffFile(MM, 4, 4, 4, [](CFxBlock& b, int d) { b.Pointer(d, 0x014A, b.Ifd()); }), formatError},
        {"second page",
         FxTiffFile(II, 4, 4, 4,
                    [](CFxBlock& b, int d) {
                        // The second IFD carries no reduced-resolution mark, so it counts as a
                        // full second page.
                        int page = b.Ifd();
                        b.Next(d, page);
                        b.Add(page, FxShort(II, 0x0103, {5}));
                        b.Add(page, FxLong(II, 0x0111, {8}));
                    }),
         formatError},
        {"third page",
         FxTiffFile(II, 4, 4, 4,
                    [](CFxBlock& b, int d) {
                        // IFD1 is marked as a reduced image, which the rebuild can carry, but a
                        // third IFD follows it.
                        int thumb = b.Ifd(), page = b.Ifd();
                        b.Next(d, thumb);
                        b.Next(thumb, page);
                        b.Add(thumb, FxLong(II, 0x00FE, {1}));
                        b.Add(page, FxShort(II, 0x0103, {1}));
                    }),
         formatError},
        {"entry of an unknown type",
         FxTiffFile(II, 4, 4, 4,
                    [](CFxBlock& b, int d) {
                        // Type 13, which a read simply skips, makes the rebuild refuse the file,
                        // since the entry could not be written back.
                        b.Add(d, FxRaw(0xC000, 13, 1, {8, 0, 0, 0}));
                    }),
         formatError},
        {"old-style JPEG offsets",
         FxTiffFile(MM, 4, 4, 4, [](CFxBlock& b, int d) { b.Add(d, FxLong(MM, 0x0201, {8})); }), formatError},
        {"three offsets, two counts",
         FxTiffFile(II, 4, 6, 2,
                    [](CFxBlock& b, int d) {
                        b.Add(d, FxLong(II, 0x0117, {24, 24}));
                    }),
         readError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDir dir;
        std::string path = dir.Path("refused.tif");
        WriteBytes(path, c.file);
        CExifTiff tiff;
        // Reading succeeds in every case; only the write refuses.
        ASSERT_EQ(0, tiff.ReadFromFile(path.c_str()));
        EXPECT_EQ(0, tiff.WriteToFile(path.c_str(), II));
        EXPECT_EQ(c.error, tiff.GetErrMsg());
        // The refused file is left byte for byte as it was, with no stray file beside it.
        EXPECT_EQ(c.file, ReadBytes(path));
        EXPECT_EQ(1u, dir.List().size());
    }
}

TEST(ExifTiff, ShortStripOffsetsBecomeLongWhenTheyOutgrowSixteenBits)
{
    ASSERT_TRUE(UseShippedDatabase());
    // The final argument makes FxTiffFile write the strip offsets as SHORT.
    Bytes file = FxTiffFile(MM, 200, 120, 40, {}, ExifTypeShort);
    CTestDir dir;
    std::string path = dir.Path("short.tif");
    WriteBytes(path, file);
    CExifTiff tiff;
    ASSERT_EQ(0, tiff.ReadFromFile(path.c_str()));
    ASSERT_EQ(ExifTypeShort, tiff.GetExif()->GetItem(ExifIfd0, 0x0111, 0)->GetType());
    Bytes strips = StripBytes(file);
    // 200 by 120 by 3 is 72000 bytes. At 40 rows per strip that is three strips of 24000 bytes
    // each, so the third strip starts past 48000.
    ASSERT_EQ(200u * 120 * 3, strips.size());
    // Metadata large enough to move the last strip past 65535.
    CExifItem comment;
    // 30000 more bytes of metadata push the third strip's offset past 65535, which a SHORT cannot
    // hold.
    Bytes text(30000, 'c');
    comment.Set(ExifIfdExif, 0x9286, 0, ExifTypeUndefined, (DWORD)text.size(), text.data(), MM);
    tiff.GetExif()->AddItem(comment);
    ASSERT_EQ(1, tiff.WriteToFile(path.c_str(), MM)) << tiff.GetErrMsg();
    Bytes written = ReadBytes(path);
    EXPECT_EQ(strips, StripBytes(written));
    CExifTiff back;
    ASSERT_EQ(0, back.ReadFromFile(path.c_str()));
    EXPECT_EQ(ExifTypeLong, back.GetExif()->GetItem(ExifIfd0, 0x0111, 0)->GetType());
    // Index 2 is the third strip, whose offset outgrew 16 bits, so the whole entry was rewritten
    // as LONG.
    EXPECT_GT(back.GetExif()->GetItemNumValue(ExifIfd0, 0x0111, 2), 65535.0);

    // Small enough, they stay SHORT.
    WriteBytes(path, FxTiffFile(II, 20, 12, 4, {}, ExifTypeShort));
    CExifTiff small;
    ASSERT_EQ(0, small.ReadFromFile(path.c_str()));
    ASSERT_EQ(1, small.WriteToFile(path.c_str(), II));
    ASSERT_EQ(0, back.ReadFromFile(path.c_str()));
    EXPECT_EQ(ExifTypeShort, back.GetExif()->GetItem(ExifIfd0, 0x0111, 0)->GetType());
}

TEST(ExifTiff, RemovingKeepsTheBaselineTagsAndTheStrips)
{
    ASSERT_TRUE(UseShippedDatabase());
    const Bytes original = RichTiff(MM);
    CTestDir dir;
    std::string path = dir.Path("remove.tif");
    WriteBytes(path, original);
    CExifTiff tiff;
    // RemoveFromFile returns 1 on success.
    ASSERT_EQ(1, tiff.RemoveFromFile(path.c_str())) << tiff.GetErrMsg();
    Bytes written = ReadBytes(path);
    EXPECT_EQ(StripBytes(original), StripBytes(written));
    CExifTiff reader;
    CExif back;
    ASSERT_EQ(0, reader.ReadFromFile(path.c_str(), back));
    EXPECT_EQ(nullptr, back.GetItem(ExifIfd0, 0x010F, 0));
    EXPECT_EQ(nullptr, back.GetItem(ExifIfd0, 0x83BB, 0));
    // The Exif, GPS and IFD1 items are all gone, and so is the IPTC record.
    EXPECT_EQ(0, CExif::EIList_Count(*back.GetItemList(), ExifIfdExif));
    EXPECT_EQ(0, CExif::EIList_Count(*back.GetItemList(), ExifIfdGps));
    EXPECT_EQ(0, CExif::EIList_Count(*back.GetItemList(), ExifIfd1));
    // The picture's own tags stay: width, resolution and photometric interpretation.
    EXPECT_EQ(12.0, back.GetItemNumValue(ExifIfd0, 0x0100, 0));
    EXPECT_EQ(300.0, back.GetItemNumValue(ExifIfd0, 0x011A, 0));
    EXPECT_NE(nullptr, back.GetItem(ExifIfd0, 0x0106, 0));
    EXPECT_EQ("private", Text(back, ExifIfd0, 0x9999));  // unknown tags are carried as they are

    CTestDir other;
    // A missing file returns 0, and the message is the OpenFileFail text, then CRLF, then the
    // path.
    EXPECT_EQ(0, tiff.RemoveFromFile(other.Path("missing.tif").c_str()));
    EXPECT_EQ(ExifGetApp()->GetString("Message", "OpenFileFail") + ":\r\n" + other.Path("missing.tif"),
              tiff.GetErrMsg());
}

TEST(ExifTiff, CreateTakesUncompressedFormatsOnly)
{
    ASSERT_TRUE(UseShippedDatabase());
    CExifTiff tiff;
    // A JPEG data format is refused with 0 and leaves the set empty.
    EXPECT_EQ(0, tiff.Create(64, 48, 72, 72, 2, II, ExifDataJpeg));
    EXPECT_TRUE(tiff.IsEmpty());
    ASSERT_EQ(1, tiff.Create(64, 48, 72, 72, 2, II, ExifDataRgb));
    // The first argument, 64, becomes the width item.
    EXPECT_EQ(64.0, tiff.GetExif()->GetItemNumValue(ExifIfd0, 0x0100, 0));
    EXPECT_EQ(ExifDataRgb, tiff.GetExif()->GetImgDataFormat());
}

// A thumbnail written into a TIFF is a complete reduced-resolution page: libtiff reads every page of the file
// without an error or a warning about a missing field, and the page shows the thumbnail's pixels.
TEST(ExifTiff, EveryPageOfAWrittenFileReadsInLibtiff)
{
    ASSERT_TRUE(UseShippedDatabase());
    CExif fromJpeg, fromTiff;
    {
        // The camera fixture carries a 16 by 12 thumbnail inside a JPEG's Exif segment, while
        // RichTiff supplies an uncompressed 4 by 2 thumbnail.
        FxCamera camera = FxCanonCamera(MM);
        camera.thumbnail = FxPicture(16, 12);
        Bytes jpeg = FxInsert(FxPicture(8, 8), 2, FxExifSegment(FxCameraBlock(MM, camera)));
        ASSERT_EQ(0, CExifJpeg().ReadFromMem(jpeg.data(), (DWORD)jpeg.size(), fromJpeg));
        Bytes tiff = RichTiff(II);
        ASSERT_EQ(0, CExifTiff().ReadFromMem(tiff.data(), (DWORD)tiff.size(), fromTiff));
    }
    struct
    {
        const char* name;
        CExif* set;
        int width, height;
    } cases[] = {
        {"JPEG thumbnail of a camera", &fromJpeg, 16, 12},
        {"uncompressed thumbnail of a TIFF", &fromTiff, 4, 2},
    };
    for (const auto& c : cases) {
        for (tagExifByteOrder order : {II, MM}) {
            SCOPED_TRACE(std::string(c.name) + (order == II ? " into II" : " into MM"));
            CTestDir dir;
            const std::string path = dir.Path("pages.tif");
            // The target is a plain 12 by 8 file with no thumbnail, and the set from outside is
            // written into it.
            WriteBytes(path, FxTiffFile(order, 12, 8, 3));
            CExifTiff writer;
            ASSERT_EQ(1, writer.WriteToFile(path.c_str(), *c.set, order)) << writer.GetErrMsg();

            // The reporting handlers stay installed until the end of this iteration, so they cover
            // both ReadPages calls.
            CLibtiffReports reports;
            std::vector<stuPage> pages;
            ASSERT_TRUE(ReadPages(path, pages));
            EXPECT_EQ(0, CLibtiffReports::errors);
            for (const std::string& warning : CLibtiffReports::warnings)
                EXPECT_EQ(std::string::npos, warning.find("issing")) << warning;
            ASSERT_EQ(2u, pages.size());
            EXPECT_FALSE(pages[0].reduced);
            // The main page still decodes to the original pixels.
            EXPECT_EQ(FxTiffPixels(12, 8), pages[0].rgb);
            EXPECT_TRUE(pages[1].reduced);
            ASSERT_EQ((uint32_t)c.width, pages[1].width);
            ASSERT_EQ((uint32_t)c.height, pages[1].height);
            const CExifItem* record = c.set->GetItem(ExifIfdThumbnail, 1, 0);
            ASSERT_NE(nullptr, record);
            // Whether the thumbnail came from a JPEG or a TIFF, the record bytes after its 16-byte
            // header equal the RGB pixels libtiff decodes from the new page.
            EXPECT_EQ(0, memcmp(record->GetValue() + 16, pages[1].rgb.data(), pages[1].rgb.size()));

            // The file reads back with its thumbnail, and writes again the same way.
            CExif back;
            ASSERT_EQ(0, CExifTiff().ReadFromFile(path.c_str(), back));
            CTbImage thumbnail;
            ASSERT_EQ(1, back.GetThumbnail(thumbnail));
            EXPECT_EQ(c.width, thumbnail.GetWidth());
            // Writing the read-back set again has to give a file that libtiff still reads as two
            // pages without errors; the error count accumulates over both reads.
            ASSERT_EQ(1, CExifTiff().WriteToFile(path.c_str(), back, order));
            pages.clear();
            ASSERT_TRUE(ReadPages(path, pages));
            EXPECT_EQ(2u, pages.size());
            EXPECT_EQ(0, CLibtiffReports::errors);
        }
    }
}
