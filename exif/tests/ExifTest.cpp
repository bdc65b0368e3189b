// ExifTest.cpp - the EXIF set: item lists, sorting, byte-order change, deep copy, the standard new set and
// the decoded thumbnail.
#include "Exif.h"
#include "ExifMakerNote.h"
#include "TbImage.h"
#include "TestDatabase.h"
#include "TestItems.h"
#include <gtest/gtest.h>

using namespace Tembra;

namespace {

const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM;

// An INI-style test database. Each section name is the IFD in the high four hex digits and the tag
// in the low four. Recorded gives one letter per data-format column. The CreateNormal test below
// shows that the third column applies to YCbCr, the fourth to JPEG, and that only M or R tags are
// made.
const char* kSetDb = R"(
[0101010F]
Name = Make
Type = 2
Default = Maker
Recorded = O, O, O, R
[01010100]
Name = ImageWidth
Type = 4
Count = 1
Recorded = M, M, M, J
[01010101]
Name = ImageLength
Type = 3
Count = 1
Recorded = M, M, M, J
[01010111]
Name = StripOffsets
Type = 4
Recorded = M, M, M, N
[01010115]
Name = SamplesPerPixel
Type = 4
Recorded = M, M, M, J
[01010116]
Name = RowsPerStrip
Type = 3
Recorded = M, M, M, N
[01010117]
Name = StripByteCounts
Type = 4
Recorded = M, M, M, N
[0101011A]
Name = XResolution
Type = 5
Recorded = M, M, M, M
[0101011B]
Name = YResolution
Type = 5
Recorded = M, M, M, M
[01010128]
Name = ResolutionUnit
Type = 3
Default = 2
Recorded = M, M, M, M
[01010213]
Name = YCbCrPositioning
Type = 3
Default = 1
Recorded = N, N, M, M
[01029000]
Name = ExifVersion
Type = 7
Count = 4
Default = "0x30, 0x32, 0x32, 0x31"
Recorded = M, M, M, M
[0102A002]
Name = PixelXDimension
Type = 4
Recorded = N, N, N, M
[0102A003]
Name = PixelYDimension
Type = 3
Recorded = N, N, N, M
[01029209]
Name = Flash
Type = 3
Recorded = R, R, R, R
[0102829A]
Name = ExposureTime
Type = 5
Recorded = O, O, O, O
[0103]
Recorded = M, M, M, M
[01030000]
Name = GPSVersionID
Type = 1
Count = 4
Recorded = M, M, M, M
)";

// Collects each item's id, which has the IFD in the high 16 bits and the tag in the low 16. For
// example, IFD 0x0101 with tag 0x010F gives 0x0101010F.
std::vector<DWORD> Ids(const std::vector<CExifItem*>& list)
{
    std::vector<DWORD> ids;
    for (const CExifItem* item : list) ids.push_back(item->GetID());
    return ids;
}

}  // namespace

TEST(Exif, ItemListOperations)
{
    UseDatabase(kSetDb);
    CExif exif;
    EXPECT_TRUE(exif.IsEmpty());
    EXPECT_EQ(nullptr, exif.GetItem(0x0101, 0x010F, 1));  // byte order still 0: nothing can be created
    exif.SetByteOrder(II);
    exif.SetImgDataFormat(ExifDataJpeg);

    // Flag 0 only looks items up and never creates one, so the set stays empty.
    EXPECT_EQ(nullptr, exif.GetItem(0x0101, 0x010F, 0));
    EXPECT_TRUE(exif.IsEmpty());
    CExifItem* make = exif.GetItem(0x0101, 0x010F, 1);
    ASSERT_NE(nullptr, make);
    // The new item takes the database default. The ASCII count includes the terminating NUL, hence
    // six bytes.
    EXPECT_EQ(std::string("Maker\0", 6), make->GetStrValueA(0, 0));
    // With flag 1, an existing item is returned rather than a second one being made.
    EXPECT_EQ(make, exif.GetItem(0x0101, 0x010F, 1));
    EXPECT_EQ(nullptr, exif.GetItem(0x0101, 0x0999, 1));  // not in the database
    EXPECT_EQ(nullptr, exif.GetItem(0x0101, 0x0131, 2));  // only 1 creates

    // Added directly, this item shares its id with the first one, so the list holds a duplicate.
    CExifItem second = Bytes(std::string("Other\0", 6), 0x0101, 0x010F);
    EXPECT_EQ(1, exif.AddItem(second));
    EXPECT_EQ(2u, exif.GetItemList()->size());
    EXPECT_EQ(make, exif.GetItem(0x0101, 0x010F, 0));  // the earlier one is found
    EXPECT_EQ(1, exif.DelItem(0x0101, 0x010F));        // and deleted first
    EXPECT_EQ(std::string("Other\0", 6), exif.GetItemStrValue(0x0101, 0x010F));
    // DelItem returns 0 when no item matches.
    EXPECT_EQ(0, exif.DelItem(0x0101, 0x0110));

    std::string value, meaning;
    exif.GetItemStrMeaning(value, meaning, 0x0101, 0x010F);
    // The meaning text drops the trailing NUL that the value carries.
    EXPECT_EQ("Other", meaning);
    exif.GetItemStrMeaning(value, meaning, 0x0102, 0x829A);
    // An absent item leaves both strings empty and gives a numeric value of 0.0.
    EXPECT_EQ("", value);
    EXPECT_EQ("", meaning);
    EXPECT_EQ(0.0, exif.GetItemNumValue(0x0102, 0x829A, 0));
    exif.AddItem(Numbers<int>(3, {4, 5}, II, 0x0102, 0xA40C));
    // The last argument picks the component: in {4, 5}, index 1 is 5.
    EXPECT_EQ(5.0, exif.GetItemNumValue(0x0102, 0xA40C, 1));

    std::vector<CExifItem*>& list = *exif.GetItemList();
    exif.AddItem(Numbers<int>(3, {1}, II, 0x0102, 0x9000));
    exif.AddItem(Numbers<int>(3, {1}, II, 0x0102, 0x9001));
    // IFD 0x0102 now holds 0xA40C, 0x9000 and 0x9001, so the count is three.
    EXPECT_EQ(3, CExif::EIList_Count(list, 0x0102));
    // With a tag, only matching items are removed. Without one, every item in the IFD goes and the
    // number removed (2) is returned, leaving only Make in IFD 0x0101.
    EXPECT_EQ(1, CExif::EIList_Delete(list, 0x0102, 0x9000));
    EXPECT_EQ(2u, CExif::EIList_Delete(list, 0x0102));
    EXPECT_EQ(0, CExif::EIList_Count(list, 0x0102));
    EXPECT_EQ(1u, list.size());
}

TEST(Exif, SortOrdersByIfdThenTag)
{
    std::vector<CExifItem*> list;
    const WORD items[][2] = {{0x0201, 0x0100}, {0x0102, 0x9000}, {0x0101, 0x8769}, {0x0102, 0x829A},
                             {0x0101, 0x010F}, {0x0102, 0x9000}, {0x0103, 0x0000}};
    for (const auto& it : items) list.push_back(new CExifItem(Numbers<int>(3, {1}, II, it[0], it[1])));
    list.push_back(new CExifItem);  // an empty item counts as id 0
    // Sorting is ascending by id, and the two 0x01029000 items end up next to each other.
    CExif::EIList_Sort(list);
    EXPECT_EQ(
        (std::vector<DWORD>{0, 0x0101010F, 0x01018769, 0x0102829A, 0x01029000, 0x01029000, 0x01030000, 0x02010100}),
        Ids(list));

    // Many equal ids (a damaged file) sort quickly and keep their order.
    std::vector<CExifItem*> same;
    // Only two ids among 20000 items. LParam records the insertion index so that stability can be
    // checked afterwards.
    for (int i = 0; i < 20000; ++i) {
        same.push_back(new CExifItem(Numbers<int>(3, {(int)(i % 7)}, II, 0x0102, (WORD)(i % 3 ? 0x9000 : 0x829A))));
        same.back()->SetLParam(i);
    }
    CExif::EIList_Sort(same);
    for (size_t i = 1; i < same.size(); ++i) {
        ASSERT_LE(same[i - 1]->GetID(), same[i]->GetID());
        // Equal ids must keep their insertion order, which shows as ascending LParam.
        if (same[i - 1]->GetID() == same[i]->GetID()) {
            ASSERT_LT(same[i - 1]->GetLParam(), same[i]->GetLParam());
        }
    }
    CExif::EIList_Clear(same);
    CExif::EIList_Clear(list);
    EXPECT_TRUE(list.empty());

    CExif exif;
    exif.AddItem(Numbers<int>(3, {1}, II, 0x0201, 0x0100));
    exif.AddItem(Numbers<int>(3, {1}, II, 0x0102, 0x9000));
    // SortExifList applies the same ordering to the set's own list.
    exif.SortExifList();
    EXPECT_EQ((std::vector<DWORD>{0x01029000, 0x02010100}), Ids(*exif.GetItemList()));
}

TEST(Exif, ByteOrderChangeConvertsItemsAndMakerNote)
{
    CTestExif exif;
    exif.AddItem(Numbers<int>(3, {1}, II, 0x0101, 0x0112));
    exif.GetIptcList()->push_back(new CExifItem(Numbers<int>(3, {1}, II, 0x1C02, 0)));
    CTestMakerNote* note = new CTestMakerNote;
    note->Items().push_back(new CExifItem(Numbers<int>(3, {1}, II, 0xA001, 1)));
    note->SetByteOrder(II);
    exif.SetMakerNote(note);

    // Order 0 is simply recorded. The change to MM that follows still converts the II values.
    exif.SetByteOrder((tagExifByteOrder)0);
    EXPECT_EQ((tagExifByteOrder)0, exif.GetByteOrder());
    exif.SetByteOrder(MM);
    EXPECT_EQ(MM, exif.GetByteOrder());
    const BYTE* v = (*exif.GetItemList())[0]->GetValue();
    // The SHORT value 1, stored as 01 00 in II, becomes 00 01 in MM.
    EXPECT_EQ(0, v[0]);
    EXPECT_EQ(1, v[1]);
    // The maker note takes the new order too, and its item values are converted with it.
    EXPECT_EQ(MM, note->GetByteOrder());
    EXPECT_EQ(0, (*note->GetItemList())[0]->GetValue()[0]);
    EXPECT_EQ(II, (*exif.GetIptcList())[0]->GetByteOrder());  // IPTC items are not converted
}

TEST(Exif, AssignmentCopiesDeeply)
{
    CTestExif source;
    source.SetByteOrder(II);
    source.SetImgDataFormat(ExifDataRgb);
    source.AddItem(Numbers<int>(3, {1, 2}, II, 0x0101, 0x0102));
    source.GetIptcList()->push_back(new CExifItem(Bytes("kw", 0x1C02, 25)));
    source.Info() = tagImageInformation{"a.jpg", 640, 480, 72, 72, 1, 24};
    source.SetErrorText("earlier");
    source.SetMakerNote(new CTestMakerNote);

    CExif copy;
    // Assignment replaces this item rather than appending to it, so one item remains.
    copy.AddItem(Numbers<int>(3, {9}, II, 0x0102, 0x0001));
    copy = source;
    ASSERT_EQ(1u, copy.GetItemList()->size());
    // The copy holds its own item objects, not the source's pointers.
    EXPECT_NE((*source.GetItemList())[0], (*copy.GetItemList())[0]);
    EXPECT_EQ("1, 2", (*copy.GetItemList())[0]->GetStrValueA(0, 0));
    ASSERT_EQ(1u, copy.GetIptcList()->size());
    EXPECT_EQ(II, copy.GetByteOrder());
    EXPECT_EQ(ExifDataRgb, copy.GetImgDataFormat());
    ASSERT_NE(nullptr, copy.GetImgInfo());
    EXPECT_EQ("a.jpg", copy.GetImgInfo()->path);
    EXPECT_EQ(24, copy.GetImgInfo()->bits);
    // Reading the error text hands it over once. The second call finds it cleared.
    EXPECT_EQ("earlier", copy.GetErrMsg());
    EXPECT_EQ("", copy.GetErrMsg());
    // The copy's maker note is a new object of the maker's own class (Canon for 0xA001).
    ASSERT_NE(nullptr, copy.GetMakerNote());
    EXPECT_NE(source.GetMakerNote(), copy.GetMakerNote());
    EXPECT_EQ(0xA001, copy.GetMakerNote()->GetIFDMakerNote());

    // Self-assignment must leave the list intact.
    copy = copy;
    EXPECT_EQ(1u, copy.GetItemList()->size());

    source.Info().bits = 0;
    // Image information counts as absent once its bits field is 0.
    EXPECT_EQ(nullptr, source.GetImgInfo());
    source.Release();
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_TRUE(source.GetIptcList()->empty());
    EXPECT_EQ(nullptr, source.GetMakerNote());
    EXPECT_EQ((tagExifByteOrder)0, source.GetByteOrder());
    EXPECT_EQ("earlier", source.GetErrMsg());  // the error text stays
}

TEST(Exif, CreateNormalForJpeg)
{
    UseDatabase(kSetDb);
    CExif exif;
    // This IPTC item must survive each CreateNormal below.
    exif.GetIptcList()->push_back(new CExifItem(Bytes("kw", 0x1C02, 25)));
    // The arguments are width, height, X and Y resolution, resolution unit, byte order and data
    // format.
    ASSERT_EQ(1, exif.CreateNormal(640, 480, 72.0, 300.0, 2, II, ExifDataJpeg));
    EXPECT_EQ(II, exif.GetByteOrder());
    EXPECT_EQ(ExifDataJpeg, exif.GetImgDataFormat());
    // The tags marked M or R in the JPEG column, in the database's order (not sorted).
    EXPECT_EQ((std::vector<DWORD>{0x0101010F, 0x0101011A, 0x0101011B, 0x01010128, 0x01010213, 0x01029000, 0x01029209,
                                  0x0102A002, 0x0102A003}),
              Ids(*exif.GetItemList()));
    // Resolutions are stored as rationals over 1: 72.0 becomes "72/1".
    EXPECT_EQ("72/1", exif.GetItemStrValue(0x0101, 0x011A));
    EXPECT_EQ("300/1", exif.GetItemStrValue(0x0101, 0x011B));
    EXPECT_EQ(2.0, exif.GetItemNumValue(0x0101, 0x0128, 0));
    // PixelXDimension and PixelYDimension take the width and the height.
    EXPECT_EQ(640.0, exif.GetItemNumValue(0x0102, 0xA002, 0));
    EXPECT_EQ(480.0, exif.GetItemNumValue(0x0102, 0xA003, 0));
    EXPECT_EQ(1u, exif.GetIptcList()->size());

    ASSERT_EQ(1, exif.CreateNormal(100, 50, 96.0, 96.0, 3, MM, ExifDataRgb));  // replaces the first set
    EXPECT_EQ((std::vector<DWORD>{0x01010100, 0x01010101, 0x01010111, 0x01010115, 0x01010116, 0x01010117, 0x0101011A,
                                  0x0101011B, 0x01010128, 0x01029000, 0x01029209}),
              Ids(*exif.GetItemList()));
    EXPECT_EQ(100.0, exif.GetItemNumValue(0x0101, 0x0100, 0));
    EXPECT_EQ(50.0, exif.GetItemNumValue(0x0101, 0x0101, 0));
    // StripOffsets is created as 0.
    EXPECT_EQ(0.0, exif.GetItemNumValue(0x0101, 0x0111, 0));
    // One strip holds the whole picture: RowsPerStrip is the height (50), and StripByteCounts is
    // 100 × 50 × 3 = 15000.
    EXPECT_EQ(50.0, exif.GetItemNumValue(0x0101, 0x0116, 0));
    EXPECT_EQ(15000.0, exif.GetItemNumValue(0x0101, 0x0117, 0));
    EXPECT_EQ(3.0, exif.GetItemNumValue(0x0101, 0x0128, 0));
    // SamplesPerPixel is always written as a SHORT, whatever the item's type.
    const CExifItem* samples = exif.GetItem(0x0101, 0x0115, 0);
    // In MM the SHORT 3 is stored as 00 03.
    EXPECT_EQ(0, samples->GetValue()[0]);
    EXPECT_EQ(3, samples->GetValue()[1]);
    EXPECT_EQ(1u, exif.GetIptcList()->size());

    ASSERT_EQ(1, exif.CreateNormal(10, 10, 72.0, 72.0, 2, II, ExifDataYCbCr));
    // YCbCrPositioning is M in the YCbCr column, while PixelXDimension is N there.
    EXPECT_NE(nullptr, exif.GetItem(0x0101, 0x0213, 0));
    EXPECT_EQ(nullptr, exif.GetItem(0x0102, 0xA002, 0));
}

TEST(Exif, CreateNormalFailsWithoutUsableDatabase)
{
    CExif exif;
    exif.AddItem(Numbers<int>(3, {1}, II, 0x0101, 0x0112));
    // Without a database nothing can be made, so the call returns 0.
    UseNoDatabase();
    EXPECT_EQ(0, exif.CreateNormal(640, 480, 72.0, 72.0, 2, II, ExifDataJpeg));
    UseDatabase("[0101]\nTitle = Image\n");  // nothing recorded
    EXPECT_EQ(0, exif.CreateNormal(640, 480, 72.0, 72.0, 2, II, ExifDataJpeg));
    UseDatabase("[0101010F]\nRecorded = R, R, R, R\n");  // recorded but without a name: cannot be made
    EXPECT_EQ(0, exif.CreateNormal(640, 480, 72.0, 72.0, 2, II, ExifDataJpeg));
    UseDatabase(kSetDb);
    // Byte order 0 is refused even with a usable database.
    EXPECT_EQ(0, exif.CreateNormal(640, 480, 72.0, 72.0, 2, (tagExifByteOrder)0, ExifDataJpeg));
    EXPECT_EQ((std::vector<DWORD>{0x01010112}), Ids(*exif.GetItemList()));  // unchanged
}

TEST(Exif, Thumbnail)
{
    CExif exif;
    CTbImage image;
    // The image is filled first so that its emptying on failure can be seen.
    image.CreateFilled(4, 4, 72.0, 0xFF000000, FALSE);
    // Without a thumbnail record the call gives 0 and empties the image.
    EXPECT_EQ(0, exif.GetThumbnail(image));
    EXPECT_TRUE(image.IsEmpty());

    // A 2 x 1 record: red, then blue, top row first.
    std::string record(16, '\0');
    // The 16-byte header holds four II fields: a format at 0 (3, as a decoded JPEG record
    // carries), a SHORT at 4, the width at 8 and the height at 12.
    record[0] = 3;
    record[4] = 6;
    record[8] = 2;
    record[12] = 1;
    // Two pixels of R, G, B bytes follow the header: 2 × 1 × 3 = 6 bytes.
    std::string pixels = record + std::string("\xFF\x00\x00\x00\x00\xFF", 6);
    exif.AddItem(Bytes(pixels, 0x0202, 0x0001, 7));
    ASSERT_EQ(1, exif.GetThumbnail(image));
    ASSERT_EQ(2, image.GetWidth());
    ASSERT_EQ(1, image.GetHeight());
    const DWORD* p = (const DWORD*)image.GetBits();
    // Pixels come back as 32-bit ARGB with full alpha.
    EXPECT_EQ(0xFFFF0000u, p[0]);
    EXPECT_EQ(0xFF0000FFu, p[1]);

    // Records whose pixels do not fit, or that claim a huge picture, are refused.
    std::string shortRecord = record + std::string(5, '\0');
    std::string huge(16, '\0');
    huge[9] = 0x10;  // width 4096
    huge[12] = 1;
    // The three refused records are: five pixel bytes where six are needed, a 4096 × 1 picture
    // whose bytes are all present, and eight bytes, which is shorter than the header.
    for (const std::string& bad : {shortRecord, huge + std::string(4096 * 3, '\0'), std::string(8, '\0')}) {
        CExif other;
        other.AddItem(Bytes(bad, 0x0202, 0x0001, 7));
        image.CreateFilled(4, 4, 72.0, 0xFF000000, FALSE);
        EXPECT_EQ(0, other.GetThumbnail(image));
        EXPECT_TRUE(image.IsEmpty());
    }
}

TEST(Exif, Bgr24RoundTrip)
{
    // Three rows of two pixels, R, G, B triples, top row first.
    const BYTE rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    CTbImage image;
    // With flags 1, 0, 1 the buffer is R, G, B, top row first and unpadded. With 0, 0, 0 it is B,
    // G, R, bottom row first.
    ASSERT_TRUE(image.SetBGR24(2, 3, rgb, 1, 0, 1, FALSE));
    // Pixel 4 is the first of the last stored row, which holds the top row (1, 2, 3).
    EXPECT_EQ(0xFF010203u, ((const DWORD*)image.GetBits())[4]);  // the top row is stored last
    // A null buffer asks for the size: 2 × 3 × 3 = 18 bytes.
    EXPECT_EQ(18u, image.GetBGR24(nullptr, 1, 0, 1));
    BYTE back[18] = {};
    // Filling a buffer returns 0 rather than the size.
    EXPECT_EQ(0u, image.GetBGR24(back, 1, 0, 1));
    EXPECT_EQ(0, memcmp(rgb, back, sizeof back));
    BYTE bgr[18] = {};
    image.GetBGR24(bgr, 0, 0, 0);  // B, G, R, bottom row first
    // The bottom row's first pixel is (13, 14, 15), read out as B first.
    EXPECT_EQ(15, bgr[0]);
    EXPECT_EQ(13, bgr[2]);
    // Each six-byte row is padded to 8, giving 3 × 8 = 24.
    EXPECT_EQ(24u, image.GetBGR24(nullptr, 1, 1, 1));  // rows padded to 8 bytes

    // Zero width, null data and a flag value of 2 are all refused.
    EXPECT_FALSE(image.SetBGR24(0, 3, rgb, 1, 0, 1, FALSE));
    EXPECT_FALSE(image.SetBGR24(2, 3, nullptr, 1, 0, 1, FALSE));
    EXPECT_FALSE(image.SetBGR24(2, 3, rgb, 2, 0, 1, FALSE));
    CTbImage empty;
    EXPECT_EQ(0u, empty.GetBGR24(nullptr, 1, 0, 1));
}
