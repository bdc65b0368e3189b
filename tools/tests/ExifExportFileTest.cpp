// ExifExportFileTest.cpp - the export forms of a set: XML in UTF-8 (the code page's characters as their UTF-8
// sequences), in UTF-16LE behind its byte-order mark, in the ANSI code page with the declaration of that code
// page (the UTF-8 form for a code page without a registered name), and the text listing; and the file replaced
// only by a complete export.
#include <gtest/gtest.h>

#include <string>

#include "Exif.h"
#include "ExifExportFile.h"
#include "ExifItem.h"
#include "ExifToolsFixtures.h"
#include "TbTestFiles.h"

using namespace Tembra;

namespace {

// A small set whose Artist holds a character of code page 1252 above 0x7F (e with diaeresis, 0xEB) and
// whose Make holds the XML specials.
void MakeSet(CExif& exif)
{
    ASSERT_EQ(exif.CreateNormal(64, 48, 72.0, 72.0, 2, ExifOrderII, ExifDataJpeg), 1);
    const char artist[] = "Zo\xEB";
    const char make[] = "A&B <C>";
    exif.GetItem(ExifIfd0, 0x013B, 1)->SetValue(artist, sizeof(artist), ExifOrderII);
    exif.GetItem(ExifIfd0, 0x010F, 1)->SetValue(make, sizeof(make), ExifOrderII);
}

std::string Utf16Le(const std::string& ascii)
{
    std::string out;
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

const char kUtf8Declaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n";

}  // namespace

TEST(ExifExport, XmlInUtf8Utf16AndTheCodePageAndText)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif exif;
    MakeSet(exif);
    std::string xml, text;
    exif.BuildXML(xml, 1);
    exif.BuildTXT(text);
    ASSERT_NE(xml.find("Zo\xEB"), std::string::npos);
    ASSERT_NE(xml.find("A&amp;B &lt;C&gt;"), std::string::npos);

    // UTF-8: the declaration, then the XML with its one character above 0x7F as two bytes.
    std::string utf8 = xml;
    utf8.replace(utf8.find("Zo\xEB"), 3, "Zo\xC3\xAB");
    EXPECT_EQ(ExifExportBytes(exif, ExifExportXmlUtf8, 1252), kUtf8Declaration + utf8);

    // UTF-16LE: FF FE, then every character of the declaration and the XML as two bytes (0xEB is U+00EB).
    const std::string utf16 = ExifExportBytes(exif, ExifExportXmlUtf16, 1252);
    const std::string expected16 = "\xFF\xFE" + Utf16Le("<?xml version=\"1.0\" encoding=\"utf-16\" ?>\r\n" + xml);
    EXPECT_EQ(utf16, expected16);
    EXPECT_EQ(utf16.substr(0, 12), std::string("\xFF\xFE<\0?\0x\0m\0l\0", 12));

    // The code page's own bytes, declared by the code page's registered name.
    const struct
    {
        UINT codePage;
        const char* name;
    } pages[] = {
        {1252, "windows-1252"}, {1250, "windows-1250"}, {1251, "windows-1251"}, {1253, "windows-1253"},
        {1254, "windows-1254"}, {1255, "windows-1255"}, {1256, "windows-1256"}, {1257, "windows-1257"},
        {1258, "windows-1258"}, {874, "windows-874"},   {932, "shift_jis"},     {936, "gb2312"},
        {949, "euc-kr"},        {950, "big5"},          {28592, "iso-8859-2"},  {28605, "iso-8859-15"},
        {20866, "koi8-r"},      {65001, "utf-8"},
    };
    for (const auto& page : pages) {
        const std::string declaration = std::string("<?xml version=\"1.0\" encoding=\"") + page.name + "\" ?>\r\n";
        EXPECT_EQ(ExifExportBytes(exif, ExifExportXmlAnsi, page.codePage), declaration + xml) << page.codePage;
    }
    // A code page without a registered name: the UTF-8 form, which every reader decodes.
    for (UINT nameless : {437u, 1361u})
        EXPECT_EQ(ExifExportBytes(exif, ExifExportXmlAnsi, nameless),
                  ExifExportBytes(exif, ExifExportXmlUtf8, nameless))
            << nameless;

    // Text, and any other entry of the filter, the listing as it stands.
    EXPECT_EQ(ExifExportBytes(exif, ExifExportText, 1252), text);
    EXPECT_EQ(ExifExportBytes(exif, 7, 1252), text);

    CExif empty;
    EXPECT_EQ(ExifExportBytes(empty, ExifExportXmlUtf8, 1252), "");
}

TEST(ExifExport, FileReplacedOnlyByACompleteExport)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif exif, empty;
    MakeSet(exif);
    CTestDir dir;
    const std::string path = dir.Path("set.exif");
    WriteBytes(path, {'o', 'l', 'd'});
    ASSERT_EQ(SaveExifExport(exif, path.c_str(), ExifExportText, 1252), 1);
    std::string text;
    exif.BuildTXT(text);
    const Bytes written = ReadBytes(path);
    EXPECT_EQ(std::string(written.begin(), written.end()), text);
    EXPECT_EQ(dir.List().size(), 1u) << "no temporary file left";

    // Nothing to export, or a folder that is not there: no file, the old one as it was.
    EXPECT_EQ(SaveExifExport(empty, path.c_str(), ExifExportText, 1252), 0);
    EXPECT_EQ(ReadBytes(path), written);
    const std::string missing = dir.Path("no such folder") + "/set.exif";
    EXPECT_EQ(SaveExifExport(exif, missing.c_str(), ExifExportXmlUtf8, 1252), 0);
    EXPECT_EQ(dir.List().size(), 1u);
}
