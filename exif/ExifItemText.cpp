// ExifItemText.cpp - CExifItem text forms: the value text of every field type, the readable meaning (handed
// to the meaning rules of the item's directory), and the type change through the value text.
#include "ExifItem.h"
#include "ExifFormat.h"
#include "ExifParse.h"
#include "ExifUtil.h"
#include "ExifValueList.h"
#include "TbUtil.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Tembra {

namespace {

std::string SignedText(long long v)
{
    // Inputs come from SBYTE, SSHORT or SLONG, so -v fits. -5 prints as "-" + "5".
    return v < 0 ? "-" + ULongToString((unsigned long)(-v), 10) : ULongToString((unsigned long)v, 10);
}

std::string RationalDecimal(double numerator, double denominator)
{
    // A zero numerator or denominator prints "0". Anything else is the quotient with 6 decimals,
    // as FormatDecimal renders it.
    if (numerator == 0.0 || denominator == 0.0) return "0";
    return FormatDecimal(numerator / denominator, 6, TRUE, FALSE);
}

// Splits text at every separator; an empty text gives no part, an empty separator the whole text, and a
// separator at the very end adds no empty part after it.
template <class String> unsigned int SplitText(std::vector<String>& parts, const String& text, const String& separator)
{
    parts.clear();
    if (text.empty()) return 0;
    if (separator.empty()) {
        parts.push_back(text);
        return 1;
    }
    size_t pos = 0;
    while (true) {
        // Example with ", ": "a, b, " gives "a" and "b", while ", a" gives "" and "a", so a
        // leading separator keeps its empty part.
        size_t found = text.find(separator, pos);
        if (found == String::npos) {
            parts.push_back(text.substr(pos));
            break;
        }
        parts.push_back(text.substr(pos, found - pos));
        pos = found + separator.size();
        // Stops once the separator ends the text, so no empty part is added after it.
        if (pos >= text.size()) break;
    }
    return (unsigned int)parts.size();
}

}  // namespace

std::string CExifItem::GetStrValueA(int rationalAsDecimal, int hexPrefix) const
{
    std::string text;
    if (IsEmpty()) return text;
    // ASCII returns all m_dwSize bytes, including the NUL. GetStrMeaning removes one trailing NUL
    // from the meaning.
    if (m_wType == ExifTypeAscii) return std::string((const char*)m_pValue.get(), m_dwSize);

    int typeSize = CExifUtil::TypeSize(m_wType);
    // Only components that are actually present in the bytes are printed, even when the count
    // claims more.
    DWORD count = typeSize ? std::min<DWORD>(m_dwCount, m_dwSize / typeSize) : m_dwCount;
    if (count > 4) text.reserve((size_t)count * (m_wType == ExifTypeUndefined && !hexPrefix ? 4 : 6));
    const BYTE* p = m_pValue.get();
    for (DWORD i = 0; i < count; ++i, p += typeSize) {
        // ", " is the same separator ChangeType splits on, so the text form round-trips through
        // it.
        if (i > 0) text += ", ";
        switch (m_wType) {
        case ExifTypeByte: text += ULongToString(*p, 10); break;
        case ExifTypeShort: text += ULongToString(CExifUtil::GetShort(p, m_order), 10); break;
        case ExifTypeLong: text += ULongToString(CExifUtil::GetLong(p, m_order), 10); break;
        case ExifTypeSByte: text += SignedText((signed char)*p); break;
        case ExifTypeSShort: text += SignedText(CExifUtil::GetSShort(p, m_order)); break;
        case ExifTypeSLong: text += SignedText(CExifUtil::GetSLong(p, m_order)); break;
        case ExifTypeRational: {
            ExifRational r = CExifUtil::GetRational(p, m_order);
            if (rationalAsDecimal) text += RationalDecimal(r.numerator, r.denominator);
            else text += ULongToString(r.numerator, 10) + "/" + ULongToString(r.denominator, 10);
            break;
        }
        case ExifTypeSRational: {
            ExifSRational r = CExifUtil::GetSRational(p, m_order);
            if (rationalAsDecimal) {
                text += RationalDecimal(r.numerator, r.denominator);
            } else {
                long long n = r.numerator, d = r.denominator;
                // The sign goes in front and magnitudes are printed, so -3/4 and 3/-4 both read
                // "-3/4". The long long values keep the negation of the lowest 32-bit number in
                // range.
                if ((n < 0) != (d < 0)) text += "-";
                text += ULongToString((unsigned long)(n < 0 ? -n : n), 10) + "/" +
                        ULongToString((unsigned long)(d < 0 ? -d : d), 10);
            }
            break;
        }
        case ExifTypeFloat: text += FormatDecimal(CExifUtil::GetFloat(p, m_order), 4, FALSE, FALSE); break;
        case ExifTypeDouble: text += FormatDecimal(CExifUtil::GetDouble(p, m_order), 4, FALSE, FALSE); break;
        case ExifTypeUndefined:
            // UNDEFINED prints each byte as hex, with "0x" when hexPrefix is set.
            if (hexPrefix) text += "0x";
            text += ByteToHex(*p, TRUE, TRUE);
            break;
        }
    }
    return text;
}

std::wstring CExifItem::GetStrValueW(int rationalAsDecimal, int hexPrefix) const
{
    std::string narrow = GetStrValueA(rationalAsDecimal, hexPrefix);
    std::wstring wide;
    // An empty narrow text gives an empty wide text without calling the converter.
    if (!narrow.empty()) ToWideString(wide, narrow.data(), (int)narrow.size(), 0, 0);
    return wide;
}

void CExifItem::GetStrMeaning(std::string& value, std::string& meaning) const
{
    value.clear();
    meaning.clear();
    if (IsEmpty()) return;
    value = GetStrValueA(0, 0);
    switch (m_wIFD) {
    case ExifIfd0:
    // IFD1 shares the IFD0 rules. IFDs without their own rules get the value text as their
    // meaning.
    case ExifIfd1: _IFD0_MeaningValue(value, meaning); break;
    case ExifIfdExif: _IFD0_Exif_MeaningValue(value, meaning); break;
    case ExifIfdGps: _IFD0_GPS_MeaningValue(value, meaning); break;
    case ExifIfdInterop: _IFD0_IOR_MeaningValue(value, meaning); break;
    case ExifIfdIptcApp: _IPTC_RMF_MeaningValue(value, meaning); break;
    case ExifIfdThumbnail:
        if (m_wTag == ExifTagThumbnail) _Thumbnail_MeaningValue(value, meaning);
        else meaning = value;
        break;
    default:
        if (m_wIFD >= ExifIfdMakerFirst && m_wIFD <= ExifIfdMakerLast) _IFD_MN_MeaningValue(value, meaning);
        else meaning = value;
        break;
    }
    // Drops one trailing NUL, which ASCII value texts carry.
    if (!meaning.empty() && meaning.back() == '\0') meaning.pop_back();
}

// The decoded thumbnail record: its size, or a fixed text when the record holds no pixels.
void CExifItem::_Thumbnail_MeaningValue(const std::string&, std::string& meaning) const
{
    CExifValueList list(m_wIFD, m_wTag);
    // Width and height are read little-endian at bytes 8 and 12, whatever the item's order. A
    // value shorter than 16 bytes gives 0 for both, and so the second format.
    const BYTE* header = _At(0, 16);
    DWORD width = header ? CExifUtil::GetLong(header + 8, ExifOrderII) : 0;
    DWORD height = header ? CExifUtil::GetLong(header + 12, ExifOrderII) : 0;
    if (width != 0 && height != 0) FormatTagText(meaning, list.GetFormat(0), {width, height});
    else FormatTagText(meaning, list.GetFormat(1), {});
}

int CExifItem::ChangeType(tagExifType newType)
{
    if (IsEmpty()) return 0;
    if (newType == m_wType) return 1;
    int newSize = CExifUtil::TypeSize(newType);
    if (newSize == 0) return 0;

    // The conversion goes through the text form with rationals as decimals and "0x" on undefined
    // bytes. An ASCII source becomes one part, and others split at ", ".
    std::string text = GetStrValueA(1, 1);
    std::vector<std::string> parts;
    if (m_wType == ExifTypeAscii) parts.push_back(text);
    else SplitString(parts, text, ", ");
    // An ASCII target needs text length + 1 bytes. The zero-filled buffer supplies the NUL.
    unsigned long long count = newType == ExifTypeAscii ? text.size() + 1 : parts.size();
    // An empty result or a size over 32 bits is refused before allocating.
    if (count == 0 || count * newSize > 0xFFFFFFFFull) return 0;
    DWORD size = (DWORD)(count * newSize);
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]());
    if (!buffer) return 0;

    BYTE* p = buffer.get();
    if (newType == ExifTypeAscii) {
        std::memcpy(p, text.data(), text.size());  // the NUL is already there
    } else {
        for (const std::string& part : parts) {
            const char* c = part.c_str();
            switch (newType) {
            case ExifTypeByte:
            // Integer targets clamp instead of masking. LONG 300 becomes BYTE 255, and LONG 70000
            // becomes SHORT 65535.
            case ExifTypeUndefined: *p = (BYTE)std::min<DWORD>(ParseULong32(c, 0), 255); break;
            case ExifTypeSByte:
                *p = (BYTE)(signed char)std::max<LONG>(-128, std::min<LONG>(ParseLong32(c, 0), 127));
                break;
            case ExifTypeShort:
                CExifUtil::SetShort(p, m_order, (WORD)std::min<DWORD>(ParseULong32(c, 0), 65535));
                break;
            case ExifTypeSShort:
                CExifUtil::SetSShort(p, m_order,
                                     (short)std::max<LONG>(-32768, std::min<LONG>(ParseLong32(c, 0), 32767)));
                break;
            case ExifTypeLong: CExifUtil::SetLong(p, m_order, ParseULong32(c, 0)); break;
            case ExifTypeSLong: CExifUtil::SetSLong(p, m_order, ParseLong32(c, 0)); break;
            case ExifTypeRational: {
                ExifRational r;
                CExifUtil::StrToRational(r.numerator, r.denominator, c);
                CExifUtil::SetRational(p, m_order, r);
                break;
            }
            case ExifTypeSRational: {
                ExifSRational r;
                CExifUtil::StrToSRational(r.numerator, r.denominator, c);
                CExifUtil::SetSRational(p, m_order, r);
                break;
            }
            case ExifTypeFloat: {
                // Values beyond the largest float are clamped so that the cast to float stays
                // defined.
                const double limit = 3.4028234663852886e38;
                double v = std::strtod(c, nullptr);
                if (v > limit) v = limit;
                if (v < -limit) v = -limit;
                CExifUtil::SetFloat(p, m_order, (float)v);
                break;
            }
            case ExifTypeDouble: CExifUtil::SetDouble(p, m_order, std::strtod(c, nullptr)); break;
            default: break;
            }
            p += newSize;
        }
    }
    // The item changes only after every part is converted. The byte order is kept, because the new
    // bytes were written in m_order.
    m_pValue = std::move(buffer);
    m_wType = newType;
    m_dwCount = (DWORD)count;
    m_dwSize = size;
    return 1;
}

unsigned int CExifItem::SplitString(std::vector<std::string>& parts, const std::string& text,
                                    const std::string& separator)
{
    return SplitText(parts, text, separator);
}

unsigned int CExifItem::SplitStringW(std::vector<std::wstring>& parts, const std::wstring& text, wchar_t separator)
{
    // The wide form splits at a single character, made into a one-character separator text.
    return SplitText(parts, text, std::wstring(1, separator));
}

}  // namespace Tembra
