// ImageExif.cpp - reading a photograph's EXIF, stamping the program's name, bringing the set up to date with
// the saved picture (size, resolution, orientation, thumbnail) and writing it into a saved JPEG or TIFF.
#include "ImageExif.h"
#include "OldFileMetadata.h"
#include "Exif.h"
#include "ExifFileBase.h"
#include "ExifItem.h"
#include "ExifJpeg.h"
#include "ExifTiff.h"
#include "ExifUtil.h"
#include "TbImage.h"
#include "TbImageFile.h"
#include "TbMetadataPieces.h"
#include "TbUtil.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

using namespace Tembra;

namespace {

const DWORD kThumbHeader = 16;
const int kThumbBoxWidth = 160, kThumbBoxHeight = 120;  // for a thumbnail whose size is unknown

tagExifByteOrder OrderOf(const CExif& exif)
{
    return exif.GetByteOrder() == ExifOrderMM ? ExifOrderMM : ExifOrderII;
}

// Puts an item with this value in place of the set's item of that id, or adds it.
void PutItem(CExif& exif, WORD ifd, WORD tag, WORD type, DWORD count, const BYTE* value)
{
    CExifItem item;
    if (!item.Set(ifd, tag, 0, type, count, value, OrderOf(exif))) return;
    if (CExifItem* old = exif.GetItem(ifd, tag, 0)) *old = item;
    else exif.AddItem(item);
}

// A one-component SHORT or LONG: SHORT only where the item is one already and the value fits.
void PutNumber(CExif& exif, WORD ifd, WORD tag, DWORD value)
{
    const CExifItem* old = exif.GetItem(ifd, tag, 0);
    BYTE bytes[4];
    if (old && old->GetType() == ExifTypeShort && value <= 0xFFFF) {
        CExifUtil::SetShort(bytes, OrderOf(exif), (WORD)value);
        PutItem(exif, ifd, tag, ExifTypeShort, 1, bytes);
    } else {
        CExifUtil::SetLong(bytes, OrderOf(exif), value);
        PutItem(exif, ifd, tag, ExifTypeLong, 1, bytes);
    }
}

void PutRational(CExif& exif, WORD ifd, WORD tag, double value)
{
    BYTE bytes[8];
    CExifUtil::SetRational(bytes, OrderOf(exif), std::floor(value * 10000.0 + 0.5) / 10000.0);
    PutItem(exif, ifd, tag, ExifTypeRational, 1, bytes);
}

// The resolution in the set's own unit: per centimetre for ResolutionUnit 3, per inch otherwise (a unit that
// is neither inches nor centimetres becomes inches, so that readers take the numbers as dots per inch).
void DescribeResolution(CExif& exif, double dpi)
{
    const WORD unit = GetExifResolutionUnit(exif);
    const double value = unit == 3 ? dpi / 2.54 : dpi;
    PutRational(exif, ExifIfd0, TiffTag::XResolution, value);
    PutRational(exif, ExifIfd0, TiffTag::YResolution, value);
    if (exif.GetItem(ExifIfd0, TiffTag::ResolutionUnit, 0) && unit != 2 && unit != 3) {
        BYTE bytes[2];
        CExifUtil::SetShort(bytes, OrderOf(exif), 2);
        PutItem(exif, ExifIfd0, TiffTag::ResolutionUnit, ExifTypeShort, 1, bytes);
    }
}

// The thumbnail size: the picture's shape fitted into the old thumbnail's box.
void ThumbnailSize(const CExifItem& record, const CTbImage& picture, int& width, int& height)
{
    const BYTE* p = record.GetValue();
    long long boxW = CExifUtil::GetLong(p + 8, ExifOrderII), boxH = CExifUtil::GetLong(p + 12, ExifOrderII);
    if (boxW < 1 || boxH < 1 || boxW > 512 || boxH > 512) boxW = kThumbBoxWidth, boxH = kThumbBoxHeight;
    const long long w = picture.GetWidth(), h = picture.GetHeight();
    if (w * boxH >= h * boxW) {  // wider than the box: full width
        width = (int)std::min(boxW, w);
        height = (int)std::max(1LL, std::min(h, (h * width + w / 2) / w));
    } else {
        height = (int)std::min(boxH, h);
        width = (int)std::max(1LL, std::min(w, (w * height + h / 2) / h));
    }
}

// The picture reduced to width x height by averaging the source pixels each thumbnail pixel covers, as R, G, B
// triples top row first (the record's layout).
void ReduceToRgb(const CTbImage& picture, int width, int height, BYTE* rgb)
{
    const int W = picture.GetWidth(), H = picture.GetHeight();
    const DWORD* bits = (const DWORD*)picture.GetBits();
    std::vector<unsigned long long> sums((size_t)width * 3);
    std::vector<unsigned> counts((size_t)width);
    for (int ty = 0; ty < height; ty++) {
        std::fill(sums.begin(), sums.end(), 0);
        std::fill(counts.begin(), counts.end(), 0);
        const int y0 = (int)((long long)ty * H / height), y1 = (int)((long long)(ty + 1) * H / height);
        for (int y = y0; y < std::max(y1, y0 + 1); y++) {
            const DWORD* row = bits + (size_t)(H - 1 - y) * W;  // y counts from the top, rows are stored bottom-up
            for (int tx = 0; tx < width; tx++) {
                const int x0 = (int)((long long)tx * W / width),
                          x1 = std::max((int)((long long)(tx + 1) * W / width), x0 + 1);
                unsigned long long* s = &sums[(size_t)tx * 3];
                for (int x = x0; x < x1; x++) {
                    const DWORD px = row[x];
                    s[0] += (px >> 16) & 0xFF;
                    s[1] += (px >> 8) & 0xFF;
                    s[2] += px & 0xFF;
                }
                counts[(size_t)tx] += (unsigned)(x1 - x0);
            }
        }
        BYTE* out = rgb + (size_t)ty * width * 3;
        for (int tx = 0; tx < width; tx++)
            for (int c = 0; c < 3; c++)
                out[tx * 3 + c] = (BYTE)((sums[(size_t)tx * 3 + c] + counts[(size_t)tx] / 2) / counts[(size_t)tx]);
    }
}

// A thumbnail the set carries is remade from the saved picture (a JPEG thumbnail of the new pixels); one that
// cannot be made is dropped with its IFD1, never left showing the picture as it was.
void DescribeThumbnail(CExif& exif, const CTbImage& picture)
{
    CExifItem* record = exif.GetItem(ExifIfdThumbnail, ExifTagThumbnail, 0);
    if (!record && !CExif::EIList_Count(*exif.GetItemList(), ExifIfd1)) return;
    int width = 0, height = 0;
    std::vector<BYTE> made;
    if (record && record->GetSize() >= kThumbHeader) {
        ThumbnailSize(*record, picture, width, height);
        try {
            made.resize(kThumbHeader + (size_t)width * height * 3);
        } catch (...) {
            made.clear();
        }
    }
    if (made.empty()) {
        CExif::EIList_Delete(*exif.GetItemList(), ExifIfdThumbnail);
        CExif::EIList_Delete(*exif.GetItemList(), ExifIfd1);
        return;
    }
    CExifUtil::SetLong(made.data(), ExifOrderII, 3);  // pixels of a JPEG thumbnail
    CExifUtil::SetShort(made.data() + 4, ExifOrderII, 6);
    CExifUtil::SetShort(made.data() + 6, ExifOrderII, 6);
    CExifUtil::SetLong(made.data() + 8, ExifOrderII, (DWORD)width);
    CExifUtil::SetLong(made.data() + 12, ExifOrderII, (DWORD)height);
    ReduceToRgb(picture, width, height, made.data() + kThumbHeader);
    PutItem(exif, ExifIfdThumbnail, ExifTagThumbnail, ExifTypeUndefined, (DWORD)made.size(), made.data());
}

// The items the declared list says describe the opened file (OldFileMetadata.h) go: in a saved file's EXIF they
// would describe data that is not there.
void DropOldFileItems(CExif& exif)
{
    std::vector<CExifItem*>& items = *exif.GetItemList();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](CExifItem* item) {
                                   if (!IsOldFileItem(item->GetIFD(), item->GetTag())) return false;
                                   delete item;
                                   return true;
                               }),
                items.end());
}

// What a JPEG's EXIF says of the stream libjpeg writes (Exif requires both for JPEG data): chroma sited in the
// centre (YCbCrPositioning 1), and components Y, Cb, Cr where the set gives their order. A TIFF holds RGB
// samples described by its own tags, where ComponentsConfiguration has no place.
void DescribeCoding(CExif& exif, int format)
{
    if (format != TB_FORMAT_JPEG) {
        while (exif.DelItem(ExifIfdExif, TiffTag::ComponentsConfiguration)) {
        }
        return;
    }
    BYTE centred[2];
    CExifUtil::SetShort(centred, OrderOf(exif), 1);
    PutItem(exif, ExifIfd0, TiffTag::YCbCrPositioning, ExifTypeShort, 1, centred);
    if (exif.GetItem(ExifIfdExif, TiffTag::ComponentsConfiguration, 0)) {
        const BYTE yCbCr[4] = {1, 2, 3, 0};
        PutItem(exif, ExifIfdExif, TiffTag::ComponentsConfiguration, ExifTypeUndefined, 4, yCbCr);
    }
}

void DropThumbnail(CExif& exif)
{
    CExif::EIList_Delete(*exif.GetItemList(), ExifIfdThumbnail);
    CExif::EIList_Delete(*exif.GetItemList(), ExifIfd1);
}

// A standard value: one the Exif standard records (the tag database gives its levels), or one of the
// Interoperability IFD's own items (the database names them all).
bool IsStandardItem(const CExifItem& item)
{
    const WORD ifd = item.GetIFD(), tag = item.GetTag();
    if (ifd == ExifIfdInterop) return !CExifUtil::GetTagInfo(ifd, tag, "Name", 0, "").empty();
    return (ifd == ExifIfd0 || ifd == ExifIfdExif || ifd == ExifIfdGps) &&
           !CExifUtil::GetTagInfo(ifd, tag, "Recorded", 0, "").empty();
}

// The length of the block the set makes, as the JPEG writer lays it out; -1 when it cannot be made.
long BlockLength(CExif& exif)
{
    return CExifFileBase::_CreateExifStruct(nullptr, 0, *exif.GetItemList(), exif.GetMakerNote(), OrderOf(exif),
                                            exif.GetImgDataFormat());
}

const DWORD kLeftOutOfBlock = 0x40;  // in an item's caller word: the block builder leaves the item out

bool IsLeftOutOfBlock(const CExifItem& item)
{
    return (item.GetLParam() & kLeftOutOfBlock) != 0;
}

void MarkLeftOutOfBlock(CExifItem& item, bool leftOut)
{
    const DWORD word = item.GetLParam() & ~kLeftOutOfBlock;
    item.SetLParam(leftOut ? word | kLeftOutOfBlock : word);
}

// The program's own items, stamped into every set it saves, in the order they give way: the Exif IFD's name
// first, then IFD0's Software, which other readers show.
const struct
{
    WORD ifd, tag;
} kOwnStamps[] = {{ExifIfdExif, ExifTagSoftwareName}, {ExifIfd0, TiffTag::Software}};

bool IsOwnStamp(const CExifItem& item)
{
    for (const auto& stamp : kOwnStamps)
        if (item.GetIFD() == stamp.ifd && item.GetTag() == stamp.tag) return true;
    return false;
}

// The items that may make room, in the order they go: those that no standard records (of IFD0, the Exif, GPS
// and Interoperability IFDs), largest first (in list order among equal sizes), then the program's own stamps.
// The photograph's standard values and its maker note outrank them all.
std::vector<CExifItem*> RankedItemsThatMayGo(CExif& exif)
{
    std::vector<CExifItem*> ranked;
    for (CExifItem* item : *exif.GetItemList()) {
        const WORD ifd = item->GetIFD();
        if ((ifd == ExifIfd0 || ifd == ExifIfdExif || ifd == ExifIfdGps || ifd == ExifIfdInterop) &&
            !IsStandardItem(*item) && !IsOwnStamp(*item) && !IsLeftOutOfBlock(*item))
            ranked.push_back(item);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const CExifItem* a, const CExifItem* b) { return a->GetSize() > b->GetSize(); });
    for (const auto& stamp : kOwnStamps)
        if (CExifItem* item = exif.GetItem(stamp.ifd, stamp.tag, 0))
            if (!IsLeftOutOfBlock(*item)) ranked.push_back(item);
    return ranked;
}

// Marks the first `count` ranked items to be left out of the block, and the others not.
void MarkFirstLeftOut(const std::vector<CExifItem*>& ranked, size_t count)
{
    for (size_t i = 0; i < ranked.size(); ++i) MarkLeftOutOfBlock(*ranked[i], i < count);
}

// The block length with the first `count` ranked items left out and the others in.
long LengthWithout(CExif& exif, const std::vector<CExifItem*>& ranked, size_t count)
{
    MarkFirstLeftOut(ranked, count);
    return BlockLength(exif);
}

// How many of the ranked items must go, first to last, for the block to fit a JPEG segment (all of them when
// even that is not enough). The block only shrinks as more go, so the count is searched in halves: a few dozen
// blocks laid out at most, however many items there are.
size_t CountToLeaveOut(CExif& exif, const std::vector<CExifItem*>& ranked)
{
    size_t fewest = 0, most = ranked.size();  // the count lies in between
    while (fewest < most) {
        const size_t count = fewest + (most - fewest) / 2;
        const long shorter = LengthWithout(exif, ranked, count);
        if (shorter >= 0 && shorter <= kJpegMaxExifBlock) most = count;
        else fewest = count + 1;
    }
    return most;
}

// Leaves the first `count` ranked items out of the set, in one pass, and names them in *leftOut.
void LeaveOutRanked(CExif& exif, const std::vector<CExifItem*>& ranked, size_t count, std::vector<std::string>* leftOut)
{
    std::unordered_set<const CExifItem*> going(ranked.begin(), ranked.begin() + (std::ptrdiff_t)count);
    for (size_t i = 0; leftOut && i < count; ++i) leftOut->push_back(ranked[i]->GetTitle());
    MarkFirstLeftOut(ranked, 0);
    std::vector<CExifItem*>& items = *exif.GetItemList();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](CExifItem* item) {
                                   if (!going.count(item)) return false;
                                   delete item;
                                   return true;
                               }),
                items.end());
}

CExifItem* MakerNoteItem(CExif& exif)
{
    CExifItem* note = exif.GetItem(ExifIfdExif, TiffTag::MakerNote, 0);
    return note && !IsLeftOutOfBlock(*note) ? note : nullptr;
}

void LeaveOutMakerNote(CExif& exif, std::vector<std::string>* leftOut)
{
    while (exif.DelItem(ExifIfdExif, TiffTag::MakerNote)) {
    }
    if (leftOut) leftOut->push_back(CExifUtil::GetTagTitle(ExifIfdExif, TiffTag::MakerNote));
}

// True when a block that cannot be put together can be without the set's maker note: a note kept at the place
// it was read from (its offsets count from the block's start) that the new block cannot give it.
bool BuildsWithoutMakerNote(CExif& exif)
{
    CExifItem* note = MakerNoteItem(exif);
    if (!note) return false;
    MarkLeftOutOfBlock(*note, true);
    const long without = BlockLength(exif);
    MarkLeftOutOfBlock(*note, false);
    return without >= 0;
}

void StampText(CExif& exif, WORD ifd, WORD tag, const char* text)
{
    // Made from the tag database's defaults when missing, like every other item the program adds by name.
    if (CExifItem* item = exif.GetItem(ifd, tag, 1)) item->SetValue(text, (DWORD)strlen(text) + 1, ExifOrderII);
}

}  // namespace

WORD GetExifResolutionUnit(CExif& exif)
{
    const double unit = exif.GetItemNumValue(ExifIfd0, TiffTag::ResolutionUnit, 0);
    return unit >= 0.0 && unit < 65536.0 ? (WORD)unit : 0;
}

double GetExifDpi(CExif& exif)
{
    const float x = (float)exif.GetItemNumValue(ExifIfd0, TiffTag::XResolution, 0);
    const double dpi = GetExifResolutionUnit(exif) == 3 ? x * 2.54 : x;
    return std::isfinite(dpi) && dpi > 0.0 ? dpi : 0.0;
}

BOOL ReadImageExif(CExif* exif, CTbImage* image, const char* path, int format)
{
    if (!exif || !path || !*path) return FALSE;
    if (format == TB_FORMAT_JPEG) {
        if (CExifJpeg().ReadFromFile(path, *exif) < 0) {
            exif->Release();
            return FALSE;
        }
        const double dpi = GetExifDpi(*exif);
        if (image) image->SetResolution(dpi > 0.0 ? dpi : 72.0);
        return TRUE;
    }
    if (format == TB_FORMAT_TIFF) {
        if (CExifTiff().ReadFromFile(path, *exif) >= 0) return TRUE;
    }
    exif->Release();
    return FALSE;
}

BOOL ReadResourceExif(CExif* exif, const BYTE* block, size_t size)
{
    if (!exif) return FALSE;
    // The block behind its APP1 header in a JPEG stream of its own: the library reads it as it reads a file's.
    const BYTE kHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    if (!block || size == 0 || size > kTbJpegMaxPayload - sizeof kHeader) {
        exif->Release();
        return FALSE;
    }
    const size_t length = 2 + sizeof kHeader + size;
    std::vector<BYTE> stream = {0xFF, 0xD8, 0xFF, 0xE1, (BYTE)(length >> 8), (BYTE)length};
    stream.insert(stream.end(), kHeader, kHeader + sizeof kHeader);
    stream.insert(stream.end(), block, block + size);
    stream.insert(stream.end(), {0xFF, 0xD9});
    if (CExifJpeg().ReadFromMem(stream.data(), (DWORD)stream.size(), *exif) < 0 || exif->IsEmpty()) {
        exif->Release();
        return FALSE;
    }
    if (exif->GetItem(ExifIfd0, TiffTag::Orientation, 0)) PutNumber(*exif, ExifIfd0, TiffTag::Orientation, 1);
    return TRUE;
}

void StampSoftwareName(CExif& exif, const char* software)
{
    if (!software || !*software) return;
    StampText(exif, ExifIfd0, TiffTag::Software, software);
    StampText(exif, ExifIfdExif, ExifTagSoftwareName, software);
}

void DescribeSavedPicture(CExif& exif, const CTbImage& picture, BOOL reoriented, int format)
{
    if (exif.IsEmpty() || picture.IsEmpty()) return;
    DropOldFileItems(exif);
    DescribeCoding(exif, format);
    PutNumber(exif, ExifIfdExif, TiffTag::PixelXDimension, (DWORD)picture.GetWidth());
    PutNumber(exif, ExifIfdExif, TiffTag::PixelYDimension, (DWORD)picture.GetHeight());
    DescribeResolution(exif, picture.GetResolution());
    if (reoriented && exif.GetItem(ExifIfd0, TiffTag::Orientation, 0))
        PutNumber(exif, ExifIfd0, TiffTag::Orientation, 1);
    // A TIFF would carry the thumbnail as a second page, which viewers and converters take for a second picture.
    if (format == TB_FORMAT_TIFF) DropThumbnail(exif);
    else DescribeThumbnail(exif, picture);
    exif.SortExifList();
}

BOOL FitExifIntoJpeg(CExif& exif, const char* software, std::vector<std::string>* leftOut)
{
    if (leftOut) leftOut->clear();
    StampSoftwareName(exif, software);  // the set as the writer stamps it, its own items counted
    long length = BlockLength(exif);
    if (length < 0 && BuildsWithoutMakerNote(exif)) {
        LeaveOutMakerNote(exif, leftOut);
        length = BlockLength(exif);
    }
    if (length > kJpegMaxExifBlock &&
        (exif.GetItem(ExifIfdThumbnail, ExifTagThumbnail, 0) || CExif::EIList_Count(*exif.GetItemList(), ExifIfd1))) {
        DropThumbnail(exif);
        if (leftOut) leftOut->push_back(CExifUtil::GetIFDTitle(ExifIfd1));
        length = BlockLength(exif);
    }
    if (length <= kJpegMaxExifBlock) return length >= 0;
    const std::vector<CExifItem*> ranked = RankedItemsThatMayGo(exif);
    // The maker note goes only when the standard values do not fit with it even without every other item and
    // the program's stamps.
    if (MakerNoteItem(exif)) {
        const long standardLength = LengthWithout(exif, ranked, ranked.size());
        MarkFirstLeftOut(ranked, 0);
        if (standardLength < 0 || standardLength > kJpegMaxExifBlock) {
            LeaveOutMakerNote(exif, leftOut);
            length = BlockLength(exif);
        }
    }
    if (length > kJpegMaxExifBlock) {
        LeaveOutRanked(exif, ranked, CountToLeaveOut(exif, ranked), leftOut);
        length = BlockLength(exif);
    }
    return length >= 0 && length <= kJpegMaxExifBlock;
}

BOOL WriteImageExif(CExif* exif, const char* path, int format, const char* software, std::string* error,
                    std::vector<std::string>* leftOut)
{
    if (!exif || exif->IsEmpty() || !path || !*path) return FALSE;
    StampSoftwareName(*exif, software);
    CExifJpeg jpeg;
    CExifTiff tiff;
    CExifFileBase* container = format == TB_FORMAT_JPEG   ? (CExifFileBase*)&jpeg
                               : format == TB_FORMAT_TIFF ? (CExifFileBase*)&tiff
                                                          : nullptr;
    if (!container) return FALSE;
    if (container->WriteToFile(path, *exif, OrderOf(*exif))) return TRUE;
    const std::string reason = container->GetErrMsg();
    // The writer lays the block out around the file's own tags (a TIFF's), so only its try tells whether a maker
    // note kept at the place it was read from can have that place: written without it, the rest stays.
    if (CExifItem* note = leftOut ? MakerNoteItem(*exif) : nullptr) {
        MarkLeftOutOfBlock(*note, true);
        if (container->WriteToFile(path, *exif, OrderOf(*exif))) {
            LeaveOutMakerNote(*exif, leftOut);
            return TRUE;
        }
        MarkLeftOutOfBlock(*note, false);
    }
    if (error) *error = reason;
    return FALSE;
}

std::vector<std::string> UnreadExifTitles(const CExif& exif, const char* directoryTitle, bool savedOnly)
{
    std::vector<std::string> titles;
    std::unordered_set<std::string> named;
    for (const tagExifUnread& unread : exif.GetUnread()) {
        if (savedOnly && (unread.ifd == ExifIfd1 || (unread.tag && IsOldFileItem(unread.ifd, unread.tag)))) continue;
        const std::string title = unread.tag
                                      ? CExifUtil::GetTagTitle(unread.ifd, unread.tag)
                                      : FormatTypedText(directoryTitle, {CExifUtil::GetIFDTitle(unread.ifd).c_str()});
        if (named.insert(title).second) titles.push_back(title);
    }
    return titles;
}
