// SavedXmp.h - the photograph's XMP packet made to say what the saved picture is: its size, and its orientation
// once the pixels were turned, where the photograph's own description states them.
#pragma once
#include "TbPlatform.h"
#include <string>

class CTbImage;

// Makes an XMP packet say what the saved picture is, where the photograph's own description (an rdf:Description
// right under rdf:RDF) states it as a property of its own, written as an attribute of the description or as an
// element right inside it, under any prefix bound to the namespace or under the default namespace:
// tiff:ImageWidth and exif:PixelXDimension its width, tiff:ImageLength and exif:PixelYDimension its height, and
// tiff:Orientation 1 when the pixels were turned or flipped (reoriented). The same names in the descriptions of
// other resources (a derived-from reference, pantry items), in text or in other attributes' values stay as they
// are. A property element with more than a value in it, or with none, is taken out.
// A packet in UTF-16 or UTF-32 becomes UTF-8 when a property is rewritten (its XML declaration saying so), and
// stays as it is otherwise. FALSE when the packet names one of the namespaces but cannot be read as XML (the
// packet is then left as it is); a packet that names neither has nothing to rewrite and stays as it is.
// withoutExtension: the extended XMP the packet refers to stays behind, so its note of it (xmpNote:HasExtendedXMP)
// is taken out as well.
BOOL DescribeSavedXmp(std::string& packet, const CTbImage& picture, BOOL reoriented, BOOL withoutExtension = FALSE);
