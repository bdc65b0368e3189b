// ExifItem.cpp - CExifItem storage: copying, setting values (raw, fitted to the tag database or from its
// defaults), resizing, byte-order conversion and reading components as numbers.
#include "ExifItem.h"
#include "ExifUtil.h"
#include "ExifParse.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

namespace Tembra {

namespace {

// A database default never needs more components than this; larger counts are refused, not allocated.
const DWORD kMaxDefaultCount = 1u << 20;

// Only the two named byte orders pass. The zero order that a fresh or released item holds fails,
// so SetValue, SetValueEx, SetDefault and ChangeByteOrder refuse it.
bool IsValidOrder(tagExifByteOrder order)
{
    return order == ExifOrderII || order == ExifOrderMM;
}

// count x component size, or 0 when it does not fit 32 bits.
DWORD ValueSize(DWORD count, int typeSize)
{
    // The product is computed in 64 bits and tested against 32. For example, 0x40000000 LONGs x 4
    // bytes = 0x100000000, which does not fit, so 0 is returned. Callers treat 0 as refusal, and a
    // zero count or zero type size also gives 0.
    unsigned long long size = (unsigned long long)count * (unsigned long long)typeSize;
    return size > 0xFFFFFFFFull ? 0 : (DWORD)size;
}

std::unique_ptr<BYTE[]> Allocate(DWORD size)
{
    // A failed allocation gives a null pointer instead of an exception, and every caller tests for
    // it.
    return std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[size]);
}

// Splits a default text into component texts at a comma followed by a blank or tab outside double quotes;
// each component is trimmed of blanks and tabs, a comma at the very end is dropped.
std::vector<std::string> SplitComponents(const std::string& text)
{
    std::vector<std::string> parts;
    // An empty default gives no components. SetDefault then pads the list with empty texts up to
    // the tag's minimum count.
    if (text.empty()) return parts;
    auto trimmed = [](std::string s) {
        size_t b = s.find_first_not_of(" \t");
        if (b == std::string::npos) return std::string();
        size_t e = s.find_last_not_of(" \t");
        return s.substr(b, e - b + 1);
    };
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A quote preceded by a backslash does not toggle the quoted state, so an escaped quote
        // stays inside its component.
        if (c == '"' && (i == 0 || text[i - 1] != '\\')) quoted = !quoted;
        // The split happens at the blank after the comma, and the comma itself is cut off through
        // i - 1 - start. Trace for `1, 2,3, "a, b"`: this gives "1", then "2,3" (no blank after
        // that comma), and the quoted `"a, b"` stays whole, quotes included.
        if (!quoted && i > 0 && text[i - 1] == ',' && (c == ' ' || c == '\t')) {
            parts.push_back(trimmed(text.substr(start, i - 1 - start)));
            start = i + 1;
        }
    }
    std::string last = text.substr(start);
    // A trailing comma is dropped, so "1, 2," ends with "2" rather than "2,".
    if (!last.empty() && last.back() == ',') last.pop_back();
    parts.push_back(trimmed(last));
    return parts;
}

void WriteText(BYTE* value, DWORD size, const char* text)
{
    // At most `size` bytes are copied and no terminator is written, so bytes past the text keep
    // what they held, such as the final NUL that SetDefault placed.
    size_t n = std::min<size_t>(std::strlen(text), size);
    std::memcpy(value, text, n);
}

}  // namespace

// If the value cannot be allocated, the copy keeps the header fields but has no value and count 0,
// so IsEmpty is true. AddCopy detects a failed copy this way.
CExifItem::CExifItem(const CExifItem& other)
    : m_dwOffset(other.m_dwOffset), m_wIFD(other.m_wIFD), m_wTag(other.m_wTag), m_wType(other.m_wType),
      m_dwCount(other.m_dwCount), m_order(other.m_order), m_dwLParam(other.m_dwLParam)
{
    if (other.m_dwSize > 0 && other.m_pValue) {
        m_pValue = Allocate(other.m_dwSize);
        if (m_pValue) {
            std::memcpy(m_pValue.get(), other.m_pValue.get(), other.m_dwSize);
            m_dwSize = other.m_dwSize;
        }
    }
    if (!m_pValue) m_dwCount = 0;
}

CExifItem& CExifItem::operator=(const CExifItem& other)
{
    CloneFrom(other);
    return *this;
}

int CExifItem::CloneFrom(const CExifItem& other)
{
    // Self-assignment changes nothing and counts as success.
    if (this == &other) return 1;
    if (other.m_dwSize == 0 || !other.m_pValue) {
        // The header fields below are still copied, so the result carries the source's IFD, tag
        // and type with no value and count 0.
        Release();  // an empty source: no value and no count, only the fields below
    } else {
        // The existing buffer is reused when it already has the source's size. If a new one cannot
        // be made, the whole item is released and 0 returned, so a failed clone leaves an empty
        // item, not the old value.
        if (!m_pValue || m_dwSize != other.m_dwSize) {
            std::unique_ptr<BYTE[]> buffer = Allocate(other.m_dwSize);
            if (!buffer) {
                Release();
                return 0;
            }
            m_pValue = std::move(buffer);
        }
        std::memcpy(m_pValue.get(), other.m_pValue.get(), other.m_dwSize);
        m_dwSize = other.m_dwSize;
        m_dwCount = other.m_dwCount;
    }
    m_dwOffset = other.m_dwOffset;
    m_wIFD = other.m_wIFD;
    m_wTag = other.m_wTag;
    m_wType = other.m_wType;
    m_order = other.m_order;
    m_dwLParam = other.m_dwLParam;
    return 1;
}

// Returns the item to its freshly constructed state, with the zero byte order that IsValidOrder
// rejects.
void CExifItem::Release()
{
    m_pValue.reset();
    m_dwOffset = 0;
    m_wIFD = m_wTag = m_wType = 0;
    m_dwCount = m_dwSize = 0;
    m_order = (tagExifByteOrder)0;
    m_dwLParam = 0;
}

int CExifItem::Set(WORD ifd, WORD tag, DWORD offset, WORD type, DWORD count, const void* data, tagExifByteOrder order)
{
    // Only types 1 to 12 are accepted. `data` must hold count x type size bytes; they are copied
    // unchanged, with no byte swap. On any refusal the item is left as it was, and m_dwLParam is
    // never touched.
    if (type == 0 || type > 12 || count == 0 || !data) return 0;
    DWORD size = ValueSize(count, CExifUtil::TypeSize(type));
    if (size == 0) return 0;
    std::unique_ptr<BYTE[]> buffer = Allocate(size);
    if (!buffer) return 0;
    std::memcpy(buffer.get(), data, size);
    m_pValue = std::move(buffer);
    m_wIFD = ifd;
    m_wTag = tag;
    m_dwOffset = offset;
    m_wType = type;
    m_dwCount = count;
    m_dwSize = size;
    m_order = order;
    return 1;
}

int CExifItem::SetValue(const void* data, DWORD size, tagExifByteOrder order)
{
    int typeSize = CExifUtil::TypeSize(m_wType);
    // This needs an item that already has a value: IFD, tag and type stay, and only the bytes,
    // count and order change.
    if (IsEmpty() || !data || size == 0 || !IsValidOrder(order) || typeSize == 0) return 0;
    // The size must be a whole number of components. For example, 6 bytes of SHORT give count 3,
    // while 5 bytes are refused.
    if (size % typeSize != 0) return 0;
    if (size != m_dwSize) {
        std::unique_ptr<BYTE[]> buffer = Allocate(size);
        if (!buffer) return 0;
        m_pValue = std::move(buffer);
        m_dwSize = size;
    }
    std::memcpy(m_pValue.get(), data, size);
    m_dwCount = size / typeSize;
    m_order = order;
    return 1;
}

int CExifItem::SetValueEx(const void* data, DWORD size, tagExifByteOrder order)
{
    int typeSize = CExifUtil::TypeSize(m_wType);
    if (IsEmpty() || !data || size == 0 || !IsValidOrder(order) || typeSize == 0) return 0;

    // The database limits for the tag, missing entries padded with 0. Entry 0, when nonzero, sets
    // the count outright. Otherwise entry 1 is a floor of at least 1, and entry 2 is a ceiling
    // when nonzero.
    std::vector<unsigned long> limits;
    CExifUtil::GetTagCount(limits, m_wIFD, m_wTag);
    limits.resize(std::max<size_t>(limits.size(), 3), 0);
    DWORD fixed = (DWORD)limits[0];
    DWORD minimum = std::max<DWORD>((DWORD)limits[1], 1);
    DWORD maximum = (DWORD)limits[2];
    // A ceiling below the floor is raised to the floor.
    if (maximum != 0 && maximum < minimum) maximum = minimum;

    // Trailing bytes that do not fill a whole component are ignored.
    DWORD supplied = size / typeSize;
    DWORD count = fixed;
    if (count == 0) {
        count = std::max(supplied, minimum);
        if (maximum != 0) count = std::min(count, maximum);
    }
    DWORD newSize = ValueSize(count, typeSize);
    if (newSize == 0) return 0;
    if (newSize != m_dwSize) {
        std::unique_ptr<BYTE[]> buffer = Allocate(newSize);
        if (!buffer) return 0;
        m_pValue = std::move(buffer);
        m_dwSize = newSize;
    }
    // Only supplied components that fit are copied, and the rest is zeroed. Example: a fixed count
    // of 3 SHORTs with 4 bytes supplied gives newSize 6, copies 4 bytes and zeroes 2. With ceiling
    // 4 and 20 bytes of LONG, the count is 4 and the fifth value is dropped.
    DWORD copied = std::min(ValueSize(std::min(supplied, count), typeSize), newSize);
    std::memcpy(m_pValue.get(), data, copied);
    std::memset(m_pValue.get() + copied, 0, newSize - copied);
    m_dwCount = count;
    m_order = order;
    return 1;
}

int CExifItem::SetDefault(WORD ifd, WORD tag, tagExifImgDataFormat format, tagExifByteOrder order)
{
    if (!IsValidOrder(order)) return 0;
    // A tag without a Name in the database is refused. A missing Type reads as "7".
    if (CExifUtil::GetTagInfo(ifd, tag, "Name", -1, "").empty()) return 0;
    WORD type = (WORD)ParseULong32(CExifUtil::GetTagInfo(ifd, tag, "Type", 0, "7").c_str(), 0);
    int typeSize = CExifUtil::TypeSize(type);
    if (typeSize == 0) return 0;
    DWORD fixed = ParseULong32(CExifUtil::GetTagInfo(ifd, tag, "Count", 0, "0").c_str(), 0);
    DWORD minimum = ParseULong32(CExifUtil::GetTagInfo(ifd, tag, "Count", 1, "1").c_str(), 0);
    if (minimum == 0) minimum = 1;
    // Counts above kMaxDefaultCount are refused before anything is allocated.
    if (fixed > kMaxDefaultCount || minimum > kMaxDefaultCount) return 0;

    std::vector<std::string> defaults;
    CExifUtil::GetTagDefault(defaults, ifd, tag);
    std::string text;
    if (!defaults.empty()) {
        // With fewer than three default texts, the first serves every format. With three, RGB
        // takes the first, YCbCr the second and any other format the third.
        if (defaults.size() < 3 || format == ExifDataRgb) text = defaults[0];
        else if (format == ExifDataYCbCr) text = defaults[1];
        else text = defaults[2];
    }

    std::vector<std::string> components;
    DWORD count;
    if (type == ExifTypeAscii) {
        // An ASCII count includes the NUL. A fixed count of 20 cuts or pads the text to 19
        // characters with blanks, giving count 20. Because minimum is at least 1, minimum - 1
        // cannot wrap.
        if (fixed != 0) text.resize(fixed - 1, ' ');
        else if (text.size() < minimum - 1) text.resize(minimum - 1, ' ');
        count = (DWORD)text.size() + 1;
    } else {
        components = SplitComponents(text);
        // Other types are cut or padded with empty component texts to the fixed count, or padded
        // up to the minimum.
        if (fixed != 0) components.resize(fixed);
        else if (components.size() < minimum) components.resize(minimum);
        count = (DWORD)components.size();
    }
    DWORD size = ValueSize(count, typeSize);
    if (size == 0) return 0;
    // The buffer is zero-filled, so padded components start as zero bytes.
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]());
    if (!buffer) return 0;

    BYTE* p = buffer.get();
    if (type == ExifTypeAscii) {
        // Copies `count` bytes of c_str(), so the terminating NUL is included.
        std::memcpy(p, text.c_str(), count);
    } else {
        for (DWORD i = 0; i < count; ++i, p += typeSize) {
            const char* c = components[i].c_str();
            switch (type) {
            case ExifTypeByte:
            // BYTE and UNDEFINED keep only the low 8 bits, so "300" becomes 44, unlike ChangeType,
            // which clamps to 255.
            case ExifTypeUndefined: *p = (BYTE)(ParseULong32(c, 0) & 0xFF); break;
            case ExifTypeSByte: *p = (BYTE)(ParseLong32(c, 0) & 0xFF); break;
            case ExifTypeShort: CExifUtil::SetShort(p, order, (WORD)ParseULong32(c, 0)); break;
            case ExifTypeLong: CExifUtil::SetLong(p, order, ParseULong32(c, 0)); break;
            case ExifTypeSShort: CExifUtil::SetSShort(p, order, (short)ParseLong32(c, 0)); break;
            case ExifTypeSLong: CExifUtil::SetSLong(p, order, ParseLong32(c, 0)); break;
            case ExifTypeRational: CExifUtil::SetRational(p, order, std::strtod(c, nullptr)); break;
            case ExifTypeSRational: CExifUtil::SetSRational(p, order, std::strtod(c, nullptr)); break;
            case ExifTypeFloat: CExifUtil::SetFloat(p, order, (float)std::strtod(c, nullptr)); break;
            case ExifTypeDouble: CExifUtil::SetDouble(p, order, std::strtod(c, nullptr)); break;
            }
        }
    }

    // The item changes only after every step succeeded. m_dwOffset is not reset and keeps its
    // previous value.
    m_pValue = std::move(buffer);
    m_wIFD = ifd;
    m_wTag = tag;
    m_wType = type;
    m_dwCount = count;
    m_dwSize = size;
    m_order = order;
    m_dwLParam = 0;

    // Time stamps from one reading of the clock, written only as far as the value reaches.
    bool localStamp = ((ifd == ExifIfd0 || ifd == ExifIfd1) && tag == TiffTag::DateTime) ||
                      (ifd == ExifIfdExif && (tag == TiffTag::DateTimeOriginal || tag == TiffTag::DateTimeDigitized));
    // DateTime tags take local time, while the GPS date and time take UTC. If the clock call
    // fails, a zeroed tm is used, which prints "1900:01:00 00:00:00".
    bool gpsDate = ifd == ExifIfdGps && tag == TiffTag::GpsDateStamp;
    bool gpsTime = ifd == ExifIfdGps && tag == TiffTag::GpsTimeStamp;
    if (localStamp || gpsDate || gpsTime) {
        std::time_t now = std::time(nullptr);
        const std::tm* clock = localStamp ? std::localtime(&now) : std::gmtime(&now);
        std::tm t = clock ? *clock : std::tm();
        char stamp[64];
        if (localStamp) {
            std::snprintf(stamp, sizeof stamp, "%.4d:%.2d:%.2d %.2d:%.2d:%.2d", t.tm_year + 1900, t.tm_mon + 1,
                          t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
            // Cuts the text at 19 characters even if a year past four digits widened it.
            stamp[19] = 0;
            WriteText(m_pValue.get(), m_dwSize, stamp);
        } else if (gpsDate) {
            std::snprintf(stamp, sizeof stamp, "%.4d:%.2d:%.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
            stamp[10] = 0;
            WriteText(m_pValue.get(), m_dwSize, stamp);
        } else {
            const int parts[3] = {t.tm_hour, t.tm_min, t.tm_sec};
            // Hour, minute and second become RATIONALs n/1, 8 bytes each, written only while they
            // fit: a 16-byte value gets hour and minute only.
            for (DWORD k = 0; k < 3 && (k + 1) * 8 <= m_dwSize; ++k)
                CExifUtil::SetRational(m_pValue.get() + k * 8, order, ExifRational{(DWORD)parts[k], 1});
        }
    }
    return 1;
}

int CExifItem::ChangeCount(DWORD count)
{
    if (count == 0 || IsEmpty()) return 0;
    // Asking for the current count returns success without reallocating.
    if (count == m_dwCount) return 1;
    DWORD size = ValueSize(count, CExifUtil::TypeSize(m_wType));
    if (size == 0) return 0;
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]());
    if (!buffer) return 0;
    // The first components are kept and growth is zero-filled. Example: SHORT count 3 to 5 gives
    // size 10, copies 6 bytes, and the last 4 bytes are 0.
    std::memcpy(buffer.get(), m_pValue.get(), std::min(size, m_dwSize));
    m_pValue = std::move(buffer);
    m_dwCount = count;
    m_dwSize = size;
    return 1;
}

void CExifItem::ChangeByteOrder(tagExifByteOrder order)
{
    // Nothing happens for an empty item, the same order, or an invalid old or new order.
    if (IsEmpty() || order == m_order || !IsValidOrder(order) || !IsValidOrder(m_order)) return;
    int typeSize = CExifUtil::TypeSize(m_wType);
    // Width of each swapped unit: rationals reverse their two halves separately.
    int unit = 0;
    switch (m_wType) {
    case ExifTypeShort:
    case ExifTypeSShort: unit = 2; break;
    case ExifTypeLong:
    case ExifTypeSLong:
    case ExifTypeFloat:
    // Rationals swap numerator and denominator as separate 4-byte halves, so the numerator stays
    // first.
    case ExifTypeRational:
    case ExifTypeSRational: unit = 4; break;
    case ExifTypeDouble: unit = 8; break;
    }
    // IFD0's IPTC-NAA holds a run of IPTC bytes whatever type its writer gave it (LONG, by the common habit):
    // its bytes stay as they are in either order.
    if (m_wIFD == ExifIfd0 && m_wTag == TiffTag::IptcNaa) unit = 0;
    // Types with unit 0 (BYTE, ASCII, UNDEFINED, and IPTC-NAA in IFD0) only have their order
    // relabelled.
    if (unit != 0 && typeSize != 0) {
        DWORD bytes = (m_dwSize / typeSize) * typeSize;
        // Only whole components are swapped. A SHORT stored as 12 34 becomes 34 12.
        for (BYTE* p = m_pValue.get(); p + unit <= m_pValue.get() + bytes; p += unit) std::reverse(p, p + unit);
    }
    m_order = order;
}

DWORD CExifItem::SetLParam(DWORD lParam)
{
    // The old value is returned so that a caller can set a flag and later restore it.
    DWORD previous = m_dwLParam;
    m_dwLParam = lParam;
    return previous;
}

std::string CExifItem::GetName() const
{
    // An empty item gives an empty name without any database lookup.
    return IsEmpty() ? std::string() : CExifUtil::GetTagName(m_wIFD, m_wTag);
}

std::string CExifItem::GetTitle() const
{
    return IsEmpty() ? std::string() : CExifUtil::GetTagTitle(m_wIFD, m_wTag);
}

const BYTE* CExifItem::_At(DWORD offset, DWORD length) const
{
    // The check is written as length > size - offset, so offset + length can never wrap. With size
    // 8, offset 4 and length 4 pass, while offset 6 and length 4 give null.
    if (IsEmpty() || offset > m_dwSize || length > m_dwSize - offset) return nullptr;
    return m_pValue.get() + offset;
}

double CExifItem::GetNumValue(int index) const
{
    int typeSize = CExifUtil::TypeSize(m_wType);
    // A negative index becomes a huge DWORD and returns 0.0, as does any index at or past the
    // count.
    if (IsEmpty() || typeSize == 0 || (DWORD)index >= m_dwCount) return 0.0;
    const BYTE* p = _At((DWORD)index * typeSize, typeSize);
    if (!p) return 0.0;
    switch (m_wType) {
    case ExifTypeByte: return *p;
    case ExifTypeSByte: return (signed char)*p;
    case ExifTypeShort: return CExifUtil::GetShort(p, m_order);
    case ExifTypeSShort: return CExifUtil::GetSShort(p, m_order);
    case ExifTypeLong: return CExifUtil::GetLong(p, m_order);
    case ExifTypeSLong: return CExifUtil::GetSLong(p, m_order);
    case ExifTypeRational: {
        ExifRational r = CExifUtil::GetRational(p, m_order);
        // A zero denominator gives 0.0 rather than a division.
        return r.denominator ? (double)r.numerator / r.denominator : 0.0;
    }
    case ExifTypeSRational: {
        ExifSRational r = CExifUtil::GetSRational(p, m_order);
        return r.denominator ? (double)r.numerator / r.denominator : 0.0;
    }
    case ExifTypeFloat: return CExifUtil::GetFloat(p, m_order);
    case ExifTypeDouble: return CExifUtil::GetDouble(p, m_order);
    }
    return 0.0;  // ASCII, UNDEFINED
}

}  // namespace Tembra
