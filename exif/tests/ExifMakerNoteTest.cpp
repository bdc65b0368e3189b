// ExifMakerNoteTest.cpp - the maker notes: each supported format read (in the block's byte order or the other
// one), the formats refused, value offsets kept inside the note, and the forms written back.
#include "Exif.h"
#include "ExifFixtures.h"
#include "ExifItem.h"
#include "ExifMakerNotes.h"
#include "ExifUtil.h"
#include "TestContainer.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace Tembra;

namespace {

// Short names for the two byte orders used in the case tables.
const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM;

// Wraps raw note bytes as an UNDEFINED item with tag 0x927C in the Exif IFD, at offset `at` of its
// block and in the block's byte order; notes whose values count from the block read their offsets
// against `at`.
CExifItem NoteItem(const Bytes& bytes, DWORD at, tagExifByteOrder order)
{
    CExifItem item;
    item.Set(ExifIfdExif, 0x927C, at, ExifTypeUndefined, (DWORD)bytes.size(), bytes.data(), order);
    return item;
}

// The maker-note object _ParseMakerNote makes for the note, or null (the container's text in `error`).
std::unique_ptr<CExifMN> ParseNote(const CExifItem& note, const char* make, std::string* error = nullptr)
{
    CTestContainer container;
    CExifMN* out = nullptr;
    container._ParseMakerNote(&out, &note, make, "Model");
    if (error) *error = container.GetErrMsg();
    return std::unique_ptr<CExifMN>(out);
}

// Checks that a parsed note holds exactly the fixture entries for noteOrder, in the same sequence,
// with each item in the note's maker IFD and in the note's byte order.
void ExpectNoteEntries(CExifMN* note, tagExifByteOrder noteOrder)
{
    ASSERT_NE(nullptr, note);
    std::vector<CExifItem*>* items = note->GetItemList();
    ASSERT_NE(nullptr, items);
    std::vector<FxEntry> expected = FxNoteEntries(noteOrder);
    ASSERT_EQ(expected.size(), items->size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(FxSameValue((*items)[i], expected[i])) << FxDescribe((*items)[i]);
        EXPECT_EQ(note->GetIFDMakerNote(), (*items)[i]->GetIFD());
        EXPECT_EQ(noteOrder, (*items)[i]->GetByteOrder());
    }
    EXPECT_EQ(noteOrder, note->GetByteOrder());
}

}  // namespace

TEST(ExifMakerNote, EachFormatIsReadWithItsHeaderAndOffsets)
{
    const DWORD at = 0x1F2;  // where the note lies in its block
    struct
    {
        const char* name;
        const char* make;
        tagExifByteOrder blockOrder, noteOrder;
        std::function<Bytes(tagExifByteOrder)> note;
        // The maker id that the make string must lead to.
        WORD maker;
    } cases[] = {
        {"Canon II", "Canon", II, II, [&](tagExifByteOrder o) { return FxCanonNote(o, FxNoteEntries(o), at); }, 0xA001},
        {"Canon MM", "Canon", MM, MM, [&](tagExifByteOrder o) { return FxCanonNote(o, FxNoteEntries(o), at); }, 0xA001},
        {"Canon II note in an MM block", "Canon", MM, II,
         [&](tagExifByteOrder o) { return FxCanonNote(o, FxNoteEntries(o), at); }, 0xA001},
        {"Nikon 00 01", "NIKON CORPORATION", MM, MM,
         [&](tagExifByteOrder o) { return FxNikonNoteA(o, FxNoteEntries(o), at); }, 0xA002},
        {"Nikon 00 02 own structure", "NIKON", II, MM,
         [&](tagExifByteOrder o) { return FxNikonNoteB(o, FxNoteEntries(o)); }, 0xA002},
        {"Nikon bare IFD", "Nikon", II, II, [&](tagExifByteOrder o) { return FxCanonNote(o, FxNoteEntries(o), at); },
         0xA002},
        {"Fujifilm in an MM block", "FUJIFILM", MM, II,
         [&](tagExifByteOrder o) { return FxFujifilmNote(FxNoteEntries(o)); }, 0xA003},
        {"Olympus 00 01", "OLYMPUS OPTICAL CO.,LTD", II, II,
         [&](tagExifByteOrder o) { return FxOlympusNote(o, FxNoteEntries(o), at, 1); }, 0xA005},
        {"Olympus 00 02", "OLYMPUS", MM, MM,
         [&](tagExifByteOrder o) { return FxOlympusNote(o, FxNoteEntries(o), at, 2); }, 0xA005},
        {"Sony CAM", "SONY", II, II,
         [&](tagExifByteOrder o) { return FxSonyNote(o, FxNoteEntries(o), at, "SONY CAM "); }, 0xA006},
        {"Sony DSC in the other order", "SONY", MM, II,
         [&](tagExifByteOrder o) { return FxSonyNote(o, FxNoteEntries(o), at, "SONY DSC "); }, 0xA006},
        {"Sigma", "SIGMA", II, II, [&](tagExifByteOrder o) { return FxSigmaNote(o, FxNoteEntries(o), at, false); },
         0xA009},
        {"Foveon", "SIGMA", MM, MM, [&](tagExifByteOrder o) { return FxSigmaNote(o, FxNoteEntries(o), at, true); },
         0xA009},
        {"Konica Minolta", "KONICA MINOLTA", MM, MM,
         [&](tagExifByteOrder o) { return FxCanonNote(o, FxNoteEntries(o), at); }, 0xA00C},
        {"Minolta", "Minolta Co., Ltd.", II, II,
         [&](tagExifByteOrder o) { return FxCanonNote(o, FxNoteEntries(o), at); }, 0xA00C},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The note bytes are built in noteOrder, while the item carries blockOrder.
        CExifItem item = NoteItem(c.note(c.noteOrder), at, c.blockOrder);
        std::string error;
        std::unique_ptr<CExifMN> note = ParseNote(item, c.make, &error);
        ASSERT_NE(nullptr, note) << error;
        EXPECT_EQ(c.maker, note->GetIFDMakerNote());
        ExpectNoteEntries(note.get(), c.noteOrder);
    }
}

TEST(ExifMakerNote, OtherFormatsAndMakersAreRefused)
{
    // A plain little-endian IFD of the fixture entries with offsets counted from 0x100; most
    // refused cases put a header in front of it.
    const Bytes ifd = FxCanonNote(II, FxNoteEntries(II), 0x100);
    // Takes an explicit length so that headers holding NUL bytes are copied whole.
    auto prefixed = [&](const char* head, size_t length) {
        Bytes b((const BYTE*)head, (const BYTE*)head + length);
        b.insert(b.end(), ifd.begin(), ifd.end());
        return b;
    };
    Bytes fujiOutside = FxFujifilmNote(FxNoteEntries(II));
    // Points the Fujifilm header's IFD offset, at byte 8, to the end of the note, so the IFD would
    // start outside it.
    CExifUtil::SetLong(fujiOutside.data() + 8, II, (DWORD)fujiOutside.size());
    struct
    {
        const char* name;
        const char* make;
        Bytes note;
        const char* error;
    } cases[] = {
        {"Minolta MLY", "Minolta", prefixed("MLY", 3), ""},
        {"Minolta +M+M+M+M", "Minolta", prefixed("+M+M+M+M", 8), ""},
        {"Minolta MINOL", "KONICA MINOLTA", prefixed("MINOL", 5), ""},
        {"new Olympus form", "OLYMPUS", prefixed("OLYMPUS\0II\3\0", 12), ""},
        {"Fujifilm IFD beyond the note", "FUJIFILM", fujiOutside, ""},
        {"Sony, unknown header", "SONY", prefixed("SONY XYZ \0\0\0", 12), ""},
        {"Kodak", "EASTMAN KODAK COMPANY", ifd, "Unknow Maker Note"},
        {"Sanyo", "SANYO Electric Co.,Ltd.", ifd, "Unknow Maker Note"},
        {"Casio", "CASIO COMPUTER CO.,LTD.", ifd, "Unknow Maker Note"},
        {"Konica", "Konica Corporation", ifd, "Unknow Maker Note"},
        {"Epson", "SEIKO EPSON CORP.", ifd, "Unknow Maker Note"},
        {"unknown maker", "Leica Camera AG", ifd, "Unknow Maker Note"},
        {"a count that fits neither order", "Canon", Bytes{0xFF, 0x7F, 1, 2, 3}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CExifItem item = NoteItem(c.note, 0x100, II);
        std::string error;
        EXPECT_EQ(nullptr, ParseNote(item, c.make, &error));
        EXPECT_EQ(c.error, error);
    }
    CExifItem item = NoteItem(ifd, 0x100, II);
    std::string error;
    CTestContainer container;
    CExifMN* out = nullptr;
    // A null make is refused with "MakerNote Data is invalid", and so is an empty item.
    EXPECT_EQ(0, container._ParseMakerNote(&out, &item, nullptr, "Model"));
    EXPECT_EQ("MakerNote Data is invalid", container.GetErrMsg());
    CExifItem empty;
    EXPECT_EQ(0, container._ParseMakerNote(&out, &empty, "Canon", "Model"));
    EXPECT_EQ("MakerNote Data is invalid", container.GetErrMsg());
}

TEST(ExifMakerNote, ValuesOutsideTheNoteAreSkipped)
{
    // The note lies at offset 1000 of its block, and each value offset is checked against the
    // range from there to the end of the note.
    const DWORD base = 1000;
    std::vector<FxEntry> entries = {
        FxAscii(0x0001, "inside"),
        FxLiteral(II, 0x0002, ExifTypeAscii, 8, base - 4),       // starts before the note
        FxLiteral(II, 0x0003, ExifTypeAscii, 8, base + 4000),    // starts past its end
        FxLiteral(II, 0x0004, ExifTypeAscii, 0x40000000, base),  // length beyond any note
        FxShort(II, 0x0005, {9}),
    };
    // Values that do not fit in their entry are placed after the directory, with offsets counted
    // from base.
    Bytes note = FxIfd(II, entries, base);
    CExifItemList items;
    // The IFD still parses (returns 1), but only the two entries whose values lie inside the note
    // are kept.
    ASSERT_EQ(1, CTestNoteIfd::_ParseIFD(items, 0xA001, note.data(), (DWORD)note.size(), II, base));
    ASSERT_EQ(2u, items.size());
    EXPECT_TRUE(FxSameValue(items[0], entries[0]));
    // The first value follows the directory: 1000 + 2 (count) + 60 (five entries) + 4 (next-IFD
    // link) = 1066.
    EXPECT_EQ(base + 2 + 12 * 5 + 4, items[0]->GetOffset32());
    EXPECT_TRUE(FxSameValue(items[1], entries[4]));
    // The SHORT fits in its entry, so its offset is its own entry's value field: 1000 + 2 + 48
    // (four entries before it) + 8 = 1058.
    EXPECT_EQ(base + 2 + 12 * 4 + 8, items[1]->GetOffset32());
    // Entries that do not fit: refused.
    EXPECT_EQ(0, CTestNoteIfd::_ParseIFD(items, 0xA001, note.data(), 30, II, base));
    EXPECT_TRUE(items.empty());
}

TEST(ExifMakerNote, WrittenFormsKeepTheirLengthWhereverTheyLie)
{
    const DWORD at = 0x300;
    struct
    {
        const char* name;
        const char* make;
        Bytes note;
        tagExifByteOrder writeOrder;
        Bytes header;  // what the written note starts with
    } cases[] = {
        {"Canon", "Canon", FxCanonNote(II, FxNoteEntries(II), at), MM, Bytes{0, 4}},
        {"Nikon 00 02 MM into II", "NIKON", FxNikonNoteB(MM, FxNoteEntries(MM)), II,
         Bytes{'N', 'i', 'k', 'o', 'n', 0, 2, 0x10, 0, 0, 'I', 'I', 0x2A, 0, 8, 0, 0, 0, 4, 0}},
        {"Nikon 00 01 keeps its header", "NIKON", FxNikonNoteA(II, FxNoteEntries(II), at), MM,
         Bytes{'N', 'i', 'k', 'o', 'n', 0, 1, 0, 0, 4}},
        {"Nikon without header stays without", "NIKON", FxCanonNote(II, FxNoteEntries(II), at), MM, Bytes{0, 4}},
        {"Fujifilm stays little-endian", "FUJIFILM", FxFujifilmNote(FxNoteEntries(II)), MM,
         Bytes{'F', 'U', 'J', 'I', 'F', 'I', 'L', 'M', 12, 0, 0, 0, 4, 0}},
        {"Olympus 00 01 keeps its header", "OLYMPUS", FxOlympusNote(MM, FxNoteEntries(MM), at, 1), MM,
         Bytes{'O', 'L', 'Y', 'M', 'P', 0, 1, 0, 0, 4}},
        {"Sony CAM keeps its header", "SONY", FxSonyNote(II, FxNoteEntries(II), at, "SONY CAM "), II,
         Bytes{'S', 'O', 'N', 'Y', ' ', 'C', 'A', 'M', ' ', 0, 0, 0, 4, 0}},
        {"Foveon keeps its header", "SIGMA", FxSigmaNote(II, FxNoteEntries(II), at, true), II,
         Bytes{'F', 'O', 'V', 'E', 'O', 'N', 0, 0, 1, 0, 4, 0}},
        {"Minolta", "MINOLTA", FxCanonNote(MM, FxNoteEntries(MM), at), II, Bytes{4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CExifItem item = NoteItem(c.note, at, II);
        std::unique_ptr<CExifMN> note = ParseNote(item, c.make);
        ASSERT_NE(nullptr, note);
        CExifItem first, second;
        // Writing the same note at two offsets must give the same length; only the value offsets
        // inside it may differ.
        ASSERT_EQ(1, note->Write(&first, c.writeOrder, 0x40));
        ASSERT_EQ(1, note->Write(&second, c.writeOrder, 0x2468));
        EXPECT_EQ(first.GetSize(), second.GetSize());
        EXPECT_EQ(0x2468u, second.GetOffset32());
        EXPECT_EQ(0x927C, second.GetTag());
        ASSERT_GE(second.GetSize(), c.header.size());
        // The written bytes begin with the expected header: entry counts in the write order, or
        // headers kept as read, and Fujifilm little-endian even when MM is asked for.
        EXPECT_EQ(0, memcmp(second.GetValue(), c.header.data(), c.header.size()));
        // Read back from where it was written, the note holds the same values.
        std::unique_ptr<CExifMN> again = ParseNote(second, c.make);
        ASSERT_NE(nullptr, again);
        ASSERT_EQ(note->GetItemList()->size(), again->GetItemList()->size());
        for (size_t i = 0; i < note->GetItemList()->size(); ++i) {
            CExifItem a = *(*note->GetItemList())[i], b = *(*again->GetItemList())[i];
            // The original item is turned to the order of the one read back, so that the value
            // bytes can be compared.
            a.ChangeByteOrder(b.GetByteOrder());
            EXPECT_EQ(a.GetID(), b.GetID());
            ASSERT_EQ(a.GetSize(), b.GetSize());
            EXPECT_EQ(0, memcmp(a.GetValue(), b.GetValue(), a.GetSize())) << FxDescribe(&b);
        }
    }
}

TEST(ExifMakerNote, BlockOffsetsMoveWithTheNote)
{
    CExifItem item = NoteItem(FxCanonNote(MM, FxNoteEntries(MM), 0x200), 0x200, MM);
    std::unique_ptr<CExifMN> note = ParseNote(item, "Canon");
    ASSERT_NE(nullptr, note);
    CExifItem written;
    // A big-endian Canon note read at 0x200 and written at 0x500.
    ASSERT_EQ(1, note->Write(&written, MM, 0x500));
    // Entry 0 (tag 1, four SHORTs) keeps its value right after the directory: 0x500 + 2 + 12 x 4 + 4.
    EXPECT_EQ(0x500u + 2 + 48 + 4, CExifUtil::GetLong(written.GetValue() + 2 + 8, MM));
    // Moving the note changes only the offsets inside it, not its length.
    EXPECT_EQ(item.GetSize(), written.GetSize());
}

TEST(ExifMakerNote, KodakIsReadThroughItsClassAndSetsCopyTheirClass)
{
    CExifMNKodak kodak;
    // Seven bytes are too short for the Kodak class, so Read returns 0.
    CExifItem small = NoteItem(Bytes(7, 0), 0x100, II);
    EXPECT_EQ(0, kodak.Read(&small));
    CExifItem item = NoteItem(FxCanonNote(II, FxNoteEntries(II), 0x100), 0x100, II);
    ASSERT_EQ(1, kodak.Read(&item));
    ExpectNoteEntries(&kodak, II);

    // Each id goes through CreateByMaker and comes back as the id of the class it makes; 0xA007
    // makes nothing.
    for (WORD maker : {0xA001, 0xA002, 0xA003, 0xA004, 0xA005, 0xA006, 0xA009, 0xA00C}) {
        std::unique_ptr<CExifMN> made(CExifMN::CreateByMaker(maker));
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(maker, made->GetIFDMakerNote());
    }
    EXPECT_EQ(nullptr, CExifMN::CreateByMaker(0xA007));
}

TEST(ExifMakerNote, SharedIfdWriterSortsAndPadsValues)
{
    CTestNoteIfd note;
    std::vector<CExifItem*> items;
    CExifItem odd = NoteItem(Bytes{1, 2, 3, 4, 5}, 0, II);
    // A five-byte UNDEFINED value under tag 9, whose odd length the writer has to pad.
    odd.Set(0xA00E, 0x0009, 0, ExifTypeUndefined, 5, Bytes{1, 2, 3, 4, 5}.data(), II);
    CExifItem text;
    // A six-byte ASCII value under tag 2: "hello" and its NUL.
    text.Set(0xA00E, 0x0002, 0, ExifTypeAscii, 6, "hello", II);
    items.push_back(&odd);
    items.push_back(&text);
    // A null buffer returns the length needed: 2 + 2 x 12 + 4 + 6 (five bytes padded) + 6 = 42.
    long length = CTestNoteIfd::_CreateIFD(nullptr, 0, items, MM, 100);
    EXPECT_EQ(2 + 24 + 4 + 6 + 6, length);
    Bytes out((size_t)length);
    // A buffer one byte short gives -1.
    EXPECT_EQ(-1, CTestNoteIfd::_CreateIFD(out.data(), length - 1, items, MM, 100));
    ASSERT_EQ(length, CTestNoteIfd::_CreateIFD(out.data(), length, items, MM, 100));
    // Tag 2 is written before tag 9 although it was added second, so entries are sorted by tag.
    EXPECT_EQ(2u, CExifUtil::GetShort(out.data() + 2, MM));  // sorted: tag 2 first
    // out + 10 is the first entry's value field (2 + 8); its value follows the 30-byte directory,
    // at 100 + 30.
    EXPECT_EQ(100u + 30, CExifUtil::GetLong(out.data() + 10, MM));
    // out + 22 is the second entry's value field (2 + 12 + 8); it follows the first value's six
    // bytes, at 130 + 6.
    EXPECT_EQ(100u + 36, CExifUtil::GetLong(out.data() + 22, MM));  // after the 5 bytes and their pad
    // The TIFF form adds 8 bytes to the same directory and values.
    EXPECT_EQ(length + 8, CTestNoteIfd::_CreateTiffIFD(nullptr, 0, items, II));
    std::vector<CExifItem*> none;
    // An empty list gives -1.
    EXPECT_EQ(-1, CTestNoteIfd::_CreateIFD(nullptr, 0, none, II, 0));
}

namespace {

// A maker note of class T that was not read from bytes, whose items a test gives it.
template <class T> class CGivenNote : public T
{
public:
    // Adds straight to the note's item list, which is how a test fills a note that Read never saw.
    void Add(const CExifItem& item) { this->m_items.AddCopy(item); }
};

// Fills a note of class T with the fixture entries under the class's own maker id, writes it at
// 0x100 and returns the written bytes, or empty bytes when Write fails.
template <class T> Bytes WrittenWithoutRead(tagExifByteOrder order)
{
    CGivenNote<T> note;
    for (const FxEntry& e : FxNoteEntries(order)) {
        CExifItem item;
        item.Set(note.GetIFDMakerNote(), e.tag, 0, e.type, e.count, e.value.data(), order);
        note.Add(item);
    }
    CExifItem written;
    if (!note.Write(&written, order, 0x100)) return Bytes();
    // A note that was never read can still be rebuilt from its items, and GetKeptBytes returns 0
    // because no read bytes were kept.
    EXPECT_EQ(1, note.CanRebuild());
    std::vector<BYTE> kept;
    EXPECT_EQ(0, note.GetKeptBytes(kept));  // nothing read, nothing to keep
    return Bytes(written.GetValue(), written.GetValue() + written.GetSize());
}

}  // namespace

// A note made from items alone (never read) is written in its maker's usual layout.
TEST(ExifMakerNote, NotesThatWereNotReadTakeTheirMakersLayout)
{
    struct
    {
        const char* name;
        Bytes written;
        Bytes header;
    } cases[] = {
        {"Canon", WrittenWithoutRead<CExifMNCanon>(MM), Bytes{0, 4}},
        {"Nikon", WrittenWithoutRead<CExifMNNikon>(MM),
         Bytes{'N', 'i', 'k', 'o', 'n', 0, 2, 0x10, 0, 0, 'M', 'M', 0, 0x2A, 0, 0, 0, 8, 0, 4}},
        {"Fujifilm", WrittenWithoutRead<CExifMNFujifilm>(MM),
         Bytes{'F', 'U', 'J', 'I', 'F', 'I', 'L', 'M', 12, 0, 0, 0, 4, 0}},
        {"Olympus", WrittenWithoutRead<CExifMNOlympus>(II), Bytes{'O', 'L', 'Y', 'M', 'P', 0, 2, 0, 4, 0}},
        {"Sony", WrittenWithoutRead<CExifMNSony>(II),
         Bytes{'S', 'O', 'N', 'Y', ' ', 'D', 'S', 'C', ' ', 0, 0, 0, 4, 0}},
        {"Sigma", WrittenWithoutRead<CExifMNSigma>(II), Bytes{'S', 'I', 'G', 'M', 'A', 0, 0, 0, 1, 0, 4, 0}},
        {"Minolta", WrittenWithoutRead<CExifMNMinolta>(II), Bytes{4, 0}},
        {"Kodak", WrittenWithoutRead<CExifMNKodak>(II), Bytes{4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(c.written.size(), c.header.size());
        // Only the leading header bytes are compared; the rest depends on the entries.
        EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), c.written.begin()));
    }
}

// Each header a maker's format accepts, read through the class its maker id makes: where the IFD starts,
// what its value offsets count from, and the shortest notes each maker takes or refuses.
TEST(ExifMakerNote, EachMakersHeadersPlaceItsIfdAndOffsets)
{
    const DWORD at = 0x140;  // where the note lies in its block
    // Puts a header of the given length in front of the note bytes, so the note grows by that
    // length.
    auto headed = [](const char* head, size_t length, const Bytes& rest) {
        Bytes b((const BYTE*)head, (const BYTE*)head + length);
        b.insert(b.end(), rest.begin(), rest.end());
        return b;
    };
    // Overwrites the first bytes of an existing note in place, which changes its header but keeps
    // its length and layout.
    auto reheaded = [](const char* head, size_t length, Bytes note) {
        std::copy(head, head + length, note.begin());
        return note;
    };
    // Order 0 stands for a note that Read refuses.
    const tagExifByteOrder refused = (tagExifByteOrder)0;
    struct
    {
        const char* name;
        WORD maker;
        Bytes note;
        tagExifByteOrder blockOrder;
        tagExifByteOrder read;  // the note's order once read; 0 when it is refused
        bool entries;           // it holds the test entries (else it is read empty)
    } cases[] = {
        {"Kodak 00 01: offsets from the note's own offset", ExifIfdKodak,
         headed("Nikon\0\1\0", 8, FxIfd(II, FxNoteEntries(II), at)), II, II, true},
        {"Kodak 00 02 10 own structure", ExifIfdKodak, FxNikonNoteB(MM, FxNoteEntries(MM)), II, MM, true},
        {"Kodak 00 02 00 own structure", ExifIfdKodak,
         reheaded("Nikon\0\2\0\0\0", 10, FxNikonNoteB(II, FxNoteEntries(II))), MM, II, true},
        {"Nikon 00 02 00 own structure", ExifIfdNikon,
         reheaded("Nikon\0\2\0\0\0", 10, FxNikonNoteB(MM, FxNoteEntries(MM))), II, MM, true},
        {"Fujifilm IFD where its header says", ExifIfdFujifilm,
         headed("FUJIFILM\x10\0\0\0\0\0\0\0", 16, FxIfd(II, FxNoteEntries(II), 16)), MM, II, true},
        {"Kodak: eight bytes are a bare IFD", ExifIfdKodak, Bytes(8, 0), II, II, false},
        {"Kodak: seven bytes are refused", ExifIfdKodak, Bytes(7, 0), II, refused, false},
        {"Canon: two bytes are an empty IFD", ExifIfdCanon, Bytes(2, 0), II, II, false},
        {"Nikon: two bytes are an empty IFD", ExifIfdNikon, Bytes(2, 0), MM, MM, false},
        {"Minolta: two bytes are refused", ExifIfdMinolta, Bytes(2, 0), II, refused, false},
        {"Minolta: three bytes are a bare IFD", ExifIfdMinolta, Bytes(3, 0), II, II, false},
        {"Olympus: a header alone is refused", ExifIfdOlympus, headed("OLYMP\0\2\0", 8, Bytes()), II, refused, false},
        {"Sony: a header and an empty IFD", ExifIfdSony, headed("SONY DSC \0\0\0", 12, Bytes(2, 0)), II, II, false},
        {"Sigma: a header and an empty IFD", ExifIfdSigma, headed("SIGMA\0\0\0\1\0", 10, Bytes(2, 0)), MM, MM, false},
        {"Fujifilm: a header alone is refused", ExifIfdFujifilm, headed("FUJIFILM\x0C\0\0\0", 12, Bytes()), II, refused,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The class comes from the maker id alone; no make string is involved here.
        std::unique_ptr<CExifMN> note(CExifMN::CreateByMaker(c.maker));
        ASSERT_NE(nullptr, note);
        CExifItem item = NoteItem(c.note, at, c.blockOrder);
        // Read returns 1 exactly when the case expects an order, and a refused note reports byte
        // order 0.
        EXPECT_EQ(c.read ? 1 : 0, note->Read(&item));
        EXPECT_EQ(c.read, note->GetByteOrder());
        // Notes with the test entries must match them; the others must read as empty.
        if (c.entries) ExpectNoteEntries(note.get(), c.read);
        else EXPECT_EQ(1, note->IsEmpty());
    }
}
