// HistogramInfo.h - the texts of the histogram window's two information lines: the shooting data of the
// photograph's EXIF (program, shutter, aperture, bias, focal length, ISO, white balance), its shooting date,
// and its size and resolution.
#pragma once
#include <string>

class CTbImage;
namespace Tembra {
class CExif;
}

// The first line: seven fields of the Exif IFD separated by blanks, each with its fallback ("--" program,
// shutter from ShutterSpeedValue, else "--\"", aperture from ApertureValue, else "F--", "+0EV", "--mm",
// "ISO--", and "AWB" only for automatic white balance).
std::string HistogramShootingLine(Tembra::CExif& exif);

// DateTimeOriginal as the EXIF holds it; "" when it is missing or empty.
std::string HistogramShootingDate(Tembra::CExif& exif);

// The second line's left part: "width x height  resolutionDPI" (the resolution with up to 3 decimals).
std::string HistogramSizeLine(const CTbImage& image);
