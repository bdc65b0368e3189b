// ExifToolsFixtures.cpp - the tools tests' database set-up, camera files and item descriptions.
#include "ExifToolsFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "Exif.h"
#include "ExifItem.h"
#include "ExifLib.h"
#include "ExifUtil.h"

using namespace Tembra;

namespace {

bool g_database = false;

class DatabaseEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static const unsigned char key[16] = {PL_EXIF_DATA_KEY};
        g_database = ExifInitialize(key, "en-US") == 1;
        ASSERT_TRUE(g_database) << "the tag database beside the program";
    }
    void TearDown() override { ExifUnInitialize(); }
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new DatabaseEnvironment);

Bytes Text(const char* text, size_t length)
{
    return Bytes((const BYTE*)text, (const BYTE*)text + length);
}

}  // namespace

bool HasTagDatabase()
{
    return g_database;
}

void FxAddCameraTags(CFxBlock& block, int ifd0, bool thumbnail)
{
    const tagExifByteOrder order = block.Order();
    int exif = block.Ifd(), interop = block.Ifd(), gps = block.Ifd();
    block.Add(ifd0, FxAscii(0x010F, "Canon"));
    block.Add(ifd0, FxAscii(0x0110, "Model 1"));
    block.Add(ifd0, FxShort(order, 0x0112, {1}));
    block.Add(ifd0, FxRational(order, 0x011A, {{300, 1}}));
    block.Add(ifd0, FxRational(order, 0x011B, {{300, 1}}));
    block.Add(ifd0, FxShort(order, 0x0128, {2}));
    block.Add(ifd0, FxAscii(0x0131, "Firmware 1.0"));
    block.Add(ifd0, FxAscii(0x0132, "2024:05:06 07:08:09"));
    block.Add(ifd0, FxAscii(0x013B, "Ann Smith"));
    block.Add(ifd0, FxAscii(kUnknownIfd0Tag, "kept as it is"));
    block.Pointer(ifd0, 0x8769, exif);
    block.Pointer(ifd0, 0x8825, gps);
    block.Add(exif, FxRational(order, 0x829A, {{1, 125}}));
    block.Add(exif, FxRational(order, 0x829D, {{28, 10}}));
    block.Add(exif, FxShort(order, 0x8827, {200}));
    block.Add(exif, FxUndefined(0x9000, Text("0230", 4)));
    block.Add(exif, FxAscii(0x9003, "2024:05:06 07:08:09"));
    block.Add(exif, FxAscii(0x9004, "2024:05:06 07:08:09"));
    block.Add(exif, FxRaw(0x9201, ExifTypeSRational, 1, FxRational(order, 0x9201, {{7, 1}}).value));
    block.Add(exif, FxRational(order, 0x9202, {{3, 1}}));
    block.Add(exif, FxShort(order, 0x9209, {16}));
    const std::vector<FxEntry> noteEntries = FxNoteEntries(order);
    block.Placed(exif, 0x927C, (DWORD)FxCanonNote(order, noteEntries, 0).size(),
                 [order, noteEntries](DWORD at) { return FxCanonNote(order, noteEntries, at); });
    block.Add(exif, FxUndefined(0x9286, Text("ASCII\0\0\0A comment", 17)));
    block.Add(exif, FxShort(order, 0xA001, {1}));
    block.Pointer(exif, 0xA005, interop);
    block.Add(exif, FxUndefined(kUnknownExifTag, {1, 2, 3, 4, 5, 6}));
    block.Add(interop, FxAscii(0x0001, "R98"));
    block.Add(interop, FxUndefined(0x0002, Text("0100", 4)));
    block.Add(gps, FxRaw(0x0000, ExifTypeByte, 4, {2, 3, 0, 0}));
    block.Add(gps, FxAscii(0x0001, "N"));
    block.Add(gps, FxRational(order, 0x0002, {{35, 1}, {39, 1}, {3153, 100}}));
    if (thumbnail) {
        int ifd1 = block.Ifd();
        const Bytes jpeg = FxPicture(16, 12);
        block.Next(ifd0, ifd1);
        block.Add(ifd1, FxShort(order, 0x0103, {6}));
        block.Add(ifd1, FxRational(order, 0x011A, {{72, 1}}));
        block.DataPointer(ifd1, 0x0201, {block.Data(jpeg)});
        block.Add(ifd1, FxLong(order, 0x0202, {(DWORD)jpeg.size()}));
    }
}

Bytes FxCameraJpeg(tagExifByteOrder order)
{
    CFxBlock block(order);
    FxAddCameraTags(block, block.Ifd(), true);
    const Bytes picture = FxPicture(32, 24);
    return FxInsert(picture, FxAfterJfif(picture), FxExifSegment(block.Build()));
}

Bytes FxCameraTiff(tagExifByteOrder order)
{
    return FxTiffFile(order, 12, 8, 4, [](CFxBlock& block, int ifd0) { FxAddCameraTags(block, ifd0, false); });
}

std::string Describe(const CExifItem* item)
{
    if (!item) return std::string();
    static const char* const kTypes[13] = {"?", "B", "A", "S", "L", "R", "SB", "U", "SS", "SL", "SR", "F", "D"};
    const WORD type = item->GetType();
    std::string out = (type < 13 ? kTypes[type] : "?") + std::to_string(item->GetCount()) + " ";
    const BYTE* value = item->GetValue();
    const tagExifByteOrder order = item->GetByteOrder();
    for (DWORD i = 0; i < item->GetCount(); ++i) {
        if (i > 0 && type != ExifTypeAscii && type != ExifTypeUndefined && type != ExifTypeByte) out += " ";
        switch (type) {
        case ExifTypeShort: out += std::to_string(CExifUtil::GetShort(value + 2 * i, order)); break;
        case ExifTypeLong: out += std::to_string(CExifUtil::GetLong(value + 4 * i, order)); break;
        case ExifTypeRational: {
            ExifRational r = CExifUtil::GetRational(value + 8 * i, order);
            out += std::to_string(r.numerator) + "/" + std::to_string(r.denominator);
            break;
        }
        case ExifTypeSRational: {
            ExifSRational r = CExifUtil::GetSRational(value + 8 * i, order);
            out += std::to_string(r.numerator) + "/" + std::to_string(r.denominator);
            break;
        }
        default: {
            const BYTE c = value[i];
            char hex[8];
            std::snprintf(hex, sizeof(hex), "\\x%02X", c);
            out += c == 0 ? std::string("\\0") : c < 0x20 || c >= 0x7F ? std::string(hex) : std::string(1, (char)c);
        }
        }
    }
    return out;
}

std::string Describe(CExif& exif, WORD ifd, WORD tag)
{
    return Describe(exif.GetItem(ifd, tag, 0));
}
