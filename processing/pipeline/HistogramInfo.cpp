// HistogramInfo.cpp - the information lines from the EXIF items' meanings and numbers.
#include "HistogramInfo.h"
#include "Exif.h"
#include "ExifItem.h"
#include "TbImage.h"
#include "TbUtil.h"
#include <cmath>

namespace {

const WORD kExifIfd = 0x0102;
const WORD kTagExposureTime = 0x829A, kTagFNumber = 0x829D, kTagExposureProgram = 0x8822, kTagIso = 0x8827;
const WORD kTagDateTimeOriginal = 0x9003, kTagShutterSpeed = 0x9201, kTagAperture = 0x9202;
const WORD kTagExposureBias = 0x9204, kTagFocalLength = 0x920A, kTagWhiteBalance = 0xA403;
const WORD kTagFocalLength35 = 0xA405;

// The value text is read and dropped; only the meaning is returned, and the callers take an empty
// one for a missing item.
std::string Meaning(Tembra::CExif& exif, WORD tag)
{
    std::string value, meaning;
    exif.GetItemStrMeaning(value, meaning, kExifIfd, tag);
    return meaning;
}

std::string ExposureProgram(Tembra::CExif& exif)
{
    // Indexed by the program number 0..8; a missing item and any number outside that range give
    // entry 0, "--".
    static const char* const kPrograms[] = {"--", "M", "P", "Av", "Tv", "DEP", "AM", "PM", "LM"};
    if (!exif.GetItem(kExifIfd, kTagExposureProgram, 0)) return kPrograms[0];
    // Truncated first, so a fractional value such as 2.7 picks entry 2, "P".
    const double program = std::trunc(exif.GetItemNumValue(kExifIfd, kTagExposureProgram, 0));
    return program >= 0 && program <= 8 ? kPrograms[(int)program] : kPrograms[0];
}

std::string Shutter(Tembra::CExif& exif)
{
    std::string text = Meaning(exif, kTagExposureTime);
    if (!text.empty()) return text;
    // For example v = 7 gives 2^-7 = 0.0078125 s; a v of 0 or below has no time and gives "--".
    const double v = exif.GetItemNumValue(kExifIfd, kTagShutterSpeed, 0);      // APEX: the time is 2^-v seconds
    return (v > 0 ? FormatDecimal(std::pow(2.0, -v), 6, 1, 0) : "--") + "\"";  // "--\"": no time at all
}

std::string Aperture(Tembra::CExif& exif)
{
    std::string text = Meaning(exif, kTagFNumber);
    if (!text.empty()) return text;
    // For example v = 5 gives 2^2.5, about 5.66; a v of 0 or below gives "--".
    const double v = exif.GetItemNumValue(kExifIfd, kTagAperture, 0);            // APEX: the f-number is 2^(v/2)
    return "F" + (v > 0 ? FormatDecimal(std::pow(2.0, v / 2), 1, 1, 0) : "--");  // "F--": no f-number at all
}

// Returns the first non-empty text in list order, so the 35 mm focal length wins over the plain
// one when both are present.
std::string FirstOf(std::initializer_list<std::string> texts, const char* fallback)
{
    for (const std::string& text : texts)
        if (!text.empty()) return text;
    return fallback;
}

}  // namespace

std::string HistogramShootingLine(Tembra::CExif& exif)
{
    const std::string iso = Meaning(exif, kTagIso);
    // AWB needs the item to be present and its value to be 0, so a missing white balance item
    // never shows AWB.
    const BOOL autoWhite =
        exif.GetItem(kExifIfd, kTagWhiteBalance, 0) && exif.GetItemNumValue(kExifIfd, kTagWhiteBalance, 0) == 0;
    const std::string bias = FirstOf({Meaning(exif, kTagExposureBias)}, "+0EV");
    const std::string focal = FirstOf({Meaning(exif, kTagFocalLength35), Meaning(exif, kTagFocalLength)}, "--mm");
    std::string line;
    // The format always joins seven fields with blanks, so without AWB the line ends in a trailing
    // blank.
    FormatString(line, "%s %s %s %s %s %s %s", ExposureProgram(exif).c_str(), Shutter(exif).c_str(),
                 Aperture(exif).c_str(), bias.c_str(), focal.c_str(), ("ISO" + (iso.empty() ? "--" : iso)).c_str(),
                 autoWhite ? "AWB" : "");
    return line;
}

std::string HistogramShootingDate(Tembra::CExif& exif)
{
    const Tembra::CExifItem* item = exif.GetItem(kExifIfd, kTagDateTimeOriginal, 0);
    // An ASCII item's text keeps its terminating zero byte: the date ends there.
    return item ? std::string(item->GetStrValueA(0, 0).c_str()) : std::string();
}

std::string HistogramSizeLine(const CTbImage& image)
{
    std::string line;
    // Width and height are cast to unsigned long to match the %lu conversions.
    FormatString(line, "%lu x %lu  %sDPI", (unsigned long)image.GetWidth(), (unsigned long)image.GetHeight(),
                 FormatDecimal(image.GetResolution(), 3, 1, 0).c_str());
    return line;
}
