// ExportTest.cpp - the XML and text export of a small set, compared with golden texts.
#include "Exif.h"
#include "TestDatabase.h"
#include "TestItems.h"
#include <gtest/gtest.h>

using namespace Tembra;

namespace {

// Four-digit sections give the titles of IFD blocks, and eight-digit sections give an IFD plus a
// tag with its Name and Title. Block 0103 has no section, so it is named by its id. Tag 0131 has
// no Title, so its title shows the tag number. The & < > and quotes test escaping.
const char* kExportDb = R"(
[0101]
Title = Image & <Main>
[0102]
Title = Exif
[0104]
Title = Interop
[0201]
Title = Thumbnail
[0202]
Title = Thumb Image
[A001]
Title = Canon
[0101010F]
Name = Make
Title = Maker & "Co"
[01010131]
Name = Software
[01029286]
Name = UserComment
Title = Comment
)";

// IFD0 Make and Software, an Exif UserComment over three lines with a control byte, and a maker note.
void FillSet(CTestExif& exif)
{
    // Nine bytes, ending in a NUL that the export drops; the other characters have to be escaped
    // in XML.
    exif.AddItem(Bytes(std::string("A<B>&'C'\0", 9), 0x0101, 0x010F));
    exif.AddItem(Bytes(std::string("Soft\0", 5), 0x0101, 0x0131));
    // 27 bytes: an eight-byte "ASCII\0\0\0" prefix that the export drops, then three lines ending
    // in LF, then CRLF, then a 0x01 byte.
    exif.AddItem(Bytes(std::string("ASCII\0\0\0line1\nline2\r\nline3\x01", 27), 0x0102, 0x9286, 7));
    // The maker note block is titled Canon through section A001 and holds one item with the value
    // 7.
    CTestMakerNote* note = new CTestMakerNote(0xA001);
    note->Items().push_back(new CExifItem(Numbers<int>(3, {7}, ExifOrderII, 0xA001, 0x0001)));
    exif.SetMakerNote(note);
}

// These IFDs have no items but still get empty blocks, in this order, between the Exif block and
// the maker note.
const char* kEmptyBlocks = "  <IFD ID=\"0103\" NAME=\"0103\">\r\n  </IFD>\r\n"
                           "  <IFD ID=\"0104\" NAME=\"Interop\">\r\n  </IFD>\r\n"
                           "  <IFD ID=\"0201\" NAME=\"Thumbnail\">\r\n  </IFD>\r\n"
                           "  <IFD ID=\"0202\" NAME=\"Thumb Image\">\r\n  </IFD>\r\n";

}  // namespace

TEST(Export, XmlGolden)
{
    UseDatabase(kExportDb);
    CTestExif exif;
    FillSet(exif);
    std::string xml;
    exif.BuildXML(xml, 0);
    // In XML the 0x01 byte becomes "?" while LF and CRLF pass through raw. An item with no Title
    // shows its tag in hex, and one with no Name gets an empty Name.
    const std::string expected = std::string("<?xml version=\"1.0\" ?>\r\n"
                                             "<Exif>\r\n"
                                             "  <IFD ID=\"0101\" NAME=\"Image &amp; &lt;Main&gt;\">\r\n"
                                             "    <Entry>\r\n"
                                             "      <Tag>010F</Tag>\r\n"
                                             "      <Name>Make</Name>\r\n"
                                             "      <Title>Maker &amp; &quot;Co&quot;</Title>\r\n"
                                             "      <Value>A&lt;B&gt;&amp;&apos;C&apos;</Value>\r\n"
                                             "    </Entry>\r\n"
                                             "    <Entry>\r\n"
                                             "      <Tag>0131</Tag>\r\n"
                                             "      <Name>Software</Name>\r\n"
                                             "      <Title>0131</Title>\r\n"
                                             "      <Value>Soft</Value>\r\n"
                                             "    </Entry>\r\n"
                                             "  </IFD>\r\n"
                                             "  <IFD ID=\"0102\" NAME=\"Exif\">\r\n"
                                             "    <Entry>\r\n"
                                             "      <Tag>9286</Tag>\r\n"
                                             "      <Name>UserComment</Name>\r\n"
                                             "      <Title>Comment</Title>\r\n"
                                             "      <Value>line1\nline2\r\nline3?</Value>\r\n"
                                             "    </Entry>\r\n"
                                             "  </IFD>\r\n") +
                                 kEmptyBlocks +
                                 "  <IFD ID=\"A001\" NAME=\"Canon\">\r\n"
                                 "    <Entry>\r\n"
                                 "      <Tag>0001</Tag>\r\n"
                                 "      <Name></Name>\r\n"
                                 "      <Title>0001</Title>\r\n"
                                 "      <Value>7</Value>\r\n"
                                 "    </Entry>\r\n"
                                 "  </IFD>\r\n"
                                 "</Exif>";
    EXPECT_EQ(expected, xml);

    std::string bare;
    // Flag 1 leaves out the XML declaration, so the result equals the full text from "<Exif>" on.
    exif.BuildXML(bare, 1);
    EXPECT_EQ(expected.substr(expected.find("<Exif>")), bare);
}

TEST(Export, TextGolden)
{
    UseDatabase(kExportDb);
    CTestExif exif;
    FillSet(exif);
    std::string text;
    exif.BuildTXT(text);
    // In text output an item shows its Title, or else its tag in hex. Both LF and CRLF become a
    // literal backslash-r backslash-n, while the 0x01 byte is kept raw.
    EXPECT_EQ("[Image & <Main>]\r\n"
              "Maker & \"Co\" = A<B>&'C'\r\n"
              "0131 = Soft\r\n"
              "\r\n"
              "[Exif]\r\n"
              "Comment = line1\\r\\nline2\\r\\nline3\x01\r\n"
              "\r\n"
              "[0103]\r\n\r\n"
              "[Interop]\r\n\r\n"
              "[Thumbnail]\r\n\r\n"
              "[Thumb Image]\r\n\r\n"
              "[Canon]\r\n"
              "0001 = 7\r\n"
              "\r\n",
              text);
}

TEST(Export, EmptySetsAndMakerNotesWithoutItems)
{
    UseDatabase(kExportDb);
    CTestExif exif;
    // An IPTC item and a maker note without items are not enough: both builders return an empty
    // string, replacing the stale contents.
    exif.GetIptcList()->push_back(new CExifItem(Bytes("kw", 0x1C02, 25)));
    exif.SetMakerNote(new CTestMakerNote(0xA001));
    std::string out = "stale";
    exif.BuildXML(out, 0);
    EXPECT_EQ("", out);
    out = "stale";
    exif.BuildTXT(out);
    EXPECT_EQ("", out);

    // With a single IFD0 item, the empty Exif block and the other empty blocks appear, but the
    // maker note without items still has no block.
    exif.AddItem(Bytes(std::string("Soft\0", 5), 0x0101, 0x0131));
    exif.BuildXML(out, 1);
    EXPECT_EQ(std::string("<Exif>\r\n"
                          "  <IFD ID=\"0101\" NAME=\"Image &amp; &lt;Main&gt;\">\r\n"
                          "    <Entry>\r\n"
                          "      <Tag>0131</Tag>\r\n"
                          "      <Name>Software</Name>\r\n"
                          "      <Title>0131</Title>\r\n"
                          "      <Value>Soft</Value>\r\n"
                          "    </Entry>\r\n"
                          "  </IFD>\r\n"
                          "  <IFD ID=\"0102\" NAME=\"Exif\">\r\n  </IFD>\r\n") +
                  kEmptyBlocks + "</Exif>",
              out);
}

TEST(Export, EscapeXml)
{
    // An ampersand is escaped even when it already starts an entity.
    EXPECT_EQ("&amp;lt; &lt;&gt;&apos;&quot; ok", CExif::EscapeXml("&lt; <>'\" ok"));
    // 0x1F becomes "?", while tab, CR and LF are kept.
    EXPECT_EQ("a?b\tc\r\nd", CExif::EscapeXml(std::string("a\x1F"
                                                          "b\tc\r\nd")));
    EXPECT_EQ("", CExif::EscapeXml(""));
}
