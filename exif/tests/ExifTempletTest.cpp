// ExifTempletTest.cpp - templet files: the layout written, reading back (byte order, data format, maker note),
// the sections a reader passes over, emptying a templet, and the failures.
#include "Exif.h"
#include "ExifFixtures.h"
#include "ExifItem.h"
#include "ExifMakerNote.h"
#include "ExifTemplet.h"
#include "ExifUtil.h"
#include "TestDatabase.h"
#include <cstring>
#include <gtest/gtest.h>

using namespace Tembra;

namespace {

const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM;

// Builds a templet image in memory: the ten header bytes, then for each section a six-byte head (a
// two-byte code and a four-byte length, both written in II) followed by the section's bytes. For
// example, {{1, five bytes}} gives 10 + 6 + 5 = 21 bytes.
Bytes Templet(std::initializer_list<std::pair<WORD, Bytes>> sections)
{
    // This bare header, with no sections, is also exactly what RemoveFromFile leaves behind.
    Bytes out = {'E', 'x', 'i', 'f', '0', '2', '2', '1', 0, 0};
    for (const auto& s : sections) {
        BYTE head[6];
        CExifUtil::SetShort(head, II, s.first);
        CExifUtil::SetLong(head + 2, II, (DWORD)s.second.size());
        out.insert(out.end(), head, head + 6);
        out.insert(out.end(), s.second.begin(), s.second.end());
    }
    return out;
}

}  // namespace

TEST(ExifTemplet, WrittenTempletsReadBackWithTheirByteOrderAndMakerNote)
{
    ASSERT_TRUE(UseShippedDatabase());
    for (tagExifByteOrder order : {II, MM}) {
        FxCamera camera = FxCanonCamera(order);
        // The block is built in II whatever the loop's order, so reading it gives an II set both
        // times.
        Bytes source = Templet({{1, FxCameraBlock(II, camera)}});
        CExifTemplet reader;
        ASSERT_EQ(0, reader.ReadFromMem(source.data(), (DWORD)source.size(), *reader.GetExif()));

        CTestDir dir;
        std::string path = dir.Path("camera.tpl");
        // WriteToFile reports success with 1, while the read calls here report it with 0. The file
        // is written once with each order, yet the checks below expect the II layout both times.
        ASSERT_EQ(1, reader.WriteToFile(path.c_str(), order)) << reader.GetErrMsg();
        Bytes file = ReadBytes(path);
        // The maker note goes back as it was read, so the block keeps the order it was read in.
        long length = CExifFileBase::_CreateExifStruct(nullptr, 0, *reader.GetExif()->GetItemList(),
                                                       reader.GetExif()->GetMakerNote(), II, ExifDataJpeg);
        // One header, one section head and the block are the whole file, so any extra section
        // would break this size.
        ASSERT_EQ(10u + 6 + (size_t)length, file.size());
        // The twelve bytes are the header followed by section code 1 in II order (01 00).
        EXPECT_EQ(0, memcmp(file.data(), "Exif0221\0\0\1\0", 12));
        // The section's length field at offset 12 is read in II, like the heads Templet writes.
        EXPECT_EQ((DWORD)length, CExifUtil::GetLong(file.data() + 12, II));

        CExifTemplet templet;
        ASSERT_EQ(0, templet.ReadFromFile(path.c_str()));
        EXPECT_EQ(path, templet.GetFilename());
        CExif* exif = templet.GetExif();
        EXPECT_EQ(II, exif->GetByteOrder());
        EXPECT_EQ(ExifDataJpeg, exif->GetImgDataFormat());
        EXPECT_EQ("Canon", std::string(exif->GetItemStrValue(ExifIfd0, 0x010F).c_str()));
        ASSERT_NE(nullptr, exif->GetMakerNote());
        EXPECT_EQ(4u, exif->GetMakerNote()->GetItemList()->size());
        // A templet carries only the EXIF block, so no image information or IPTC items come back.
        EXPECT_EQ(nullptr, exif->GetImgInfo());
        EXPECT_TRUE(exif->GetIptcList()->empty());
    }
}

TEST(ExifTemplet, SectionsAndDataFormats)
{
    // Builds an MM block holding Make and, when two values are given, Compression (0x0103) and
    // PhotometricInterpretation (0x0106). Those two values decide the data format that is read
    // back.
    auto block = [](std::vector<DWORD> compressionAndPhotometric) {
        CFxBlock b(MM);
        int ifd0 = b.Ifd();
        b.Add(ifd0, FxAscii(0x010F, "Maker"));
        if (compressionAndPhotometric.size() == 2) {
            b.Add(ifd0, FxShort(MM, 0x0103, {compressionAndPhotometric[0]}));
            b.Add(ifd0, FxShort(MM, 0x0106, {compressionAndPhotometric[1]}));
        }
        return b.Build();
    };
    // Compression 1 with photometric 6 reads as YCbCr and with 2 as RGB, and no compression reads
    // as JPEG. An empty section or one with another code (7) is passed over. "Length cut off" has
    // only one of the four length bytes. "Length beyond the file" claims 0x7FFFFFFF bytes with
    // only one present. "XY" is not a byte order. A different version string gives -2.
    struct
    {
        const char* name;
        Bytes file;
        int result;
        tagExifImgDataFormat format;
        const char* error;
    } cases[] = {
        {"YCbCr", Templet({{1, block({1, 6})}}), 0, ExifDataYCbCr, ""},
        {"RGB", Templet({{1, block({1, 2})}}), 0, ExifDataRgb, ""},
        {"no compression", Templet({{1, block({})}}), 0, ExifDataJpeg, ""},
        {"empty section first", Templet({{1, Bytes()}, {1, block({1, 2})}}), 0, ExifDataRgb, ""},
        {"other section first", Templet({{7, Bytes(9, 1)}, {1, block({1, 6})}}), 0, ExifDataYCbCr, ""},
        {"header alone", Templet({}), -1, ExifDataJpeg, "Read Section Code Error"},
        {"length cut off", Bytes{'E', 'x', 'i', 'f', '0', '2', '2', '1', 0, 0, 1, 0, 5}, -1, ExifDataJpeg,
         "Read Section Data Length Error"},
        {"length beyond the file", Bytes{'E', 'x', 'i', 'f', '0', '2', '2', '1', 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1},
         -1, ExifDataJpeg, "Read Exif Data Fail"},
        {"block refused", Templet({{1, Bytes{'X', 'Y', 0, 0, 0, 0, 0, 0}}}), -1, ExifDataJpeg, "Invalid Byte Order"},
        {"no templet", Bytes{'E', 'x', 'i', 'f', '0', '2', '2', '2', 0, 0}, -2, (tagExifImgDataFormat)0,
         "No Exif Templet File"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CExifTemplet templet;
        CExif exif;
        // ReadFromMem fills the set it is given, not the templet's own.
        EXPECT_EQ(c.result, templet.ReadFromMem(c.file.data(), (DWORD)c.file.size(), exif));
        // On a -1 failure the format reads as JPEG. On -2 the set is left as constructed, with
        // format 0.
        EXPECT_EQ(c.format, exif.GetImgDataFormat());
        EXPECT_EQ(c.error, templet.GetErrMsg());
        // The set holds items exactly when the read succeeds.
        EXPECT_EQ(c.result == 0, !exif.IsEmpty());
    }
}

TEST(ExifTemplet, RemovingLeavesTheHeaderAndRefusesOtherFiles)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    std::string path = dir.Path("remove.tpl");
    WriteBytes(path, Templet({{1, FxCameraBlock(II, FxCamera())}}));
    CExifTemplet templet;
    // Success is 1, and the file is cut down to the bare header.
    ASSERT_EQ(1, templet.RemoveFromFile(path.c_str()));
    EXPECT_EQ((Bytes{'E', 'x', 'i', 'f', '0', '2', '2', '1', 0, 0}), ReadBytes(path));
    // The bare header then fails like the "header alone" case, but the file name is still
    // recorded.
    EXPECT_EQ(-1, templet.ReadFromFile(path.c_str()));
    EXPECT_EQ("Read Section Code Error", templet.GetErrMsg());
    EXPECT_EQ(path, templet.GetFilename());

    std::string other = dir.Path("other.tpl");
    Bytes jpeg = FxPicture(4, 4);
    WriteBytes(other, jpeg);
    // A JPEG is not a templet: the call gives 0 with the format error text and leaves the file as
    // it was.
    EXPECT_EQ(0, templet.RemoveFromFile(other.c_str()));
    EXPECT_EQ(ExifGetApp()->GetString("Message", "FileFormatError"), templet.GetErrMsg());
    EXPECT_EQ(jpeg, ReadBytes(other));
    EXPECT_EQ(0, templet.RemoveFromFile(dir.Path("missing.tpl").c_str()));
    EXPECT_EQ(ExifGetApp()->GetString("Message", "OpenFileFail"), templet.GetErrMsg());
    // A null name gives 0. The WriteToFile call after it shows that the null-name text is what
    // gets set.
    EXPECT_EQ(0, templet.RemoveFromFile(nullptr));
    EXPECT_EQ(0, templet.WriteToFile(nullptr, II));
    EXPECT_EQ(ExifGetApp()->GetString("Message", "FilenameIsNull"), templet.GetErrMsg());
    // A missing file makes ReadFromFile return -2 and clears the recorded file name.
    EXPECT_EQ(-2, templet.ReadFromFile(dir.Path("missing.tpl").c_str()));
    EXPECT_EQ("", templet.GetFilename());
    // None of the failing calls left a file behind: only remove.tpl and other.tpl exist.
    EXPECT_EQ(2u, dir.List().size());

    // Create refuses data format 0 and accepts JPEG with the same other arguments.
    EXPECT_EQ(0, templet.Create(64, 48, 72, 72, 2, II, (tagExifImgDataFormat)0));
    EXPECT_EQ(1, templet.Create(64, 48, 72, 72, 2, II, ExifDataJpeg));
    EXPECT_FALSE(templet.IsEmpty());
    EXPECT_EQ(11, templet.GetFileType());
}
