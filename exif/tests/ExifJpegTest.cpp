// ExifJpegTest.cpp - the JPEG container: the marker walk, what a read fills, writing the APP1 "Exif" segment
// into a picture made by libjpeg and removing it, with every other byte of the file kept.
#include "Exif.h"
#include "ExifFixtures.h"
#include "ExifItem.h"
#include "ExifJpeg.h"
#include "ExifMakerNote.h"
#include "ExifUtil.h"
#include "FileStatus.h"
#include "TbImage.h"
#include "TbJpegFile.h"
#include "TbUtil.h"
#include "TestDatabase.h"
#include <cstring>
#include <gtest/gtest.h>

using namespace Tembra;

namespace {

// Short names for the two byte orders; the read and write tests below loop over both so that each
// check runs once little-endian and once big-endian.
const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM;

// Starts from the Canon fixture camera in the given order and replaces its thumbnail, so a call
// without a thumbnail argument leaves it holding empty bytes.
FxCamera CanonCamera(tagExifByteOrder order, const Bytes& thumbnail = Bytes())
{
    FxCamera camera = FxCanonCamera(order);
    camera.thumbnail = thumbnail;
    return camera;
}

// A picture with the given segments right after SOI (and without JFIF when asked).
Bytes Picture(const Bytes& segments, bool jfif = true)
{
    // A 24 x 16 picture; ReadFillsItems later expects exactly these numbers back in the image
    // information.
    Bytes picture = FxPicture(24, 16);
    if (!jfif) picture = FxWithoutJfif(picture);
    // With JFIF the segments go right after its APP0 segment; without it they go at offset 2, just
    // after the two SOI bytes.
    return FxInsert(picture, jfif ? FxAfterJfif(picture) : 2, segments);
}

// Index of the first occurrence of needle, or std::string::npos when there is none; std::search
// returns begin for an empty needle, so that case gives 0.
size_t Find(const Bytes& haystack, const Bytes& needle)
{
    auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    return it == haystack.end() ? std::string::npos : (size_t)(it - haystack.begin());
}

}  // namespace

TEST(ExifJpeg, ReadFillsItemsIptcMakerNoteAndPictureFacts)
{
    ASSERT_TRUE(UseShippedDatabase());
    for (tagExifByteOrder order : {II, MM}) {
        SCOPED_TRACE(order == II ? "II" : "MM");
        CTestDir dir;
        std::string path = dir.Path("photo.jpg");
        // One IPTC resource (id 0x0404) holding two record-2 datasets; the checks below expect two
        // IPTC items, the first with tag 25 and IFD value 0x1C02.
        Bytes iptc = FxResources({{0x0404, FxIptc({{2, 25, "one"}, {2, 120, "caption"}})}});
        // The Exif segment comes first and the APP13 segment second, and the camera's thumbnail is
        // itself an 8 x 8 picture, which is why the thumbnail IFD is expected to hold items.
        WriteBytes(path, Picture(Cat({FxExifSegment(FxCameraBlock(order, CanonCamera(order, FxPicture(8, 8)))),
                                      FxIptcSegment(iptc)})));
        CExifJpeg jpeg;
        // This overload fills the reader's own CExif, which the checks then reach through GetExif.
        ASSERT_EQ(0, jpeg.ReadFromFile(path.c_str())) << jpeg.GetErrMsg();
        CExif* exif = jpeg.GetExif();
        EXPECT_EQ(path, jpeg.GetFilename());
        EXPECT_EQ(order, exif->GetByteOrder());
        EXPECT_EQ(ExifDataJpeg, exif->GetImgDataFormat());
        EXPECT_EQ("Canon", std::string(exif->GetItemStrValue(ExifIfd0, 0x010F).c_str()));
        // The GPS item and the thumbnail item both come from the Canon camera fixture, so their
        // presence shows that the GPS IFD and IFD1 were followed.
        EXPECT_NE(nullptr, exif->GetItem(ExifIfdGps, 0x0002, 0));
        EXPECT_NE(nullptr, exif->GetItem(ExifIfdThumbnail, 0x0001, 0));
        ASSERT_EQ(2u, exif->GetIptcList()->size());
        EXPECT_EQ(0x1C02, (*exif->GetIptcList())[0]->GetIFD());
        EXPECT_EQ(25, (*exif->GetIptcList())[0]->GetTag());
        ASSERT_NE(nullptr, exif->GetMakerNote());
        // 0xA001 is the maker id that the Canon note class reports; the maker-note tests build the
        // same id through CreateByMaker.
        EXPECT_EQ(0xA001, exif->GetMakerNote()->GetIFDMakerNote());
        // Sorted by item id.
        std::vector<CExifItem*>& items = *exif->GetItemList();
        // Only a non-decreasing order is required, so two items with the same id still pass.
        for (size_t i = 1; i < items.size(); ++i) EXPECT_LE(items[i - 1]->GetID(), items[i]->GetID());
        // Reading from a file fills the image information from the picture itself: its path, the
        // 24 x 16 frame and the density values.
        tagImageInformation* info = exif->GetImgInfo();
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(path, info->path);
        EXPECT_EQ(24u, info->width);
        EXPECT_EQ(16u, info->height);
        EXPECT_EQ(24, info->bits);
        EXPECT_EQ(1, info->densityUnit);
        EXPECT_EQ(72, info->xDensity);
    }
}

TEST(ExifJpeg, MarkerWalkFindsTheSegmentsItKeeps)
{
    ASSERT_TRUE(UseShippedDatabase());
    // The two blocks differ only in byte order, so GetByteOrder shows which of them the walk read.
    const Bytes block = FxCameraBlock(II, FxCamera());
    const Bytes other = FxCameraBlock(MM, FxCamera());
    // An APP1 segment that is not an Exif segment; the walk must pass over it and still find the
    // Exif segment that follows.
    Bytes xmp = FxSegment(0xE1, Bytes{'h', 't', 't', 'p', ':', '/', '/', 'n', 's', 0});
    // The case that uses this segment still expects width 24, the picture's own frame, so the size
    // is not taken from this SOF1 segment, and it returns -1 because the file holds no Exif.
    Bytes sof1 = FxSegment(0xC1, Bytes{8, 0, 99, 0, 77, 3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1});
    // A SOF0 segment with a component count of zero: its case reads the Exif (result 0) but
    // reports "Invalid Components Number" and leaves no image information, so the width is 0.
    Bytes sof0NoComponents = FxSegment(0xC0, Bytes{8, 0, 16, 0, 24, 0, 0, 0, 0});
    Bytes picture = FxPicture(24, 16);
    Bytes filled = picture;
    // The three extra bytes shift everything behind them, so the "fill bytes" case inserts the
    // Exif segment at FxAfterJfif(picture) + 3.
    filled.insert(filled.begin() + 2, {0xFF, 0xFF, 0xFF});  // odd number of fill bytes before APP0
    Bytes cut = FxInsert(picture, 2, FxExifSegment(block));
    // The Exif segment is inserted and the file is then cut to 40 bytes, so the segment's stated
    // length runs past the end of the data.
    cut.resize(40);
    // IPTC after another writer's resource, in a block split over two APP13 segments as writers split a block
    // over 64 KB (here inside the IPTC resource), and a second IPTC resource in a segment of its own.
    const Bytes resources = Cat({FxResources({{0x0BB8, Bytes(9, 7)}}, "PHUT"),
                                 FxResources({{0x0404, FxIptc({{2, 25, "one"}, {2, 120, "caption"}})}})});
    // The cut falls 12 bytes before the end, so the second APP13 segment carries only the last 12
    // bytes of the IPTC resource.
    const size_t half = resources.size() - 12;
    const Bytes split = Cat({FxIptcSegment(Bytes(resources.begin(), resources.begin() + (long)half)),
                             FxIptcSegment(Bytes(resources.begin() + (long)half, resources.end()))});
    // A third IPTC dataset in a resource of its own; the last case expects 2 + 1 = 3 IPTC items in
    // all.
    const Bytes more = FxIptcSegment(FxResources({{0x0404, FxIptc({{2, 25, "two"}})}}));
    struct
    {
        const char* name;
        Bytes file;
        // 0 when the Exif was read, -1 when the file has no Exif, -2 when the walk fails.
        int result;
        const char* error;       // null: not checked
        tagExifByteOrder order;  // of the items read
        // Width from the image information, or 0 when the read leaves none.
        DWORD width;
        size_t iptc = 0;  // IPTC items read
    } cases[] = {
        {"XMP before Exif", Picture(Cat({xmp, FxExifSegment(block)})), 0, nullptr, II, 24},
        {"two Exif segments", Picture(Cat({FxExifSegment(other), FxExifSegment(block)})), 0, nullptr, MM, 24},
        {"SOF1 before SOF0", Picture(sof1), -1, nullptr, (tagExifByteOrder)0, 24},
        {"frame without components", Picture(Cat({FxExifSegment(block), sof0NoComponents})), 0,
         "Invalid Components Number", II, 0},
        {"fill bytes", FxInsert(filled, FxAfterJfif(picture) + 3, FxExifSegment(block)), 0, nullptr, II, 24},
        {"no SOI", Bytes(picture.begin() + 2, picture.end()), -2, "No JPEG File", (tagExifByteOrder)0, 0},
        {"segment cut short", cut, -2, "Read Section Data Fail", (tagExifByteOrder)0, 0},
        {"length under 2", Bytes{0xFF, 0xD8, 0xFF, 0xE1, 0, 1, 0}, -2, "Invalid jpeg marker section length",
         (tagExifByteOrder)0, 0},
        {"length cut off", Bytes{0xFF, 0xD8, 0xFF, 0xE1, 0}, -2, "Read Section Length Error", (tagExifByteOrder)0, 0},
        {"no marker before the end", Bytes{0xFF, 0xD8, 0xFF, 0xFF, 0x00, 0x12}, -2, "Too Many Padding Bytes",
         (tagExifByteOrder)0, 0},
        {"nothing kept", Bytes{0xFF, 0xD8, 0xFF, 0xD9}, -2, "", (tagExifByteOrder)0, 0},
        {"IPTC after a PHUT resource", Picture(Cat({FxExifSegment(block), FxIptcSegment(resources)})), 0, nullptr, II,
         24, 2},
        {"IPTC split over two APP13 segments", Picture(Cat({FxExifSegment(block), split})), 0, nullptr, II, 24, 2},
        {"IPTC in two resources and three segments", Picture(Cat({split, FxExifSegment(block), more})), 0, nullptr, II,
         24, 3},
    };
    CTestDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.Path("walk.jpg");
        WriteBytes(path, c.file);
        CExifJpeg jpeg;
        CExif exif;
        int result = jpeg.ReadFromFile(path.c_str(), exif);
        std::string error = jpeg.GetErrMsg();
        EXPECT_EQ(c.result, result) << error;
        if (c.error) {
            EXPECT_EQ(c.error, error);
        }
        if (c.result == 0) {
            EXPECT_EQ(c.order, exif.GetByteOrder());
        }
        // A null GetImgInfo counts as width 0, which matches the failed cases and the frame
        // without components.
        EXPECT_EQ(c.width, exif.GetImgInfo() ? exif.GetImgInfo()->width : 0u);
        EXPECT_EQ(c.iptc, exif.GetIptcList()->size());
        // The same bytes in memory give the same result.
        CExif fromMemory;
        // Only the return code is compared here; reading from memory gives no path, so the image
        // information can differ.
        EXPECT_EQ(c.result, jpeg.ReadFromMem(c.file.data(), (DWORD)c.file.size(), fromMemory));
    }
}

TEST(ExifJpeg, PictureWithoutExifGivesMinusOneWithTheRestRead)
{
    ASSERT_TRUE(UseShippedDatabase());
    // A picture whose only extra segment is APP13, with one record-2 dataset.
    Bytes file = Picture(FxIptcSegment(FxResources({{0x0404, FxIptc({{2, 5, "title"}})}})));
    CExifJpeg jpeg;
    CExif exif;
    // -1 still leaves the IPTC data read and the data format set; only the Exif part is empty.
    EXPECT_EQ(-1, jpeg.ReadFromMem(file.data(), (DWORD)file.size(), exif));
    EXPECT_EQ(ExifGetApp()->GetString("Message", "NoExifExist"), jpeg.GetErrMsg());
    EXPECT_TRUE(exif.IsEmpty());
    EXPECT_EQ(1u, exif.GetIptcList()->size());
    EXPECT_EQ(ExifDataJpeg, exif.GetImgDataFormat());
    EXPECT_EQ(nullptr, exif.GetImgInfo());  // read from memory: no path
}

TEST(ExifJpeg, ReadStartsFromAnEmptySetAndKeepsTheNameOnlyWhenReadable)
{
    ASSERT_TRUE(UseShippedDatabase());
    Bytes file = Picture(FxExifSegment(FxCameraBlock(MM, CanonCamera(MM))));
    CExifJpeg jpeg;
    // Reads into the reader's own CExif, so that the next read can show it being cleared.
    ASSERT_EQ(0, jpeg.ReadFromMem(file.data(), (DWORD)file.size(), *jpeg.GetExif()));
    ASSERT_FALSE(jpeg.IsEmpty());
    Bytes bare = FxPicture(8, 8);
    // A second read of a picture without Exif first empties what the last read filled: no items,
    // no maker note and a byte order of 0.
    EXPECT_EQ(-1, jpeg.ReadFromMem(bare.data(), (DWORD)bare.size(), *jpeg.GetExif()));
    EXPECT_TRUE(jpeg.IsEmpty());
    EXPECT_EQ(nullptr, jpeg.GetExif()->GetMakerNote());
    EXPECT_EQ(0, (int)jpeg.GetExif()->GetByteOrder());

    CTestDir dir;
    // When the file cannot be opened, no file name is kept from the attempt.
    EXPECT_EQ(-2, jpeg.ReadFromFile(dir.Path("missing.jpg").c_str()));
    EXPECT_EQ("", jpeg.GetFilename());
    std::string error = jpeg.GetErrMsg();
    // The message is the OpenFileFail text, a CR LF pair and then the path that failed.
    EXPECT_EQ(ExifGetApp()->GetString("Message", "OpenFileFail") + ":\r\n" + dir.Path("missing.jpg"), error);
    EXPECT_EQ(-2, jpeg.ReadFromFile(nullptr));
    EXPECT_EQ(ExifGetApp()->GetString("Message", "FilenameIsNull"), jpeg.GetErrMsg());
    // A null buffer fails with -2 even though a nonzero length is given.
    EXPECT_EQ(-2, jpeg.ReadFromMem(nullptr, 5, *jpeg.GetExif()));
    EXPECT_EQ(0, jpeg.Create(640, 480, 72, 72, 2, II, ExifDataRgb));
}

TEST(ExifJpeg, WritingPutsTheSegmentInItsPlaceAndKeepsEveryOtherByte)
{
    ASSERT_TRUE(UseShippedDatabase());
    // Source items come from a big-endian Canon camera with a 16 x 8 thumbnail; the reader lives
    // only inside the braces, and only source is used afterwards.
    CExif source;
    {
        CExifJpeg reader;
        Bytes camera = Picture(FxExifSegment(FxCameraBlock(MM, CanonCamera(MM, FxPicture(16, 8)))));
        ASSERT_EQ(0, reader.ReadFromMem(camera.data(), (DWORD)camera.size(), source));
    }
    const Bytes picture = FxPicture(24, 16);
    // A little-endian Exif segment that the "exchanged" case places where the new one must go, so
    // the writer has to replace it.
    const Bytes old = FxExifSegment(FxCameraBlock(II, FxCamera()));
    struct
    {
        const char* name;
        Bytes file;
        size_t at;       // where the new segment must start
        size_t dropped;  // bytes of the old segment
    } cases[] = {
        {"after JFIF", picture, FxAfterJfif(picture), 0},
        {"no JFIF", FxWithoutJfif(picture), 2, 0},
        {"exchanged", FxInsert(picture, FxAfterJfif(picture), old), FxAfterJfif(picture), old.size()},
    };
    // The write order changes between passes, but the read-back order is always expected to be MM
    // (see the comment further down).
    for (tagExifByteOrder order : {II, MM}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            CTestDir dir;
            std::string path = dir.Path("out.jpg");
            WriteBytes(path, c.file);
            CExifJpeg writer;
            // WriteToFile returns 1 on success; the limit test below shows 0 on failure.
            ASSERT_EQ(1, writer.WriteToFile(path.c_str(), source, order)) << writer.GetErrMsg();
            Bytes written = ReadBytes(path);
            ASSERT_GT(written.size(), c.at + 4);
            // Every byte before the insert point, SOI and any JFIF segment, must be unchanged.
            EXPECT_EQ(0, memcmp(written.data(), c.file.data(), c.at));
            EXPECT_EQ(0xE1, written[c.at + 1]);
            // The length field is big-endian and counts itself but not the two marker bytes; for
            // example length bytes 0x12 0x34 give 2 + 0x1234 = 4662 bytes from the 0xFF.
            size_t segment = 2 + (((size_t)written[c.at + 2] << 8) | written[c.at + 3]);
            // The file may change in size only by the new segment minus the old one, so nothing
            // else can have been added or dropped.
            ASSERT_EQ(written.size() - segment, c.file.size() - c.dropped);
            // Everything after the new segment must match everything after the old one byte for
            // byte.
            EXPECT_EQ(0, memcmp(written.data() + c.at + segment, c.file.data() + c.at + c.dropped,
                                c.file.size() - c.at - c.dropped));
            EXPECT_EQ(1u, dir.List().size());  // no temporary file left behind

            CExifJpeg reader;
            CExif back;
            ASSERT_EQ(0, reader.ReadFromFile(path.c_str(), back));
            // The Canon note goes back as it was read, so the block keeps the order it was read in.
            EXPECT_EQ(MM, back.GetByteOrder());
            for (CExifItem* item : *source.GetItemList()) {
                // Items that hold offsets (the Exif, GPS and interoperability pointers and the
                // maker note) and the IFD1 items are skipped; the rest must come back with
                // identical bytes.
                if (item->GetTag() == 0x8769 || item->GetTag() == 0x8825 || item->GetTag() == 0xA005 ||
                    item->GetTag() == 0x927C || item->GetIFD() == ExifIfd1)
                    continue;  // offsets: different in the new block
                CExifItem* read = back.GetItem(item->GetIFD(), item->GetTag(), 0);
                ASSERT_NE(nullptr, read) << FxDescribe(item);
                // A copy of the source item is turned to MM, the order the block comes back in, so
                // that the raw value bytes can be compared.
                CExifItem expected = *item;
                expected.ChangeByteOrder(MM);
                ASSERT_EQ(expected.GetSize(), read->GetSize());
                EXPECT_EQ(0, memcmp(expected.GetValue(), read->GetValue(), read->GetSize())) << FxDescribe(item);
            }
            ASSERT_NE(nullptr, back.GetMakerNote());
            // The Canon note read back must still hold the four items that the camera fixture's
            // note carries.
            EXPECT_EQ(4u, back.GetMakerNote()->GetItemList()->size());
            CTbImage image;
            EXPECT_EQ(1, back.GetThumbnail(image));
            // The thumbnail must decode at the 16-pixel width of the FxPicture(16, 8) given to the
            // camera.
            EXPECT_EQ(16, image.GetWidth());
        }
    }
    // The picture still decodes as it did.
    CTestDir dir;
    std::string path = dir.Path("decoded.jpg");
    WriteBytes(path, picture);
    CExifJpeg writer;
    // The picture is decoded after the write into `after`, then the original bytes are restored
    // and decoded into `before`, so both decodes read from the same path.
    ASSERT_EQ(1, writer.WriteToFile(path.c_str(), source, MM));
    CTbImage before, after;
    ASSERT_TRUE(CTbJpegFile()._LoadFile(path.c_str(), &after, 0));
    WriteBytes(path, picture);
    ASSERT_TRUE(CTbJpegFile()._LoadFile(path.c_str(), &before, 0));
    // 24 x 16 pixels at four bytes each is 1536 bytes of pixel data compared.
    EXPECT_EQ(0, memcmp(before.GetBits(), after.GetBits(), 24 * 16 * 4));
}

TEST(ExifJpeg, BlocksOverTheSegmentLimitAreRefusedAndTheFileKept)
{
    ASSERT_TRUE(UseShippedDatabase());
    // One IFD0 text of n bytes gives a block of 26 + n bytes (n even).
    for (DWORD block : {65524u, 65526u}) {
        CExif exif;
        // block - 27 characters plus the terminating NUL make block - 26 bytes; for example 65524
        // - 26 = 65498, which is even as the rule above needs.
        std::string text(block - 26 - 1, 'x');
        CExifItem item;
        item.Set(ExifIfd0, 0x010E, 0, ExifTypeAscii, (DWORD)text.size() + 1, text.c_str(), II);
        exif.AddItem(item);
        CTestDir dir;
        std::string path = dir.Path("limit.jpg");
        Bytes picture = FxPicture(8, 8);
        WriteBytes(path, picture);
        CExifJpeg writer;
        int result = writer.WriteToFile(path.c_str(), exif, II);
        Bytes after = ReadBytes(path);
        if (block == 65524u) {
            EXPECT_EQ(1, result);
            // The file grows by the block and the 10 bytes around it, four of which are the APP1
            // marker and its length field.
            EXPECT_EQ(picture.size() + block + 10, after.size());
        } else {
            EXPECT_EQ(0, result);
            // On refusal the file must stay byte-identical and no temporary file may remain in the
            // folder.
            EXPECT_EQ(picture, after);
            std::string expected;
            FormatString(expected, "%u", 65536u);
            EXPECT_NE(std::string::npos, writer.GetErrMsg().find(expected));
            EXPECT_EQ(1u, dir.List().size());
        }
    }
    CExifJpeg writer;
    CExif exif;
    CTestDir dir;
    // Unlike reading, a write that cannot open its file reports the bare OpenFileFail text, with
    // no path added.
    EXPECT_EQ(0, writer.WriteToFile(dir.Path("none.jpg").c_str(), exif, II));
    EXPECT_EQ(ExifGetApp()->GetString("Message", "OpenFileFail"), writer.GetErrMsg());
    std::string notJpeg = dir.Path("text.jpg");
    WriteBytes(notJpeg, Bytes{'t', 'e', 'x', 't'});
    // A file that is not a JPEG fails with ReadJMSFail, and its four bytes stay as they were.
    EXPECT_EQ(0, writer.WriteToFile(notJpeg.c_str(), exif, II));
    EXPECT_EQ(ExifGetApp()->GetString("Message", "ReadJMSFail"), writer.GetErrMsg());
    EXPECT_EQ((Bytes{'t', 'e', 'x', 't'}), ReadBytes(notJpeg));
}

TEST(ExifJpeg, RemovingTakesOutEveryExifSegmentAndKeepsTheDensity)
{
    ASSERT_TRUE(UseShippedDatabase());
    // A big-endian Exif segment whose IFD0 holds XResolution, a YResolution of half that value,
    // and ResolutionUnit; the removal turns these into a JFIF density.
    auto camera = [](DWORD xres, DWORD denominator, DWORD unit) {
        CFxBlock block(MM);
        int ifd0 = block.Ifd();
        block.Add(ifd0, FxRational(MM, 0x011A, {{xres, denominator}}));
        block.Add(ifd0, FxRational(MM, 0x011B, {{xres / 2, denominator}}));
        block.Add(ifd0, FxShort(MM, 0x0128, {unit}));
        return FxExifSegment(block.Build());
    };
    // An Exif segment whose payload is not a readable block; its case expects the density to fall
    // back to unit 1 at 72 x 72.
    Bytes broken = FxExifSegment(Bytes{'X', 'X', 0, 0, 0, 0, 0, 0});
    struct
    {
        const char* name;
        Bytes segments;
        bool jfif;
        int unit, x, y;  // of the APP0 segment put in; 0: none put in
        size_t removed;
    } cases[] = {
        {"inches", camera(300, 1, 2), false, 1, 300, 150, 1},
        {"centimetres", camera(118, 1, 3), false, 2, 118, 59, 1},
        {"fraction cut", camera(2997, 10, 2), false, 1, 299, 149, 1},
        {"unreadable EXIF", broken, false, 1, 72, 72, 1},
        {"with JFIF", camera(300, 1, 2), true, 0, 0, 0, 1},
        {"two EXIF segments", Cat({camera(300, 1, 2), FxSegment(0xE2, Bytes(10, 0)), camera(200, 1, 2)}), false, 1, 300,
         150, 2},
        {"no EXIF", FxSegment(0xE2, Bytes(10, 0)), false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = Picture(c.segments, c.jfif);
        CTestDir dir;
        std::string path = dir.Path("remove.jpg");
        WriteBytes(path, file);
        CExifJpeg jpeg;
        // Removal returns 1 even when the file has no Exif segment; the "no EXIF" case then
        // expects the file unchanged.
        EXPECT_EQ(1, jpeg.RemoveFromFile(path.c_str()));
        Bytes after = ReadBytes(path);
        // No trace of an Exif header may remain anywhere in the file.
        EXPECT_EQ(std::string::npos, Find(after, Bytes{'E', 'x', 'i', 'f', 0, 0}));
        if (c.removed == 0) {
            EXPECT_EQ(file, after);
            continue;
        }
        // Everything else is where it was: the tail of the file after the EXIF segments is unchanged.
        Bytes tail(file.end() - 200, file.end());
        // The last 200 bytes are compared, which must lie past every inserted segment in these
        // small pictures.
        EXPECT_EQ(tail, Bytes(after.end() - 200, after.end()));
        if (c.unit) {
            // The JFIF APP0 segment expected in place of the Exif one: marker, length 16, the
            // identifier, version bytes, then the unit and the x and y densities as big-endian
            // 16-bit values, then a 0 x 0 thumbnail.
            Bytes app0 = {0xFF,
                          0xE0,
                          0,
                          16,
                          'J',
                          'F',
                          'I',
                          'F',
                          0,
                          1,
                          2,
                          (BYTE)c.unit,
                          (BYTE)(c.x >> 8),
                          (BYTE)c.x,
                          (BYTE)(c.y >> 8),
                          (BYTE)c.y,
                          0,
                          0};
            // The new APP0 segment must take up the 18 bytes that directly follow SOI.
            EXPECT_EQ(app0, Bytes(after.begin() + 2, after.begin() + 20));
        } else {
            // When the picture already has JFIF, no APP0 is added, so the file shrinks by exactly
            // the removed segment bytes.
            EXPECT_EQ(file.size() - after.size(), c.segments.size());
        }
    }
    CExifJpeg jpeg;
    // A null path returns 0.
    EXPECT_EQ(0, jpeg.RemoveFromFile(nullptr));
}

TEST(ExifJpeg, FileStatusGivesSizesOfFilesOnly)
{
    CTestDir dir;
    std::string path = dir.Path("five.bin");
    WriteBytes(path, Bytes(5, 1));
    CTbFileStatus status;
    // Before any Get, the size reads as -1.
    EXPECT_EQ(-1, status.GetSize());
    ASSERT_EQ(1, status.Get(path.c_str()));
    EXPECT_FALSE(status.IsEmpty());
    EXPECT_EQ(5, status.GetSize());
    // Get on a folder succeeds but reports a size of -1, so only files have sizes.
    ASSERT_EQ(1, status.Get(dir.Folder().c_str()));
    EXPECT_EQ(-1, status.GetSize());
    // A failed Get also empties the status that the earlier Get filled.
    EXPECT_EQ(0, status.Get(dir.Path("missing").c_str()));
    EXPECT_TRUE(status.IsEmpty());
    EXPECT_EQ(0, status.Get(nullptr));
}
