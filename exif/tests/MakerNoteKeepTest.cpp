// MakerNoteKeepTest.cpp - maker notes kept whole when a set is written: an unchanged note of every layout goes
// back byte for byte where its offsets stay valid, the block takes the byte order a kept note was read in,
// values changed in place are patched where they lie, and a note is rebuilt from its items (in the layout it
// came in) only when they carry all it held; otherwise the write is refused and the file stays as it was.
#include "Exif.h"
#include "ExifFixtures.h"
#include "ExifItem.h"
#include "ExifJpeg.h"
#include "ExifMakerNote.h"
#include "ExifTiff.h"
#include "ExifUtil.h"
#include "TestContainer.h"
#include "TestDatabase.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace Tembra;

namespace {

const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM;

tagExifByteOrder Other(tagExifByteOrder order)
{
    return order == II ? MM : II;
}

// What an EXIF block holds, read with the block parser: its byte order and its maker note.
struct CBlock : CParsedBlock
{
    Bytes note;
    DWORD noteAt = 0;
    explicit CBlock(const Bytes& block) : CParsedBlock(block)
    {
        if (CExifItem* item = Get(ExifIfdExif, 0x927C)) {
            note.assign(item->GetValue(), item->GetValue() + item->GetSize());
            noteAt = item->GetOffset32();
        }
    }
};

// A note layout as a camera writes it, laid out for block offset `at`.
struct stuLayout
{
    const char* name;
    const char* make;
    std::function<Bytes(tagExifByteOrder order, DWORD at)> note;
    bool selfContained;  // offsets and byte order of its own: it may move and take any block order
};

const std::vector<stuLayout>& Layouts()
{
    static const std::vector<stuLayout> layouts = {
        {"Canon", "Canon", [](tagExifByteOrder o, DWORD at) { return FxCanonNote(o, FxNoteEntries(o), at); }, false},
        {"Canon note in the other order", "Canon",
         [](tagExifByteOrder o, DWORD at) { return FxCanonNote(Other(o), FxNoteEntries(Other(o)), at); }, false},
        {"Nikon with header, block offsets", "NIKON",
         [](tagExifByteOrder o, DWORD at) { return FxNikonNoteA(o, FxNoteEntries(o), at); }, false},
        {"Nikon with header, own structure", "NIKON CORPORATION",
         [](tagExifByteOrder o, DWORD) { return FxNikonNoteB(Other(o), FxNoteEntries(Other(o))); }, true},
        {"Nikon without header", "NIKON",
         [](tagExifByteOrder o, DWORD at) { return FxCanonNote(o, FxNoteEntries(o), at); }, false},
        {"Fujifilm", "FUJIFILM", [](tagExifByteOrder, DWORD) { return FxFujifilmNote(FxNoteEntries(II)); }, true},
        {"Olympus 00 01", "OLYMPUS",
         [](tagExifByteOrder o, DWORD at) { return FxOlympusNote(o, FxNoteEntries(o), at, 1); }, false},
        {"Sony CAM", "SONY",
         [](tagExifByteOrder o, DWORD at) { return FxSonyNote(o, FxNoteEntries(o), at, "SONY CAM "); }, false},
        {"Foveon", "SIGMA", [](tagExifByteOrder o, DWORD at) { return FxSigmaNote(o, FxNoteEntries(o), at, true); },
         false},
        {"Konica Minolta", "KONICA MINOLTA",
         [](tagExifByteOrder o, DWORD at) { return FxCanonNote(o, FxNoteEntries(o), at); }, false},
        {"no maker class", "Panasonic",
         [](tagExifByteOrder o, DWORD at) { return FxCanonNote(o, FxNoteEntries(o), at); }, false},
    };
    return layouts;
}

FxCamera Camera(const char* make, std::function<Bytes(DWORD at)> note, DWORD length)
{
    FxCamera camera;
    camera.make = make;
    camera.note = note;
    camera.noteLength = length;
    return camera;
}

FxCamera LayoutCamera(const stuLayout& layout, tagExifByteOrder order)
{
    auto note = layout.note;
    return Camera(
        layout.make, [note, order](DWORD at) { return note(order, at); }, (DWORD)layout.note(order, 0).size());
}

// A JPEG photograph whose EXIF block is the camera's, and the set a reader makes of it.
struct CSource
{
    Bytes file;
    CExif set;
    CSource(tagExifByteOrder order, const FxCamera& camera)
    {
        file = FxInsert(FxPicture(16, 16), 2, FxExifSegment(FxCameraBlock(order, camera)));
        CExifJpeg jpeg;
        EXPECT_EQ(0, jpeg.ReadFromMem(file.data(), (DWORD)file.size(), set));
    }
    Bytes Block() const { return FxExifBlockOf(file); }
};

// Writes the set into a new JPEG picture in `order`; the file's bytes afterwards, empty when refused (the
// container's text in `error`, and then the picture must be as it was).
Bytes WriteJpeg(CExif& set, tagExifByteOrder order, std::string* error = nullptr)
{
    CTestDir dir;
    const std::string path = dir.Path("copy.jpg");
    const Bytes picture = FxPicture(8, 8);
    WriteBytes(path, picture);
    CExifJpeg jpeg;
    if (jpeg.WriteToFile(path.c_str(), set, order)) return ReadBytes(path);
    if (error) *error = jpeg.GetErrMsg();
    EXPECT_EQ(picture, ReadBytes(path));
    return Bytes();
}

CExifItem* NoteItem(CExif& set, WORD tag)
{
    std::vector<CExifItem*>* items = set.GetMakerNote() ? set.GetMakerNote()->GetItemList() : nullptr;
    return items ? CExif::EIList_Get(*items, set.GetMakerNote()->GetIFDMakerNote(), tag, 0, II, ExifDataJpeg) : nullptr;
}

// The maker-note object a reader makes of a written JPEG.
std::unique_ptr<CExif> ReadBack(const Bytes& file)
{
    std::unique_ptr<CExif> set(new CExif);
    CExifJpeg jpeg;
    EXPECT_EQ(0, jpeg.ReadFromMem(file.data(), (DWORD)file.size(), *set));
    return set;
}

}  // namespace

TEST(MakerNoteKeep, UnchangedNotesGoBackByteForByte)
{
    ASSERT_TRUE(UseShippedDatabase());
    for (const stuLayout& layout : Layouts()) {
        for (tagExifByteOrder order : {II, MM}) {
            SCOPED_TRACE(std::string(layout.name) + (order == II ? " in II" : " in MM"));
            CSource source(order, LayoutCamera(layout, order));
            const CBlock read(source.Block());
            ASSERT_FALSE(read.note.empty());
            // Another layout before the note, the other byte order asked for, and a copy of the set written.
            source.set.DelItem(ExifIfd0, 0x0131);
            CExif copy;
            copy = source.set;
            Bytes written = WriteJpeg(copy, Other(order));
            ASSERT_FALSE(written.empty());
            const CBlock out(FxExifBlockOf(written));
            ASSERT_EQ(1, out.result);
            EXPECT_EQ(read.note, out.note);
            EXPECT_EQ(layout.selfContained ? Other(order) : order, out.order);
            if (!layout.selfContained) {
                EXPECT_EQ(read.noteAt, out.noteAt);
            }
            // The note reads back with the same items.
            std::unique_ptr<CExif> again = ReadBack(written);
            ASSERT_EQ(source.set.GetMakerNote() != nullptr, again->GetMakerNote() != nullptr);
            if (again->GetMakerNote()) {
                std::vector<CExifItem*>& a = *source.set.GetMakerNote()->GetItemList();
                std::vector<CExifItem*>& b = *again->GetMakerNote()->GetItemList();
                ASSERT_EQ(a.size(), b.size());
                for (size_t i = 0; i < a.size(); ++i) {
                    EXPECT_EQ(a[i]->GetID(), b[i]->GetID());
                    EXPECT_EQ(a[i]->GetStrValueA(0, 0), b[i]->GetStrValueA(0, 0));
                }
            }
        }
    }
}

TEST(MakerNoteKeep, PreviewReachedByOffsetsSurvivesOrRefusesTheWrite)
{
    ASSERT_TRUE(UseShippedDatabase());
    const Bytes preview = FxPicture(12, 8);
    for (tagExifByteOrder order : {II, MM}) {
        SCOPED_TRACE(order == II ? "II" : "MM");
        auto make = [&](DWORD) { return FxNikonNoteWithPreview(MM, FxNoteEntries(MM), preview); };
        const DWORD length = (DWORD)make(0).size();
        // Unchanged: the note and its preview come back as they were.
        {
            CSource source(order, Camera("NIKON CORPORATION", make, length));
            ASSERT_NE(nullptr, source.set.GetMakerNote());
            ASSERT_EQ(0, source.set.GetMakerNote()->CanRebuild());  // its items do not hold the preview
            Bytes written = WriteJpeg(source.set, order);
            const CBlock out(FxExifBlockOf(written));
            EXPECT_EQ(make(0), out.note);
            EXPECT_EQ(preview, FxNikonPreviewOf(out.note));
        }
        // A value changed in place (same type and count): patched where it lies, the preview still reached.
        {
            CSource source(order, Camera("NIKON CORPORATION", make, length));
            CExifItem* item = NoteItem(source.set, 0x0010);
            ASSERT_NE(nullptr, item);
            CExifUtil::SetShort(item->GetData(), item->GetByteOrder(), 9);
            Bytes written = WriteJpeg(source.set, Other(order));
            const CBlock out(FxExifBlockOf(written));
            ASSERT_EQ(length, out.note.size());
            EXPECT_EQ(preview, FxNikonPreviewOf(out.note));
            std::unique_ptr<CExif> again = ReadBack(written);
            ASSERT_NE(nullptr, NoteItem(*again, 0x0010));
            EXPECT_EQ(9.0, NoteItem(*again, 0x0010)->GetNumValue(0));
            EXPECT_EQ(1234567.0, NoteItem(*again, 0x0008)->GetNumValue(0));
        }
        // A text that changes its length would need a rebuild, which would lose the preview: refused.
        {
            CSource source(order, Camera("NIKON CORPORATION", make, length));
            CExifItem* item = NoteItem(source.set, 0x0006);
            ASSERT_NE(nullptr, item);
            item->Set(item->GetIFD(), 0x0006, 0, ExifTypeAscii, 5, "Long", item->GetByteOrder());
            std::string error;
            EXPECT_TRUE(WriteJpeg(source.set, order, &error).empty());
            EXPECT_EQ(ExifGetApp()->GetString("Message", "CreateExifDataFail"), error);
        }
    }
}

TEST(MakerNoteKeep, TrailersAndPaddingAreKeptAndDecideTheRebuild)
{
    const Bytes trailer = {'I', 'I', 0x2A, 0, 0x10, 0x20, 0, 0};
    struct
    {
        const char* name;
        Bytes tail;
        bool rebuilt;  // a text of another length is written (else refused)
    } cases[] = {
        {"trailer", trailer, false},
        {"zero padding", Bytes(16, 0), true},
        {"nothing after the values", Bytes(), true},
    };
    for (const auto& c : cases) {
        for (tagExifByteOrder order : {II, MM}) {
            SCOPED_TRACE(std::string(c.name) + (order == II ? " II" : " MM"));
            auto make = [&](DWORD at) {
                Bytes note = FxCanonNote(order, FxNoteEntries(order), at);
                note.insert(note.end(), c.tail.begin(), c.tail.end());
                return note;
            };
            const DWORD length = (DWORD)make(0).size();
            CSource source(order, Camera("Canon", make, length));
            const CBlock read(source.Block());
            ASSERT_NE(nullptr, source.set.GetMakerNote());
            EXPECT_EQ(c.rebuilt ? 1 : 0, source.set.GetMakerNote()->CanRebuild());

            // Unchanged and changed in place: the bytes with their tail, at their place.
            CExifItem* number = NoteItem(source.set, 0x0008);
            ASSERT_NE(nullptr, number);
            CExifUtil::SetLong(number->GetData(), number->GetByteOrder(), 42);
            Bytes written = WriteJpeg(source.set, order);
            const CBlock out(FxExifBlockOf(written));
            ASSERT_EQ(read.note.size(), out.note.size());
            EXPECT_EQ(read.noteAt, out.noteAt);
            EXPECT_TRUE(std::equal(c.tail.begin(), c.tail.end(), out.note.end() - (std::ptrdiff_t)c.tail.size()));
            EXPECT_EQ(42.0, NoteItem(*ReadBack(written), 0x0008)->GetNumValue(0));

            // A text of another length: rebuilt from the items when they carry everything, else refused.
            CExifItem* text = NoteItem(source.set, 0x0006);
            text->Set(text->GetIFD(), 0x0006, 0, ExifTypeAscii, 27, "A much longer camera name.", order);
            std::string error;
            written = WriteJpeg(source.set, order, &error);
            EXPECT_EQ(c.rebuilt, !written.empty()) << error;
            if (!written.empty()) {
                std::unique_ptr<CExif> again = ReadBack(written);
                ASSERT_NE(nullptr, NoteItem(*again, 0x0006));
                EXPECT_EQ("A much longer camera name.",
                          std::string(NoteItem(*again, 0x0006)->GetStrValueA(0, 0).c_str()));
                EXPECT_EQ(42.0, NoteItem(*again, 0x0008)->GetNumValue(0));
            }
        }
    }
}

TEST(MakerNoteKeep, RebuiltNotesKeepTheLayoutTheyCameIn)
{
    struct
    {
        const char* name;
        const char* make;
        Bytes header;  // what the rebuilt note starts with ("" for a bare directory)
        std::function<Bytes(tagExifByteOrder, DWORD)> note;
    } cases[] = {
        {"Nikon with header, block offsets", "NIKON", Bytes{'N', 'i', 'k', 'o', 'n', 0, 1, 0},
         [](tagExifByteOrder o, DWORD at) { return FxNikonNoteA(o, FxNoteEntries(o), at); }},
        {"Nikon with header, own structure", "NIKON", Bytes{'N', 'i', 'k', 'o', 'n', 0, 2, 0x10, 0, 0},
         [](tagExifByteOrder o, DWORD) { return FxNikonNoteB(o, FxNoteEntries(o)); }},
        {"Nikon without header", "NIKON", Bytes{},
         [](tagExifByteOrder o, DWORD at) { return FxCanonNote(o, FxNoteEntries(o), at); }},
        {"Olympus 00 01", "OLYMPUS", Bytes{'O', 'L', 'Y', 'M', 'P', 0, 1, 0},
         [](tagExifByteOrder o, DWORD at) { return FxOlympusNote(o, FxNoteEntries(o), at, 1); }},
        {"Sony CAM", "SONY", Bytes{'S', 'O', 'N', 'Y', ' ', 'C', 'A', 'M', ' ', 0, 0, 0},
         [](tagExifByteOrder o, DWORD at) { return FxSonyNote(o, FxNoteEntries(o), at, "SONY CAM "); }},
        {"Foveon", "SIGMA", Bytes{'F', 'O', 'V', 'E', 'O', 'N', 0, 0, 1, 0},
         [](tagExifByteOrder o, DWORD at) { return FxSigmaNote(o, FxNoteEntries(o), at, true); }},
        {"Fujifilm", "FUJIFILM", Bytes{'F', 'U', 'J', 'I', 'F', 'I', 'L', 'M', 12, 0, 0, 0, 4, 0},
         [](tagExifByteOrder, DWORD) { return FxFujifilmNote(FxNoteEntries(II)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto note = c.note;
        CSource source(MM, Camera(
                               c.make, [note](DWORD at) { return note(MM, at); }, (DWORD)note(MM, 0).size()));
        CExifItem* text = NoteItem(source.set, 0x0006);
        ASSERT_NE(nullptr, text);
        text->Set(text->GetIFD(), 0x0006, 0, ExifTypeAscii, 6, "Other", text->GetByteOrder());
        Bytes written = WriteJpeg(source.set, MM);
        ASSERT_FALSE(written.empty());
        const CBlock out(FxExifBlockOf(written));
        ASSERT_GE(out.note.size(), c.header.size() + 2);
        EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), out.note.begin()));
        if (c.header.empty()) {
            EXPECT_EQ(4u, CExifUtil::GetShort(out.note.data(), MM));  // the entry count
        }
        std::unique_ptr<CExif> again = ReadBack(written);
        ASSERT_NE(nullptr, NoteItem(*again, 0x0006));
        EXPECT_EQ("Other", std::string(NoteItem(*again, 0x0006)->GetStrValueA(0, 0).c_str()));
        EXPECT_EQ(1234567.0, NoteItem(*again, 0x0008)->GetNumValue(0));
    }
}

TEST(MakerNoteKeep, TheBlockTakesTheOrderOfANoteKeptAsRead)
{
    // A big-endian note of a maker without a class, in a set asked to be written little-endian.
    const stuLayout& unparsed = Layouts().back();
    CSource source(MM, LayoutCamera(unparsed, MM));
    ASSERT_EQ(nullptr, source.set.GetMakerNote());
    source.set.SetByteOrder(II);  // the set's numbers change order; the note's bytes cannot
    Bytes written = WriteJpeg(source.set, II);
    const CBlock out(FxExifBlockOf(written));
    EXPECT_EQ(MM, out.order);
    EXPECT_EQ(CBlock(source.Block()).note, out.note);
    EXPECT_EQ(4u, CExifUtil::GetShort(out.note.data(), MM));  // its directory still reads 4 entries

    // A parsed note that has to be rebuilt takes the order asked for.
    CSource canon(MM, FxCanonCamera(MM));
    CExifItem* text = NoteItem(canon.set, 0x0006);
    text->Set(text->GetIFD(), 0x0006, 0, ExifTypeAscii, 6, "Other", MM);
    EXPECT_EQ(II, CBlock(FxExifBlockOf(WriteJpeg(canon.set, II))).order);

    // A TIFF whose strips hold bytes takes the note's order; one with 16-bit samples cannot, and keeps its
    // content.
    for (WORD bits : {8, 16}) {
        SCOPED_TRACE(bits);
        CTestDir dir;
        const std::string path = dir.Path("page.tif");
        const Bytes tiff = FxTiffFile(II, 4, 3, 2, [&](CFxBlock& block, int ifd0) {
            block.Add(ifd0, FxShort(II, 0x0102, {bits, bits, bits}));
        });
        WriteBytes(path, tiff);
        CExifTiff container;
        if (bits == 8) {
            ASSERT_EQ(1, container.WriteToFile(path.c_str(), source.set, II)) << container.GetErrMsg();
            CExif back;
            ASSERT_EQ(0, CExifTiff().ReadFromFile(path.c_str(), back));
            EXPECT_EQ(MM, back.GetByteOrder());
            CExifItem* note = back.GetItem(ExifIfdExif, 0x927C, 0);
            ASSERT_NE(nullptr, note);
            EXPECT_EQ(CBlock(source.Block()).note, Bytes(note->GetValue(), note->GetValue() + note->GetSize()));
            EXPECT_EQ(4.0, back.GetItemNumValue(ExifIfd0, 0x0100, 0));
        } else {
            EXPECT_EQ(0, container.WriteToFile(path.c_str(), source.set, II));
            EXPECT_EQ(tiff, ReadBytes(path));
        }
    }
}

namespace {

// An entry the library makes no item of, beside those of a camera with its tables: none, one of a type it
// cannot size whose 8 bytes lie outside its entry, one whose two LONGs lie outside the note, before or after it, or
// three that share those two LONGs after it.
enum NoteExtra { kNoExtra, kUnsized, kBeforeNote, kAfterNote, kSharedAfterNote };

// The entries of such a note laid out at block offset `at`, `size` bytes long.
std::vector<FxEntry> NoteEntries(tagExifByteOrder order, NoteExtra extra, DWORD at, DWORD size)
{
    std::vector<FxEntry> entries = FxNoteEntriesWithTables(order);
    if (extra == kUnsized) entries.push_back(FxRaw(0x00B7, 13, 2, Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    if (extra == kBeforeNote) entries.push_back(FxLiteral(order, 0x00B7, ExifTypeLong, 2, at - 8));
    if (extra == kAfterNote) entries.push_back(FxLiteral(order, 0x00B7, ExifTypeLong, 2, at + size));
    if (extra == kSharedAfterNote)
        for (WORD tag : {0x00B7, 0x00B8, 0x00B9}) entries.push_back(FxLiteral(order, tag, ExifTypeLong, 2, at + size));
    return entries;
}

// The set read from a camera's block: from a JPEG, or from a TIFF file (in memory) whose note lies 70000 bytes
// in, behind an Exif value that is then deleted, so that the note can no longer keep its place.
struct CCameraSet
{
    static const WORD kFar = 0x9010;
    Bytes block;
    CExif set;
    CCameraSet(tagExifByteOrder order, FxCamera camera, bool distant)
    {
        if (distant) camera.exifMore.push_back(FxUndefined(kFar, Bytes(70000, 0x5A)));
        block = FxCameraBlock(order, camera);
        if (distant) {
            EXPECT_EQ(0, CExifTiff().ReadFromMem(block.data(), (DWORD)block.size(), set));
            EXPECT_EQ(1, set.DelItem(ExifIfdExif, kFar));
        } else {
            const Bytes jpeg = FxInsert(FxPicture(16, 16), 2, FxExifSegment(block));
            EXPECT_EQ(0, CExifJpeg().ReadFromMem(jpeg.data(), (DWORD)jpeg.size(), set));
        }
    }
};

// The set written into a small TIFF file in `order`: the file's bytes, empty when refused (the container's text
// in `error`, and then the file must be as it was).
Bytes WriteTiff(CExif& set, tagExifByteOrder order, std::string* error)
{
    CTestDir dir;
    const std::string path = dir.Path("page.tif");
    const Bytes tiff = FxTiffFile(order, 4, 3, 2);
    WriteBytes(path, tiff);
    CExifTiff container;
    if (container.WriteToFile(path.c_str(), set, order)) return ReadBytes(path);
    *error = container.GetErrMsg();
    EXPECT_EQ(tiff, ReadBytes(path));
    return Bytes();
}

// The EXIF editor's write into a JPEG photograph of the camera's block, with a field the user added before the
// maker note, is refused and leaves the photograph as it was; `set` is what the editor read from it.
void ExpectTheEditorsWriteRefused(tagExifByteOrder order, const FxCamera& camera, CExif& set)
{
    CTestDir dir;
    const std::string photo = dir.Path("photo.jpg");
    const Bytes file = FxInsert(FxPicture(16, 16), 2, FxExifSegment(FxCameraBlock(order, camera)));
    WriteBytes(photo, file);
    ASSERT_EQ(0, CExifJpeg().ReadFromFile(photo.c_str(), set));
    CExifItem artist;
    ASSERT_TRUE(artist.Set(ExifIfd0, 0x013B, 0, ExifTypeAscii, 15, "A photographer", order));
    ASSERT_EQ(1, set.AddItem(artist));
    EXPECT_EQ(0, CExifJpeg().WriteToFile(photo.c_str(), set, order));
    EXPECT_EQ(file, ReadBytes(photo));
}

}  // namespace

// A note whose offsets count from the block's start, written back in place, rebuilt, moved into a JPEG or a TIFF
// or copied with its set: every entry points at its value, whether the library made an item of it or not, and
// whether the value lies in the note or outside it. A note holding an entry the library cannot size is kept
// where it was, or the write is refused.
TEST(MakerNoteKeep, EveryEntryOfANoteWrittenElsewherePointsAtItsValue)
{
    ASSERT_TRUE(UseShippedDatabase());
    struct
    {
        const char* make;
        DWORD header;  // bytes before the directory
        std::function<Bytes(tagExifByteOrder, const std::vector<FxEntry>&, DWORD)> note;
    } layouts[] = {
        {"Canon", 0, FxCanonNote},
        {"OLYMPUS", 8,
         [](tagExifByteOrder o, const std::vector<FxEntry>& e, DWORD at) { return FxOlympusNote(o, e, at, 1); }},
        {"SONY", 12,
         [](tagExifByteOrder o, const std::vector<FxEntry>& e, DWORD at) { return FxSonyNote(o, e, at, "SONY DSC "); }},
    };
    struct
    {
        const char* name;
        bool distant;  // read from a block whose note lies where no written block can keep it
        bool changed;  // a text of the note changes its length: rebuilt from its items
        bool copied;   // a copy of the set is written
        bool intoTiff;
    } paths[] = {
        {"into a JPEG, unchanged", false, false, false, false},
        {"into a JPEG, a text changed", false, true, false, false},
        {"into a TIFF", false, false, false, true},
        {"from far into a JPEG", true, false, false, false},
        {"from far into a TIFF", true, false, false, true},
        {"a copy, from far into a JPEG", true, false, true, false},
    };
    const char* const extras[] = {"", ", an entry of no known size", ", a value before the note",
                                  ", a value after the note", ", a value after the note that three entries share"};
    for (const auto& layout : layouts) {
        for (NoteExtra extra : {kNoExtra, kUnsized, kBeforeNote, kAfterNote, kSharedAfterNote}) {
            for (tagExifByteOrder order : {II, MM}) {
                auto note = layout.note;
                const DWORD size = (DWORD)note(order, NoteEntries(order, extra, 0, 0), 0).size();
                const FxCamera camera = Camera(
                    layout.make, [&](DWORD at) { return note(order, NoteEntries(order, extra, at, size), at); }, size);
                for (const auto& path : paths) {
                    SCOPED_TRACE(std::string(layout.make) + ", " + path.name + (order == II ? " II" : " MM") +
                                 extras[extra]);
                    CCameraSet source(order, camera, path.distant);
                    const CBlock read(source.block);
                    ASSERT_NE(nullptr, source.set.GetMakerNote());
                    if (path.changed) {
                        CExifItem* text = NoteItem(source.set, 0x0006);
                        ASSERT_NE(nullptr, text);
                        text->Set(text->GetIFD(), 0x0006, 0, ExifTypeAscii, 6, "Other", text->GetByteOrder());
                    }
                    source.set.DelItem(ExifIfd0, 0x0131);  // another layout before the note
                    CExif copy;
                    copy = source.set;
                    CExif& set = path.copied ? copy : source.set;
                    std::string error;
                    const Bytes written =
                        path.intoTiff ? WriteTiff(set, order, &error) : FxExifBlockOf(WriteJpeg(set, order, &error));

                    if (extra == kUnsized && (path.distant || path.changed)) {  // it can neither stay nor move
                        EXPECT_TRUE(written.empty());
                        EXPECT_EQ(ExifGetApp()->GetString("Message", "CreateExifDataFail"), error);
                        continue;
                    }
                    const CBlock out(written);
                    if (out.note.empty()) {
                        ADD_FAILURE() << "no note written: " << error;
                        continue;
                    }
                    EXPECT_EQ(path.distant || path.changed, out.noteAt != read.noteAt);  // kept in place, or moved
                    if (extra == kSharedAfterNote) {
                        EXPECT_LE(out.note.size(), read.note.size() + 8);  // the shared value carried once
                    }
                    for (const FxEntry& e : NoteEntries(order, extra, read.noteAt, size)) {
                        SCOPED_TRACE(e.tag);
                        const size_t length = e.literalField ? 8 : e.value.size();
                        const Bytes before =
                            FxEntryValue(source.block, read.noteAt + layout.header, order, e.tag, length);
                        ASSERT_EQ(length, before.size());
                        const Bytes value =
                            path.changed && e.tag == 0x0006 ? Bytes{'O', 't', 'h', 'e', 'r', 0} : before;
                        EXPECT_EQ(value, FxEntryValue(written, out.noteAt + layout.header, order, e.tag, value.size()));
                    }
                }
            }
        }
    }
}

// What a note reaches outside its own bytes (a preview stored after the thumbnail, sub-directories) reads back the
// same, for another reader, after the EXIF editor's write into the photograph itself, a write of a copy of its set
// into a copy of the photograph, a write into a TIFF, and a write of a note rebuilt from its items: the note keeps
// its place with all it reaches, or carries it with every offset moved.
TEST(MakerNoteKeep, WhatANoteReachesOutsideItselfComesBackWithIt)
{
    ASSERT_TRUE(UseShippedDatabase());
    const struct
    {
        const char* name;
        bool copied;
        bool intoTiff;
        bool changed;  // a text of the note changes its length: rebuilt from its items (a note whose items show)
    } paths[] = {
        {"the editor's write into the photograph", false, false, false},
        {"a copy of its set into a copy of the photograph", true, false, false},
        {"into a TIFF", false, true, false},
        {"a text of the note changed", false, false, true},
    };
    for (const FxReachingNote& layout : FxReachingNotes()) {
        for (tagExifByteOrder order : {II, MM}) {
            const Bytes block = FxCameraBlock(order, FxReachingCamera(layout, order));
            const CBlock read(block);
            const FxReached before = FxNoteReaches(block, read.noteAt, order, layout.shape);
            // The preview lies after the thumbnail, outside the note, and is reached.
            const Bytes preview = FxNotePreview(), thumbnail = FxPicture(8, 8);
            ASSERT_GT(std::search(block.begin(), block.end(), preview.begin(), preview.end()),
                      std::search(block.begin(), block.end(), thumbnail.begin(), thumbnail.end()));
            ASSERT_TRUE(std::any_of(before.begin(), before.end(), [&](const auto& r) { return r.second == preview; }));
            for (const auto& path : paths) {
                if (path.changed && !layout.shown) continue;
                SCOPED_TRACE(std::string(layout.name) + ", " + path.name + (order == II ? " II" : " MM"));
                CTestDir dir;
                const std::string photo = dir.Path("photo.jpg");
                WriteBytes(photo, FxInsert(FxPicture(16, 16), 2, FxExifSegment(block)));
                CExif set;
                ASSERT_EQ(0, CExifJpeg().ReadFromFile(photo.c_str(), set));
                CExifMN* note = set.GetMakerNote();
                EXPECT_EQ(layout.shown, note && note->GetItemList());
                // A field the user wrote, before the note in the block.
                CExifItem artist;
                ASSERT_TRUE(artist.Set(ExifIfd0, 0x013B, 0, ExifTypeAscii, 15, "A photographer", order));
                ASSERT_EQ(1, set.AddItem(artist));
                FxReached expected = before;
                if (path.changed) {
                    CExifItem* text = NoteItem(set, 0x0006);
                    ASSERT_NE(nullptr, text);
                    ASSERT_TRUE(text->Set(text->GetIFD(), 0x0006, 0, ExifTypeAscii, 6, "Other", text->GetByteOrder()));
                    for (auto& reached : expected)
                        if (reached.first == "note 0006") reached.second = Bytes{'O', 't', 'h', 'e', 'r', 0};
                }
                CExif copy;
                copy = set;
                CExif& written = path.copied ? copy : set;
                std::string error;
                Bytes out;
                if (path.intoTiff) {
                    out = WriteTiff(written, order, &error);
                } else {
                    const Bytes unchanged = ReadBytes(photo);
                    CExifJpeg jpeg;
                    if (path.changed && !layout.rebuilds) {  // refused: the photograph stays as it was
                        EXPECT_EQ(0, jpeg.WriteToFile(photo.c_str(), written, order));
                        EXPECT_EQ(unchanged, ReadBytes(photo));
                        continue;
                    }
                    ASSERT_EQ(1, jpeg.WriteToFile(photo.c_str(), written, order)) << jpeg.GetErrMsg();
                    out = FxExifBlockOf(ReadBytes(photo));
                }
                CBlock after(out);
                ASSERT_FALSE(after.note.empty()) << error;
                const CExifItem* field = after.Get(ExifIfd0, 0x013B);
                ASSERT_NE(nullptr, field);
                EXPECT_EQ(std::string("A photographer"), (const char*)field->GetValue());
                EXPECT_EQ(path.changed, after.note.size() != read.note.size());  // rebuilt, or kept as read
                EXPECT_EQ(expected, FxNoteReaches(out, after.noteAt, order, layout.shape));
            }
        }
    }
}

// A note whose header the library knows but whose directory is sound in neither byte order ("AOC" 00 "MM" over
// bytes that are no directory) reaches what nobody can tell: the EXIF editor's write into the photograph, a copy of
// its set into another JPEG and a write into a TIFF are refused, the files as they were; never a note left pointing
// at other bytes of a new block.
TEST(MakerNoteKeep, ANoteOfAKnownHeaderThatCannotBeReadIsNeverWritten)
{
    ASSERT_TRUE(UseShippedDatabase());
    Bytes note = {'A', 'O', 'C', 0, 'M', 'M', 0x7F, 0x7E};  // counts that fit the note in neither order
    note.resize(48, 0x55);
    for (const char* make : {"PENTAX Corporation", "Generic Imaging"}) {
        for (tagExifByteOrder order : {II, MM}) {
            SCOPED_TRACE(std::string(make) + (order == II ? " II" : " MM"));
            CExif set;
            ExpectTheEditorsWriteRefused(order,
                                         Camera(
                                             make, [note](DWORD) { return note; }, (DWORD)note.size()),
                                         set);
            CExif copy;
            copy = set;
            std::string error;
            EXPECT_TRUE(WriteJpeg(copy, order, &error).empty());
            EXPECT_TRUE(WriteTiff(set, order, &error).empty());
        }
    }
}

// A preview directory offset that reached no directory (a real camera's points 9 bytes past its note, at spaces
// whose count runs past the block's end) reaches none after the EXIF editor's write into the photograph, nor once
// the note had to move: it reads an empty directory, never another structure of the new block (such as the
// Interoperability IFD), and the note kept in place keeps its bytes.
TEST(MakerNoteKeep, AnOffsetThatReachedNoDirectoryReachesNoneAfterAWrite)
{
    ASSERT_TRUE(UseShippedDatabase());
    for (tagExifByteOrder order : {II, MM}) {
        auto note = [order](DWORD pointer) {
            std::vector<FxEntry> entries = FxNoteEntries(order);
            entries.push_back(FxLong(order, 0x0011, {pointer}));
            return FxNikonNoteB(order, entries);
        };
        const DWORD size = (DWORD)note(0).size();
        auto make = [note, size](DWORD) { return note(size - 1); };  // 9 bytes past its end, counted 10 bytes in
        FxCamera camera = Camera("NIKON", make, size);
        camera.exifMore.push_back(FxUndefined(0x9280, Bytes(64, ' ')));  // laid right after the note
        // The count of the directory the note's 0x0011 reaches in a block, and that place; count 0xFFFFFFFF
        // when it lies outside the block.
        auto reached = [order](const Bytes& block, DWORD noteAt, DWORD& at) -> DWORD {
            const Bytes note(block.begin() + noteAt, block.end());
            const DWORD directory = 10 + CExifUtil::GetLong(note.data() + 14, order);
            const Bytes field = FxEntryValue(note, directory, order, 0x0011, 4);
            if (field.size() != 4) return 0xFFFFFFFF;
            at = noteAt + 10 + CExifUtil::GetLong(field.data(), order);
            return (unsigned long long)at + 2 <= block.size() ? CExifUtil::GetShort(block.data() + at, order)
                                                              : 0xFFFFFFFF;
        };
        for (bool distant : {false, true}) {
            SCOPED_TRACE(std::string(distant ? "moved" : "kept in place") + (order == II ? " II" : " MM"));
            CCameraSet source(order, camera, distant);
            const CBlock read(source.block);
            ASSERT_EQ(make(0), read.note);
            DWORD before = 0;
            ASSERT_EQ(0x2020u, reached(source.block, read.noteAt, before));
            ASSERT_GT((unsigned long long)before + 2 + 12 * 0x2020, source.block.size());  // it reached no directory
            // The editor's write into the photograph, with a field the user added before the note.
            CTestDir dir;
            const std::string photo = dir.Path("photo.jpg");
            WriteBytes(photo, FxInsert(FxPicture(16, 16), 2,
                                       FxExifSegment(distant ? FxCameraBlock(order, camera) : source.block)));
            CExif set;
            ASSERT_EQ(0, CExifJpeg().ReadFromFile(photo.c_str(), set));
            CExif& written = distant ? source.set : set;
            CExifItem artist;
            ASSERT_TRUE(artist.Set(ExifIfd0, 0x013B, 0, ExifTypeAscii, 15, "A photographer", order));
            ASSERT_EQ(1, written.AddItem(artist));
            ASSERT_EQ(1, CExifJpeg().WriteToFile(photo.c_str(), written, order));
            const Bytes block = FxExifBlockOf(ReadBytes(photo));
            CBlock out(block);
            ASSERT_FALSE(out.note.empty());
            DWORD after = 0;
            EXPECT_EQ(0u, reached(block, out.noteAt, after));
            ASSERT_LE((unsigned long long)after + 6, block.size());
            EXPECT_EQ(Bytes(4, 0), Bytes(block.begin() + after + 2, block.begin() + after + 6));  // no next link
            const CExifItem* interop = out.Get(ExifIfdExif, 0xA005);
            ASSERT_NE(nullptr, interop);
            EXPECT_NE(CExifUtil::GetLong(interop->GetValue(), order), after);
            if (!distant) {
                EXPECT_EQ(read.noteAt, out.noteAt);
                EXPECT_EQ(read.note, out.note);
            } else {
                EXPECT_NE(read.noteAt, out.noteAt);
            }
        }
        // Where a value the note reaches lies over that place, no empty directory can be made there without
        // changing the value: the write is refused and the photograph stays as it was.
        {
            SCOPED_TRACE(order == II ? "a value over it, II" : "a value over it, MM");
            auto tangled = [order](DWORD pointer) {
                std::vector<FxEntry> entries = FxNoteEntries(order);
                entries.push_back(FxLong(order, 0x0011, {pointer}));
                entries.push_back(FxLiteral(order, 0x00B7, ExifTypeLong, 2, pointer));
                return FxNikonNoteB(order, entries);
            };
            const DWORD length = (DWORD)tangled(0).size();
            FxCamera over = Camera(
                "NIKON", [tangled, length](DWORD) { return tangled(length - 1); }, length);
            over.exifMore = camera.exifMore;
            CExif set;
            ExpectTheEditorsWriteRefused(order, over, set);
        }
    }
}
