// ImageExif.h - the photograph's EXIF on the single-image road and in batch runs: read when a JPEG or TIFF is
// opened (a JPEG's resolution taken from it), marked with the program's name, made to describe the picture
// that is saved rather than the one that was opened, and written into a saved JPEG or TIFF.
#pragma once
#include "TbPlatform.h"
#include <string>
#include <vector>

class CTbImage;
namespace Tembra {
class CExif;
}

// The EXIF resolution unit (IFD0 ResolutionUnit): 2 inches, 3 centimetres; 0 when it is missing or no 16-bit
// number.
WORD GetExifResolutionUnit(Tembra::CExif& exif);
// The EXIF resolution in dots per inch: IFD0 XResolution (single precision), times 2.54 for ResolutionUnit 3
// (centimetres). 0 when it is missing or not a positive finite number.
double GetExifDpi(Tembra::CExif& exif);

// Reads the EXIF of a JPEG (format 1) or TIFF (format 2) file into exif. A JPEG's picture then takes its
// resolution from the EXIF (XResolution, times 2.54 for ResolutionUnit 3; 72 when not positive). FALSE for an
// empty path (nothing changed), and with exif emptied for a file without usable EXIF or another format.
BOOL ReadImageExif(Tembra::CExif* exif, CTbImage* image, const char* path, int format);

// Reads a JPEG's EXIF block held in its Photoshop resources (resource 1058, a TIFF structure), for a JPEG
// without an APP1 EXIF block, into exif as the EXIF library reads the block of an APP1 segment. Its Orientation
// becomes 1: the picture was not turned by it (only an APP1 block turns a photograph), so the saved EXIF says
// how the picture stands. FALSE, with exif emptied, when the library cannot read it or it is too long for an
// APP1 segment.
BOOL ReadResourceExif(Tembra::CExif* exif, const BYTE* block, size_t size);

// Sets IFD0 Software (305) and the Exif IFD's own tag 0xAFC0 to the program's name with its terminating NUL
// (nothing for an empty name).
void StampSoftwareName(Tembra::CExif& exif, const char* software);

// Makes exif say what the picture saved as a JPEG (format 1) or TIFF (format 2) is: PixelXDimension and
// PixelYDimension its size, X/YResolution its resolution in the set's ResolutionUnit (inches unless it is
// centimetres), Orientation 1 when the pixels were turned or flipped (reoriented), and nothing that describes the
// opened file (its image structure, tables of its pixel data, pages, layers, offsets into it, its compression).
// A JPEG's set says how libjpeg codes the picture (YCbCrPositioning 1, ComponentsConfiguration Y, Cb, Cr where the
// set has one), a TIFF's has no ComponentsConfiguration. A JPEG gets a thumbnail made anew from the picture when
// the set had one; a TIFF none (it would be a second page). Nothing for an empty set or picture.
void DescribeSavedPicture(Tembra::CExif& exif, const CTbImage& picture, BOOL reoriented, int format);

// Makes exif, stamped with the program's name as the writer stamps it, fit one JPEG APP1 segment, keeping the
// photograph's standard values (IFD0, Exif, GPS and Interoperability IFDs): what is too much goes, first the
// thumbnail, then the largest items no standard records (of any of those IFDs), then the program's own stamps
// (0xAFC0, then Software), then the maker note; a maker note kept at the place it was read from that the new
// block cannot give it goes first of all. The titles of what went are in *leftOut. FALSE when even that does
// not fit (or the block cannot be made).
BOOL FitExifIntoJpeg(Tembra::CExif& exif, const char* software, std::vector<std::string>* leftOut);

// Stamps the name into exif, then writes exif into the JPEG (format 1) or TIFF (format 2) file at path, in the
// set's byte order (a TIFF keeps its own unless the maker note needs the set's). FALSE for an empty set, an empty
// path or another format (the name is stamped for another format all the same); a failed write leaves the file
// as it was and gives FALSE with the EXIF library's text in *error. With leftOut given, a maker note kept at the
// place it was read from that the written block cannot give it is left out of exif and the file, its title added
// to the titles in *leftOut, and the rest written.
BOOL WriteImageExif(Tembra::CExif* exif, const char* path, int format, const char* software,
                    std::string* error = nullptr, std::vector<std::string>* leftOut = nullptr);

// The titles of what the read of the set's block could not make items of (CExif::GetUnread), each once, in the
// order met: a directory by its IFD's title filled into directoryTitle (a language-file text such as
// "%s directory", filled by the checked formatter), an entry by its tag's. With savedOnly, only what a processed
// save would have carried: not the thumbnail's directory or items, nor items of the declared list of what describes
// the old file.
std::vector<std::string> UnreadExifTitles(const Tembra::CExif& exif, const char* directoryTitle, bool savedOnly);
