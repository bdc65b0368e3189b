// TagwellDllTest.cpp - Tagwell.dll as the program binds it: the exported functions and classes work across
// the DLL boundary, and the library finds its tag database beside the DLL.
#include "Tagwell.h"
#include "TbLayout.h"
#include <gtest/gtest.h>

using namespace Tembra;

TEST(TagwellDll, ExportsWorkAcrossTheBoundary)
{
    EXPECT_EQ(TbCoreLayout(), TagwellCoreLayout());
    static const unsigned char key[16] = {PL_EXIF_DATA_KEY};
    ASSERT_EQ(1, ExifInitialize(key, "en-US"));
    ASSERT_NE(nullptr, ExifGetApp());
    EXPECT_EQ("Make", CExifUtil::GetTagName(0x0101, 0x010F));
    EXPECT_EQ(8, CExifUtil::sm_BytesPerType[12]);

    CExif exif;
    ASSERT_EQ(1, exif.CreateNormal(640, 480, 72.0, 72.0, 2, ExifOrderII, ExifDataJpeg));
    CExifItem* software = exif.GetItem(0x0101, 0x0131, 1);
    ASSERT_NE(nullptr, software);
    const char name[] = "Pellucine";
    software->ChangeCount(sizeof name);
    ASSERT_EQ(1, software->SetValue(name, sizeof name, ExifOrderII));
    exif.SortExifList();

    CExif copy;
    copy = exif;  // items made inside the DLL, copied and freed on this side
    std::string value, meaning;
    copy.GetItemStrMeaning(value, meaning, 0x0101, 0x0131);
    EXPECT_EQ("Pellucine", meaning);
    EXPECT_EQ(640.0, copy.GetItemNumValue(0x0102, 0xA002, 0));
    std::string xml;
    copy.BuildXML(xml, 1);
    EXPECT_NE(std::string::npos, xml.find("<Value>Pellucine</Value>"));

    CExifValueList orientation(0x0101, 0x0112);
    EXPECT_EQ(0, orientation.IsEmpty());
    ExifUnInitialize();
    EXPECT_EQ(nullptr, ExifGetApp());
}
