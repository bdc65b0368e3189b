// ExifMeaningExif.cpp - readable meanings of Exif IFD values: exposure and lens numbers, character-coded user
// comments, colour filter patterns, device settings and subject areas. Texts come from the tag database.
#include "ExifItem.h"
#include "ExifFormat.h"
#include "ExifParse.h"
#include "ExifUtil.h"
#include "ExifValueList.h"
#include "TbUtil.h"
#include <cmath>
#include <cstring>

namespace Tembra {

namespace {

// Cells of a grid put together as "[a,b]", then ",\r\n[c,d]" for every further row.
std::string GridText(const std::vector<std::string>& cells, DWORD columns, DWORD rows)
{
    // Text is built row by row; columns and rows are taken as given, not derived from cells.
    std::string text;
    for (DWORD r = 0; r < rows; ++r) {
        std::string row;
        for (DWORD c = 0; c < columns; ++c) {
            if (c > 0) row += ",";
            size_t index = (size_t)r * columns + c;
            // Cells past the end of the vector print nothing, so a short list still yields the
            // full grid shape: 2 columns, 2 rows and cells {a,b,c} give "[a,b],\r\n[c,]".
            if (index < cells.size()) row += cells[index];
        }
        // Only the first row lacks the leading ",\r\n".
        text += (r == 0 ? "[" : ",\r\n[") + row + "]";
    }
    return text;
}

// UTF-16 units from bytes in the given order, then converted to the ANSI code page.
std::string Utf16ToAnsi(const BYTE* p, size_t units, tagExifByteOrder order)
{
    // Each unit is two bytes in order: under ExifOrderMM, bytes 00 41 give 0x0041, and otherwise
    // they give 0x4100.
    std::wstring wide;
    wide.reserve(units);
    for (size_t i = 0; i < units; ++i, p += 2)
        wide += (wchar_t)(order == ExifOrderMM ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8));
    std::string text;
    // No units means no conversion call, and the result is empty.
    if (!wide.empty()) ToNarrowString(text, wide.data(), (int)wide.size(), 0, 0);
    return text;
}

}  // namespace

// Each tag's rule fills meaning from the tag's own ValueList or Format entries; a rule that breaks
// without setting meaning leaves it empty, so the reader sees no meaning rather than the value
// text.
void CExifItem::_IFD0_Exif_MeaningValue(const std::string& value, std::string& meaning) const
{
    meaning.clear();
    CExifValueList list(m_wIFD, m_wTag);
    // _FirstNumber gives the first component as a double, so a rational such as 28/10 arrives as
    // 2.8.
    const double first = _FirstNumber();
    // The first 32-bit word as stored, unsigned; rules that need it show the value text when it is missing.
    const BYTE* word = _At(0, 4);
    // Zero when the value is shorter than 4 bytes; the rules that test it check word first so this
    // zero is never taken as a stored zero.
    const DWORD storedNumerator = word ? CExifUtil::GetLong(word, m_order) : 0;

    switch (m_wTag) {
    case TiffTag::ExposureTime: {  // ExposureTime
        const BYTE* p = _At(0, 8);
        if (!p) {
            meaning = value;
            break;
        }
        ExifRational r = CExifUtil::GetRational(p, m_order);
        std::string t;
        // Rationals of the form 1/n keep their value text. Others are traced like this: 10/300
        // gives q = 0.033, shown as "1/" plus DecText(30, 0), so "1/30"; 3/2 gives q = 1.5, shown
        // as DecText(1.5, 4).
        if (r.denominator == 0 || r.numerator == 0) t = "0";
        else if (r.numerator == 1) t = value;
        else {
            double q = (double)r.numerator / r.denominator;
            t = q > 0.5 ? DecText(q, 4) : "1/" + DecText((double)r.denominator / r.numerator, 0);
        }
        FormatTagText(meaning, list.GetFormat(0), {t});
        break;
    }
    case TiffTag::FNumber:
    case TiffTag::ShutterSpeedValue:
    case TiffTag::ApertureValue:
    case TiffTag::FocalLength:  // FNumber, ShutterSpeed, Aperture, FocalLength
        FormatTagText(meaning, list.GetFormat(0), {DecText(first, 2)});
        break;
    case TiffTag::BrightnessValue:  // BrightnessValue: all ones means unknown
        if (!word) meaning = value;
        else if (storedNumerator != 0xFFFFFFFF) FormatTagText(meaning, list.GetFormat(0), {DecText(first, 2)});
        break;
    case TiffTag::ExposureBiasValue:  // ExposureBiasValue
        // Zero takes format 1 rather than a signed "+0".
        if (first == 0.0) FormatTagText(meaning, list.GetFormat(1), {"0"});
        else FormatTagText(meaning, list.GetFormat(0), {DecPlusText(first, 2)});
        break;
    case TiffTag::MaxApertureValue:  // MaxApertureValue, shown as the f-number
        // The stored APEX value is turned into an f-number as 2^(AV/2): 5.0 gives 2^2.5 = 5.66.
        FormatTagText(meaning, list.GetFormat(0), {DecText(std::pow(2.0, first / 2.0), 2)});
        break;
    case TiffTag::SubjectDistance:  // SubjectDistance
        if (!word) meaning = value;
        else if (first == 0.0) FormatTagText(meaning, list.GetFormat(1), {});
        else if (storedNumerator == 0xFFFFFFFF) FormatTagText(meaning, list.GetFormat(2), {});
        else FormatTagText(meaning, list.GetFormat(0), {DecText(first, 3)});
        break;
    case TiffTag::ExposureProgram:
    case TiffTag::ExifVersion:
    case TiffTag::ComponentsConfiguration:
    case TiffTag::MeteringMode:
    case TiffTag::LightSource:
    case TiffTag::Flash:
    case TiffTag::FlashpixVersion:
    case TiffTag::ColorSpace:
    case TiffTag::FocalPlaneResolutionUnit:
    case TiffTag::SensingMethod:
    case TiffTag::FileSource:
    case TiffTag::SceneType:
    case TiffTag::CustomRendered:
    case TiffTag::ExposureMode:
    case TiffTag::WhiteBalance:
    case TiffTag::SceneCaptureType:
    case TiffTag::GainControl:
    case TiffTag::Contrast:
    case TiffTag::Saturation:
    case TiffTag::Sharpness:
    case TiffTag::SubjectDistanceRange: meaning = list.GetDesc(value.c_str()); break;
    case TiffTag::DateTimeOriginal:
    case TiffTag::DateTimeDigitized: {  // DateTimeOriginal, DateTimeDigitized
        meaning = value;
        // Only the date part (the first 10 characters) changes, so "2005:03:01 10:20:30" becomes
        // "2005-03-01 10:20:30".
        for (size_t i = 0; i < meaning.size() && i < 10; ++i)
            if (meaning[i] == ':') meaning[i] = '-';
        break;
    }
    case TiffTag::CompressedBitsPerPixel:  // CompressedBitsPerPixel
        meaning = DecText(first, 4);
        break;
    case TiffTag::SubjectArea: {  // SubjectArea: point, circle or rectangle
        DWORD count = m_dwCount;
        // Two, three or four 16-bit values select format 0, 1 or 2. Any other count, or bytes
        // missing for that count, shows "?".
        const BYTE* p = (count >= 2 && count <= 4) ? _At(0, count * 2) : nullptr;
        if (!p) {
            meaning = "?";
            break;
        }
        int x = CExifUtil::GetShort(p, m_order), y = CExifUtil::GetShort(p + 2, m_order);
        if (count == 2) FormatTagText(meaning, list.GetFormat(0), {x, y});
        else if (count == 3)
            FormatTagText(meaning, list.GetFormat(1), {x, y, (int)CExifUtil::GetShort(p + 4, m_order)});
        else
            FormatTagText(meaning, list.GetFormat(2),
                          {x, y, (int)CExifUtil::GetShort(p + 4, m_order), (int)CExifUtil::GetShort(p + 6, m_order)});
        break;
    }
    case TiffTag::MakerNote:  // MakerNote
        FormatTagText(meaning, list.GetFormat(0), {m_dwSize});
        break;
    case TiffTag::UserComment: {  // UserComment: 8-byte character code, then the text
        // A value of 8 bytes or fewer holds no text beyond its code, and meaning stays empty; past
        // this point length is at least 1.
        if (m_dwSize <= 8) break;
        const BYTE* p = m_pValue.get();
        // The code is read up to its first NUL within 8 bytes, so "ASCII" padded with zeros
        // compares equal to "ASCII".
        std::string code((const char*)p, strnlen((const char*)p, 8));
        const char* text = (const char*)p + 8;
        int length = (int)(m_dwSize - 8);
        static const struct
        {
            const char* code;
            UINT codePage;
        } codes[] = {{"ASCII", 1252}, {"UTF8", 65001}, {"JIS", 932},   {"GB2312", 936},
                     {"GBK", 936},    {"BIG5", 950},   {"UTF7", 65000}};
        UINT codePage = 0;
        // The table's codes are distinct, so at most one matches; GB2312 and GBK share code page
        // 936.
        for (const auto& c : codes)
            if (code == c.code) codePage = c.codePage;
        if (codePage != 0) {
            std::wstring wide;
            if (ToWideString(wide, text, length, codePage, 0) > 0)
                ToNarrowString(meaning, wide.data(), (int)wide.size(), 0, 0);
        } else if (code == "UNICODE") {
            // A UNICODE comment is read in the file's byte order. A trailing odd byte is dropped
            // by the halving.
            meaning = Utf16ToAnsi(p + 8, (m_dwSize - 8) / 2, m_order);
        } else {
            // An unknown or blank code copies the bytes after the code as they are.
            meaning.assign(text, length);
        }
        break;
    }
    case TiffTag::SubSecTime:
    case TiffTag::SubSecTimeOriginal:
    case TiffTag::SubSecTimeDigitized: {  // SubSecTime*
        // The text is parsed as a number and printed back, so format 1 is used for any value that
        // parses to zero.
        std::string s = ULongToString(ParseULong32(value.c_str(), 0), 10);
        FormatTagText(meaning, list.GetFormat(s == "0" ? 1 : 0), {s});
        break;
    }
    case TiffTag::InteroperabilityIfdPointer:  // Interoperability IFD pointer
        FormatTagText(meaning, list.GetFormat(0), {value.c_str()});
        break;
    case TiffTag::FlashEnergy:  // FlashEnergy
        FormatTagText(meaning, list.GetFormat(0), {DecText(first, 4)});
        break;
    case TiffTag::SpatialFrequencyResponse: {  // SpatialFrequencyResponse: shown only when the value holds its whole
                                               // table
        const BYTE* p = _At(0, 4);
        if (p) {
            // Count in 64 bits so that two large 16-bit dimensions cannot wrap. For example, 2
            // columns and 3 rows need 8*2*3+4 = 52 bytes; a shorter value leaves meaning empty.
            unsigned long long needed =
                8ull * CExifUtil::GetShort(p, m_order) * CExifUtil::GetShort(p + 2, m_order) + 4;
            if (m_dwSize >= needed) meaning = value;
        }
        break;
    }
    case TiffTag::FocalPlaneXResolution:
    case TiffTag::FocalPlaneYResolution:
    case TiffTag::ExposureIndex:  // FocalPlane X/YResolution, ExposureIndex
        meaning = DecText(first, 3);
        break;
    case TiffTag::ExifCfaPattern: {  // CFAPattern: a grid of colour letters
        const BYTE* p = _At(0, 4);
        if (!p) break;
        DWORD columns = CExifUtil::GetShort(p, m_order), rows = CExifUtil::GetShort(p + 2, m_order);
        // The check needs one byte per cell after the 4-byte header, computed in 64 bits; zero
        // rows, or too few bytes, leave meaning empty.
        if (rows == 0 || (unsigned long long)m_dwSize < (unsigned long long)columns * rows + 4) break;
        static const char* const letters[] = {"R", "G", "B", "C", "M", "Y", "W"};
        std::vector<std::string> cells;
        // Each byte indexes the letter table, and values above 6 are shown as "W".
        for (DWORD i = 0; i < columns * rows; ++i) cells.push_back(letters[p[4 + i] > 6 ? 6 : p[4 + i]]);
        meaning = GridText(cells, columns, rows);
        break;
    }
    case TiffTag::DigitalZoomRatio:  // DigitalZoomRatio
        if (first == 0.0) FormatTagText(meaning, list.GetFormat(1), {"0"});
        else FormatTagText(meaning, list.GetFormat(0), {DecText(first, 2)});
        break;
    case TiffTag::FocalLengthIn35mmFilm: {  // FocalLengthIn35mmFilm
        const BYTE* p = _At(0, 2);
        if (!p) {
            meaning = value;
            break;
        }
        WORD n = CExifUtil::GetShort(p, m_order);
        if (n == 0) FormatTagText(meaning, list.GetFormat(1), {"0"});
        else FormatTagText(meaning, list.GetFormat(0), {ULongToString(n, 10)});
        break;
    }
    case TiffTag::DeviceSettingDescription: {  // DeviceSettingDescription: a grid of UTF-16 texts
        const BYTE* p = _At(0, 4);
        if (!p) break;
        DWORD columns = CExifUtil::GetShort(p, m_order), rows = CExifUtil::GetShort(p + 2, m_order);
        if (rows == 0) break;
        std::wstring wide;
        const BYTE* units = p + 4;
        // Every unit after the 4-byte header is assembled from two bytes in the file's byte order,
        // then the texts are split at NUL units.
        for (DWORD i = 0; i < (m_dwSize - 4) / 2; ++i, units += 2)
            wide += (wchar_t)(m_order == ExifOrderMM ? (units[0] << 8) | units[1] : units[0] | (units[1] << 8));
        std::vector<std::wstring> strings;
        SplitStringW(strings, wide, L'\0');
        // A proper value holds at least one unit per cell, so a grid larger than the value is cut to it.
        if (columns > m_dwSize) columns = m_dwSize;
        // Rows are cut so that the grid stays near the value's size. With 3 columns, 100 rows and
        // m_dwSize 20: 300 > 20, so rows becomes 20/3 + 1 = 7.
        if ((unsigned long long)columns * rows > m_dwSize) rows = m_dwSize / (columns ? columns : 1) + 1;
        std::vector<std::string> cells;
        for (const std::wstring& s : strings) {
            std::string narrow;
            // Empty texts are kept as empty cells so that later texts stay in their grid
            // positions.
            if (!s.empty()) ToNarrowString(narrow, s.data(), (int)s.size(), 0, 0);
            cells.push_back(narrow);
        }
        meaning = GridText(cells, columns, rows);
        break;
    }
    case TiffTag::Gamma:  // Gamma
        meaning = DecText(first, 2);
        break;
    // These tags, and any tag with no rule, show their value text unchanged.
    default:  // also 0x8824, 0x8827, 0x8828, 0xA214, 0xA420 and the private tags 0xAFC0 to 0xAFC5
        meaning = value;
        break;
    }
}

}  // namespace Tembra
