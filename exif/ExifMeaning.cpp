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
    case TiffTag::NewSubfileType:
    case TiffTag::SubfileType:  // NewSubfileType, SubfileType
    case TiffTag::Compression:
    case TiffTag::PhotometricInterpretation:  // Compression, PhotometricInterpretation
    case TiffTag::Orientation:
    case TiffTag::PlanarConfiguration:  // Orientation, PlanarConfiguration
    case TiffTag::YCbCrSubSampling:
    case TiffTag::YCbCrPositioning:  // YCbCrSubSampling, YCbCrPositioning
        meaning = list.GetDesc(value.c_str());
        break;
    case TiffTag::ImageWidth:
    case TiffTag::ImageLength: {  // ImageWidth, ImageLength
        const BYTE* p = _At(0, CExifUtil::TypeSize(m_wType));
        if (!p) meaning = value;
        else meaning = ULongToString(CExifUtil::GetShortOrLong(p, m_wType, m_order), 10);
        break;
    }
    case TiffTag::XResolution:
    case TiffTag::YResolution: {  // XResolution, YResolution
        double resolution = _FirstNumber();
        meaning = DecText(resolution == 0.0 ? 72.0 : resolution, 3);
        break;
    }
    case TiffTag::ResolutionUnit: {  // ResolutionUnit: read as 16 bits whatever the stored type
        const BYTE* p = _At(0, 2);
        if (!p) {
            meaning = value;
            break;
        }
        WORD unit = CExifUtil::GetShort(p, m_order);
        meaning = list.GetDesc(ULongToString(unit ? unit : 2, 10).c_str());
        break;
    }
    case TiffTag::DateTime:  // DateTime
        meaning = DateText(value);
        break;
    case TiffTag::WhitePoint:
    case TiffTag::PrimaryChromaticities:
    case TiffTag::ReferenceBlackWhite:  // WhitePoint, PrimaryChromaticities, ReferenceBlackWhite
        meaning = "[" + value + "]";
        break;
    case TiffTag::JpegTables:
    case TiffTag::XmlPacket:
    case TiffTag::IptcNaa:
    case TiffTag::Photoshop:
    case TiffTag::InterColorProfile:
    case TiffTag::PrintImageMatching:  // blocks shown by size
        FormatTagText(meaning, list.GetFormat(0), {m_dwSize});
        break;
    case TiffTag::JpegInterchangeFormat:
    case TiffTag::JpegInterchangeFormatLength:
    case TiffTag::ExifIfdPointer:
    case TiffTag::GpsIfdPointer:  // thumbnail and IFD pointers
        FormatTagText(meaning, list.GetFormat(0), {value.c_str()});
        break;
    case TiffTag::Copyright: {  // Copyright: photographer NUL editor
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
    if (m_wTag == TiffTag::InteroperabilityIndex || m_wTag == TiffTag::InteroperabilityVersion) {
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
    case ExifIfdNikon:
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
    case ExifIfdFujifilm: meaning = m_wTag == 0x0000 ? raw : list.GetDesc(value.c_str()); break;
    case ExifIfdOlympus:
        meaning = (m_wTag == 0x0204 || m_wTag == 0x0205) ? DecText(_FirstNumber(), 2) : list.GetDesc(value.c_str());
        break;
    case ExifIfdSigma: meaning = list.GetDesc(value.c_str()); break;
    case ExifIfdMinolta:  // also Konica Minolta notes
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
