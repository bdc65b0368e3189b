// ExifEditorFields.h - the EXIF editor's fields as plain values (what its controls show), and BuildExif, which
// writes them into an EXIF set: 38 items of IFD0 and the Exif IFD are made, changed or removed as their fields
// say; every other item of the set (the maker note, GPS, IFD1, tags the editor does not know) stays as it was,
// and so do the items of every field the user left as the editor showed it.
#pragma once
#include <string>

#include "TbPlatform.h"

namespace Tembra {
class CExif;
}

// A date and time of one of the editor's pickers; stored only when `set` and the fields make a real date.
struct stuExifEditorDate
{
    bool set = false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;

    bool operator==(const stuExifEditorDate& o) const
    {
        return set == o.set && (!set || (year == o.year && month == o.month && day == o.day && hour == o.hour &&
                                         minute == o.minute && second == o.second));
    }
};

// The fields, named after their captions. Numbers are the texts as typed: Shutter and ExposureBias take a
// fraction "a/b" as well. A number field left empty has no value and removes its item; so does 0 in every
// number field but ExposureBias (no exposure time, f-number, length, distance, ISO speed or pixel size is 0),
// with the APEX items worked out from it (ShutterSpeedValue, ApertureValue). An unset date removes its item.
struct stuExifEditorFields
{
    // Shooting.
    std::string shutter, aperture, exposureBias, focalLength, focalLength35, subjectDistance, iso, maxAperture;
    // The item data (the value) of the entry selected in each value list; negative when none is selected.
    long flash = -1, whiteBalance = -1, lightSource = -1, meteringMode = -1, exposureProgram = -1, exposureMode = -1;
    stuExifEditorDate shootTime, digitizedTime;
    // Image.
    std::string exifImageWidth, exifImageHeight, resolution;
    int resolutionUnit = 2;  // the unit list's item data: 2 pixels per inch, 3 per centimetre; negative: none
    stuExifEditorDate modifyTime;
    // Device, artist and copyright (photographer and editor), description and comment.
    std::string maker, model, lens, film, filterLens, scanner, flashLamp;
    std::string artist, copyright, editor, imageDescription, userComment;
};

// What an empty set is made from (the photograph's size and resolution in dpi), and the software name the
// editor signs the set with.
struct stuExifEditorSource
{
    DWORD width = 0, height = 0;
    double resolution = 72.0;
    std::string software;
};

// Writes the fields into the set, then sorts it. An empty set is first given the items the EXIF format requires
// of a JPEG (byte order II; the standard set's mandatory items for the photograph's size and resolution), and
// no other: it holds nothing the user did not enter. Always 1: a row whose item the tag database cannot make writes
// nothing. shown: the fields as the editor filled them from the set. A field that still shows that text (selection,
// date) leaves its items as they are, byte for byte, with the items worked out from it (the APEX shutter speed
// and apertures): a shown text is often rounded, and writing it back would change what the user did not touch.
// Null: every field is written. Software and 0xAFC0 are always signed; ExifVersion is only made when missing.
int BuildExif(Tembra::CExif& exif, const stuExifEditorFields& fields, const stuExifEditorSource& source,
              const stuExifEditorFields* shown = nullptr);

// A field's text as a number, as the editor's masked inputs read it: in a fraction field a text holding "/"
// is a / b of the whole numbers before and after it (0 when either is 0); any other text is read as a real.
double ExifFieldNumber(const char* text, bool fraction);
// Whether a number field's text can be written: empty (a cleared field, which removes its item) or a number -
// in a fraction field "a/b" of whole numbers with b not 0. A "1/0", a "1/" or a lone "." or "-" names none.
bool ExifFieldWritable(const char* text, bool fraction);
