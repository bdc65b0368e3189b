// ExifMeaning.cpp - readable meanings of IFD0/IFD1, Interoperability, maker-note and IPTC values. Every text a
// reader sees comes from the tag's "ValueList" or "Format"; the code picks the value, the format part and
// its arguments. Reads at fixed positions are bounded: a value too short for the rule shows its value text.
#include "ExifItem.h"
#include "ExifFormat.h"
#include "ExifUtil.h"
#include "ExifValueList.h"
#include "TbUtil.h"

namespace Tembra {

namespace {

// The first 10 characters with ":" turned into "-", the rest unchanged ("2005:03:01 10:20:30").
std::string DateText(const std::string& value)
{
    std::string text = value;
    for (size_t i = 0; i < text.size() && i < 10; ++i)
        if (text[i] == ':') text[i] = '-';
    return text;
}

// Characters [from, from + n) of v, or as many of them as exist.
std::string Piece(const std::string& v, size_t from, size_t n = std::string::npos)
{
    return from < v.size() ? v.substr(from, n) : std::string();
}

}  // namespace

void CExifItem::_IFD0_MeaningValue(const std::string& value, std::string& meaning) const
{
    meaning.clear();
    CExifValueList list(m_wIFD, m_wTag);
    switch (m_wTag) {
    case 0x00FE:
    case 0x00FF:  // NewSubfileType, SubfileType
    case 0x0103:
    case 0x0106:  // Compression, PhotometricInterpretation
    case 0x0112:
    case 0x011C:  // Orientation, PlanarConfiguration
    case 0x0212:
    case 0x0213:  // YCbCrSubSampling, YCbCrPositioning
        meaning = list.GetDesc(value.c_str());
        break;
    case 0x0100:
    case 0x0101: {  // ImageWidth, ImageLength
        const BYTE* p = _At(0, CExifUtil::TypeSize(m_wType));
        if (!p) meaning = value;
        else meaning = ULongToString(CExifUtil::GetShortOrLong(p, m_wType, m_order), 10);
        break;
    }
    case 0x011A:
    case 0x011B: {  // XResolution, YResolution
        double resolution = _FirstNumber();
        meaning = DecText(resolution == 0.0 ? 72.0 : resolution, 3);
        break;
    }
    case 0x0128: {  // ResolutionUnit: read as 16 bits whatever the stored type
        const BYTE* p = _At(0, 2);
        if (!p) {
            meaning = value;
            break;
        }
        WORD unit = CExifUtil::GetShort(p, m_order);
        meaning = list.GetDesc(ULongToString(unit ? unit : 2, 10).c_str());
        break;
    }
    case 0x0132:  // DateTime
        meaning = DateText(value);
        break;
    case 0x013E:
    case 0x013F:
    case 0x0214:  // WhitePoint, PrimaryChromaticities, ReferenceBlackWhite
        meaning = "[" + value + "]";
        break;
    case 0x015B:
    case 0x02BC:
    case 0x83BB:
    case 0x8649:
    case 0x8773:
    case 0xC4A5:  // blocks shown by size
        FormatTagText(meaning, list.GetFormat(0), {m_dwSize});
        break;
    case 0x0201:
    case 0x0202:
    case 0x8769:
    case 0x8825:  // thumbnail and IFD pointers
        FormatTagText(meaning, list.GetFormat(0), {value.c_str()});
        break;
    case 0x8298: {  // Copyright: photographer NUL editor
        size_t nul = value.find('\0');
        std::string photographer = value.substr(0, nul);
        std::string editor = nul == std::string::npos ? std::string() : value.substr(nul + 1);
        editor = editor.substr(0, editor.find('\0'));
        TrimSpace(photographer, 0);
        TrimSpace(editor, 0);
        if (!photographer.empty() && !editor.empty()) FormatTagText(meaning, list.GetFormat(0), {photographer, editor});
        else if (!photographer.empty()) FormatTagText(meaning, list.GetFormat(1), {photographer});
        else if (!editor.empty()) FormatTagText(meaning, list.GetFormat(2), {editor});
        break;
    }
    default: meaning = value; break;
    }
}

void CExifItem::_IFD0_IOR_MeaningValue(const std::string& value, std::string& meaning) const
{
    meaning.clear();
    if (m_wTag == 0x0001 || m_wTag == 0x0002) {  // InteroperabilityIndex, InteroperabilityVersion
        CExifValueList list(m_wIFD, m_wTag);
        meaning = list.GetDesc(value.c_str());
    } else {
        meaning = value;
    }
}

void CExifItem::_IFD_MN_MeaningValue(const std::string& value, std::string& meaning) const
{
    meaning.clear();
    CExifValueList list(m_wIFD, m_wTag);
    std::string raw((const char*)m_pValue.get(), m_dwSize);
    switch (m_wIFD) {
    case 0xA002:  // Nikon
        switch (m_wTag) {
        case 0x0001: meaning = raw; break;
        case 0x0002:
        case 0x0013: {  // the second 16-bit component
            const BYTE* p = _At(2, 2);
            meaning = p ? ULongToString(CExifUtil::GetShort(p, m_order), 10) : value;
            break;
        }
        case 0x0019: FormatTagText(meaning, list.GetFormat(0), {DecPlusText(_FirstNumber(), 2)}); break;
        case 0x0085:
        case 0x0086: meaning = DecText(_FirstNumber(), 2); break;
        default: meaning = list.GetDesc(value.c_str()); break;
        }
        break;
    case 0xA003:  // Fujifilm
        meaning = m_wTag == 0x0000 ? raw : list.GetDesc(value.c_str());
        break;
    case 0xA005:  // Olympus
        meaning = (m_wTag == 0x0204 || m_wTag == 0x0205) ? DecText(_FirstNumber(), 2) : list.GetDesc(value.c_str());
        break;
    case 0xA009:  // Sigma
        meaning = list.GetDesc(value.c_str());
        break;
    case 0xA00C:  // Minolta and Konica Minolta
        meaning = m_wTag == 0x0000 ? raw : list.GetDesc(value.c_str());
        break;
    default: meaning = value; break;
    }
}

void CExifItem::_IPTC_RMF_MeaningValue(const std::string& value, std::string& meaning) const
{
    meaning.clear();
    const std::string& v = value;
    switch (m_wTag) {
    case 10:
    case 75: {  // Urgency, Object Cycle
        CExifValueList list(m_wIFD, m_wTag);
        meaning = list.GetDesc(v.c_str());
        break;
    }
    case 55:
    case 62:  // Date Created, Digital Creation Date: CCYYMMDD
        meaning = Piece(v, 0, 4) + "-" + Piece(v, 4, 2) + "-" + Piece(v, 6, 2);
        break;
    case 60:
    case 63:  // Time Created, Digital Creation Time: HHMMSS+HHMM
        meaning = Piece(v, 0, 2) + ":" + Piece(v, 2, 2) + ":" + Piece(v, 4, 2) + " (" + Piece(v, 6) + ")";
        break;
    default: meaning = v; break;
    }
}

}  // namespace Tembra
