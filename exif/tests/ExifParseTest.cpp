// ExifParseTest.cpp - the EXIF block parser (IFD0, Exif, GPS, Interoperability, IFD1 and its thumbnail data)
// and the IPTC reader, on blocks written by the tests' own fixture writer in both byte orders.
#include "Exif.h"
#include "ExifFixtures.h"
#include "ExifItem.h"
#include "ExifJpeg.h"
#include "ExifTiff.h"
#include "ExifUtil.h"
#include "TestContainer.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>

using namespace Tembra;

namespace {

// The two TIFF byte orders, little-endian (II) and big-endian (MM); most tests run their checks
// once for each.
const tagExifByteOrder kOrders[] = {ExifOrderII, ExifOrderMM};

// Everything one _ParseExif call reports: the items, the byte order it found, its result (1 for a
// block it accepts, 0 for one it refuses), its error text and the entries it left unread. order
// starts at 0 so a refused block can be seen to leave it unset.
struct CParsed
{
    CExifItemList items;
    tagExifByteOrder order = (tagExifByteOrder)0;
    int result = 0;
    std::string error;
    std::vector<tagExifUnread> unread;
    // Looks up the first item (index 0) of a tag in one IFD and returns null when there is none,
    // which the tests use to check that a tag is absent.
    CExifItem* Get(WORD ifd, WORD tag) { return CExif::EIList_Get(items, ifd, tag, 0, ExifOrderII, ExifDataJpeg); }
};

// A new container for each parse, so the error text holds only what this parse added; the unread
// vector is passed so skipped entries of unknown type are collected.
void Parse(CParsed& out, const Bytes& block)
{
    CTestContainer container;
    out.result = container._ParseExif(out.items, out.order, block.data(), (int)block.size(), &out.unread);
    out.error = container.GetErrMsg();
}

// Builds the bytes from an explicit length so embedded NULs are kept: the user comment below is 17
// bytes, 8 of character-code prefix ("ASCII" and three NULs) and 9 of text.
Bytes Text(const char* text, size_t length)
{
    return Bytes((const BYTE*)text, (const BYTE*)text + length);
}

}  // namespace

TEST(ExifParse, CameraBlockIsReadIntoItemsOfEveryIfdInBothByteOrders)
{
    Bytes thumbnail = FxPicture(16, 12);
    // FxPicture must have produced a JPEG; an empty thumbnail would make every IFD1 check below
    // meaningless.
    ASSERT_FALSE(thumbnail.empty());
    for (tagExifByteOrder order : kOrders) {
        SCOPED_TRACE(order == ExifOrderII ? "II" : "MM");
        FxCamera camera;
        camera.thumbnail = thumbnail;
        CParsed parsed;
        Parse(parsed, FxCameraBlock(order, camera));
        // Result 1 is acceptance; on failure the error text is printed with the message.
        ASSERT_EQ(1, parsed.result) << parsed.error;
        EXPECT_EQ(order, parsed.order);
        EXPECT_EQ("", parsed.error);

        // Each IFD paired with the entry as the fixture wrote it; FxSameValue compares type, count
        // and value bytes of the parsed item with that entry.
        struct
        {
            WORD ifd;
            FxEntry entry;
        } expected[] = {
            {ExifIfd0, FxAscii(0x010F, "Canon")},
            {ExifIfd0, FxShort(order, 0x0112, {1})},
            {ExifIfd0, FxRational(order, 0x011A, {{300, 1}})},
            {ExifIfd0, FxAscii(0x0132, "2024:05:06 07:08:09")},
            {ExifIfdExif, FxRational(order, 0x829A, {{1, 125}})},
            {ExifIfdExif, FxShort(order, 0x8827, {200})},
            {ExifIfdExif, FxUndefined(0x9000, Text("0230", 4))},
            {ExifIfdExif, FxUndefined(0x9286, Text("ASCII\0\0\0A comment", 17))},
            {ExifIfdInterop, FxAscii(0x0001, "R98")},
            {ExifIfdGps, FxRaw(0x0000, ExifTypeByte, 4, {2, 3, 0, 0})},
            {ExifIfdGps, FxRational(order, 0x0002, {{35, 1}, {39, 1}, {3153, 100}})},
            {ExifIfd1, FxShort(order, 0x0103, {6})},
            {ExifIfd1, FxLong(order, 0x0202, {(DWORD)thumbnail.size()})},
        };
        for (const auto& e : expected) {
            CExifItem* item = parsed.Get(e.ifd, e.entry.tag);
            EXPECT_TRUE(FxSameValue(item, e.entry))
                << std::hex << e.ifd << "/" << e.entry.tag << ": " << FxDescribe(item);
            if (item) {
                // Items keep the block's own byte order, so an MM block gives MM items whose
                // values are still big-endian.
                EXPECT_EQ(order, item->GetByteOrder());
            }
        }
        // The pointer tags stay as items; every IFD has all its entries.
        EXPECT_NE(nullptr, parsed.Get(ExifIfd0, 0x8769));
        EXPECT_NE(nullptr, parsed.Get(ExifIfd0, 0x8825));
        EXPECT_NE(nullptr, parsed.Get(ExifIfdExif, 0xA005));
        EXPECT_EQ(10, CExif::EIList_Count(parsed.items, ExifIfd0));
        EXPECT_EQ(6, CExif::EIList_Count(parsed.items, ExifIfdExif));
        EXPECT_EQ(2, CExif::EIList_Count(parsed.items, ExifIfdInterop));
        EXPECT_EQ(3, CExif::EIList_Count(parsed.items, ExifIfdGps));
        EXPECT_EQ(4, CExif::EIList_Count(parsed.items, ExifIfd1));

        // The thumbnail stream decoded into the record: data format 3, the stream's own size.
        CExifItem* record = parsed.Get(ExifIfdThumbnail, 0x0001);
        ASSERT_NE(nullptr, record);
        // The record's fields are read little-endian in both loops, so its layout does not follow
        // the block's order: bytes 0-3 the format (3), 4-5 the value 6 that IFD1's tag 0x0103
        // holds here, 8-11 the width (16) and 12-15 the height (12).
        EXPECT_EQ(ExifTypeUndefined, record->GetType());
        EXPECT_EQ(3u, CExifUtil::GetLong(record->GetValue(), ExifOrderII));
        EXPECT_EQ(6u, CExifUtil::GetShort(record->GetValue() + 4, ExifOrderII));
        EXPECT_EQ(16u, CExifUtil::GetLong(record->GetValue() + 8, ExifOrderII));
        EXPECT_EQ(12u, CExifUtil::GetLong(record->GetValue() + 12, ExifOrderII));
    }
}

TEST(ExifParse, ItemOffsetsArePositionsOfTheValuesInTheBlock)
{
    // Runs once with the fixture's default layout and once with the values placed before the
    // directories, so offsets are not checked in only one arrangement.
    for (bool valuesFirst : {false, true}) {
        CFxBlock block(ExifOrderMM, valuesFirst);
        int ifd0 = block.Ifd();
        block.Add(ifd0, FxAscii(0x010F, "Maker"));  // 6 bytes: through an offset
        block.Add(ifd0, FxAscii(0x0110, "Abc"));    // exactly 4 bytes: in the entry
        block.Add(ifd0, FxShort(ExifOrderMM, 0x0112, {6}));
        Bytes bytes = block.Build();
        CParsed parsed;
        Parse(parsed, bytes);
        ASSERT_EQ(1, parsed.result);
        // A directory is a 2-byte count followed by 12-byte entries whose value field starts 8
        // bytes in; a value of 4 bytes or fewer is reported at that field, e.g. entry 1 (0x0110)
        // at directory + 2 + 12 + 8 = directory + 22.
        DWORD directory = block.IfdOffset(ifd0);
        EXPECT_EQ(block.ValueOffset(ifd0, 0x010F), parsed.Get(ExifIfd0, 0x010F)->GetOffset32());
        EXPECT_EQ(directory + 2 + 12 * 1 + 8, parsed.Get(ExifIfd0, 0x0110)->GetOffset32());
        EXPECT_EQ(directory + 2 + 12 * 2 + 8, parsed.Get(ExifIfd0, 0x0112)->GetOffset32());
        // The inline value is read back whole: "Abc" and its NUL exactly fill the 4-byte field.
        EXPECT_TRUE(FxSameValue(parsed.Get(ExifIfd0, 0x0110), FxAscii(0x0110, "Abc")));
    }
}

TEST(ExifParse, MalformedBlocksGiveTheirResultAndText)
{
    // Builds an 8-byte TIFF header: the two mark bytes, the magic number at byte 2 and the IFD0
    // offset at byte 4, written little-endian unless the mark starts with 'M' ("IM" is therefore
    // written little-endian yet refused as a mark).
    auto header = [](const char* mark, DWORD magic, DWORD ifd0) {
        tagExifByteOrder order = mark[0] == 'M' ? ExifOrderMM : ExifOrderII;
        Bytes b = {(BYTE)mark[0], (BYTE)mark[1], 0, 0, 0, 0, 0, 0};
        CExifUtil::SetShort(b.data() + 2, order, (WORD)magic);
        CExifUtil::SetLong(b.data() + 4, order, ifd0);
        return b;
    };
    Bytes ifd0Overflow = header("II", 42, 8);
    ifd0Overflow.insert(ifd0Overflow.end(), {5, 0, 1, 1});  // five entries promised, none there
    struct
    {
        const char* name;
        Bytes block;
        int result;
        const char* error;
    } cases[] = {
        {"too short", Bytes{'I', 'I', 42, 0, 8, 0, 0}, 0, "Exif Data Pointer is NULL"},
        {"bad mark", header("IM", 42, 8), 0, "Invalid Byte Order"},
        {"not 42", header("MM", 43, 8), 0, "Invalid 0x2A fixed"},
        {"exactly the header", header("II", 42, 8), 1, ""},
        {"IFD0 beyond the block", header("MM", 42, 400), 1, ""},
        {"IFD0 count cut off", header("II", 42, 7), 0, "IFD Point Overflow 1\r\nParse Exif IFD Error\r\n"},
        {"IFD0 entries cut off", ifd0Overflow, 0, "IFD Point Overflow 2\r\nParse Exif IFD Error\r\n"},
    };
    // A header shorter than 8 bytes, a bad mark or a magic other than 42 is refused before any IFD
    // is read; an IFD0 offset at or past the end is accepted with no items and no text, while one
    // whose 2-byte count (offset 7 in an 8-byte block) or whose promised entries run off the end
    // fails with both lines of text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CParsed parsed;
        Parse(parsed, c.block);
        EXPECT_EQ(c.result, parsed.result);
        EXPECT_EQ(c.error, parsed.error);
        EXPECT_TRUE(parsed.items.empty());
        // The order is only checked on refusal, where it must stay 0.
        if (c.result == 0) {
            EXPECT_EQ(0, (int)parsed.order);
        }
    }
    CParsed none;
    CTestContainer container;
    // A null block is refused even with a nonzero length.
    EXPECT_EQ(0, container._ParseExif(none.items, none.order, nullptr, 100));
}

TEST(ExifParse, BadEntriesAreSkippedAndTheRestRead)
{
    CFxBlock block(ExifOrderII);
    int ifd0 = block.Ifd();
    block.Add(ifd0, FxRaw(0x0100, ExifTypeShort, 0, {}));  // count 0: no value, skipped
    block.Add(ifd0, FxRaw(0x0101, 13, 1, {1, 0, 0, 0}));   // unknown type: skipped, and recorded
    block.Add(ifd0, FxAscii(0x010F, "Kept"));
    block.Add(ifd0, FxLiteral(ExifOrderII, 0x0110, ExifTypeAscii, 1000, 20));  // would run past the block
    block.Add(ifd0, FxShort(ExifOrderII, 0x0112, {3}));
    Bytes bytes = block.Build();
    CParsed parsed;
    Parse(parsed, bytes);
    // Skipping entries does not fail the block: only the value that runs past the end adds text;
    // the zero-count entry and the unknown type add none.
    EXPECT_EQ(1, parsed.result);
    EXPECT_EQ("IFD Value Point Overflow\r\n", parsed.error);
    EXPECT_EQ(2u, parsed.items.size());
    EXPECT_TRUE(FxSameValue(parsed.Get(ExifIfd0, 0x010F), FxAscii(0x010F, "Kept")));
    EXPECT_TRUE(FxSameValue(parsed.Get(ExifIfd0, 0x0112), FxShort(ExifOrderII, 0x0112, {3})));
    // Only the unknown type is recorded as unread; the zero-count entry and the overflowing one
    // are dropped without a record.
    ASSERT_EQ(1u, parsed.unread.size());
    EXPECT_EQ(ExifIfd0, parsed.unread[0].ifd);
    EXPECT_EQ(0x0101, parsed.unread[0].tag);
    EXPECT_EQ(13, parsed.unread[0].type);
}

// A directory whose entries are not sound (an Interoperability offset that lands in other data: 768 entries of type
// 0 but two) is no directory, and an entry of a type no reader can size is no item: the block parser and the TIFF
// reader make nothing of their bytes and record them instead, and a set written again holds neither.
TEST(ExifParse, WhatIsNotSoundMakesNoItemsAndIsRecorded)
{
    // The JPEG and TIFF readers below depend on the shipped database; the test stops here if it
    // cannot be loaded.
    ASSERT_TRUE(UseShippedDatabase());
    for (tagExifByteOrder order : kOrders) {
        SCOPED_TRACE(order == ExifOrderII ? "II" : "MM");
        FxCamera camera;
        // The Interoperability pointer is sent to the broken directory described above, and an
        // entry of type 14 is added to the Exif IFD.
        camera.interopAt = FxBrokenDirectory(order);
        camera.exifMore.push_back(FxRaw(0xA420, 14, 33, Bytes(33, 'u')));
        const Bytes block = FxCameraBlock(order, camera);
        CTestDir dir;
        // The block goes into a JPEG segment inserted at byte 2, straight after the start-of-image
        // marker, and the same IFDs go into a TIFF file, so both readers meet the same faults.
        WriteBytes(dir.Path("photo.jpg"), FxInsert(FxPicture(16, 16), 2, FxExifSegment(block)));
        WriteBytes(dir.Path("photo.tif"),
                   FxTiffFile(order, 4, 4, 4, [&](CFxBlock& tiff, int ifd0) { FxAddCameraIfds(tiff, ifd0, camera); }));
        CExif fromJpeg, fromTiff;
        ASSERT_EQ(0, CExifJpeg().ReadFromFile(dir.Path("photo.jpg").c_str(), fromJpeg));
        ASSERT_EQ(0, CExifTiff().ReadFromFile(dir.Path("photo.tif").c_str(), fromTiff));
        for (CExif* set : {&fromJpeg, &fromTiff}) {
            SCOPED_TRACE(set == &fromJpeg ? "JPEG" : "TIFF");
            // Neither reader makes any Interoperability item, yet the good entries around them
            // (Make, the user comment) are still read.
            EXPECT_EQ(0, CExif::EIList_Count(*set->GetItemList(), ExifIfdInterop));
            EXPECT_NE(nullptr, set->GetItem(ExifIfd0, TiffTag::Make, 0));
            EXPECT_NE(nullptr, set->GetItem(ExifIfdExif, 0x9286, 0));
            const std::vector<tagExifUnread>& unread = set->GetUnread();
            ASSERT_EQ(2u, unread.size());
            // Unread records come in the order met: the broken directory first, with tag 0
            // standing for the whole directory, then the type-14 entry with its type kept.
            EXPECT_EQ(ExifIfdInterop, unread[0].ifd);
            EXPECT_EQ(0, unread[0].tag);
            EXPECT_EQ(ExifIfdExif, unread[1].ifd);
            EXPECT_EQ(0xA420, unread[1].tag);
            EXPECT_EQ(14, unread[1].type);
            CExif copy;
            // Assigning a set carries its unread records with it.
            copy = *set;
            EXPECT_EQ(2u, copy.GetUnread().size());
        }
        // Written again, the block has no Interoperability directory: its pointer went with it.
        ASSERT_EQ(1, CExifJpeg().WriteToFile(dir.Path("photo.jpg").c_str(), fromJpeg, order));
        CExif back;
        ASSERT_EQ(0, CExifJpeg().ReadFromFile(dir.Path("photo.jpg").c_str(), back));
        EXPECT_EQ(nullptr, back.GetItem(ExifIfdExif, TiffTag::InteroperabilityIfdPointer, 0));
        EXPECT_EQ(0, CExif::EIList_Count(*back.GetItemList(), ExifIfdInterop));
        EXPECT_TRUE(back.GetUnread().empty());
    }
}

TEST(ExifParse, PointersAreFollowedOnlyWhereTheyBelong)
{
    for (tagExifByteOrder order : kOrders) {
        CFxBlock block(order);
        // The last directory is reachable only through links the walk must not follow, so any item
        // from it would show a wrong turn.
        int ifd0 = block.Ifd(), exif = block.Ifd(), gps = block.Ifd(), ifd1 = block.Ifd(), stray = block.Ifd();
        block.Pointer(ifd0, 0x8769, exif);
        block.Add(exif, FxShort(order, 0x8827, {100}));
        block.Pointer(exif, 0x8825, gps);  // GPS from the Exif IFD: followed
        block.Add(gps, FxAscii(0x0001, "S"));
        block.Pointer(gps, 0x8769, stray);  // a pointer in the GPS IFD: an ordinary item
        block.Next(ifd0, ifd1);
        block.Add(ifd1, FxShort(order, 0x0103, {6}));
        block.Pointer(ifd1, 0x8769, stray);  // in IFD1 too
        block.Next(ifd1, stray);             // IFD1's own link is not followed
        block.Next(exif, stray);             // nor a sub-IFD's
        block.Add(stray, FxAscii(0x0002, "never"));
        CParsed parsed;
        Parse(parsed, block.Build());
        ASSERT_EQ(1, parsed.result);
        EXPECT_NE(nullptr, parsed.Get(ExifIfdGps, 0x0001));
        EXPECT_NE(nullptr, parsed.Get(ExifIfdGps, 0x8769));
        EXPECT_NE(nullptr, parsed.Get(ExifIfd1, 0x8769));
        EXPECT_EQ(nullptr, parsed.Get(ExifIfdExif, 0x0002));
        EXPECT_EQ(nullptr, parsed.Get(ExifIfd1, 0x0002));
        // Seven items: the Exif pointer in IFD0, 0x8827 and the GPS pointer in the Exif IFD,
        // 0x0001 and 0x8769 in the GPS IFD, 0x0103 and 0x8769 in IFD1; next-IFD links are not
        // items and nothing of the stray directory is read.
        EXPECT_EQ(7u, parsed.items.size());
    }
}

TEST(ExifParse, CyclesAndRepeatedIfdsEndTheWalk)
{
    // An Exif IFD that points at itself, twice, and at IFD0; IFD0 lists the Exif pointer three times and
    // links to itself as IFD1.
    CFxBlock block(ExifOrderII);
    int ifd0 = block.Ifd(), exif = block.Ifd();
    for (int i = 0; i < 3; ++i) block.Pointer(ifd0, 0x8769, exif);
    block.Next(ifd0, ifd0);
    block.Pointer(exif, 0x8769, exif);
    block.Pointer(exif, 0x8769, exif);
    block.Pointer(exif, 0xA005, ifd0);
    block.Add(exif, FxShort(ExifOrderII, 0x8827, {100}));
    CParsed parsed;
    Parse(parsed, block.Build());
    EXPECT_EQ(1, parsed.result);
    // IFD0's three entries are the three pointers; the Exif IFD is read once and gives four items
    // (two self-pointers, 0xA005, 0x8827); IFD1 is empty because IFD0's next link points back at
    // IFD0 itself.
    EXPECT_EQ(3, CExif::EIList_Count(parsed.items, ExifIfd0));
    EXPECT_EQ(4, CExif::EIList_Count(parsed.items, ExifIfdExif));
    EXPECT_EQ(0, CExif::EIList_Count(parsed.items, ExifIfd1));
    EXPECT_EQ(0, CExif::EIList_Count(parsed.items, ExifIfdInterop));  // IFD0's offset was read already

    // Many entries whose values all lie on one large value: the copies stop at twice the block's size.
    CFxBlock heavy(ExifOrderMM);
    int h0 = heavy.Ifd();
    // One 4000-byte value and 200 entries each claiming 4000 bytes; uncapped, that would be 200 *
    // 4000 = 800000 bytes of copies from a block of a few kilobytes.
    int big = heavy.Data(Bytes(4000, 'x'));
    for (int i = 0; i < 200; ++i) heavy.Add(h0, FxLiteral(ExifOrderMM, (WORD)(0x1000 + i), ExifTypeUndefined, 4000, 0));
    Bytes bytes = heavy.Build();
    // Each entry's value field, at the directory + 2 + 12 * i + 8, is rewritten in the built bytes
    // to point at the one large value.
    for (int i = 0; i < 200; ++i)  // every value at the big data block
        CExifUtil::SetLong(bytes.data() + heavy.IfdOffset(h0) + 2 + 12 * i + 8, ExifOrderMM, heavy.DataOffset(big));
    CParsed copies;
    Parse(copies, bytes);
    EXPECT_EQ(1, copies.result);
    unsigned long long copied = 0;
    for (CExifItem* item : copies.items) copied += item->GetSize();
    EXPECT_LE(copied, 2ull * bytes.size());
    // The cap must not throw the block away: some items are still made.
    EXPECT_GT(copies.items.size(), 0u);
}

TEST(ExifParse, UncompressedThumbnailStripsAreJoinedInOrder)
{
    // A 4 x 2 RGB picture, 3 bytes per pixel, 24 bytes in all, holding 10 to 33 so any reordering
    // shows.
    Bytes pixels(4 * 2 * 3);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (BYTE)(10 + i);
    for (tagExifByteOrder order : kOrders) {
        CFxBlock block(order);
        int ifd0 = block.Ifd(), ifd1 = block.Ifd();
        block.Add(ifd0, FxAscii(0x010F, "Maker"));
        block.Next(ifd0, ifd1);
        int second = block.Data(Bytes(pixels.begin() + 12, pixels.end()));  // stored before the first strip
        // The first 12 bytes are row 0 (4 pixels * 3 bytes); StripOffsets lists it first even
        // though it is stored after the second strip.
        int first = block.Data(Bytes(pixels.begin(), pixels.begin() + 12));
        // Width 4, height 2, compression 1 (uncompressed), photometric 2 (RGB), then strip offsets
        // and byte counts of 12 each.
        block.Add(ifd1, FxShort(order, 0x0100, {4}));
        block.Add(ifd1, FxShort(order, 0x0101, {2}));
        block.Add(ifd1, FxShort(order, 0x0103, {1}));
        block.Add(ifd1, FxShort(order, 0x0106, {2}));
        block.DataPointer(ifd1, 0x0111, {first, second});
        block.Add(ifd1, FxShort(order, 0x0117, {12, 12}));
        CParsed parsed;
        Parse(parsed, block.Build());
        CExifItem* record = parsed.Get(ExifIfdThumbnail, 0x0001);
        ASSERT_NE(nullptr, record);
        // The record is a 16-byte header followed by the pixels, 16 + 24 = 40 bytes; format 1
        // marks raw pixels, and the strips appear in StripOffsets order, not in storage order.
        ASSERT_EQ(16 + pixels.size(), record->GetSize());
        EXPECT_EQ(1u, CExifUtil::GetLong(record->GetValue(), ExifOrderII));
        EXPECT_EQ(4u, CExifUtil::GetLong(record->GetValue() + 8, ExifOrderII));
        EXPECT_EQ(0, memcmp(pixels.data(), record->GetValue() + 16, pixels.size()));
    }
}

TEST(ExifParse, ThumbnailsThatCannotBeTakenAreLeftOutOrKeptRaw)
{
    struct
    {
        const char* name;
        std::function<void(CFxBlock&, int)> ifd1;
        DWORD format;  // of the record; 99: no record
        const char* error;
    } cases[] = {
        {"JPEG without length",
         [](CFxBlock& b, int d) {
             b.Add(d, FxShort(ExifOrderII, 0x0103, {6}));
             // 40 bytes of 1 are no JPEG stream; without 0x0202 no length is known, so no record
             // is made at all.
             b.DataPointer(d, 0x0201, {b.Data(Bytes(40, 1))});
         },
         99, ""},
        {"JPEG stream that does not decode",
         [](CFxBlock& b, int d) {
             b.Add(d, FxShort(ExifOrderII, 0x0103, {6}));
             b.DataPointer(d, 0x0201, {b.Data(Bytes(40, 1))});
             b.Add(d, FxLong(ExifOrderII, 0x0202, {40}));
         },
         0, ""},
        {"YCbCr strip",
         [](CFxBlock& b, int d) {
             b.Add(d, FxShort(ExifOrderII, 0x0100, {2}));
             b.Add(d, FxShort(ExifOrderII, 0x0101, {2}));
             b.Add(d, FxShort(ExifOrderII, 0x0103, {1}));
             b.Add(d, FxShort(ExifOrderII, 0x0106, {6}));
             b.DataPointer(d, 0x0111, {b.Data(Bytes(12, 5))});
             b.Add(d, FxShort(ExifOrderII, 0x0117, {12}));
         },
         0, ""},
        {"RGB strip shorter than the picture",
         [](CFxBlock& b, int d) {
             b.Add(d, FxShort(ExifOrderII, 0x0100, {4}));
             b.Add(d, FxShort(ExifOrderII, 0x0101, {4}));
             b.Add(d, FxShort(ExifOrderII, 0x0103, {1}));
             b.Add(d, FxShort(ExifOrderII, 0x0106, {2}));
             b.DataPointer(d, 0x0111, {b.Data(Bytes(12, 5))});
             b.Add(d, FxShort(ExifOrderII, 0x0117, {12}));
         },
         0, ""},
        {"strip beyond the block",
         [](CFxBlock& b, int d) {
             b.Add(d, FxShort(ExifOrderII, 0x0103, {1}));
             b.Add(d, FxLong(ExifOrderII, 0x0111, {60000}));
             b.Add(d, FxShort(ExifOrderII, 0x0117, {12}));
         },
         99, "Thumbnail data point overflow.\r\n"},
        {"more offsets than counts",
         [](CFxBlock& b, int d) {
             b.Add(d, FxShort(ExifOrderII, 0x0103, {1}));
             int s = b.Data(Bytes(12, 5));
             b.DataPointer(d, 0x0111, {s, s, s});
             b.Add(d, FxShort(ExifOrderII, 0x0117, {12}));
         },
         0, ""},
    };
    // A JPEG offset with no length, or a strip past the block, makes no record (only the latter
    // adds text); a stream that does not decode, YCbCr pixels, a strip shorter than width * height
    // * 3 (12 of 4 * 4 * 3 = 48 bytes) or more offsets than counts give a record of format 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFxBlock block(ExifOrderII);
        int ifd0 = block.Ifd(), ifd1 = block.Ifd();
        block.Add(ifd0, FxAscii(0x010F, "Maker"));
        block.Next(ifd0, ifd1);
        c.ifd1(block, ifd1);
        CParsed parsed;
        Parse(parsed, block.Build());
        EXPECT_EQ(1, parsed.result);
        EXPECT_EQ(c.error, parsed.error);
        CExifItem* record = parsed.Get(ExifIfdThumbnail, 0x0001);
        if (c.format == 99) {
            EXPECT_EQ(nullptr, record);
        } else {
            ASSERT_NE(nullptr, record);
            EXPECT_EQ(c.format, CExifUtil::GetLong(record->GetValue(), ExifOrderII));
            // A record kept this way has width 0: no picture was taken from it.
            EXPECT_EQ(0u, CExifUtil::GetLong(record->GetValue() + 8, ExifOrderII));
        }
    }
}

// ---- IPTC ----

namespace {

// What one _ParseIPTC call reports: its items, its result (1 accepted, 0 refused) and its error
// text.
struct CIptc
{
    CExifItemList items;
    int result = 0;
    std::string error;
};

void ParseIptc(CIptc& out, const Bytes& data)
{
    CTestContainer container;
    // The data is a run of 8BIM-style image resources; the IPTC stream is looked for inside them.
    out.result = container._ParseIPTC(out.items, data.data(), (int)data.size());
    out.error = container.GetErrMsg();
}

}  // namespace

TEST(ExifParse, IptcDatasetsAreTakenFromResource0404)
{
    // The database gives dataset 2:0 type 3, so its two bytes become one SHORT; dataset 2:25 has
    // no type and comes out as ASCII.
    UseDatabase("[1C020000]\nName = RecordVersion\nType = 3\n[1C020019]\nName = Keywords\n");
    // Dataset 2:0 holds the bytes 00 04, read big-endian as 4; the empty keyword makes no item.
    Bytes iptc = FxIptc({{2, 0, std::string("\x00\x04", 2)}, {2, 25, "alpha"}, {2, 25, ""}, {2, 25, "beta"}});
    // A named resource first: its Pascal name (length 3, padded to 4 bytes) is stepped over.
    Bytes named = {'8', 'B', 'I', 'M', 0x03, 0xED, 3, 'a', 'b', 'c', 0, 0, 0, 2, 9, 9};
    Bytes data = named;
    // Resource 0x0425 comes before 0x0404, so the reader must step over other resources to find
    // the IPTC one.
    Bytes rest = FxResources({{0x0425, Bytes(5, 1)}, {0x0404, iptc}});
    data.insert(data.end(), rest.begin(), rest.end());
    CIptc parsed;
    ParseIptc(parsed, data);
    ASSERT_EQ(1, parsed.result) << parsed.error;
    ASSERT_EQ(3u, parsed.items.size());  // the empty dataset holds nothing
    EXPECT_EQ(0x1C02u, parsed.items[0]->GetIFD());
    EXPECT_EQ(ExifTypeShort, parsed.items[0]->GetType());
    EXPECT_EQ(1u, parsed.items[0]->GetCount());
    EXPECT_EQ(4.0, parsed.items[0]->GetNumValue(0));
    // IPTC values are big-endian, so the items are MM whatever the host order.
    EXPECT_EQ(ExifOrderMM, parsed.items[0]->GetByteOrder());
    EXPECT_EQ(25, parsed.items[1]->GetTag());
    EXPECT_EQ(ExifTypeAscii, parsed.items[1]->GetType());
    EXPECT_EQ("alpha", parsed.items[1]->GetStrValueA(0, 0));
    // Offsets count from the IPTC stream: the first dataset's 5-byte header and 2 value bytes,
    // then the second dataset's 5-byte header, 5 + 2 + 5 = 12.
    EXPECT_EQ(5u + 2 + 5, parsed.items[1]->GetOffset32());  // from the stream's start
    EXPECT_EQ("beta", parsed.items[2]->GetStrValueA(0, 0));
    // Restores the shipped database so later tests do not see the two-entry one.
    UseShippedDatabase();
}

TEST(ExifParse, IptcStreamsAreReadWithinTheirData)
{
    // An extended dataset: length 0x8004 means the length follows in 4 bytes (00 00 00 03), then
    // the 3 value bytes "abc".
    Bytes extended = {0x1C, 2, 120, 0x80, 0x04, 0, 0, 0, 3, 'a', 'b', 'c'};
    Bytes longer = FxIptc({{2, 5, "title"}});
    // Two stray bytes before the first signature, so the data does not start with 8BIM.
    Bytes noSignature = {'x', 'x'};
    Bytes later = FxResources({{0x0404, longer}});
    noSignature.insert(noSignature.end(), later.begin(), later.end());
    // Resources other writers sign with their own signatures, and a second IPTC resource.
    const Bytes phut = FxResources({{0x0BB8, Bytes(5, 7)}}, "PHUT");
    const Bytes others = Cat({FxResources({{0x0001, Bytes(3, 1)}}, "MeSa"), FxResources({{0x0002, {}}}, "AgHg"),
                              FxResources({{0x0003, Bytes(8, 2)}}, "DCSR")});
    const Bytes two = FxIptc({{2, 25, "one"}, {2, 25, "two"}});
    struct
    {
        const char* name;
        Bytes data;
        int result;
        size_t items;
        const char* error;
    } cases[] = {
        {"no 8BIM at the start", noSignature, 0, 0, "No IPTC Record\r\n"},
        {"no resource 0x0404", FxResources({{0x0425, Bytes(4, 0)}}), 0, 0, "No IPTC Record\r\n"},
        {"after a PHUT resource", Cat({phut, FxResources({{0x0404, longer}})}), 1, 1, ""},
        {"after MeSa, AgHg and DCSR resources", Cat({others, FxResources({{0x0404, longer}})}), 1, 1, ""},
        {"two IPTC resources, another one between them",
         Cat({FxResources({{0x0404, longer}}), phut, FxResources({{0x0404, two}})}), 1, 3, ""},
        {"0x0404 under another signature is no IPTC", FxResources({{0x0404, longer}}, "PHUT"), 0, 0,
         "No IPTC Record\r\n"},
        {"a signature of control bytes ends the walk", Cat({FxResources({{0x0425, {}}}, "\x01\x02\x03\x04"), later}), 0,
         0, "No IPTC Record\r\n"},
        {"another writer's header cut short", Cat({later, Bytes{'P', 'H', 'U', 'T', 0, 1, 0}}), 1, 1, ""},
        {"stream under 5 bytes", FxResources({{0x0404, Bytes{0x1C, 2, 5, 0}}}), 1, 0, ""},
        {"extended length of 4 bytes", FxResources({{0x0404, extended}}), 1, 1, ""},
        {"extended length of 5 bytes", FxResources({{0x0404, Bytes{0x1C, 2, 120, 0x80, 0x05, 0, 0, 0, 0, 1, 'a'}}}), 0,
         0, "Extend Tag Size Error\r\n"},
        {"no marker", FxResources({{0x0404, Bytes{0x1D, 2, 5, 0, 1, 'a'}}}), 0, 0, "TagMarker No 0x1C\r\n"},
        {"data past the stream", FxResources({{0x0404, Bytes{0x1C, 2, 5, 0, 9, 'a', 'b'}}}), 0, 0,
         "Count Overflow\r\n"},
        {"length field cut off", Bytes{'8', 'B', 'I', 'M', 4, 4, 0, 0, 0, 1}, 0, 0, "BlockSize\r\n"},
        {"cut before its name", Bytes{'8', 'B', 'I', 'M', 4, 4}, 0, 0, "BlockSize\r\n"},
    };
    // A resource length beyond the data: the stream ends with the data.
    Bytes clamped = FxResources({{0x0404, longer}});
    // An empty name takes 2 bytes (length byte and pad), so the 4-byte big-endian length starts at
    // byte 8; 0x7F there makes it at least 0x7F000000.
    clamped[8] = 0x7F;
    // The cases show that only an 8BIM-signed 0x0404 counts, that resources under other known
    // signatures are stepped over, that every IPTC resource is read (1 + 2 = 3 items), that
    // control bytes as a signature stop the walk, and that a stream under 5 bytes is accepted with
    // no items.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CIptc parsed;
        ParseIptc(parsed, c.data);
        EXPECT_EQ(c.result, parsed.result);
        EXPECT_EQ(c.items, parsed.items.size());
        EXPECT_EQ(c.error, parsed.error);
    }
    CIptc clampedParse;
    ParseIptc(clampedParse, clamped);
    EXPECT_EQ(1, clampedParse.result);
    EXPECT_EQ(1u, clampedParse.items.size());
}
