// ExifBuilderTest.cpp - the EXIF block builder: layout, the structural tags it makes, the thumbnail, maker
// notes rebuilt for their place or kept at the offset they were read from; every block is read back with the
// parser.
#include "Exif.h"
#include "ExifFixtures.h"
#include "ExifItem.h"
#include "ExifMakerNote.h"
#include "ExifUtil.h"
#include "TestContainer.h"
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace Tembra;

namespace {

// Tests the EXIF block builder, _CreateExifStruct, by building blocks from item lists and reading
// each block back with the parser. Build measures a block with a null buffer and checks that a
// buffer one byte short is refused. It then fills a larger buffer and checks that the 0xEE guard
// bytes after the measured length stay untouched. CList holds the items a test makes, and
// CReadBack wraps the parsed result. The tests cover both byte orders, the pointer and IFD1 tags
// the builder makes, value layout, thumbnails, and maker notes that are either rebuilt or pinned
// to the offset they were read from.
const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM;

// Owns a list of items made in a test.
struct CList
{
    CExifItemList items;
    // Stores the fixture's tag, type, count and value at index 0 in the given order, and adds the
    // item to `items`. The result of Set is not checked.
    CExifItem* Add(WORD ifd, const FxEntry& e, tagExifByteOrder order)
    {
        CExifItem* item = new CExifItem;
        item->Set(ifd, e.tag, 0, e.type, e.count, e.value.data(), order);
        items.Add(item);
        return item;
    }
    // Looks up index 0 with II order and JPEG data, whatever order the items were built in.
    CExifItem* Get(WORD ifd, WORD tag) { return CExif::EIList_Get(items, ifd, tag, 0, II, ExifDataJpeg); }
};

// The block, measured and then written; empty when the builder refused.
Bytes Build(const std::vector<CExifItem*>& items, tagExifByteOrder order, CExifMN* note = nullptr)
{
    // A null buffer of size 0 only measures; a negative length means the builder refused, and an
    // empty Bytes is returned.
    long length = CTestContainer::_CreateExifStruct(nullptr, 0, items, note, order, ExifDataJpeg);
    if (length < 0) return Bytes();
    // 16 extra bytes set to 0xEE act as a guard after the block.
    Bytes block((size_t)length + 16, 0xEE);
    // A buffer one byte short must be refused with -1.
    EXPECT_EQ(-1, CTestContainer::_CreateExifStruct(block.data(), length - 1, items, note, order, ExifDataJpeg));
    EXPECT_EQ(length, CTestContainer::_CreateExifStruct(block.data(), length + 16, items, note, order, ExifDataJpeg));
    EXPECT_EQ(0xEE, block[(size_t)length]);  // nothing written past the length
    // Drops the guard bytes, so the result is exactly the block.
    block.resize((size_t)length);
    return block;
}

struct CReadBack : CParsedBlock
{
    using CParsedBlock::CParsedBlock;
    // A missing tag gives 0xFFFFFFFF, so a check against a small expected number fails instead of
    // matching a default.
    DWORD Number(WORD ifd, WORD tag) { return Get(ifd, tag) ? (DWORD)Get(ifd, tag)->GetNumValue(0) : 0xFFFFFFFF; }
};

// Puts at least one item into IFD0, Exif, GPS, Interop and IFD1, so the builder has to make every
// pointer. The 21-byte 0x9286 value has an odd size, which tests the padding of the value that
// follows it.
void AddCameraItems(CList& list, tagExifByteOrder order)
{
    list.Add(ExifIfd0, FxAscii(0x010F, "Maker"), order);
    list.Add(ExifIfd0, FxShort(order, 0x0112, {6}), order);
    list.Add(ExifIfd0, FxRational(order, 0x011A, {{72, 1}}), order);
    list.Add(ExifIfdExif, FxRational(order, 0x829A, {{1, 60}}), order);
    list.Add(ExifIfdExif, FxUndefined(0x9286, Bytes(21, 'c')), order);
    list.Add(ExifIfdGps, FxRational(order, 0x0002, {{35, 1}, {0, 1}, {0, 1}}), order);
    list.Add(ExifIfdInterop, FxAscii(0x0001, "R98"), order);
    list.Add(ExifIfd1, FxShort(order, 0x0103, {6}), order);
}

}  // namespace

TEST(ExifBuilder, NoItemsGiveTheFourteenByteBlock)
{
    CList list;
    // Items only in IFD1, 0x1C02 and 0xA001, with nothing in IFD0, still give a block holding
    // nothing more than the empty IFD0.
    list.Add(ExifIfd1, FxShort(II, 0x0103, {6}), II);
    list.Add(0x1C02, FxAscii(0x0019, "keyword"), II);
    list.Add(0xA001, FxShort(II, 0x0001, {1}), II);
    // 8 header bytes (II, 0x2A, IFD0 at 8), then a 2-byte entry count of 0 and a 4-byte next
    // offset of 0: 14 bytes in all.
    Bytes expected = {'I', 'I', 0x2A, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(expected, Build(list.items, II));
    CList empty;
    EXPECT_EQ(14u, Build(empty.items, MM).size());
    // A byte order of 0 is refused with -1 even when there are no items.
    EXPECT_EQ(-1,
              CTestContainer::_CreateExifStruct(nullptr, 0, empty.items, nullptr, (tagExifByteOrder)0, ExifDataJpeg));
}

TEST(ExifBuilder, BlocksReadBackEqualInBothByteOrders)
{
    CList list;
    AddCameraItems(list, II);
    Bytes little = Build(list.items, II);
    Bytes big = Build(list.items, MM);
    ASSERT_FALSE(little.empty());
    // Byte order changes how the bytes are written, not their amount.
    EXPECT_EQ(little.size(), big.size());
    for (const Bytes* block : {&little, &big}) {
        CReadBack back(*block);
        ASSERT_EQ(1, back.result);
        for (CExifItem* item : list.items) {
            CExifItem* read = back.Get(item->GetIFD(), item->GetTag());
            ASSERT_NE(nullptr, read) << FxDescribe(item);
            CExifItem expected = *item;
            // The source item is converted to the byte order it was read back in before its bytes
            // are compared.
            expected.ChangeByteOrder(back.order);
            EXPECT_EQ(expected.GetType(), read->GetType());
            ASSERT_EQ(expected.GetSize(), read->GetSize());
            EXPECT_EQ(0, memcmp(expected.GetValue(), read->GetValue(), read->GetSize())) << FxDescribe(read);
        }
        // The pointers the builder made, each a LONG of one component.
        for (auto p : {std::make_pair(ExifIfd0, 0x8769), std::make_pair(ExifIfd0, 0x8825),
                       std::make_pair(ExifIfdExif, 0xA005)}) {
            CExifItem* pointer = back.Get(p.first, (WORD)p.second);
            ASSERT_NE(nullptr, pointer);
            EXPECT_EQ(ExifTypeLong, pointer->GetType());
            EXPECT_EQ(1u, pointer->GetCount());
        }
        // The three extra items are the three pointers the builder adds.
        EXPECT_EQ(list.items.size() + 3, back.items.size());
    }
    // IFD0 follows the header; every long value starts at an even offset.
    CReadBack back(big);
    for (CExifItem* item : back.items) {
        if (item->GetSize() > 4) {
            // Values longer than 4 bytes live in the value area and must start at even offsets.
            EXPECT_EQ(0u, item->GetOffset32() % 2) << FxDescribe(item);
        }
    }
    // Bytes 4 to 7 of the header give IFD0's offset, which must be 8.
    EXPECT_EQ(8u, CExifUtil::GetLong(big.data() + 4, MM));
}

TEST(ExifBuilder, PointersFollowTheIfdsThatHaveItems)
{
    {  // Exif items without IFD0: IFD0 holds only the pointer.
        CList list;
        list.Add(ExifIfdExif, FxShort(MM, 0x8827, {100}), MM);
        CReadBack back(Build(list.items, MM));
        ASSERT_EQ(1, back.result);
        // IFD0 gets only the 0x8769 pointer that leads to the Exif IFD.
        EXPECT_EQ(1, CExif::EIList_Count(back.items, ExifIfd0));
        EXPECT_NE(nullptr, back.Get(ExifIfd0, 0x8769));
        EXPECT_EQ(100u, back.Number(ExifIfdExif, 0x8827));
    }
    {  // Interoperability alone keeps the Exif IFD (its pointer only) and IFD0 (0x8769 only).
        CList list;
        list.Add(ExifIfdInterop, FxAscii(0x0001, "R98"), II);
        CReadBack back(Build(list.items, II));
        EXPECT_EQ(1, CExif::EIList_Count(back.items, ExifIfd0));
        EXPECT_EQ(1, CExif::EIList_Count(back.items, ExifIfdExif));
        EXPECT_NE(nullptr, back.Get(ExifIfdExif, 0xA005));
        EXPECT_NE(nullptr, back.Get(ExifIfdInterop, 0x0001));
    }
    {  // Stale pointers are dropped or rewritten: no GPS items, a SHORT Exif pointer, a pointer in the Exif IFD.
        CList list;
        AddCameraItems(list, II);
        CExif::EIList_Delete(list.items, ExifIfdGps);
        // Stale pointers added on purpose: SHORT 0x8825 and 0x8769 in IFD0, a LONG 0x8825 in the
        // Exif IFD, and a LONG 0x8769 in IFD1.
        list.Add(ExifIfd0, FxShort(II, 0x8825, {500}), II);
        list.Add(ExifIfd0, FxShort(II, 0x8769, {500}), II);
        list.Add(ExifIfdExif, FxLong(II, 0x8825, {500}), II);
        list.Add(ExifIfd1, FxLong(II, 0x8769, {500}), II);
        CReadBack back(Build(list.items, II));
        // With no GPS items left, 0x8825 is dropped from IFD0 as well as from the Exif IFD, where
        // it was misplaced.
        EXPECT_EQ(nullptr, back.Get(ExifIfd0, 0x8825));
        EXPECT_EQ(nullptr, back.Get(ExifIfdExif, 0x8825));
        EXPECT_EQ(nullptr, back.Get(ExifIfd1, 0x8769));
        ASSERT_NE(nullptr, back.Get(ExifIfd0, 0x8769));
        // The SHORT 0x8769 comes back rewritten as a LONG.
        EXPECT_EQ(ExifTypeLong, back.Get(ExifIfd0, 0x8769)->GetType());
        // The rational 1/60 reads back intact after the pointers were rewritten.
        EXPECT_EQ(1.0 / 60, back.Get(ExifIfdExif, 0x829A)->GetNumValue(0));
    }
}

TEST(ExifBuilder, LayoutDetails)
{
    CList list;
    CExifItem* text = list.Add(ExifIfd0, FxAscii(0x010F, "Abcd"), II);  // 5 bytes: 6 in the value area
    list.Add(ExifIfd0, FxAscii(0x0110, "Efghij"), II);
    CExifItem* hidden = list.Add(ExifIfd0, FxAscii(0x0131, "Hidden"), II);
    // Bit 0x40 in LParam keeps an item out of the block, so only two items are read back.
    hidden->SetLParam(0x40);
    Bytes block = Build(list.items, II);
    CReadBack back(block);
    ASSERT_EQ(2u, back.items.size());
    // 8 header bytes, a 2-byte count, two 12-byte entries and a 4-byte next offset: the values
    // start at 38.
    const DWORD values = 8 + 2 + 12 * 2 + 4;
    EXPECT_EQ(values, back.Get(ExifIfd0, 0x010F)->GetOffset32());
    // "Efghij" starts at 44, since "Abcd" takes 6 bytes from 38.
    EXPECT_EQ(values + 6, back.Get(ExifIfd0, 0x0110)->GetOffset32());
    // The next-IFD offset sits at 8 + 2 + 24 = 34.
    EXPECT_EQ(0u, CExifUtil::GetLong(block.data() + 8 + 2 + 24, II));  // no IFD1: next offset 0
    // "Efghij" is 7 bytes padded to 8, so the block ends at 38 + 6 + 8 = 52.
    EXPECT_EQ(values + 6 + 8, block.size());
    hidden->SetLParam(0);
    CReadBack shown(Build(list.items, II));
    EXPECT_NE(nullptr, shown.Get(ExifIfd0, 0x0131));
    // Items without the 0x40 bit come back from the builder still without it.
    EXPECT_EQ(0u, text->GetLParam() & 0x40);
}

TEST(ExifBuilder, ThumbnailRecordsSetTheirIfd1Tags)
{
    Bytes jpeg = FxPicture(16, 16);
    FxCamera camera;
    camera.thumbnail = jpeg;
    CList read;  // a camera block as read: IFD1 with the JPEG pointers and the record
    {
        CTestContainer container;
        tagExifByteOrder order;
        Bytes block = FxCameraBlock(MM, camera);
        // The parsed items stay in `read` after the container goes out of scope.
        ASSERT_EQ(1, container._ParseExif(read.items, order, block.data(), (int)block.size()));
    }
    // The thumbnail record is tag 1 of ExifIfdThumbnail; the builder makes IFD1's tags from it.
    ASSERT_NE(nullptr, read.Get(ExifIfdThumbnail, 1));
    for (tagExifByteOrder order : {II, MM}) {
        Bytes block = Build(read.items, order);
        CReadBack back(block);
        // 0x0201 and 0x0202 give where the thumbnail's bytes start in the block and how long they
        // are.
        DWORD start = back.Number(ExifIfd1, 0x0201), length = back.Number(ExifIfd1, 0x0202);
        EXPECT_EQ(ExifTypeLong, back.Get(ExifIfd1, 0x0201)->GetType());
        ASSERT_EQ(jpeg.size(), length);
        ASSERT_LE(start + length, block.size());
        EXPECT_EQ(0, memcmp(block.data() + start, jpeg.data(), length));  // the original stream, unchanged
        EXPECT_EQ(6u, back.Number(ExifIfd1, 0x0103));
        EXPECT_NE(nullptr, back.Get(ExifIfdThumbnail, 1));
    }

    // Uncompressed pixels: one strip with its size tags; a raw record keeps the pointers of its compression.
    Bytes pixels(16 + 3 * 2 * 3, 50);
    CExifUtil::SetLong(pixels.data(), II, 1);
    CExifUtil::SetShort(pixels.data() + 4, II, 1);
    CExifUtil::SetShort(pixels.data() + 6, II, 2);
    CExifUtil::SetLong(pixels.data() + 8, II, 3);
    CExifUtil::SetLong(pixels.data() + 12, II, 2);
    CList strip;
    strip.Add(ExifIfd0, FxAscii(0x010F, "Maker"), II);
    // A stale SHORT 0x0201 that must be dropped, because the record is not a JPEG thumbnail.
    strip.Add(ExifIfd1, FxShort(II, 0x0201, {4}), II);  // stale JPEG pointer: dropped
    strip.Add(ExifIfdThumbnail, FxUndefined(1, pixels), II);
    {
        Bytes block = Build(strip.items, MM);
        CReadBack back(block);
        // The built IFD1 gets compression 1, 0x0106 of 2, width 3 and height 2. It also gets one
        // strip: 0x0116 of 2 and 0x0117 of 18, the number of pixel bytes.
        EXPECT_EQ(1u, back.Number(ExifIfd1, 0x0103));
        EXPECT_EQ(2u, back.Number(ExifIfd1, 0x0106));
        EXPECT_EQ(3u, back.Number(ExifIfd1, 0x0100));
        EXPECT_EQ(2u, back.Number(ExifIfd1, 0x0101));
        EXPECT_EQ(2u, back.Number(ExifIfd1, 0x0116));
        EXPECT_EQ(18u, back.Number(ExifIfd1, 0x0117));
        EXPECT_EQ(nullptr, back.Get(ExifIfd1, 0x0201));
        CExifItem* record = back.Get(ExifIfdThumbnail, 1);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(0, memcmp(record->GetValue(), pixels.data(), pixels.size()));
    }
    // Rewriting the header makes the record describe a JPEG thumbnail. The same 18 bytes after the
    // header are then laid out through 0x0201 and 0x0202, with no strip offsets.
    CExifUtil::SetLong(strip.Get(ExifIfdThumbnail, 1)->GetData(), II, 0);  // raw bytes of a JPEG thumbnail
    CExifUtil::SetShort(strip.Get(ExifIfdThumbnail, 1)->GetData() + 4, II, 6);
    {
        Bytes block = Build(strip.items, II);
        CReadBack back(block);
        DWORD start = back.Number(ExifIfd1, 0x0201);
        EXPECT_EQ(18u, back.Number(ExifIfd1, 0x0202));
        ASSERT_LE(start + 18, block.size());
        EXPECT_EQ(0, memcmp(block.data() + start, pixels.data() + 16, 18));
        EXPECT_EQ(nullptr, back.Get(ExifIfd1, 0x0111));
    }
}

TEST(ExifBuilder, ParsedMakerNotesAreLaidOutForTheirPlace)
{
    for (tagExifByteOrder order : {II, MM}) {
        FxCamera camera = FxCanonCamera(order);
        CExif set;
        CExifJpeg jpeg;
        // The Exif segment is inserted at byte offset 2 of the picture.
        Bytes file = FxInsert(FxPicture(8, 8), 2, FxExifSegment(FxCameraBlock(order, camera)));
        // ReadFromMem returns 0 when it reads the file successfully.
        ASSERT_EQ(0, jpeg.ReadFromMem(file.data(), (DWORD)file.size(), set));
        ASSERT_NE(nullptr, set.GetMakerNote());
        // Removing 0x0110 shrinks IFD0, so the note's place in the new block differs from where it
        // was read.
        set.DelItem(ExifIfd0, 0x0110);  // the layout before the note changes
        for (tagExifByteOrder target : {II, MM}) {
            Bytes block = Build(*set.GetItemList(), target, set.GetMakerNote());
            CReadBack back(block);
            CExifItem* note = back.Get(ExifIfdExif, 0x927C);
            ASSERT_NE(nullptr, note);
            CTestContainer container;
            CExifMN* reread = nullptr;
            // The note is parsed again from the bytes written into the block; ownership of
            // `reread` passes to `owned`.
            ASSERT_EQ(1, container._ParseMakerNote(&reread, note, "Canon", "Model"));
            std::unique_ptr<CExifMN> owned(reread);
            ASSERT_EQ(4u, owned->GetItemList()->size());
            EXPECT_EQ(std::string("Test camera"), (*owned->GetItemList())[1]->GetStrValueA(0, 0).c_str());
            // The rebuilt note follows the block's target byte order, not the order it was read
            // in.
            EXPECT_EQ(target, owned->GetByteOrder());
        }
    }
}

TEST(ExifBuilder, UnparsedMakerNotesStayAtTheirOffset)
{
    // A note of a maker without a class, holding an offset counted from the block's start.
    for (tagExifByteOrder order : {II, MM}) {
        FxCamera camera;
        camera.make = "Panasonic";
        camera.noteLength = 40;
        // The note's LONG at byte 4 points 20 bytes into the note itself, counted from the block's
        // start: a note at 300 stores 320.
        camera.note = [order](DWORD at) {
            Bytes note(40, 0x11);
            CExifUtil::SetLong(note.data() + 4, order, at + 20);
            return note;
        };
        Bytes source = FxCameraBlock(order, camera);
        CList read;
        {
            CTestContainer container;
            tagExifByteOrder o;
            ASSERT_EQ(1, container._ParseExif(read.items, o, source.data(), (int)source.size()));
        }
        // The offset the note was read from, which the builder must keep.
        const DWORD place = read.Get(ExifIfdExif, 0x927C)->GetOffset32();

        // Fewer items before it: zeros fill the gap. More items before it: they go after the note.
        CExif::EIList_Delete(read.items, ExifIfd0, 0x0131);
        Bytes smaller = Build(read.items, order);
        CReadBack a(smaller);
        ASSERT_NE(nullptr, a.Get(ExifIfdExif, 0x927C));
        EXPECT_EQ(place, a.Get(ExifIfdExif, 0x927C)->GetOffset32());
        EXPECT_EQ(place + 20, CExifUtil::GetLong(smaller.data() + place + 4, order));

        // 500 more value bytes ahead of the note no longer fit before it, yet the note keeps its
        // place and both long texts read back whole.
        read.Add(ExifIfd0, FxAscii(0x013B, std::string(300, 'a')), order);
        read.Add(ExifIfdExif, FxAscii(0xA420, std::string(200, 'b')), order);
        Bytes larger = Build(read.items, order);
        CReadBack b(larger);
        ASSERT_EQ(1, b.result);
        ASSERT_NE(nullptr, b.Get(ExifIfdExif, 0x927C));
        EXPECT_EQ(place, b.Get(ExifIfdExif, 0x927C)->GetOffset32());
        EXPECT_EQ(std::string(300, 'a'), std::string(b.Get(ExifIfd0, 0x013B)->GetStrValueA(0, 0).c_str()));
        EXPECT_EQ(std::string(200, 'b'), std::string(b.Get(ExifIfdExif, 0xA420)->GetStrValueA(0, 0).c_str()));

        // An IFD0 directory that no longer fits before the note goes after it.
        for (int i = 0; i < 80; ++i) read.Add(ExifIfd0, FxShort(order, (WORD)(0x5000 + i), {1}), order);
        Bytes after = Build(read.items, order);
        CReadBack c(after);
        ASSERT_EQ(1, c.result);
        EXPECT_EQ(place, c.Get(ExifIfdExif, 0x927C)->GetOffset32());
        // IFD0's offset at bytes 4 to 7 now lies past the note, so the directory was moved after
        // it.
        EXPECT_GT(CExifUtil::GetLong(after.data() + 4, order), place);
        // 90 shows that every IFD0 entry, the 80 added ones included, survived the move.
        EXPECT_EQ(90, CExif::EIList_Count(c.items, ExifIfd0));

        // A place far beyond what the block needs: refused rather than moved.
        CExifItem* note = read.Get(ExifIfdExif, 0x927C);
        // The value is copied out, so Set is given a buffer separate from the item's own.
        Bytes bytes(note->GetValue(), note->GetValue() + note->GetSize());
        // Moves the note's recorded offset to 200000, far beyond the size of the block.
        note->Set(ExifIfdExif, 0x927C, 200000, ExifTypeUndefined, note->GetCount(), bytes.data(), order);
        // The builder refuses such a place with -1 rather than moving the note.
        EXPECT_EQ(-1, CTestContainer::_CreateExifStruct(nullptr, 0, read.items, nullptr, order, ExifDataJpeg));
    }
}
