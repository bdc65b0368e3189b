// ItemTest.cpp - CExifItem storage: copies, raw values, values fitted to the database, defaults with time
// stamps, resizing, byte-order conversion and numbers.
#include "ExifItem.h"
#include "ExifUtil.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>
#include <cstring>
#include <ctime>

using namespace Tembra;

namespace {

// Short names for the two byte orders that the items below are built and read in.
const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM;

// Database text loaded by UseDatabase; each section key joins the IFD and the tag, so IFD 0x0101
// with tag 0x010F is read from [0101010F]. The tests below show a three-part Count giving a
// minimum, a fixed count (0, 3, 0) and a maximum, and a three-part Default choosing by image data
// format.
const char* kItemDb = R"(
[01010132]
Name = DateTime
Type = 2
Count = 20
[0101010F]
Name = Make
Type = 2
Default = Pellucine
[01010110]
Name = Model
Type = 2
Count = 0, 8
Default = ab
[01010103]
Name = Compression
Type = 3
Count = 1
Default = 1, 1, 6
[01010102]
Name = BitsPerSample
Type = 3
Count = 3
Default = "8, 8"
[0101011A]
Name = XResolution
Type = 5
Count = 1
Default = 72.5
[01029000]
Name = ExifVersion
Type = 7
Count = 4
Default = "0x30, 0x32, 0x32, 0x31"
[01029214]
Name = SubjectArea
Type = 3
Count = 0, 2, 4
[01020001]
Name = Fixed
Type = 3
Count = 0, 3, 0
[01020002]
Name = Two
Type = 3
Count = 2
[01020003]
Name = SignedThings
Type = 9, 3
Count = 0, 1
Default = "-5, 0x10, 010, ,"
[01020004]
Name = Doubles
Type = 12
Default = "1.5, -2"
[01020005]
Name = NoType
[01020006]
Title = No name
Type = 3
[01020007]
Name = BadType
Type = 13
[01030007]
Name = GPSTimeStamp
Type = 5
Count = 3
[0103001D]
Name = GPSDateStamp
Type = 2
Count = 11
[01030006]
Name = Huge
Type = 3
Count = 0x7FFFFFFF
)";

// Builds a SHORT (type 3) item at offset 0 from the values, each written as two bytes in the given
// order; for example {1, 2} in II gives bytes 01 00 02 00 and count 2.
CExifItem ShortItem(std::initializer_list<WORD> values, tagExifByteOrder order = II, WORD ifd = 0x0102, WORD tag = 1)
{
    std::vector<BYTE> bytes(values.size() * 2);
    size_t i = 0;
    // The post-increment puts value k at bytes 2k and 2k+1.
    for (WORD v : values) CExifUtil::SetShort(&bytes[2 * i++], order, v);
    CExifItem item;
    // The result is not checked; an empty list gives count 0, which Set refuses, so the returned
    // item is then empty.
    item.Set(ifd, tag, 0, 3, (DWORD)values.size(), bytes.data(), order);
    return item;
}

}  // namespace

// A default-constructed item answers zero, null or empty text from its getters and refuses both
// ChangeCount and SetValue.
TEST(Item, EmptyItemAnswersZero)
{
    CExifItem item;
    EXPECT_TRUE(item.IsEmpty());
    EXPECT_EQ(0u, item.GetID());
    EXPECT_EQ(0, item.GetIFD());
    EXPECT_EQ(0u, item.GetCount());
    EXPECT_EQ(nullptr, item.GetValue());
    EXPECT_EQ(0.0, item.GetNumValue(0));
    EXPECT_EQ("", item.GetName());
    EXPECT_EQ("", item.GetStrValueA(1, 1));
    EXPECT_EQ(0, item.ChangeCount(2));
    const BYTE b[2] = {1, 2};
    EXPECT_EQ(0, item.SetValue(b, 2, II));
}

TEST(Item, SetChecksItsArguments)
{
    const BYTE data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CExifItem item;
    // Types 13 and 0, a zero count and null data are all refused.
    EXPECT_EQ(0, item.Set(0x0101, 0x0100, 0, 13, 1, data, II));
    EXPECT_EQ(0, item.Set(0x0101, 0x0100, 0, 0, 1, data, II));
    EXPECT_EQ(0, item.Set(0x0101, 0x0100, 0, 3, 0, data, II));
    EXPECT_EQ(0, item.Set(0x0101, 0x0100, 0, 3, 1, nullptr, II));
    // 0x40000001 RATIONALs of 8 bytes each come to 0x200000008 bytes, which is 8 once cut to 32
    // bits.
    EXPECT_EQ(0, item.Set(0x0101, 0x0100, 0, 5, 0x40000001, data, II));  // size wraps in 32 bits: refused
    EXPECT_TRUE(item.IsEmpty());

    item.SetLParam(0x40);
    // The ID joins IFD and tag (0x0101 and 0x0100 give 0x01010100), two SHORTs make 4 bytes, and
    // GetOffset answers only the low 16 bits of 0x00012345.
    ASSERT_EQ(1, item.Set(0x0101, 0x0100, 0x00012345, 3, 2, data, (tagExifByteOrder)0));  // order is not checked
    EXPECT_EQ((tagExifByteOrder)0, item.GetByteOrder());
    EXPECT_EQ(0x01010100u, item.GetID());
    EXPECT_EQ(4u, item.GetSize());
    EXPECT_EQ(0x2345, item.GetOffset());
    EXPECT_EQ(0x40u, item.GetLParam());  // caller data stays
    // SetLParam answers the value it replaces.
    EXPECT_EQ(0x40u, item.SetLParam(7));
    EXPECT_EQ(0, memcmp(data, item.GetValue(), 4));
}

// A copy holds its own buffer: the pointers differ while the bytes match.
TEST(Item, CopiesOwnTheirBytes)
{
    CExifItem a = ShortItem({1, 2, 3});
    a.SetLParam(5);
    CExifItem b(a);
    EXPECT_EQ(a.GetID(), b.GetID());
    EXPECT_EQ(5u, b.GetLParam());
    EXPECT_NE(a.GetValue(), b.GetValue());
    EXPECT_EQ(0, memcmp(a.GetValue(), b.GetValue(), 6));

    CExifItem c = ShortItem({9});
    const BYTE* before = c.GetValue();
    // Assigning an item of the same byte size keeps the target's buffer, so its address does not
    // change.
    c = ShortItem({7});  // equal size: the buffer is reused
    EXPECT_EQ(before, c.GetValue());
    EXPECT_EQ(7.0, c.GetNumValue(0));
    c = a;
    EXPECT_EQ(3u, c.GetCount());
    // Self-assignment leaves the item's three components in place.
    c = c;
    EXPECT_EQ(3u, c.GetCount());
    // Cloning an empty item succeeds and leaves the target empty.
    EXPECT_EQ(1, c.CloneFrom(CExifItem()));
    EXPECT_TRUE(c.IsEmpty());

    // Release empties the item and clears its LParam too.
    a.Release();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(0u, a.GetLParam());
}

TEST(Item, SetValueKeepsTypeAndChecksSize)
{
    // SetValue keeps the SHORT type and takes the count from the size: 6 bytes give 3 components.
    CExifItem item = ShortItem({1});
    const BYTE six[6] = {1, 0, 2, 0, 3, 0};
    EXPECT_EQ(1, item.SetValue(six, 6, II));
    EXPECT_EQ(3u, item.GetCount());
    EXPECT_EQ(3.0, item.GetNumValue(2));
    // A size that is not a whole number of components, a zero size, null data and byte order 0 are
    // all refused; the item keeps its 3 components.
    EXPECT_EQ(0, item.SetValue(six, 5, II));
    EXPECT_EQ(0, item.SetValue(six, 0, II));
    EXPECT_EQ(0, item.SetValue(nullptr, 2, II));
    EXPECT_EQ(0, item.SetValue(six, 2, (tagExifByteOrder)0));
    EXPECT_EQ(3u, item.GetCount());
    // The bytes are stored as given and only the order changes, so 01 00 read big-endian is
    // 0x0100, or 256.
    EXPECT_EQ(1, item.SetValue(six, 2, MM));  // bytes copied unchanged, order stored
    EXPECT_EQ(MM, item.GetByteOrder());
    EXPECT_EQ(256.0, item.GetNumValue(0));
}

// SetValueEx fits the count to the database entry of the item's tag. For SubjectArea (0, 2, 4), 5
// bytes hold 2 whole SHORTs, and 2 bytes hold 1, which is raised to 2 with a zero.
TEST(Item, SetValueExFitsTheCountToTheDatabase)
{
    UseDatabase(kItemDb);
    const BYTE bytes[8] = {1, 0, 2, 0, 3, 0, 4, 0};
    const struct
    {
        WORD tag;
        DWORD size;
        DWORD count;
        std::vector<double> values;
    } cases[] = {
        {0x9214, 5, 2, {1, 2}},                                   // a partial component is dropped; minimum 2
        {0x9214, 2, 2, {1, 0}},                                   // raised to the minimum, zero-filled
        {0x9214, 8, 4, {1, 2, 3, 4}}, {0x0001, 2, 3, {1, 0, 0}},  // "Count" 0, 3, 0
        {0x0002, 2, 2, {1, 0}},                                   // fixed count 2
        {0x0002, 8, 2, {1, 2}},       {0x0003, 6, 3, {1, 2, 3}},  // no maximum
    };
    // Each case starts from a one-component item with the case's tag, so only the database and the
    // given size decide the count.
    for (const auto& c : cases) {
        CExifItem item = ShortItem({9}, II, 0x0102, c.tag);
        ASSERT_EQ(1, item.SetValueEx(bytes, c.size, II)) << std::hex << c.tag;
        ASSERT_EQ(c.count, item.GetCount()) << std::hex << c.tag;
        for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(c.values[i], item.GetNumValue((int)i)) << i;
    }
    CExifItem item = ShortItem({9});
    // A zero size is refused, and so is a byte order value of 1.
    EXPECT_EQ(0, item.SetValueEx(bytes, 0, II));
    EXPECT_EQ(0, item.SetValueEx(bytes, 2, (tagExifByteOrder)1));
}

// SetDefault builds the item from the database Type and Default and resets LParam to 0, whereas
// Set keeps it.
TEST(Item, SetDefaultFromTheDatabase)
{
    UseDatabase(kItemDb);
    CExifItem item;
    item.SetLParam(9);

    ASSERT_EQ(1, item.SetDefault(0x0101, 0x010F, ExifDataJpeg, II));
    EXPECT_EQ(ExifTypeAscii, item.GetType());
    // The ASCII default keeps its terminating NUL: 9 letters and the NUL make 10 bytes.
    EXPECT_EQ(std::string("Pellucine", 10), item.GetStrValueA(0, 0));
    EXPECT_EQ(0u, item.GetLParam());

    ASSERT_EQ(1, item.SetDefault(0x0101, 0x0110, ExifDataJpeg, II));  // padded to the minimum
    // With a minimum count of 8, "ab" is followed by five spaces and a NUL.
    EXPECT_EQ(std::string("ab     ", 8), item.GetStrValueA(0, 0));

    const struct
    {
        tagExifImgDataFormat format;
        double compression;
    } formats[] = {{ExifDataRgb, 1}, {ExifDataYCbCr, 1}, {ExifDataJpeg, 6}};
    // Compression's default "1, 1, 6" is chosen by format: RGB gives 1, YCbCr gives 1 and JPEG
    // gives 6.
    for (const auto& f : formats) {
        ASSERT_EQ(1, item.SetDefault(0x0201, 0x0103, f.format, MM));  // IFD1 reads IFD0's section
        EXPECT_EQ(0x0201, item.GetIFD());
        EXPECT_EQ(f.compression, item.GetNumValue(0));
    }

    ASSERT_EQ(1, item.SetDefault(0x0101, 0x0102, ExifDataJpeg, II));  // padded to the fixed count
    EXPECT_EQ("8, 8, 0", item.GetStrValueA(0, 0));
    // 72.5 is stored as the RATIONAL 145/2.
    ASSERT_EQ(1, item.SetDefault(0x0101, 0x011A, ExifDataJpeg, MM));
    EXPECT_EQ("145/2", item.GetStrValueA(0, 0));
    ASSERT_EQ(1, item.SetDefault(0x0102, 0x9000, ExifDataJpeg, II));
    // The UNDEFINED default is written as the byte values and printed in hex.
    EXPECT_EQ("30, 32, 32, 31", item.GetStrValueA(0, 0));
    ASSERT_EQ(1, item.SetDefault(0x0102, 0x0003, ExifDataJpeg, MM));
    EXPECT_EQ(ExifTypeSLong, item.GetType());
    // With Type 9, 3 the first type, SLONG, is taken; "0x10" reads as 16, "010" as 8 and the empty
    // piece as 0.
    EXPECT_EQ("-5, 16, 8, 0", item.GetStrValueA(0, 0));  // the comma at the end is dropped
    ASSERT_EQ(1, item.SetDefault(0x0102, 0x0004, ExifDataJpeg, MM));
    // DOUBLE values print with four decimals.
    EXPECT_EQ("1.5000, -2.0000", item.GetStrValueA(0, 0));
    ASSERT_EQ(1, item.SetDefault(0x0102, 0x0005, ExifDataJpeg, II));  // no "Type": UNDEFINED
    EXPECT_EQ(ExifTypeUndefined, item.GetType());
    EXPECT_EQ(1u, item.GetCount());

    // The copy shows that the refused calls below leave the item as it was.
    CExifItem kept = item;
    EXPECT_EQ(0, item.SetDefault(0x0102, 0x0006, ExifDataJpeg, II));  // no "Name"
    EXPECT_EQ(0, item.SetDefault(0x0102, 0x0007, ExifDataJpeg, II));  // type 13
    EXPECT_EQ(0, item.SetDefault(0x0102, 0x0999, ExifDataJpeg, II));  // not in the database
    EXPECT_EQ(0, item.SetDefault(0x0101, 0x010F, ExifDataJpeg, (tagExifByteOrder)0));
    // The 0x7FFFFFFF count with no default is refused.
    EXPECT_EQ(0, item.SetDefault(0x0103, 0x0006, ExifDataJpeg, II));  // a count no default needs
    // After the refusals the item still has NoType's ID.
    EXPECT_EQ(kept.GetID(), item.GetID());

    UseNoDatabase();
    // With no database loaded, SetDefault fails.
    EXPECT_EQ(0, item.SetDefault(0x0101, 0x010F, ExifDataJpeg, II));
}

// A date field without a default is stamped with the local time: 19 characters and a NUL, with a
// colon at index 4, a space at 10 and a colon at 16.
TEST(Item, SetDefaultStampsTheTime)
{
    UseDatabase(kItemDb);
    std::time_t now = std::time(nullptr);
    char year[8];
    std::strftime(year, sizeof year, "%Y", std::localtime(&now));

    CExifItem item;
    ASSERT_EQ(1, item.SetDefault(0x0101, 0x0132, ExifDataJpeg, II));
    ASSERT_EQ(20u, item.GetSize());
    std::string text = item.GetStrValueA(0, 0);
    EXPECT_EQ('\0', text[19]);
    EXPECT_EQ(0, text.compare(0, 4, year));
    EXPECT_EQ(':', text[4]);
    EXPECT_EQ(' ', text[10]);
    EXPECT_EQ(':', text[16]);

    // GPSDateStamp takes 11 bytes: a date text with colons at indices 4 and 7, then a NUL.
    ASSERT_EQ(1, item.SetDefault(0x0103, 0x001D, ExifDataJpeg, II));
    text = item.GetStrValueA(0, 0);
    EXPECT_EQ(11u, text.size());
    EXPECT_EQ(':', text[4]);
    EXPECT_EQ(':', text[7]);

    // GPSTimeStamp takes three RATIONALs over 1; the first stays below 24 and the other two below
    // 61.
    ASSERT_EQ(1, item.SetDefault(0x0103, 0x0007, ExifDataJpeg, MM));
    for (int k = 0; k < 3; ++k) {
        // Each RATIONAL takes 8 bytes, so component k starts at byte 8k.
        ExifRational r = CExifUtil::GetRational(item.GetValue() + 8 * k, MM);
        EXPECT_EQ(1u, r.denominator);
        EXPECT_LT(r.numerator, k == 0 ? 24u : 61u);
    }
}

// ChangeCount keeps the leading components and zero-fills added ones; asking for the current count
// succeeds, and asking for 0 is refused, leaving 4 SHORTs in 8 bytes.
TEST(Item, ChangeCountKeepsLeadingComponents)
{
    CExifItem item = ShortItem({1, 2, 3, 4});
    EXPECT_EQ(1, item.ChangeCount(2));
    EXPECT_EQ("1, 2", item.GetStrValueA(0, 0));
    EXPECT_EQ(1, item.ChangeCount(4));
    EXPECT_EQ("1, 2, 0, 0", item.GetStrValueA(0, 0));
    EXPECT_EQ(1, item.ChangeCount(4));
    EXPECT_EQ(0, item.ChangeCount(0));
    EXPECT_EQ(8u, item.GetSize());
}

// ChangeByteOrder reverses each component within its own width: 2 bytes for SHORT, 4 for LONG and
// FLOAT, 8 for DOUBLE, and each 4-byte half of a RATIONAL on its own. UNDEFINED and ASCII bytes
// stay as they are.
TEST(Item, ChangeByteOrderSwapsEachComponent)
{
    const struct
    {
        WORD type;
        std::vector<BYTE> ii, mm;
    } cases[] = {
        {3, {1, 0, 2, 0}, {0, 1, 0, 2}},
        {4, {1, 2, 3, 4}, {4, 3, 2, 1}},
        {5, {1, 0, 0, 0, 2, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 2}},
        {12, {1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}},
        {11, {1, 2, 3, 4}, {4, 3, 2, 1}},
        {7, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {2, {'a', 'b', 0}, {'a', 'b', 0}},
    };
    for (const auto& c : cases) {
        CExifItem item;
        // The count is the byte length over the type size; 8 RATIONAL bytes give 1.
        DWORD count = (DWORD)c.ii.size() / CExifUtil::TypeSize(c.type);
        ASSERT_EQ(1, item.Set(0x0101, 1, 0, c.type, count, c.ii.data(), II));
        item.ChangeByteOrder(MM);
        EXPECT_EQ(MM, item.GetByteOrder());
        EXPECT_EQ(0, memcmp(c.mm.data(), item.GetValue(), c.mm.size())) << c.type;
        item.ChangeByteOrder((tagExifByteOrder)0);  // not a byte order: nothing happens
        EXPECT_EQ(MM, item.GetByteOrder());
        item.ChangeByteOrder(II);
        // Converting back to II restores the original bytes.
        EXPECT_EQ(0, memcmp(c.ii.data(), item.GetValue(), c.ii.size())) << c.type;
    }
}

// GetNumValue reads the component by the item's type and order.
TEST(Item, NumbersByType)
{
    BYTE b[8];
    auto one = [&](WORD type, tagExifByteOrder order) {
        CExifItem item;
        item.Set(0x0101, 1, 0, type, 1, b, order);
        return item.GetNumValue(0);
    };
    CExifUtil::SetRational(b, II, ExifRational{1, 0});
    // A zero denominator gives 0 rather than a division.
    EXPECT_EQ(0.0, one(5, II));
    CExifUtil::SetSRational(b, MM, ExifSRational{-1, 2});
    EXPECT_EQ(-0.5, one(10, MM));
    // The byte 0xFF reads as 255 for BYTE and -1 for SBYTE; UNDEFINED and ASCII read as 0.
    b[0] = 0xFF;
    EXPECT_EQ(255.0, one(1, II));
    EXPECT_EQ(-1.0, one(6, II));
    EXPECT_EQ(0.0, one(7, II));
    EXPECT_EQ(0.0, one(2, II));
    CExifUtil::SetSShort(b, MM, -300);
    EXPECT_EQ(-300.0, one(8, MM));
    // The bytes of SSHORT -300 read as SHORT give 65536 - 300 = 65236.
    EXPECT_EQ(65236.0, one(3, MM));
    CExifUtil::SetFloat(b, II, 0.25f);
    EXPECT_EQ(0.25, one(11, II));

    CExifItem item = ShortItem({5, 6});
    EXPECT_EQ(6.0, item.GetNumValue(1));
    // An index past the count, or a negative one, gives 0.
    EXPECT_EQ(0.0, item.GetNumValue(2));
    EXPECT_EQ(0.0, item.GetNumValue(-1));
}
