// ExifUtil.h - CExifUtil: static helpers of the library: the number codec for every field type in both byte
// orders (ExifUtil.cpp) and the lookups into the tag database by IFD id and tag (ExifTagDb.cpp).
#pragma once
#include "TagwellApi.h"
#include "ExifTypes.h"
#include <string>
#include <vector>

// Declared outside namespace Tembra; the header needs it only as the pointee of _GetDatabase.
class CTbIniFile;

namespace Tembra {

// Every member is static and the constructor and destructor do nothing, so callers need no
// instance.
class TAGWELL_API CExifUtil
{
public:
    CExifUtil() {}
    virtual ~CExifUtil() {}

    // --- number codec ---
    static const WORD sm_BytesPerType[13];  // bytes per component, indexed by field type (0 = no type)

    // Size of one component in bytes; any type above 12 gives 0.
    static int TypeSize(WORD type);
    // When the order is neither II nor MM, getters return 0 (0/0 for the rationals) and setters
    // write nothing.
    static WORD GetShort(const BYTE* p, tagExifByteOrder order);
    static short GetSShort(const BYTE* p, tagExifByteOrder order);
    static DWORD GetLong(const BYTE* p, tagExifByteOrder order);
    static LONG GetSLong(const BYTE* p, tagExifByteOrder order);
    // Reads a SHORT or a LONG by the item's type and gives 0 for every other type.
    static DWORD GetShortOrLong(const BYTE* p, WORD type, tagExifByteOrder order);
    // Reads an unsigned number of 1 to 4 bytes; any other count gives 0.
    static DWORD GetNumber(const BYTE* p, WORD byteCount, tagExifByteOrder order);
    static ExifRational GetRational(const BYTE* p, tagExifByteOrder order);
    static ExifSRational GetSRational(const BYTE* p, tagExifByteOrder order);
    static float GetFloat(const BYTE* p, tagExifByteOrder order);
    static double GetDouble(const BYTE* p, tagExifByteOrder order);

    static void SetShort(BYTE* p, tagExifByteOrder order, WORD value);
    static void SetSShort(BYTE* p, tagExifByteOrder order, short value);
    static void SetLong(BYTE* p, tagExifByteOrder order, DWORD value);
    static void SetSLong(BYTE* p, tagExifByteOrder order, LONG value);
    static void SetFloat(BYTE* p, tagExifByteOrder order, float value);
    static void SetDouble(BYTE* p, tagExifByteOrder order, double value);
    static void SetRational(BYTE* p, tagExifByteOrder order, ExifRational value);
    static void SetSRational(BYTE* p, tagExifByteOrder order, ExifSRational value);
    // Both double overloads convert first through DoubleToRational or DoubleToSRational.
    static void SetRational(BYTE* p, tagExifByteOrder order, double value);
    static void SetSRational(BYTE* p, tagExifByteOrder order, double value);

    // Rounds down to a fraction whose parts stay below about a tenth of the type's range.
    // Out-of-range values are clamped, and NaN gives 0/1, as do negatives in the unsigned form.
    static ExifRational DoubleToRational(double value);
    static ExifSRational DoubleToSRational(double value);
    // GCD(0, b) is b and GCD(0, 0) is 0.
    static DWORD GCD(DWORD a, DWORD b);
    // An "n/d" text is taken as written unless d is 0; any other text goes through the real
    // conversion, and a null text gives 0/1.
    static void StrToRational(DWORD& numerator, DWORD& denominator, const char* text);
    static void StrToSRational(LONG& numerator, LONG& denominator, const char* text);

    // --- tag database lookups; a missing entry (or no database at all) gives the fallback ---
    static std::string TypeName(WORD type);
    static std::string GetIFDName(WORD ifd);
    static std::string GetIFDTitle(WORD ifd);
    static std::string GetIFDInfo(WORD ifd, const char* key, int index, const char* def);
    static std::string GetTagName(WORD ifd, WORD tag);
    static std::string GetTagTitle(WORD ifd, WORD tag);
    static std::string GetTagValueList(WORD ifd, WORD tag);
    // Fills the vector that CExifValueList splits into values and descriptions at each part's
    // first "#".
    static unsigned int GetTagValueList(std::vector<std::string>& out, WORD ifd, WORD tag);
    static unsigned int GetTagDefault(std::vector<std::string>& out, WORD ifd, WORD tag);
    static std::string GetTagFormat(WORD ifd, WORD tag);
    static unsigned int GetTagFormat(std::vector<std::string>& out, WORD ifd, WORD tag);
    static unsigned int GetTagType(std::vector<unsigned short>& out, WORD ifd, WORD tag);
    static unsigned int GetTagCount(std::vector<unsigned long>& out, WORD ifd, WORD tag);
    static std::string GetTagInfo(WORD ifd, WORD tag, const char* key, int index, const char* def);
    static unsigned int GetTagInfo(std::vector<std::string>& out, WORD ifd, WORD tag, const char* key);
    static int CanChangeCount(DWORD& min, DWORD& max, WORD ifd, WORD tag);
    static WORD GetMakerIFD(const char* make);

private:
    // Private, so only CExifUtil's own members reach the database object.
    static const CTbIniFile* _GetDatabase();
};

}  // namespace Tembra
