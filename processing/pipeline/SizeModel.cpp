// SizeModel.cpp - the image size dialog's arithmetic: reading the fields, the edit handlers, the unit lists,
// the two switches and OK's checks.
#include "SizeModel.h"
#include "TbUnits.h"
#include "TbUtil.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The pixel field of the same axis as a document field, and the field of the other axis.
SizeField PixelFieldOf(SizeField field)
{
    // Document width and pixel width map to pixel width; every other field, the resolution
    // included, maps to pixel height. It is only called with document fields.
    return field == kSizeDocWidth || field == kSizePixelWidth ? kSizePixelWidth : kSizePixelHeight;
}
// Resolution falls to the default and gives document width; callers pass only pixel and document
// fields.
SizeField OtherAxis(SizeField field)
{
    switch (field) {
    case kSizePixelWidth: return kSizePixelHeight;
    case kSizePixelHeight: return kSizePixelWidth;
    case kSizeDocWidth: return kSizeDocHeight;
    default: return kSizeDocWidth;
    }
}

}  // namespace

std::string SizeRangeError::Format(const char* format) const
{
    // Each kind casts the numbers the way its message expects: pixel ranges as two ints, percents
    // as two doubles, resolution as a double low and an int high; kNone gives an empty string.
    switch (kind) {
    case kPixelRange: return FormatTypedText(format, {(int)low, (int)high});
    case kPercentRange: return FormatTypedText(format, {low, high});
    case kResRange: return FormatTypedText(format, {low, (int)high});
    default: return std::string();
    }
}

// A limit of 0 becomes 1, so the 1..limit clamps in SetImageInfo always have a low end no greater
// than the high end; SetImageInfo then fills all five fields.
CSizeModel::CSizeModel(unsigned limit) : m_nLimit(std::max(limit, 1u))
{
    SetImageInfo(1, 1, 72.0f);
}

void CSizeModel::SetImageInfo(unsigned width, unsigned height, float resolution)
{
    width = std::clamp(width, 1u, m_nLimit);
    height = std::clamp(height, 1u, m_nLimit);
    // r != r is true only for NaN, so NaN or anything below 1 becomes 1 before the cap at the
    // limit.
    float r = resolution < 1.0f || resolution != resolution ? 1.0f : resolution;
    r = (float)RoundTo(std::min(r, (float)m_nLimit), 3);
    // Document sizes are in inches. Example: a 1 pixel side at 30000 ppi gives 0.0000333, which
    // rounds to 0. The branch then makes r 1000, so that side shows as 0.001 in.
    double docWidth = (float)RoundTo(width / (double)r, 3), docHeight = (float)RoundTo(height / (double)r, 3);
    if (std::min(docWidth, docHeight) < 0.001) {
        r = 1000.0f * (float)std::min(width, height);
        docWidth = (float)RoundTo(width / (double)r, 3);
        docHeight = (float)RoundTo(height / (double)r, 3);
    }
    m_nWidth = width;
    m_nHeight = height;
    m_fResolution = r;

    m_nUnit[kSizePixelWidth] = m_nUnit[kSizePixelHeight] = TB_UNIT_PIXEL;
    m_nUnit[kSizeDocWidth] = m_nUnit[kSizeDocHeight] = TB_UNIT_INCH;
    m_nUnit[kSizeResolution] = kSizePerInch;
    _SetWhole(kSizePixelWidth, width);
    _SetWhole(kSizePixelHeight, height);
    _SetNumber(kSizeResolution, r);
    _SetNumber(kSizeDocWidth, docWidth);
    _SetNumber(kSizeDocHeight, docHeight);
}

void CSizeModel::GetResult(unsigned& width, unsigned& height, float& resolution) const
{
    width = m_nWidth;
    height = m_nHeight;
    resolution = m_fResolution;
}

// [Reading and writing the fields]

double CSizeModel::_Number(SizeField field) const
{
    // strtod reads the leading number, so unreadable text counts as 0 and "12abc" as 12.
    return strtod(m_strText[field].c_str(), nullptr);
}

double CSizeModel::_Start(SizeField pixelField) const
{
    // W0 and H0 are the base of every percent until Validate replaces them.
    return pixelField == kSizePixelWidth ? m_nWidth : m_nHeight;
}

CSizeModel::PixelValues CSizeModel::_Pixels(SizeField pixelField) const
{
    const double v = _Number(pixelField), start = _Start(pixelField);
    // In percent the field holds a percent, and the pixels are the start scaled and rounded whole:
    // start 800 at 50 gives 400. In pixels the field is taken as typed and the percent derived:
    // 400 of 800 gives 50.
    if (m_nUnit[pixelField] == kSizeUnitPercent) return {RoundTo(start * v * 0.01, 0), v};
    return {v, RoundTo(v * 100 / start, 3)};
}

CSizeModel::PixelValues CSizeModel::_FromPixels(SizeField pixelField, double pixels) const
{
    return {pixels, RoundTo(pixels * 100 / _Start(pixelField), 3)};
}

double CSizeModel::_ResolutionPerInch() const
{
    const double v = _Number(kSizeResolution);
    // Per-centimetre values become per inch: 118 per cm is 299.72 ppi.
    return m_nUnit[kSizeResolution] == kSizePerCm ? v * 2.54 : v;
}

void CSizeModel::_SetNumber(SizeField field, double value, int decimals)
{
    m_strText[field] = FormatDecimal(value, decimals, 1, 0);
}

// A pixel count as the edit shows an unsigned long: whole, never negative, at most 32 bits.
void CSizeModel::_SetWhole(SizeField field, double value)
{
    // NaN writes 0; other values are floored and held to 0..4294967295.
    const double whole = value == value ? std::clamp(std::floor(value), 0.0, 4294967295.0) : 0.0;
    m_strText[field] = std::to_string((unsigned long long)whole);
}

void CSizeModel::_WriteByUnit(SizeField pixelField, const PixelValues& values)
{
    // A fractional pixel count stays shown with decimals, so Validate can still refuse it as not
    // whole.
    if (m_nUnit[pixelField] == kSizeUnitPercent) _SetNumber(pixelField, values.percent);
    else if (values.pixels == std::floor(values.pixels)) _SetWhole(pixelField, values.pixels);
    else _SetNumber(pixelField, values.pixels);
}

// [Edits]

void CSizeModel::ChangeText(SizeField field, const std::string& text)
{
    // Fields outside the enum are ignored. The text is stored before the handler runs because each
    // handler reads the fields back through _Number.
    if (field < kSizePixelWidth || field > kSizeResolution) return;
    m_strText[field] = text;
    switch (field) {
    case kSizePixelWidth:
    case kSizePixelHeight: _OnChangePixels(field); break;
    case kSizeResolution: _OnChangeResolution(); break;
    default: _OnChangeDocument(field); break;
    }
}

void CSizeModel::SetText(SizeField field, const std::string& text)
{
    if (field >= kSizePixelWidth && field <= kSizeResolution) m_strText[field] = text;
}

void CSizeModel::_OnChangePixels(SizeField field)
{
    const SizeField other = OtherAxis(field);
    const PixelValues typed = _Pixels(field);
    PixelValues follower = _Pixels(other);
    // With constrain the other axis keeps the start ratio: start 800 x 600 with width typed as 400
    // gives height 600*400/800 = 300.
    if (m_bConstrain) follower = _FromPixels(other, RoundTo(_Start(other) * typed.pixels / _Start(field), 0));
    // If either value is out of range, only the typed text changes and nothing follows.
    if (!_InRange(typed.pixels) || !_InRange(follower.pixels)) return;
    _WriteByUnit(other, follower);
    const double resolution = _ResolutionPerInch();
    if (!(resolution > 0)) return;  // no document size at no resolution
    const double width = field == kSizePixelWidth ? typed.pixels : follower.pixels;
    const double height = field == kSizePixelWidth ? follower.pixels : typed.pixels;
    // Both document sizes are rebuilt from the pixels at the resolution per inch, each in its
    // field's own unit.
    _SetNumber(kSizeDocWidth, ConvertUnit(m_nUnit[kSizeDocWidth], TB_UNIT_PIXEL, width, 3, resolution));
    _SetNumber(kSizeDocHeight, ConvertUnit(m_nUnit[kSizeDocHeight], TB_UNIT_PIXEL, height, 3, resolution));
}

void CSizeModel::_OnChangeResolution()
{
    const double resolution = _ResolutionPerInch();
    // A resolution outside (0, limit] leaves every other field as it was.
    if (!(resolution > 0) || resolution > m_nLimit) return;
    if (m_bResample) {  // the document size stays, the pixels follow
        const PixelValues width =
            _FromPixels(kSizePixelWidth, UnitToPixels(_Number(kSizeDocWidth), m_nUnit[kSizeDocWidth], resolution));
        const PixelValues height =
            _FromPixels(kSizePixelHeight, UnitToPixels(_Number(kSizeDocHeight), m_nUnit[kSizeDocHeight], resolution));
        // Both axes are checked before either is written, so the fields are never left half
        // updated.
        if (!_InRange(width.pixels) || !_InRange(height.pixels)) return;
        _WriteByUnit(kSizePixelWidth, width);
        _WriteByUnit(kSizePixelHeight, height);
    } else {  // the pixels stay, the document size follows
        _SetNumber(kSizeDocWidth,
                   ConvertUnit(m_nUnit[kSizeDocWidth], TB_UNIT_PIXEL, _Pixels(kSizePixelWidth).pixels, 3, resolution));
        _SetNumber(kSizeDocHeight, ConvertUnit(m_nUnit[kSizeDocHeight], TB_UNIT_PIXEL, _Pixels(kSizePixelHeight).pixels,
                                               3, resolution));
    }
}

void CSizeModel::_OnChangeDocument(SizeField field)
{
    // Example: for document height, the other document field is document width, its pixel field is
    // pixel height, and the other pixel field is pixel width.
    const SizeField otherDoc = OtherAxis(field), pixelField = PixelFieldOf(field), otherPixels = OtherAxis(pixelField);
    const double length = _Number(field), resolution = _ResolutionPerInch();
    // A zero, negative or unreadable length is ignored.
    if (!(length > 0)) return;
    if (m_bResample) {
        const PixelValues typed =
            _FromPixels(pixelField, ConvertUnit(TB_UNIT_PIXEL, m_nUnit[field], length, 0, resolution));
        // Without constrain only this axis's pixel field follows; the other length and the
        // resolution stay.
        if (!m_bConstrain) {
            if (!_InRange(typed.pixels)) return;
            _WriteByUnit(pixelField, typed);
            return;
        }
        const PixelValues follower =
            _FromPixels(otherPixels, RoundTo(_Start(otherPixels) * typed.pixels / _Start(pixelField), 0));
        // The other length is computed here but written only after both pixel counts pass the
        // range check.
        const double otherLength = ConvertUnit(m_nUnit[otherDoc], TB_UNIT_PIXEL, follower.pixels, 3, resolution);
        if (!_InRange(typed.pixels) || !_InRange(follower.pixels)) return;
        _SetNumber(otherDoc, otherLength);
        _WriteByUnit(pixelField, typed);
        _WriteByUnit(otherPixels, follower);
        return;
    }
    // Without resample the pixels are fixed: the length sets the resolution, the other length follows it.
    const double inches = ConvertUnit(TB_UNIT_INCH, m_nUnit[field], length, 3, 72.0);
    if (!(inches > 0)) return;
    // The resolution is the fixed pixels over the new length: 1200 px over 4 in gives 300 ppi.
    const double newResolution = RoundTo(_Pixels(pixelField).pixels / inches, 3);
    if (!(newResolution > 0) || newResolution > m_nLimit) return;
    const double otherLength =
        ConvertUnit(m_nUnit[otherDoc], TB_UNIT_PIXEL, _Pixels(otherPixels).pixels, 3, newResolution);
    if (!(otherLength > 0)) return;
    _SetNumber(otherDoc, otherLength);
    // The result is written in the resolution field's unit: 300 ppi shows as 118.11 per cm.
    _SetNumber(kSizeResolution,
               m_nUnit[kSizeResolution] == kSizePerCm ? RoundTo(newResolution * (1 / 2.54), 3) : newResolution);
}

// [Units and switches]

void CSizeModel::ChangeUnit(SizeField field, int unit)
{
    if (field < kSizePixelWidth || field > kSizeResolution) return;
    // The unit is stored even when it is the same one; only a real change converts the value.
    const int previous = m_nUnit[field];
    m_nUnit[field] = unit;
    if (unit == previous) return;
    const double v = _Number(field);
    switch (field) {
    case kSizePixelWidth:
    case kSizePixelHeight:
        // From percent to pixels: 50% of 800 gives 400. From pixels to percent, strtoul reads only
        // the whole part, so "400.7" counts as 400 and gives 50%, shown with 2 decimals.
        if (previous == kSizeUnitPercent) _SetWhole(field, RoundTo(_Start(field) * v * 0.01, 0));
        else _SetNumber(field, RoundTo(strtoul(m_strText[field].c_str(), nullptr, 10) * 100.0 / _Start(field), 3), 2);
        break;
    // Per cm to per inch multiplies by 2.54, and the other way divides by it; the result is
    // rounded to 3 decimals and shown with 2.
    case kSizeResolution: _SetNumber(field, RoundTo(previous == kSizePerCm ? v * 2.54 : v * (1 / 2.54), 3), 2); break;
    default: _SetNumber(field, ConvertUnit(unit, previous, v, 3, 72.0)); break;
    }
}

void CSizeModel::SetConstrain(BOOL on)
{
    // Turning constrain on resets the fields and units to the start before the flag is set, so the
    // ratio is taken from the starting sizes.
    if (on) SetImageInfo(m_nWidth, m_nHeight, m_fResolution);
    m_bConstrain = on ? TRUE : FALSE;
}

void CSizeModel::SetResample(BOOL on)
{
    if (!on) {
        // Turning resample off resets the fields and forces constrain on, because the pixels then
        // stay fixed.
        SetImageInfo(m_nWidth, m_nHeight, m_fResolution);
        m_bConstrain = TRUE;
    }
    m_bResample = on ? TRUE : FALSE;
}

SizeRangeError CSizeModel::Validate()
{
    SizeRangeError error;
    PixelValues pixels[2];
    // The field doubles as an index into pixels, since pixel width is 0 and pixel height is 1.
    for (SizeField field : {kSizePixelWidth, kSizePixelHeight}) {
        pixels[field] = _Pixels(field);
        const double p = pixels[field].pixels;
        // A pixel size passes only when it is whole and within 1..limit; in percent it has already
        // been rounded whole.
        if (_InRange(p) && p == std::floor(p)) continue;
        error.field = field;
        if (m_nUnit[field] == kSizeUnitPercent) {
            error.kind = SizeRangeError::kPercentRange;
            // The range is 1 pixel and the limit expressed as percents of the start: with a start
            // of 800 and a limit of 30000, that is 0.125 to 3750.
            error.low = RoundTo(100 / _Start(field), 3);
            error.high = RoundTo(m_nLimit * 100.0 / _Start(field), 3);
        } else {
            error.kind = SizeRangeError::kPixelRange;
            error.low = 1;
            error.high = m_nLimit;
        }
        return error;
    }
    const double resolution = _ResolutionPerInch();
    if (!(resolution > 0) || resolution > m_nLimit) {
        error.kind = SizeRangeError::kResRange;
        error.field = kSizeResolution;
        error.low = 0.001;
        error.high = m_nLimit;
        return error;
    }
    // This is reached only after every check passes, so the values are whole and within the limit
    // and the casts drop nothing; the start values now become the result.
    m_nWidth = (unsigned)pixels[kSizePixelWidth].pixels;
    m_nHeight = (unsigned)pixels[kSizePixelHeight].pixels;
    m_fResolution = (float)resolution;
    // On success the kind stays kNone.
    return error;
}
