// ExifExportFile.cpp - the four export forms of a set and their writing.
#include "ExifExportFile.h"

#include <climits>
#include <cstdio>

#include "Exif.h"
#include "TbTempFile.h"
#include "TbUtil.h"

namespace {

// Code pages by the registered names XML readers know them by. The code-page form of a set whose code page
// has no name here is written as UTF-8, which every reader decodes.
const struct
{
    UINT codePage;
    const char* name;
} kCodePageNames[] = {
    {874, "windows-874"},   {932, "shift_jis"},     {936, "gb2312"},        {949, "euc-kr"},
    {950, "big5"},          {1250, "windows-1250"}, {1251, "windows-1251"}, {1252, "windows-1252"},
    {1253, "windows-1253"}, {1254, "windows-1254"}, {1255, "windows-1255"}, {1256, "windows-1256"},
    {1257, "windows-1257"}, {1258, "windows-1258"}, {20127, "us-ascii"},    {20866, "koi8-r"},
    {21866, "koi8-u"},      {28591, "iso-8859-1"},  {28592, "iso-8859-2"},  {28593, "iso-8859-3"},
    {28594, "iso-8859-4"},  {28595, "iso-8859-5"},  {28596, "iso-8859-6"},  {28597, "iso-8859-7"},
    {28598, "iso-8859-8"},  {28599, "iso-8859-9"},  {28603, "iso-8859-13"}, {28605, "iso-8859-15"},
    {51932, "euc-jp"},      {54936, "gb18030"},     {65001, "utf-8"},
};

// A linear search of the table; null for a code page not listed, which turns the ANSI form into
// the UTF-8 form.
const char* CodePageName(UINT codePage)
{
    for (const auto& entry : kCodePageNames)
        if (entry.codePage == codePage) return entry.name;
    return nullptr;
}

std::string Declaration(const char* encoding)
{
    return std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\" ?>\r\n";
}

// The conversion takes an int length, so a text longer than INT_MAX bytes is refused rather than
// cut; false also when ToWideString reports failure.
bool ToWide(std::wstring& out, const std::string& text, UINT codePage)
{
    return text.size() <= (size_t)INT_MAX && ToWideString(out, text.data(), (int)text.size(), codePage) >= 0;
}

}  // namespace

std::string ExifExportBytes(Tembra::CExif& exif, int filterIndex, UINT codePage)
{
    // An empty result is how SaveExifExport knows there is nothing to write.
    if (exif.IsEmpty()) return std::string();
    std::string out;
    // Every index but the three XML forms, 4 and any out-of-range value alike, gives the text
    // listing.
    if (filterIndex != ExifExportXmlUtf8 && filterIndex != ExifExportXmlUtf16 && filterIndex != ExifExportXmlAnsi) {
        exif.BuildTXT(out);
        return out;
    }
    std::string xml;
    exif.BuildXML(xml, 1);
    const char* codePageName = CodePageName(codePage);
    // A named code page keeps the XML bytes untouched and only declares them.
    if (filterIndex == ExifExportXmlAnsi && codePageName) return Declaration(codePageName) + xml;

    std::wstring wide;
    // Reached by the UTF-8 form and by the ANSI form whose code page has no name (437, say):
    // codePage text to UTF-16, then to UTF-8.
    if (filterIndex != ExifExportXmlUtf16) {
        std::string utf8;
        if (!ToWide(wide, xml, codePage) || ToNarrowString(utf8, wide.data(), (int)wide.size(), CP_UTF8) < 0)
            return std::string();
        return Declaration("utf-8") + utf8;
    }
    // UTF-16LE: the byte-order mark, then every code unit as two bytes.
    if (!ToWide(wide, Declaration("utf-16") + xml, codePage)) return std::string();
    out.reserve(2 + wide.size() * 2);
    out += "\xFF\xFE";
    for (wchar_t unit : wide) {
        // Low byte first, matching the FF FE mark.
        out.push_back((char)(unit & 0xFF));
        out.push_back((char)((unit >> 8) & 0xFF));
    }
    return out;
}

int SaveExifExport(Tembra::CExif& exif, const char* path, int filterIndex, UINT codePage)
{
    const std::string bytes = ExifExportBytes(exif, filterIndex, codePage);
    // Covers an empty set and a failed conversion alike, before any file is opened.
    if (bytes.empty() || !path) return 0;
    CTbTempFile file(path);
    FILE* out = file.Open();
    // Returning before Commit leaves the target path as it was.
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) return 0;
    return file.Commit();
}
