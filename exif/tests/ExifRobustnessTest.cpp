// ExifRobustnessTest.cpp - the sweep: truncated and bit-flipped copies of camera-like JPEG files (every maker
// format, both byte orders, thumbnails, IPTC), TIFF files and templets go through every container, and what
// was read goes through the builder, the thumbnail, the meanings and the export. Every read must give 0, -1
// or -2 (natively the build runs under AddressSanitizer, so any stray access fails the run); a few of the
// damaged files are also rewritten and cleaned through the file writers.
#include "Exif.h"
#include "ExifFixtures.h"
#include "ExifItem.h"
#include "ExifJpeg.h"
#include "ExifMakerNote.h"
#include "ExifTemplet.h"
#include "ExifTiff.h"
#include "ExifUtil.h"
#include "TbImage.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>
#include <random>

using namespace Tembra;

namespace {

// One input for the sweep: a name for SCOPED_TRACE and the whole file's bytes.
struct stuSample
{
    std::string name;
    Bytes bytes;
};

// For each byte order, a JPEG per maker (Exif block with thumbnail plus an IPTC segment, inserted
// after the JFIF segment) and a TIFF file, then one templet; values come before directories only
// in MM, so both layouts are swept.
std::vector<stuSample> Samples()
{
    std::vector<stuSample> samples;
    Bytes picture = FxPicture(24, 16);
    Bytes thumbnail = FxPicture(16, 12);
    Bytes iptc = FxIptcSegment(FxResources({{0x0404, FxIptc({{2, 0, std::string("\0\4", 2)}, {2, 25, "word"}})}}));
    for (tagExifByteOrder order : {ExifOrderII, ExifOrderMM}) {
        for (const FxMaker& maker : FxMakers()) {
            FxCamera camera = FxMakerCamera(maker, order);
            camera.thumbnail = thumbnail;
            camera.valuesFirst = order == ExifOrderMM;
            Bytes segments = FxExifSegment(FxCameraBlock(order, camera));
            segments.insert(segments.end(), iptc.begin(), iptc.end());
            samples.push_back({std::string("jpeg ") + maker.make, FxInsert(picture, FxAfterJfif(picture), segments)});
        }
        // The TIFF sample carries IPTC in tag 0x83BB, a Canon maker note and an IFD1 with a 2 x 2
        // uncompressed RGB strip of 2 * 2 * 3 = 12 bytes.
        samples.push_back({"tiff", FxTiffFile(order, 6, 4, 2, [order](CFxBlock& b, int ifd0) {
                               int exif = b.Ifd(), ifd1 = b.Ifd();
                               b.Add(ifd0, FxAscii(0x010F, "Canon"));
                               b.Add(ifd0, FxUndefined(0x83BB, FxIptc({{2, 25, "tiff"}})));
                               b.Pointer(ifd0, 0x8769, exif);
                               b.Add(exif, FxShort(order, 0x8827, {100}));
                               // The note is built once at offset 0 only for its size; Placed then
                               // calls the lambda with the offset where it lands, so the note is
                               // built for its real position.
                               b.Placed(exif, 0x927C, (DWORD)FxCanonNote(order, FxNoteEntries(order), 0).size(),
                                        [order](DWORD at) { return FxCanonNote(order, FxNoteEntries(order), at); });
                               b.Next(ifd0, ifd1);
                               b.Add(ifd1, FxLong(order, 0x00FE, {1}));
                               b.Add(ifd1, FxShort(order, 0x0100, {2}));
                               b.Add(ifd1, FxShort(order, 0x0101, {2}));
                               b.Add(ifd1, FxShort(order, 0x0103, {1}));
                               b.Add(ifd1, FxShort(order, 0x0106, {2}));
                               b.DataPointer(ifd1, 0x0111, {b.Data(Bytes(12, 7))});
                               b.Add(ifd1, FxShort(order, 0x0117, {12}));
                           })});
    }
    Bytes templet = {'E', 'x', 'i', 'f', '0', '2', '2', '1', 0, 0, 1, 0, 0, 0, 0, 0};
    Bytes block = FxCameraBlock(ExifOrderII, FxCamera());
    // The block's length is written little-endian at bytes 12-15 of the templet header, and the
    // block follows the 16-byte header.
    CExifUtil::SetLong(templet.data() + 12, ExifOrderII, (DWORD)block.size());
    templet.insert(templet.end(), block.begin(), block.end());
    samples.push_back({"templet", templet});
    return samples;
}

// Everything that works on a set read from damaged bytes: none of it may fail other than by its result. The
// meanings and the export (the slow part) only when `deep`.
void UseSet(CExif& exif, bool deep)
{
    // Each order is built twice: with a null buffer the call returns the needed length, and the
    // second call must fill exactly that many bytes; a negative length means no block could be
    // built and is let pass.
    for (tagExifByteOrder order : {ExifOrderII, ExifOrderMM}) {
        long length =
            CExifFileBase::_CreateExifStruct(nullptr, 0, *exif.GetItemList(), exif.GetMakerNote(), order, ExifDataJpeg);
        if (length >= 0) {
            Bytes block((size_t)length);
            EXPECT_EQ(length, CExifFileBase::_CreateExifStruct(block.data(), length, *exif.GetItemList(),
                                                               exif.GetMakerNote(), order, ExifDataJpeg));
        }
    }
    CTbImage image;
    // The thumbnail's result is ignored; it must only return.
    exif.GetThumbnail(image);
    if (!deep) return;
    std::string value, meaning;
    for (CExifItem* item : *exif.GetItemList()) item->GetStrMeaning(value, meaning);
    for (CExifItem* item : *exif.GetIptcList()) item->GetStrMeaning(value, meaning);
    if (CExifMN* note = exif.GetMakerNote()) {
        if (std::vector<CExifItem*>* items = note->GetItemList())
            for (CExifItem* item : *items) item->GetStrMeaning(value, meaning);
        CExifItem written;
        // Writing the maker note is exercised for its side effects; the written item is discarded.
        note->Write(&written, ExifOrderMM, 1000);
    }
    std::string xml, text;
    exif.BuildXML(xml, 0);
    exif.BuildTXT(text);
    CExif copy;
    // Copy assignment of a set read from damaged bytes is exercised too.
    copy = exif;
}

// Reads the bytes through every container; returns how many reads gave a set with items.
int ReadEverywhere(const Bytes& bytes, bool deep)
{
    int filled = 0;
    CExifJpeg jpeg;
    CExifTiff tiff;
    CExifTemplet templet;
    CExifFileBase* containers[] = {&jpeg, &tiff, &templet};
    for (CExifFileBase* container : containers) {
        CExif exif;
        int result = container->ReadFromMem(bytes.data(), (DWORD)bytes.size(), exif);
        // Reads may fail, but only with 0, -1 or -2; any other result counts as a failure.
        EXPECT_TRUE(result == 0 || result == -1 || result == -2) << result;
        // The error text is fetched, though unused, so building it is exercised as well.
        container->GetErrMsg();
        if (!exif.IsEmpty()) {
            ++filled;
            UseSet(exif, deep);
        }
    }
    return filled;
}

}  // namespace

TEST(ExifRobustness, TruncatedCopiesReadSafely)
{
    ASSERT_TRUE(UseShippedDatabase());
    for (const stuSample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        // The undamaged sample must give items in at least one container, or its truncated copies
        // would test nothing.
        EXPECT_GT(ReadEverywhere(sample.bytes, true), 0);
        // Every prefix length for short samples, every third for those over 1500 bytes; the deep
        // checks run when length % 64 < step, about once per 64 bytes.
        size_t step = sample.bytes.size() > 1500 ? 3 : 1;
        for (size_t length = 0; length < sample.bytes.size(); length += step)
            ReadEverywhere(Bytes(sample.bytes.begin(), sample.bytes.begin() + (std::ptrdiff_t)length),
                           length % 64 < step);
    }
}

TEST(ExifRobustness, BitFlippedCopiesReadSafely)
{
    ASSERT_TRUE(UseShippedDatabase());
    // A fixed seed, so a failing flip can be reproduced.
    std::mt19937 random(20240506);
    for (const stuSample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        // Flips land where the metadata is (the first 4 KiB); the compressed picture data is not read anyway.
        size_t span = std::min<size_t>(sample.bytes.size(), 4096);
        for (int round = 0; round < 400; ++round) {
            Bytes copy = sample.bytes;
            // One to four single-bit flips, each at a random position within the span.
            int flips = 1 + (int)(random() % 4);
            for (int f = 0; f < flips; ++f) copy[random() % span] ^= (BYTE)(1u << (random() % 8));
            if (round % 5 == 0) {  // and a whole byte set to a boundary value
                static const BYTE extremes[] = {0x00, 0x7F, 0x80, 0xFF};
                copy[random() % span] = extremes[random() % 4];
            }
            // The deep checks run on every tenth round only.
            ReadEverywhere(copy, round % 10 == 0);
        }
    }
}

TEST(ExifRobustness, DamagedFilesAreRewrittenOrRefusedWithoutHarm)
{
    ASSERT_TRUE(UseShippedDatabase());
    std::mt19937 random(7);
    CTestDir dir;
    std::string target = dir.Path("target.jpg");
    const Bytes picture = FxPicture(8, 8);
    for (const stuSample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        // Only the TIFF sample is written as .tif and handled by CExifTiff; the others, templet
        // included, go through CExifJpeg.
        bool tiff = sample.name == "tiff";
        for (int round = 0; round < 12; ++round) {
            Bytes copy = sample.bytes;
            for (int f = 0; f < 3; ++f)
                copy[random() % std::min<size_t>(copy.size(), 2048)] ^= (BYTE)(1u << (random() % 8));
            std::string path = dir.Path(tiff ? "damaged.tif" : "damaged.jpg");
            WriteBytes(path, copy);
            if (tiff) {
                CExifTiff container;
                // A damaged TIFF is written back only if it was read; a failed write must leave
                // the file byte for byte as it was.
                if (container.ReadFromFile(path.c_str()) == 0) {
                    int written = container.WriteToFile(path.c_str(), ExifOrderII);
                    if (!written) {
                        EXPECT_EQ(copy, ReadBytes(path));
                    }
                }
                CExifTiff remover;
                int removed = remover.RemoveFromFile(path.c_str());
                EXPECT_TRUE(removed == 0 || removed == 1);
            } else {
                CExifJpeg container;
                int result = container.ReadFromFile(path.c_str());
                EXPECT_TRUE(result == 0 || result == -1 || result == -2);
                // The target is reset to a clean picture every round, so a failed write must leave
                // exactly those bytes.
                WriteBytes(target, picture);
                if (!container.WriteToFile(target.c_str(), ExifOrderMM)) {
                    EXPECT_EQ(picture, ReadBytes(target));
                }
                int removed = container.RemoveFromFile(path.c_str());
                EXPECT_TRUE(removed == 0 || removed == 1);
            }
            EXPECT_LE(dir.List().size(), 3u);  // no temporary file left behind
        }
    }
}
