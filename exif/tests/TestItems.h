// TestItems.h - small EXIF items built in the tests: numbers of any field type, rationals, texts and raw bytes.
#pragma once
#include "Exif.h"
#include "ExifItem.h"
#include "ExifMakerNote.h"
#include "ExifUtil.h"
#include <string>
#include <utility>
#include <vector>

// An item whose components are written in the given byte order.
template <class T>
Tembra::CExifItem Numbers(WORD type, std::initializer_list<T> values,
                          Tembra::tagExifByteOrder order = Tembra::ExifOrderII, WORD ifd = 0x0101, WORD tag = 0x0001)
{
    using Tembra::CExifUtil;
    std::vector<BYTE> bytes(values.size() * CExifUtil::TypeSize(type));
    BYTE* p = bytes.data();
    for (const T& v : values) {
        switch (type) {
        case 1:
        case 2:
        case 6:
        case 7: *p = (BYTE)v; break;
        case 3:
        case 8: CExifUtil::SetShort(p, order, (WORD)v); break;
        case 4:
        case 9: CExifUtil::SetLong(p, order, (DWORD)v); break;
        case 11: CExifUtil::SetFloat(p, order, (float)v); break;
        case 12: CExifUtil::SetDouble(p, order, (double)v); break;
        }
        p += CExifUtil::TypeSize(type);
    }
    Tembra::CExifItem item;
    item.Set(ifd, tag, 0, type, (DWORD)values.size(), bytes.data(), order);
    return item;
}

// RATIONAL (5) or SRATIONAL (10) components, numerator and denominator each.
inline Tembra::CExifItem Rationals(WORD type, std::initializer_list<std::pair<long long, long long>> values,
                                   Tembra::tagExifByteOrder order = Tembra::ExifOrderII, WORD ifd = 0x0101,
                                   WORD tag = 0x0001)
{
    std::vector<BYTE> bytes(values.size() * 8);
    BYTE* p = bytes.data();
    for (const auto& v : values) {
        Tembra::CExifUtil::SetLong(p, order, (DWORD)v.first);
        Tembra::CExifUtil::SetLong(p + 4, order, (DWORD)v.second);
        p += 8;
    }
    Tembra::CExifItem item;
    item.Set(ifd, tag, 0, type, (DWORD)values.size(), bytes.data(), order);
    return item;
}

// The bytes as they stand, in an item of a one-byte type (ASCII by default).
inline Tembra::CExifItem Bytes(const std::string& bytes, WORD ifd = 0x0101, WORD tag = 0x0001, WORD type = 2,
                               Tembra::tagExifByteOrder order = Tembra::ExifOrderII)
{
    Tembra::CExifItem item;
    item.Set(ifd, tag, 0, type, (DWORD)bytes.size(), bytes.data(), order);
    return item;
}

// A maker note that reads and writes nothing, whose items the tests fill.
class CTestMakerNote : public Tembra::CExifMN
{
public:
    explicit CTestMakerNote(WORD ifd = 0xA001) : CExifMN(ifd) {}
    int Write(Tembra::CExifItem*, Tembra::tagExifByteOrder, DWORD) override { return 0; }
    int Read(const Tembra::CExifItem*) override { return 0; }
    std::vector<Tembra::CExifItem*>& Items() { return m_items.Items(); }
};

// A set whose maker note, picture facts and error text the tests can give.
class CTestExif : public Tembra::CExif
{
public:
    void SetMakerNote(Tembra::CExifMN* note)
    {
        delete m_pMakerNote;
        m_pMakerNote = note;
    }
    Tembra::tagImageInformation& Info() { return m_info; }
    void SetErrorText(const char* text) { m_strErr = text; }
};
