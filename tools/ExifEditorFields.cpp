// ExifEditorFields.cpp - BuildExif: the editor's fields into EXIF items, row by row in a fixed order, every
// value stored in the set's byte order with the item's own field type.
#include "ExifEditorFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Exif.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include "TbUtil.h"

using namespace Tembra;

namespace {

// The field types the rows store.
const WORD kAscii = ExifTypeAscii, kShort = ExifTypeShort, kLong = ExifTypeLong, kRational = ExifTypeRational,
           kUndefined = ExifTypeUndefined, kSRational = ExifTypeSRational;

// A whole number of a text as the C library reads it, held within the range of a long.
long WholeNumber(const char* text)
{
    return std::strtol(text, nullptr, 10);
}

std::string TrimmedRight(const std::string& text)
{
    std::string out = text;
    TrimSpace(out, 1);
    return out;
}

bool IsBlank(const std::string& text)
{
    std::string out = text;
    TrimSpace(out, 0);
    return out.empty();
}

// A double as an unsigned 32-bit whole number, truncated and held in range.
DWORD TruncatedDword(double value)
{
    if (!(value > 0.0)) return 0;
    return value >= 4294967295.0 ? 0xFFFFFFFFu : (DWORD)value;
}

double Log2(double x)
{
    return std::log(x) / std::log(2.0);
}

// One row's writer over the set being built.
class CRowWriter
{
public:
    explicit CRowWriter(CExif& exif) : m_exif(exif), m_order(exif.GetByteOrder()) {}

    // The item, made from the tag database when `create` and missing; null when it is neither there nor made.
    CExifItem* Item(WORD ifd, WORD tag, bool create) { return m_exif.GetItem(ifd, tag, create ? 1 : 0); }
    bool Has(WORD ifd, WORD tag) { return Item(ifd, tag, false) != nullptr; }

    // The item's value becomes `count` values of `type` (the bytes already in the set's order); its place in the
    // file it was read from is kept.
    void Store(CExifItem* item, WORD type, DWORD count, const void* data)
    {
        if (item) item->Set(item->GetIFD(), item->GetTag(), item->GetOffset32(), type, count, data, m_order);
    }
    void Rational(WORD ifd, WORD tag, bool create, ExifRational value)
    {
        BYTE bytes[8];
        CExifUtil::SetRational(bytes, m_order, value);
        Store(Item(ifd, tag, create), kRational, 1, bytes);
    }
    void SRational(WORD ifd, WORD tag, bool create, ExifSRational value)
    {
        BYTE bytes[8];
        CExifUtil::SetSRational(bytes, m_order, value);
        Store(Item(ifd, tag, create), kSRational, 1, bytes);
    }
    void Short(WORD ifd, WORD tag, long value)
    {
        BYTE bytes[2];
        CExifUtil::SetShort(bytes, m_order, (WORD)(value & 0xFFFF));
        Store(Item(ifd, tag, true), kShort, 1, bytes);
    }
    // A typed number in a SHORT: one above what the type holds is stored as its largest value, not cut to its
    // low 16 bits (ISO 70000 would otherwise read 4464).
    void ShortNumber(WORD ifd, WORD tag, long value) { Short(ifd, tag, std::min(value, 65535L)); }
    void Long(WORD ifd, WORD tag, DWORD value)
    {
        BYTE bytes[4];
        CExifUtil::SetLong(bytes, m_order, value);
        Store(Item(ifd, tag, true), kLong, 1, bytes);
    }
    // Bytes of a text type (ASCII or UNDEFINED): count = size.
    void Bytes(WORD ifd, WORD tag, WORD type, const std::string& bytes)
    {
        Store(Item(ifd, tag, true), type, (DWORD)bytes.size(), bytes.data());
    }
    // The text with its terminating NUL; an empty text removes the item.
    void Text(WORD ifd, WORD tag, const std::string& field)
    {
        std::string text = TrimmedRight(field);
        if (text.empty()) {
            m_exif.DelItem(ifd, tag);
            return;
        }
        Bytes(ifd, tag, kAscii, std::string(text.c_str(), text.size() + 1));
    }
    void Date(WORD ifd, WORD tag, const stuExifEditorDate& date);

private:
    CExif& m_exif;
    tagExifByteOrder m_order;
};

bool IsRealDate(const stuExifEditorDate& d)
{
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    int days = d.month == 2 && !leap ? 28 : kDays[d.month - 1];
    return d.day <= days && d.hour >= 0 && d.hour < 24 && d.minute >= 0 && d.minute < 60 && d.second >= 0 &&
           d.second < 60;
}

// "YYYY:MM:DD HH:MM:SS" and its NUL, formatted from the fields themselves (any year from 1 to 9999). A date
// that is not set (the picker unticked) removes the item.
void CRowWriter::Date(WORD ifd, WORD tag, const stuExifEditorDate& date)
{
    if (!date.set) {
        m_exif.DelItem(ifd, tag);
        return;
    }
    if (!IsRealDate(date)) return;
    char text[32];
    std::snprintf(text, sizeof(text), "%04d:%02d:%02d %02d:%02d:%02d", date.year, date.month, date.day, date.hour,
                  date.minute, date.second);
    Bytes(ifd, tag, kAscii, std::string(text, std::strlen(text) + 1));
}

// A fraction field's text as an unsigned rational: "a/b" exactly as typed, anything else (a negative fraction
// too, which becomes 0) from its value.
ExifRational FieldRational(const std::string& text, bool fraction)
{
    ExifRational r = {0, 1};
    if (fraction && text.find('/') != std::string::npos && text.find('-') == std::string::npos) {
        CExifUtil::StrToRational(r.numerator, r.denominator, text.c_str());
        return r;
    }
    return CExifUtil::DoubleToRational(ExifFieldNumber(text.c_str(), fraction));
}

ExifSRational FieldSRational(const std::string& text)
{
    ExifSRational r = {0, 1};
    if (text.find('/') != std::string::npos) {
        CExifUtil::StrToSRational(r.numerator, r.denominator, text.c_str());
        return r;
    }
    return CExifUtil::DoubleToSRational(ExifFieldNumber(text.c_str(), true));
}

// A number field's value; false for a cleared field and for a text that names no number (the editor refuses
// those before it builds), which have no value to store.
bool FieldValue(const std::string& text, bool fraction, double& value)
{
    if (IsBlank(text) || !ExifFieldWritable(text.c_str(), fraction)) return false;
    value = ExifFieldNumber(text.c_str(), fraction);
    return true;
}

// The set of a photograph without EXIF: of the standard set, only the items the EXIF format requires of a JPEG
// (its version, colour space, pixel sizes, resolution and the like). The items it merely recommends come with
// defaults - an exposure time of 0, no flash, automatic exposure and white balance, empty texts - that the
// photograph never said; the fields add what the user entered.
void MakeNewSet(CExif& exif, const stuExifEditorSource& source)
{
    CExif normal;
    if (!normal.CreateNormal(source.width, source.height, source.resolution, source.resolution, 2, ExifOrderII,
                             ExifDataJpeg))
        return;
    const int kJpegColumn = 3;  // the "Recorded" level of the tag database for JPEG image data
    exif.SetByteOrder(normal.GetByteOrder());
    exif.SetImgDataFormat(normal.GetImgDataFormat());
    for (const CExifItem* item : *normal.GetItemList())
        if (CExifUtil::GetTagInfo(item->GetIFD(), item->GetTag(), "Recorded", kJpegColumn, "") == "M")
            exif.AddItem(*item);
}

}  // namespace

double ExifFieldNumber(const char* text, bool fraction)
{
    if (!text) return 0.0;
    const char* slash = fraction ? std::strchr(text, '/') : nullptr;
    if (slash) {
        long a = WholeNumber(text), b = WholeNumber(slash + 1);
        return a != 0 && b != 0 ? (double)a / (double)b : 0.0;
    }
    return std::strtod(text, nullptr);
}

bool ExifFieldWritable(const char* text, bool fraction)
{
    if (!text) return true;
    std::string trimmed = text;
    TrimSpace(trimmed, 0);
    if (trimmed.empty()) return true;
    const char* begin = trimmed.c_str();
    const char* end = begin + trimmed.size();
    const char* slash = fraction ? std::strchr(begin, '/') : nullptr;
    char* stop = nullptr;
    if (!slash) {
        std::strtod(begin, &stop);
        return stop == end && std::strpbrk(begin, "0123456789") != nullptr;
    }
    // A whole number over a whole number other than 0, each of digits only (the first with its sign).
    auto digits = [](const char* from, const char* to) {
        if (from == to) return false;
        for (const char* p = from; p < to; ++p)
            if (*p < '0' || *p > '9') return false;
        return true;
    };
    const char* numerator = (*begin == '-' || *begin == '+') ? begin + 1 : begin;
    return digits(numerator, slash) && digits(slash + 1, end) && std::strtoul(slash + 1, nullptr, 10) != 0;
}

int BuildExif(CExif& exif, const stuExifEditorFields& f, const stuExifEditorSource& source,
              const stuExifEditorFields* shown)
{
    if (exif.IsEmpty()) MakeNewSet(exif, source);
    CRowWriter row(exif);
    const WORD ifd0 = ExifIfd0, sub = ExifIfdExif;
    using F = stuExifEditorFields;
    // A field still showing what the editor showed writes nothing: its items stay byte for byte.
    auto edited = [&](auto F::*field) { return !shown || !(f.*field == shown->*field); };
    // A number of the shooting data or the image size above 0. A cleared field has none, and 0 is no exposure
    // time, f-number, length, distance, speed or size (the format's own word for "unknown" where it has one):
    // the item goes rather than claim a value the user never gave.
    auto positive = [&](std::string F::*field, bool fraction, double& value) {
        return FieldValue(f.*field, fraction, value) && value > 0.0;
    };
    double value = 0.0;

    // Exposure time with its APEX shutter speed (log2 of 1/t), where the set has one; without a time, the speed
    // would contradict it, so both go.
    if (edited(&F::shutter)) {
        if (positive(&F::shutter, true, value)) {
            row.Rational(sub, 0x829A, true, FieldRational(f.shutter, true));
            row.SRational(sub, 0x9201, false, CExifUtil::DoubleToSRational(Log2(1.0 / value)));
        } else {
            exif.DelItem(sub, 0x829A);
            exif.DelItem(sub, 0x9201);
        }
    }
    // F-number with its APEX aperture (2 log2 N), which goes with the f-number as the speed goes with the time.
    if (edited(&F::aperture)) {
        if (positive(&F::aperture, false, value)) {
            row.Rational(sub, 0x829D, true, CExifUtil::DoubleToRational(value));
            row.Rational(sub, 0x9202, false, CExifUtil::DoubleToRational(2.0 * Log2(value)));
        } else {
            exif.DelItem(sub, 0x829D);
            exif.DelItem(sub, 0x9202);
        }
    }
    if (edited(&F::maxAperture)) {
        if (positive(&F::maxAperture, false, value))
            row.Rational(sub, 0x9205, true, CExifUtil::DoubleToRational(2.0 * Log2(value)));
        else exif.DelItem(sub, 0x9205);
    }
    // An exposure bias of 0 is a value (the exposure the camera metered); only a cleared field has none.
    if (edited(&F::exposureBias)) {
        if (FieldValue(f.exposureBias, true, value)) row.SRational(sub, 0x9204, true, FieldSRational(f.exposureBias));
        else exif.DelItem(sub, 0x9204);
    }
    if (edited(&F::focalLength)) {
        if (positive(&F::focalLength, false, value))
            row.Rational(sub, 0x920A, true, FieldRational(f.focalLength, false));
        else exif.DelItem(sub, 0x920A);
    }
    // Whole numbers: the 35-mm focal length and the ISO speed.
    auto whole = [&](std::string F::*field) {
        return FieldValue(f.*field, false, value) ? WholeNumber((f.*field).c_str()) : 0L;
    };
    if (edited(&F::focalLength35)) {
        const long length35 = whole(&F::focalLength35);
        if (length35 > 0) row.ShortNumber(sub, 0xA405, length35);
        else exif.DelItem(sub, 0xA405);
    }
    if (edited(&F::subjectDistance)) {
        if (positive(&F::subjectDistance, false, value))
            row.Rational(sub, 0x9206, true, FieldRational(f.subjectDistance, false));
        else exif.DelItem(sub, 0x9206);
    }
    if (edited(&F::iso)) {
        const long iso = whole(&F::iso);
        if (iso > 0) row.ShortNumber(sub, 0x8827, iso);
        else exif.DelItem(sub, 0x8827);
    }

    // The value lists, in the order Flash, WhiteBalance, LightSource, MeteringMode, ExposureProgram, ExposureMode.
    const struct
    {
        WORD tag;
        long F::*value;
    } lists[] = {{0x9209, &F::flash},        {0xA403, &F::whiteBalance},    {0x9208, &F::lightSource},
                 {0x9207, &F::meteringMode}, {0x8822, &F::exposureProgram}, {0xA402, &F::exposureMode}};
    for (const auto& list : lists)
        if (edited(list.value) && f.*list.value >= 0) row.Short(sub, list.tag, f.*list.value);

    if (edited(&F::shootTime)) row.Date(sub, 0x9003, f.shootTime);
    if (edited(&F::digitizedTime)) row.Date(sub, 0x9004, f.digitizedTime);
    const struct
    {
        WORD tag;
        std::string F::*text;
    } sizes[] = {{0xA002, &F::exifImageWidth}, {0xA003, &F::exifImageHeight}};
    for (const auto& size : sizes) {
        if (!edited(size.text)) continue;
        if (positive(size.text, false, value) && TruncatedDword(value) > 0)
            row.Long(sub, size.tag, TruncatedDword(value));
        else exif.DelItem(sub, size.tag);
    }
    if (edited(&F::resolution)) {
        double r = ExifFieldNumber(f.resolution.c_str(), false);
        if (!(r > 0.0)) r = 72.0;
        row.Rational(ifd0, 0x011A, true, CExifUtil::DoubleToRational(r));
        row.Rational(ifd0, 0x011B, true, CExifUtil::DoubleToRational(r));
    }
    if (edited(&F::resolutionUnit) && f.resolutionUnit >= 0) row.Short(ifd0, 0x0128, f.resolutionUnit);
    if (edited(&F::modifyTime)) row.Date(ifd0, 0x0132, f.modifyTime);

    const struct
    {
        WORD ifd, tag;
        std::string F::*text;
    } texts[] = {{ifd0, 0x010F, &F::maker},
                 {ifd0, 0x0110, &F::model},
                 {sub, ExifTagLens, &F::lens},
                 {sub, ExifTagFilm, &F::film},
                 {sub, ExifTagFilterLens, &F::filterLens},
                 {sub, ExifTagScanner, &F::scanner},
                 {sub, ExifTagFlashLamp, &F::flashLamp},
                 {ifd0, 0x013B, &F::artist}};
    for (const auto& text : texts)
        if (edited(text.text)) row.Text(text.ifd, text.tag, f.*text.text);

    // Copyright: photographer NUL editor NUL; an editor alone stands after a blank photographer part.
    if (edited(&F::copyright) || edited(&F::editor)) {
        const std::string photographer = TrimmedRight(f.copyright), editor = TrimmedRight(f.editor);
        if (photographer.empty() && editor.empty()) {
            exif.DelItem(ifd0, 0x8298);
        } else {
            std::string value = photographer.empty() ? std::string(" ") : photographer;
            value.push_back('\0');
            if (!editor.empty()) value += editor + std::string(1, '\0');
            row.Bytes(ifd0, 0x8298, kAscii, value);
        }
    }
    if (edited(&F::imageDescription)) row.Text(ifd0, 0x010E, f.imageDescription);

    // User comment: the 8-byte character code field left undefined (zeros), then the text and its NUL.
    if (edited(&F::userComment)) {
        const std::string comment = TrimmedRight(f.userComment);
        if (comment.empty()) exif.DelItem(sub, 0x9286);
        else row.Bytes(sub, 0x9286, kUndefined, std::string(8, '\0') + comment + std::string(1, '\0'));
    }

    const std::string software(source.software.c_str(), source.software.size() + 1);
    row.Bytes(ifd0, 0x0131, kAscii, software);
    row.Bytes(sub, ExifTagSoftwareName, kAscii, software);
    // The version this editor writes by, for a set that names none; a set's own version (often a newer one)
    // stays.
    if (!row.Has(sub, 0x9000)) row.Bytes(sub, 0x9000, kUndefined, "0221");
    exif.SortExifList();
    return 1;
}
