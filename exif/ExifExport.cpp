// ExifExport.cpp - CExif as an XML document or a text listing: one block per standard IFD (always, in a fixed
// order), then the maker note's block; each entry shows the tag, its name and title and its readable meaning.
#include "Exif.h"
#include "ExifItem.h"
#include "ExifMakerNote.h"
#include "ExifUtil.h"
#include "TbUtil.h"

namespace Tembra {

namespace {

const WORD kBlockOrder[] = {ExifIfd0, ExifIfdExif, ExifIfdGps, ExifIfdInterop, ExifIfd1, ExifIfdThumbnail};

std::string MeaningText(const CExifItem& item)
{
    std::string value, meaning;
    item.GetStrMeaning(value, meaning);
    return meaning.substr(0, meaning.find('\0'));
}

// Calls block(ifd, items) for each block an export shows: every standard IFD in the fixed order, then the
// maker note's IFD when there is a maker note with an item list.
template <class Block> void ForEachBlock(const std::vector<CExifItem*>& items, CExifMN* makerNote, Block block)
{
    for (WORD ifd : kBlockOrder) block(ifd, items);
    if (makerNote && makerNote->GetItemList()) block(makerNote->GetIFDMakerNote(), *makerNote->GetItemList());
}

}  // namespace

// Entities for the five XML special characters; control bytes (which an XML document cannot hold, and
// which raw maker-note and comment values carry) become "?".
std::string CExif::EscapeXml(const std::string& text)
{
    std::string out = text;
    ReplaceAll(out, "&", "&amp;");
    ReplaceAll(out, "<", "&lt;");
    ReplaceAll(out, ">", "&gt;");
    ReplaceAll(out, "'", "&apos;");
    ReplaceAll(out, "\"", "&quot;");
    for (char& c : out)
        if ((unsigned char)c < 0x20 && c != '\t' && c != '\r' && c != '\n') c = '?';
    return out;
}

void CExif::BuildXML(std::string& out, int noDeclaration)
{
    out.clear();
    if (m_items.empty()) return;
    if (!noDeclaration) out += "<?xml version=\"1.0\" ?>\r\n";
    out += "<Exif>\r\n";
    auto block = [&](WORD ifd, const std::vector<CExifItem*>& items) {
        out += "  <IFD ID=\"" + WordToHex(ifd, TRUE, TRUE) + "\" NAME=\"" + EscapeXml(CExifUtil::GetIFDTitle(ifd)) +
               "\">\r\n";
        std::string entries;
        _BuildXMLEntry(entries, items, ifd);
        out += entries;
        out += "  </IFD>\r\n";
    };
    ForEachBlock(m_items, m_pMakerNote, block);
    out += "</Exif>";
}

void CExif::_BuildXMLEntry(std::string& out, const std::vector<CExifItem*>& items, WORD ifd)
{
    out.clear();
    for (const CExifItem* item : items) {
        if (item->GetIFD() != ifd) continue;
        out += "    <Entry>\r\n";
        out += "      <Tag>" + WordToHex(item->GetTag(), TRUE, TRUE) + "</Tag>\r\n";
        out += "      <Name>" + EscapeXml(item->GetName()) + "</Name>\r\n";
        out += "      <Title>" + EscapeXml(item->GetTitle()) + "</Title>\r\n";
        out += "      <Value>" + EscapeXml(MeaningText(*item)) + "</Value>\r\n";
        out += "    </Entry>\r\n";
    }
}

void CExif::BuildTXT(std::string& out)
{
    out.clear();
    if (m_items.empty()) return;
    auto block = [&](WORD ifd, const std::vector<CExifItem*>& items) {
        out += "[" + CExifUtil::GetIFDTitle(ifd) + "]\r\n";
        std::string lines;
        _BuildTxtEntry(lines, items, ifd);
        out += lines;
        out += "\r\n";
    };
    ForEachBlock(m_items, m_pMakerNote, block);
}

void CExif::_BuildTxtEntry(std::string& out, const std::vector<CExifItem*>& items, WORD ifd)
{
    out.clear();
    for (const CExifItem* item : items) {
        if (item->GetIFD() != ifd) continue;
        std::string meaning = MeaningText(*item);
        ReplaceAll(meaning, "\r", "");
        ReplaceAll(meaning, "\n", "\\r\\n");
        out += item->GetTitle() + " = " + meaning + "\r\n";
    }
}

}  // namespace Tembra
