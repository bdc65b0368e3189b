// ExifExportFile.cpp - the four export forms of a set and their writing.
#include "ExifExportFile.h"

#include <climits>
#include <cstdio>

#include "Exif.h"
#include "TbTempFile.h"
#include "TbUtil.h"

namespace {

// The XML declaration of the ANSI form: the encoding named after the code page, when it has a name.
const char* AnsiDeclaration(UINT codePage)
{
    switch (codePage) {
    case 932: return "<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n";
    case 936: return "<?xml version=\"1.0\" encoding=\"gb2312\" ?>\r\n";
    case 949: return "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\r\n";
    case 950: return "<?xml version=\"1.0\" encoding=\"big5\" ?>\r\n";
    case 1252: return "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\r\n";
    default: return "<?xml version=\"1.0\" ?>\r\n";
    }
}

bool ToWide(std::wstring& out, const std::string& text, UINT codePage)
{
    return text.size() <= (size_t)INT_MAX && ToWideString(out, text.data(), (int)text.size(), codePage) >= 0;
}

}  // namespace

std::string ExifExportBytes(Tembra::CExif& exif, int filterIndex, UINT codePage)
{
    if (exif.IsEmpty()) return std::string();
    std::string out;
    if (filterIndex != ExifExportXmlUtf8 && filterIndex != ExifExportXmlUtf16 && filterIndex != ExifExportXmlAnsi) {
        exif.BuildTXT(out);
        return out;
    }
    std::string xml;
    exif.BuildXML(xml, 1);
    if (filterIndex == ExifExportXmlAnsi) return AnsiDeclaration(codePage) + xml;

    std::wstring wide;
    if (filterIndex == ExifExportXmlUtf8) {
        std::string utf8;
        if (!ToWide(wide, xml, codePage) || ToNarrowString(utf8, wide.data(), (int)wide.size(), CP_UTF8) < 0)
            return std::string();
        return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n" + utf8;
    }
    // UTF-16LE: the byte-order mark, then every code unit as two bytes.
    if (!ToWide(wide, "<?xml version=\"1.0\" encoding=\"utf-16\" ?>\r\n" + xml, codePage)) return std::string();
    out.reserve(2 + wide.size() * 2);
    out += "\xFF\xFE";
    for (wchar_t unit : wide) {
        out.push_back((char)(unit & 0xFF));
        out.push_back((char)((unit >> 8) & 0xFF));
    }
    return out;
}

int SaveExifExport(Tembra::CExif& exif, const char* path, int filterIndex, UINT codePage)
{
    const std::string bytes = ExifExportBytes(exif, filterIndex, codePage);
    if (bytes.empty() || !path) return 0;
    CTbTempFile file(path);
    FILE* out = file.Open();
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) return 0;
    return file.Commit();
}
