// ExifMeaningGps.cpp - readable meanings of GPS IFD values; coordinates become degrees with decimal minutes or
// degrees, minutes and seconds, carried so that no unit ever shows 60.
#include "ExifItem.h"
#include "ExifFormat.h"
#include "ExifUtil.h"
#include "ExifValueList.h"
#include <cmath>

namespace Tembra {

namespace {

// Number of a GPS component as a signed 32-bit integer, truncated toward zero and kept in range.
int Truncated(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return (int)v;
}

double RationalValue(ExifRational r)
{
    return (double)r.numerator / (r.denominator ? r.denominator : 1);
}

}  // namespace

void CExifItem::_IFD0_GPS_MeaningValue(const std::string& value, std::string& meaning) const
{
    meaning.clear();
    CExifValueList list(m_wIFD, m_wTag);
    const double first = _FirstNumber();
    switch (m_wTag) {
    case TiffTag::GpsVersionId:
    case TiffTag::GpsLatitudeRef:
    case TiffTag::GpsLongitudeRef:
    case TiffTag::GpsAltitudeRef:
    case TiffTag::GpsStatus:
    case TiffTag::GpsMeasureMode:
    case TiffTag::GpsSpeedRef:
    case TiffTag::GpsTrackRef:
    case TiffTag::GpsImgDirectionRef:
    case TiffTag::GpsDestLatitudeRef:
    case TiffTag::GpsDestLongitudeRef:
    case TiffTag::GpsDestBearingRef:
    case TiffTag::GpsDestDistanceRef:
    case TiffTag::GpsDifferential: meaning = list.GetDesc(value.c_str()); break;
    case TiffTag::GpsLatitude:
    case TiffTag::GpsLongitude:
    case TiffTag::GpsDestLatitude:
    case TiffTag::GpsDestLongitude: {  // latitudes and longitudes
        const BYTE* p = _At(0, 24);
        if (p) _CalcDFM(meaning, p, m_order, &list);
        else meaning = value;
        break;
    }
    case TiffTag::GpsAltitude:
    case TiffTag::GpsDop:
    case TiffTag::GpsSpeed:
    case TiffTag::GpsDestDistance:  // altitude, DOP, speed, distance
        FormatTagText(meaning, list.GetFormat(0), {DecText(first, 4)});
        break;
    case TiffTag::GpsTimeStamp:  // GPSTimeStamp: hour, minute, second
        FormatTagText(meaning, list.GetFormat(0),
                      {Truncated(GetNumValue(0)), Truncated(GetNumValue(1)), Truncated(GetNumValue(2))});
        break;
    case TiffTag::GpsTrack:
    case TiffTag::GpsImgDirection:
    case TiffTag::GpsDestBearing:  // track, image direction, bearing
        FormatTagText(meaning, list.GetFormat(0), {DecText(first, 2)});
        break;
    case TiffTag::GpsProcessingMethod:
    case TiffTag::GpsAreaInformation:  // GPSProcessingMethod, GPSAreaInformation: the bytes as stored
        meaning.assign((const char*)m_pValue.get(), m_dwSize);
        break;
    case TiffTag::GpsDateStamp: {  // GPSDateStamp
        std::string date = value;
        for (char& c : date)
            if (c == ':') c = '-';
        FormatTagText(meaning, list.GetFormat(0), {date.c_str()});
        break;
    }
    default:  // GPSSatellites, GPSMapDatum and every tag above 0x001E
        meaning = value;
        break;
    }
}

// Degrees d1/d2, minutes m1/m2, seconds s1/s2 (24 bytes at value) into text by the coordinate's two formats;
// returns the decimal degrees. Rounded units carry into the next one, so 59.99999 seconds never show as 60.
double CExifItem::_CalcDFM(std::string& text, const BYTE* value, tagExifByteOrder order, CExifValueList* list) const
{
    ExifRational degrees = CExifUtil::GetRational(value, order);
    ExifRational minutes = CExifUtil::GetRational(value + 8, order);
    ExifRational seconds = CExifUtil::GetRational(value + 16, order);
    double d = RationalValue(degrees), m = RationalValue(minutes), s = RationalValue(seconds);
    double result = d + m / 60.0 + s / 3600.0;

    if (minutes.denominator == 100 && seconds.numerator == 0) {
        // Whole degrees and minutes with 6 decimals, counted in millionths of a minute.
        long long total = std::llround((d * 60.0 + m) * 1e6);
        long long perDegree = 60ll * 1000000;
        FormatTagText(text, list->GetFormat(0),
                      {DecText((double)(total / perDegree), 0), DecText((double)(total % perDegree) / 1e6, 6)});
    } else {
        // Degrees, minutes and seconds with 4 decimals, counted in ten-thousandths of a second.
        long long total = std::llround((d * 3600.0 + m * 60.0 + s) * 1e4);
        long long perDegree = 3600ll * 10000, perMinute = 60ll * 10000;
        long long rest = total % perDegree;
        FormatTagText(text, list->GetFormat(1),
                      {DecText((double)(total / perDegree), 0), DecText((double)(rest / perMinute), 0),
                       DecText((double)(rest % perMinute) / 1e4, 4)});
    }
    return result;
}

}  // namespace Tembra
