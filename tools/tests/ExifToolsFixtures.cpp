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

// Set once, in the global environment's SetUp, before the first test runs; HasTagDatabase reports
// it so that each test needing the database can stop at its own ASSERT_TRUE.
bool g_database = false;

class DatabaseEnvironment : public ::testing::Environment
{
public:
    // Runs once for the whole test program, before any test; a failed ExifInitialize leaves
    // g_database false and fails here.
    void SetUp() override
    {
        static const unsigned char key[16] = {PL_EXIF_DATA_KEY};
        g_database = ExifInitialize(key, "en-US") == 1;
        ASSERT_TRUE(g_database) << "the tag database beside the program";
    }
    // Runs once after the last test, pairing the SetUp call with ExifUnInitialize.
    void TearDown() override { ExifUnInitialize(); }
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new DatabaseEnvironment);

// The library's camera (Canon maker note, Interoperability, GPS) with what the editor shows and does not.
FxCamera ToolsCamera(tagExifByteOrder order, bool thumbnail)
{
    // Starts from the library's Canon camera set and adds the tags that the editor tests look at.
    FxCamera camera = FxCanonCamera(order);
    // Only the JPEG form passes true, so only it gets the 16 x 12 thumbnail.
    if (thumbnail) camera.thumbnail = FxPicture(16, 12);
    camera.ifd0More = {FxAscii(0x013B, "Ann Smith"), FxAscii(kUnknownIfd0Tag, "kept as it is")};
    // 0x9201 goes through FxRaw as one SRational built from the 8 value bytes that FxRational
    // makes for 7/1.
    camera.exifMore = {FxRational(order, 0x829D, {{28, 10}}),
                       FxAscii(0x9004, "2024:05:06 07:08:09"),
                       FxRaw(0x9201, ExifTypeSRational, 1, FxRational(order, 0x9201, {{7, 1}}).value),
                       FxRational(order, 0x9202, {{3, 1}}),
                       FxShort(order, 0x9209, {16}),
                       FxShort(order, 0xA001, {1}),
                       FxUndefined(kUnknownExifTag, {1, 2, 3, 4, 5, 6})};
    return camera;
}

}  // namespace

bool HasTagDatabase()
{
    return g_database;
}

Bytes FxCameraJpeg(tagExifByteOrder order)
{
    const Bytes picture = FxPicture(32, 24);
    // The EXIF segment goes in at the offset FxAfterJfif gives, so it follows the picture's JFIF
    // segment.
    return FxInsert(picture, FxAfterJfif(picture), FxExifSegment(FxCameraBlock(order, ToolsCamera(order, true))));
}

Bytes FxCameraTiff(tagExifByteOrder order)
{
    const FxCamera camera = ToolsCamera(order, false);
    // The lambda holds the local camera by reference; it is used only during this call, while that
    // camera exists.
    return FxTiffFile(order, 12, 8, 4, [&](CFxBlock& block, int ifd0) { FxAddCameraIfds(block, ifd0, camera); });
}

void SetRoundedExposure(CExif& exif, tagExifByteOrder order)
{
    BYTE value[8];
    CExifUtil::SetRational(value, order, ExifRational{6, 10});
    exif.GetItem(ExifIfdExif, 0x829A, 0)->SetValue(value, 8, order);
    CExifUtil::SetSRational(value, order, ExifSRational{3, 4});
    exif.GetItem(ExifIfdExif, 0x9201, 0)->SetValue(value, 8, order);
    CExifUtil::SetRational(value, order, ExifRational{297, 100});
    exif.GetItem(ExifIfdExif, 0x9202, 0)->SetValue(value, 8, order);
    CExifUtil::SetRational(value, order, ExifRational{16, 10});
    exif.GetItem(ExifIfdExif, 0x9205, 1)->SetValue(value, 8, order);
    // Eight NUL bytes form the empty user comment.
    exif.GetItem(ExifIfdExif, 0x9286, 0)->SetValue(std::string(8, '\0').data(), 8, order);
}

std::string Describe(const CExifItem* item)
{
    if (!item) return std::string();
    // Indexed by the EXIF type number: 1 to 12 get an abbreviation, while 0 and anything from 13
    // up print "?". For example, a Rational of count 1 holding 1/250 gives "R1 1/250".
    static const char* const kTypes[13] = {"?", "B", "A", "S", "L", "R", "SB", "U", "SS", "SL", "SR", "F", "D"};
    const WORD type = item->GetType();
    std::string out = (type < 13 ? kTypes[type] : "?") + std::to_string(item->GetCount()) + " ";
    const BYTE* value = item->GetValue();
    const tagExifByteOrder order = item->GetByteOrder();
    for (DWORD i = 0; i < item->GetCount(); ++i) {
        // ASCII, Undefined and Byte values run together with no space, so the text "Canon" plus
        // its NUL reads as one word: "A6 Canon\0".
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
        // Prints one byte per count: a NUL as "\0", below 0x20 or from 0x7F up as "\xNN", else the
        // character. For example, 0x0A becomes "\x0A".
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
    // Takes index 0 of the tag; a missing item gives "" through the null case above.
    return Describe(exif.GetItem(ifd, tag, 0));
}
