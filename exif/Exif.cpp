// Exif.cpp - CExif: the EXIF set of one image, its deep copy, byte-order change and standard new set, and the
// static item-list operations shared by the whole library.
#include "Exif.h"
#include "ExifItem.h"
#include "ExifLib.h"
#include "ExifMakerNote.h"
#include "ExifParse.h"
#include "ExifUtil.h"
#include "TbImage.h"
#include <algorithm>
#include <new>

namespace Tembra {

// The destructor goes through Release, so a destroyed set deletes its maker note exactly as an
// explicit clear does.
CExif::~CExif()
{
    Release();
}

// Release returns the set to its default-constructed state, except for m_strErr, which it leaves
// alone so a pending error message survives the clear.
void CExif::Release()
{
    m_items.Clear();
    delete m_pMakerNote;
    m_pMakerNote = nullptr;
    m_order = (tagExifByteOrder)0;
    m_format = (tagExifImgDataFormat)0;
    m_iptc.Clear();
    m_info = tagImageInformation();
    m_noteOrder = (tagExifByteOrder)0;
    m_unread.clear();
}

CExif& CExif::operator=(const CExif& other)
{
    // Without this check, Release would empty the source before anything was copied from it.
    if (this == &other) return *this;
    Release();
    m_strErr = other.m_strErr;
    m_format = other.m_format;
    m_order = other.m_order;
    if (other.m_pMakerNote) {
        // The set gets its own maker note object, which Release later deletes; when the source has
        // none, the pointer stays null from Release.
        m_pMakerNote = CExifMN::CreateCopy(*other.m_pMakerNote);
    }
    // Items are cloned one by one, so the two sets never share item pointers.
    EIList_Copy(m_items, other.m_items);
    EIList_Copy(m_iptc, other.m_iptc);
    m_info = other.m_info;
    m_noteOrder = other.m_noteOrder;
    // If copying the unread records runs out of memory, the assignment still completes, with an
    // empty unread list instead of an exception.
    try {
        m_unread = other.m_unread;
    } catch (const std::bad_alloc&) {
        m_unread.clear();
    }
    return *this;
}

void CExif::SetByteOrder(tagExifByteOrder order)
{
    // Values other than II or MM, and the order already held, leave the set unchanged. Otherwise
    // every item and the maker note are converted once, so calling with MM twice converts only the
    // first time.
    if ((order != ExifOrderII && order != ExifOrderMM) || order == m_order) return;
    m_order = order;
    for (CExifItem* item : m_items) item->ChangeByteOrder(order);
    if (m_pMakerNote) m_pMakerNote->SetByteOrder(order);
}

tagImageInformation* CExif::GetImgInfo()
{
    // Returns null until the picture facts have a path and nonzero width, height and bits, so
    // callers need to test only the pointer.
    if (m_info.path.empty() || !m_info.width || !m_info.height || !m_info.bits) return nullptr;
    return &m_info;
}

std::string CExif::GetErrMsg()
{
    std::string text;
    // The swap hands the message over and leaves m_strErr empty, so each error is returned once.
    text.swap(m_strErr);
    return text;
}

int CExif::AddItem(const CExifItem& item)
{
    // The set stores a copy, so the caller's item stays the caller's; the result is 1 or 0 by
    // whether the copy was added.
    return m_items.AddCopy(item) ? 1 : 0;
}

CExifItem* CExif::GetItem(WORD ifd, WORD tag, int create)
{
    // Any item made here gets the set's own byte order and data format.
    return EIList_Get(m_items, ifd, tag, create, m_order, m_format);
}

int CExif::DelItem(WORD ifd, WORD tag)
{
    return EIList_Delete(m_items, ifd, tag);
}

std::string CExif::GetItemStrValue(WORD ifd, WORD tag)
{
    CExifItem* item = GetItem(ifd, tag, 0);
    // Create 0 means a lookup never adds an item; a missing tag gives an empty string.
    return item ? item->GetStrValueA(0, 0) : std::string();
}

void CExif::GetItemStrMeaning(std::string& value, std::string& meaning, WORD ifd, WORD tag)
{
    value.clear();
    meaning.clear();
    if (CExifItem* item = GetItem(ifd, tag, 0)) item->GetStrMeaning(value, meaning);
}

double CExif::GetItemNumValue(WORD ifd, WORD tag, int index)
{
    CExifItem* item = GetItem(ifd, tag, 0);
    // A missing item returns 0.0, the same as a stored zero.
    return item ? item->GetNumValue(index) : 0.0;
}

void CExif::SortExifList()
{
    EIList_Sort(m_items);
}

void CExif::SortItemList()
{
    // This sorts the IPTC list, not the EXIF items.
    EIList_Sort(m_iptc);
}

int CExif::CreateNormal(DWORD width, DWORD height, double xres, double yres, int unit, tagExifByteOrder order,
                        tagExifImgDataFormat format)
{
    // The new items are gathered in a separate list, so the current set stays as it was whenever 0
    // is returned.
    CExifLib* lib = ExifGetApp();
    if (!lib) return 0;
    std::vector<std::string> sections;
    lib->EnumSections(sections);
    // The format picks the database column: RGB reads column 0, YCbCr column 2, any other format
    // column 3.
    const int column = format == ExifDataRgb ? 0 : format == ExifDataYCbCr ? 2 : 3;

    CExifItemList made;
    for (const std::string& section : sections) {
        // A name starting with "0101" must be exactly 8 characters; one starting with "0102" may
        // be longer. The size check below then drops short "0102" names.
        bool candidate =
            (section.size() == 8 && section.compare(0, 4, "0101") == 0) || section.compare(0, 4, "0102") == 0;
        if (!candidate || section.size() < 8) continue;
        std::string recorded = lib->GetData()->GetString(section.c_str(), "Recorded", "", column);
        // Only tags marked "M" or "R" in that column are made.
        if (recorded != "M" && recorded != "R") continue;

        WORD ifd = (WORD)ParseULong32(section.substr(0, 4).c_str(), 16);
        // The IFD comes from the first four hex digits and the tag from the last four, so any
        // middle part of a longer name is ignored.
        WORD tag = (WORD)ParseULong32(section.substr(section.size() - 4).c_str(), 16);
        CExifItem* item = new (std::nothrow) CExifItem;
        // A failure to allocate or to set a default abandons the whole build.
        if (!item || !item->SetDefault(ifd, tag, format, order)) {
            delete item;
            return 0;
        }
        if (!made.Add(item)) return 0;

        // The values that describe the picture replace the defaults.
        BYTE* p = item->GetData();
        DWORD size = item->GetSize();
        WORD type = item->GetType();
        // These helpers write only when the default item's type and size can hold the value;
        // otherwise the item keeps its default bytes.
        auto putShortOrLong = [&](DWORD v) {
            if (type == ExifTypeShort && size >= 2) CExifUtil::SetShort(p, order, (WORD)v);
            else if (type == ExifTypeLong && size >= 4) CExifUtil::SetLong(p, order, v);
        };
        auto putShort = [&](WORD v) {
            if (size >= 2) CExifUtil::SetShort(p, order, v);
        };
        auto putRational = [&](double v) {
            if (size >= 8) CExifUtil::SetRational(p, order, v);
        };
        switch (tag) {
        case TiffTag::ImageWidth: putShortOrLong(width); break;     // ImageWidth
        case TiffTag::ImageLength: putShortOrLong(height); break;   // ImageLength
        case TiffTag::StripOffsets: putShortOrLong(0); break;       // StripOffsets
        case TiffTag::SamplesPerPixel: putShort(3); break;          // SamplesPerPixel
        case TiffTag::RowsPerStrip: putShortOrLong(height); break;  // RowsPerStrip
        case TiffTag::StripByteCounts:
            // The product is taken in 64 bits at three bytes per pixel, so 640 x 480 gives
            // 921,600.
            putShortOrLong((DWORD)((unsigned long long)width * height * 3));
            break;                                                     // StripByteCounts
        case TiffTag::XResolution: putRational(xres); break;           // XResolution
        case TiffTag::YResolution: putRational(yres); break;           // YResolution
        case TiffTag::ResolutionUnit: putShort((WORD)unit); break;     // ResolutionUnit
        case TiffTag::PixelXDimension: putShortOrLong(width); break;   // PixelXDimension
        case TiffTag::PixelYDimension: putShortOrLong(height); break;  // PixelYDimension
        }
    }
    // Without any tag to create (no database) this is a failure, not an empty standard set.
    if (made.empty()) return 0;

    // Only once all items exist is the set replaced: the maker note and unread records are
    // dropped, while the IPTC list, picture facts and error text are kept.
    delete m_pMakerNote;
    m_pMakerNote = nullptr;
    m_noteOrder = (tagExifByteOrder)0;
    m_unread.clear();
    m_items = std::move(made);
    m_order = order;
    m_format = format;
    return 1;
}

// The decoded thumbnail record: a 16-byte header (little-endian: data format, compression, photometric,
// width, height), then width x height R, G, B triples, top row first.
int CExif::GetThumbnail(CTbImage& image)
{
    // The image is freed first, so every 0 return leaves it empty.
    image.Free();
    if (m_items.empty()) return 0;
    CExifItem* record = GetItem(ExifIfdThumbnail, ExifTagThumbnail, 0);
    if (!record || record->GetSize() < 16) return 0;
    const BYTE* p = record->GetValue();
    // Width and height are always read little-endian from offsets 8 and 12, whatever the set's
    // byte order.
    DWORD width = CExifUtil::GetLong(p + 8, ExifOrderII);
    DWORD height = CExifUtil::GetLong(p + 12, ExifOrderII);
    // A thumbnail is small; sizes beyond this, or beyond the record, are refused.
    const DWORD kMaxSide = 2048;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return 0;
    // The sum is done in 64 bits so that width times height times 3 cannot wrap. For example, 160
    // x 120 needs 16 + 57,600 = 57,616 bytes.
    if (16ull + 3ull * width * height > record->GetSize()) return 0;
    return image.SetBGR24((int)width, (int)height, p + 16, 1, 0, 1, TRUE) ? 1 : 0;
}

void CExif::EIList_Clear(std::vector<CExifItem*>& list)
{
    // The list owns its items: each one is deleted before the pointers are cleared.
    for (CExifItem* item : list) delete item;
    list.clear();
}

int CExif::EIList_Copy(std::vector<CExifItem*>& destination, const std::vector<CExifItem*>& source)
{
    // The destination is emptied first. Copies whose allocation fails are skipped, so the
    // destination can end up shorter, and the result is 1 regardless.
    EIList_Clear(destination);
    for (const CExifItem* item : source) {
        CExifItem* copy = new (std::nothrow) CExifItem;
        if (!copy) continue;
        *copy = *item;
        destination.push_back(copy);
    }
    return 1;
}

CExifItem* CExif::EIList_Get(std::vector<CExifItem*>& list, WORD ifd, WORD tag, int create, tagExifByteOrder order,
                             tagExifImgDataFormat format)
{
    // The first match is returned; any duplicate after it is never reached.
    for (CExifItem* item : list)
        if (item->GetTag() == tag && item->GetIFD() == ifd) return item;
    // Any create value other than 1 only looks up.
    if (create != 1) return nullptr;
    CExifItem* item = new (std::nothrow) CExifItem;
    if (!item || !item->SetDefault(ifd, tag, format, order)) {
        delete item;
        return nullptr;
    }
    // A new item is appended at the end, so the list stays unsorted until EIList_Sort runs.
    list.push_back(item);
    return item;
}

int CExif::EIList_Delete(std::vector<CExifItem*>& list, WORD ifd, WORD tag)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Only the first match is deleted, which is why the builder's Delete calls this in a loop
        // until it returns 0.
        if ((*it)->GetTag() == tag && (*it)->GetIFD() == ifd) {
            delete *it;
            // The function returns right after the erase, since the iterator is then invalid.
            list.erase(it);
            return 1;
        }
    }
    return 0;
}

unsigned int CExif::EIList_Delete(std::vector<CExifItem*>& list, WORD ifd)
{
    unsigned int removed = 0;
    // The predicate deletes each matching item as it is tested and counts it; erase then drops the
    // tail slots remove_if left behind.
    auto keep = std::remove_if(list.begin(), list.end(), [&](CExifItem* item) {
        if (item->GetIFD() != ifd) return false;
        delete item;
        ++removed;
        return true;
    });
    list.erase(keep, list.end());
    return removed;
}

int CExif::EIList_Count(const std::vector<CExifItem*>& list, WORD ifd)
{
    // The builder relies on this count to decide whether a sub-IFD pointer is kept or deleted.
    return (int)std::count_if(list.begin(), list.end(), [&](const CExifItem* item) { return item->GetIFD() == ifd; });
}

// Ascending item id (IFD id first, then tag). A stable merge sort: no deep recursion and no quadratic time on
// the many equal ids a damaged file can hold; items with equal ids keep their order.
void CExif::EIList_Sort(std::vector<CExifItem*>& list)
{
    if (list.size() < 2) return;
    std::stable_sort(list.begin(), list.end(),
                     [](const CExifItem* a, const CExifItem* b) { return a->GetID() < b->GetID(); });
}

}  // namespace Tembra
