// ExifMakerNote.cpp - CExifMN: what every maker note shares: its item list, byte order, copy and release.
#include "ExifMakerNote.h"
#include "Exif.h"
#include "ExifItem.h"

namespace Tembra {

// Holds what every maker note shares: its items, byte order, read offset, error text and what its
// last Read kept. Release resets all of it except the maker IFD id, SetByteOrder converts the
// items, and assignment copies all of it.
CExifMN::~CExifMN()
{
    CExifMN::Release();
}

void CExifMN::Release()
{
    m_items.Clear();
    m_order = (tagExifByteOrder)0;
    m_dwOffset = 0;
    m_strErr.clear();
    // An empty stuReadNote clears the kept bytes, so the note counts as not read.
    m_read = stuReadNote();
}

int CExifMN::IsEmpty() const
{
    return m_items.empty() ? 1 : 0;
}

std::vector<CExifItem*>* CExifMN::GetItemList()
{
    return IsEmpty() ? nullptr : &m_items.Items();
}

std::string CExifMN::GetErrMsg()
{
    std::string text;
    // Swapping hands the message over and empties it, so each message is returned once.
    text.swap(m_strErr);
    return text;
}

void CExifMN::SetByteOrder(tagExifByteOrder order)
{
    // Orders other than II or MM, and the current order, are ignored.
    if ((order != ExifOrderII && order != ExifOrderMM) || order == m_order) return;
    m_order = order;
    for (CExifItem* item : m_items) item->ChangeByteOrder(order);
}

CExifMN& CExifMN::operator=(const CExifMN& other)
{
    if (this == &other) return *this;
    Release();
    m_dwOffset = other.m_dwOffset;
    m_order = other.m_order;
    // Release leaves the maker id as it was, so it is copied here.
    m_wIFDMakerNote = other.m_wIFDMakerNote;
    m_strErr = other.m_strErr;
    CExif::EIList_Copy(m_items, other.m_items);
    m_read = other.m_read;
    return *this;
}

}  // namespace Tembra
