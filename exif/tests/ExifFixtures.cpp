// ExifFixtures.cpp - the tests' own writer of TIFF structures, maker notes, IPTC resources, JPEG segments
// and TIFF files (see ExifFixtures.h).
#include "ExifFixtures.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace Tembra;

namespace {

// Appends the low 16 bits of `v` in the given byte order. The cast to WORD drops the higher bits,
// so a tag or count above 0xFFFF wraps.
void Put16(Bytes& b, tagExifByteOrder order, DWORD v)
{
    BYTE p[2];
    CExifUtil::SetShort(p, order, (WORD)v);
    b.insert(b.end(), p, p + 2);
}

void Put32(Bytes& b, tagExifByteOrder order, DWORD v)
{
    BYTE p[4];
    CExifUtil::SetLong(p, order, v);
    b.insert(b.end(), p, p + 4);
}

// Overwrites four bytes already present in `b` at `at`. The buffer must already extend to at + 4.
void Set32(Bytes& b, size_t at, tagExifByteOrder order, DWORD v)
{
    CExifUtil::SetLong(b.data() + at, order, v);
}

// Rounds up to an even number: 7 becomes 8, and 8 stays 8. Layout and FxIfd use it so each value
// and data block starts at an even offset, the word alignment TIFF expects.
DWORD Even(DWORD n)
{
    return n + (n & 1);
}

// Gives the length that the type and count declare, not the size of `value`. Build and Layout use
// this length to choose between the inline field and the value area. A literal entry counts as 4,
// so it always stays inline. The product is taken in 64 bits and then cut to a DWORD.
DWORD ValueLength(const FxEntry& e)
{
    if (e.literalField) return 4;
    return (DWORD)(CExifUtil::TypeSize(e.type) * (unsigned long long)e.count);
}

// Copies exactly `length` bytes, so embedded NULs such as those in "Nikon\0\1\0" are kept.
Bytes Text(const char* text, size_t length)
{
    return Bytes((const BYTE*)text, (const BYTE*)text + length);
}

}  // namespace

// The count is the number of values, and each value takes two bytes in `order`. For example, {1,
// 2, 3, 4} gives count 4 and 8 value bytes.
FxEntry FxShort(tagExifByteOrder order, WORD tag, std::vector<DWORD> values)
{
    FxEntry e = FxRaw(tag, ExifTypeShort, (DWORD)values.size(), {});
    for (DWORD v : values) Put16(e.value, order, v);
    return e;
}

FxEntry FxLong(tagExifByteOrder order, WORD tag, std::vector<DWORD> values)
{
    FxEntry e = FxRaw(tag, ExifTypeLong, (DWORD)values.size(), {});
    for (DWORD v : values) Put32(e.value, order, v);
    return e;
}

// Each pair is written as numerator then denominator, so each value takes 8 bytes and count n
// needs 8n bytes.
FxEntry FxRational(tagExifByteOrder order, WORD tag, std::vector<std::pair<DWORD, DWORD>> values)
{
    FxEntry e = FxRaw(tag, ExifTypeRational, (DWORD)values.size(), {});
    for (auto v : values) {
        Put32(e.value, order, v.first);
        Put32(e.value, order, v.second);
    }
    return e;
}

// Builds a LONG holding `field`, then relabels its type and count. Because literalField is set,
// Build copies those four bytes into the entry's value field as they are. A large count can
// therefore sit next to any offset without its data being written.
FxEntry FxLiteral(tagExifByteOrder order, WORD tag, WORD type, DWORD count, DWORD field)
{
    FxEntry e = FxLong(order, tag, {field});
    e.type = type;
    e.count = count;
    e.literalField = true;
    return e;
}

FxEntry FxAscii(WORD tag, const std::string& text)
{
    // The count includes the terminating NUL: "N" gives count 2 and the bytes 'N', 0.
    return FxRaw(tag, ExifTypeAscii, (DWORD)text.size() + 1, Text(text.c_str(), text.size() + 1));
}

FxEntry FxUndefined(WORD tag, const Bytes& bytes)
{
    return FxRaw(tag, ExifTypeUndefined, (DWORD)bytes.size(), bytes);
}

// The value bytes are stored without any check against the type or count; every other entry helper
// starts from this one.
FxEntry FxRaw(WORD tag, WORD type, DWORD count, const Bytes& value)
{
    FxEntry e;
    e.tag = tag;
    e.type = type;
    e.count = count;
    e.value = value;
    return e;
}

// Lays out one standalone IFD: the entry count, the 12-byte entries, the next offset, then the
// long values. Each offset it writes is `base` plus the value's position within this output.
// Unlike CFxBlock, it ignores pointsToIfd, pointsToData, placed and literalField, and it chooses
// inline or out-of-line storage by the actual value size.
Bytes FxIfd(tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD base, DWORD next)
{
    Bytes out;
    Put16(out, order, (DWORD)entries.size());
    // This is where the value area begins, relative to the IFD's first byte. With the four
    // FxNoteEntries it is 2 + 48 + 4 = 54.
    DWORD position = 2 + 12 * (DWORD)entries.size() + 4;
    Bytes values;
    for (const FxEntry& e : entries) {
        Put16(out, order, e.tag);
        Put16(out, order, e.type);
        Put32(out, order, e.count);
        Bytes value = e.value;
        // A value of up to four bytes is padded with zeros to fill the field. For example, SHORT
        // {7} in II order becomes 07 00 00 00.
        if (value.size() <= 4) {
            value.resize(4, 0);
            out.insert(out.end(), value.begin(), value.end());
        } else {
            // The offset is base + 54 + the bytes of earlier long values. For FxNoteEntries, the
            // 8-byte SHORT array lands at base + 54 and the 12-byte "Test camera" at base + 62.
            Put32(out, order, base + position + (DWORD)values.size());
            values.insert(values.end(), value.begin(), value.end());
            // Padding keeps the next value at an even offset, which matches the Even steps that
            // Layout uses.
            if (values.size() & 1) values.push_back(0);
        }
    }
    // The next offset goes after the entries and before the value area, which is exactly where
    // `position` assumed the values start.
    Put32(out, order, next);
    out.insert(out.end(), values.begin(), values.end());
    return out;
}

// ---- CFxBlock ----

int CFxBlock::Ifd()
{
    // The returned index is the handle that every other method takes. Build writes m_ifds[0]'s
    // offset into the header, which makes the first IFD created IFD0.
    m_ifds.emplace_back();
    return (int)m_ifds.size() - 1;
}

void CFxBlock::AddInOrder(int ifd, const FxEntry& entry)
{
    std::vector<FxEntry>& entries = m_ifds[(size_t)ifd].entries;
    // Inserts before the first greater tag, so a duplicate tag lands after its equals. The list
    // ends up sorted only if it was sorted before.
    auto higher = std::find_if(entries.begin(), entries.end(), [&](const FxEntry& e) { return e.tag > entry.tag; });
    entries.insert(higher, entry);
}

void CFxBlock::Pointer(int ifd, WORD tag, int target)
{
    // The zero is a placeholder that Build replaces with the target's offset. The target only has
    // to exist by the time Build runs.
    FxEntry e = FxLong(m_order, tag, {0});
    e.pointsToIfd = target;
    Add(ifd, e);
}

int CFxBlock::Data(const Bytes& bytes)
{
    // The block's offset stays 0 until Layout assigns it.
    m_data.emplace_back(bytes, 0);
    return (int)m_data.size() - 1;
}

void CFxBlock::DataPointer(int ifd, WORD tag, std::vector<int> blocks, WORD type)
{
    std::vector<DWORD> zeros(blocks.size(), 0);
    // Adds one zero placeholder per block, as SHORT when `type` is SHORT and as LONG otherwise.
    // Build writes each block's offset in list order.
    FxEntry e = type == ExifTypeShort ? FxShort(m_order, tag, zeros) : FxLong(m_order, tag, zeros);
    e.pointsToData = blocks;
    Add(ifd, e);
}

bool CFxBlock::Has(int ifd, WORD tag) const
{
    // A linear search over the entries, which are kept in whatever order they were added.
    for (const FxEntry& e : m_ifds[(size_t)ifd].entries)
        if (e.tag == tag) return true;
    return false;
}

void CFxBlock::Placed(int ifd, WORD tag, DWORD length, std::function<Bytes(DWORD offset)> make)
{
    // Reserves `length` zero bytes as UNDEFINED. Build later calls `make` with the value's final
    // offset, which is 0 if `length` fits inline. It copies at most `length` bytes of the result.
    FxEntry e = FxRaw(tag, ExifTypeUndefined, length, Bytes(length, 0));
    e.placed = make;
    Add(ifd, e);
}

DWORD CFxBlock::Layout()
{
    // Starts after the 8-byte header and only computes offsets; Build writes the bytes. Example:
    // an IFD with 3 entries and one 24-byte value has a 42-byte directory. By default the IFD is
    // at 8 and the value at 50. With valuesFirst, the value is at 8 and the IFD at 32. Either way
    // the next IFD starts at 74.
    DWORD position = 8;
    for (stuIfd& ifd : m_ifds) {
        DWORD directory = 2 + 12 * (DWORD)ifd.entries.size() + 4;
        DWORD values = 0;
        for (const FxEntry& e : ifd.entries)
            if (ValueLength(e) > 4) values += Even(ValueLength(e));
        ifd.offset = m_valuesFirst ? position + values : position;
        DWORD at = m_valuesFirst ? position : position + directory;
        ifd.valueOffsets.clear();
        for (const FxEntry& e : ifd.entries) {
            // Inline values record 0, which is what ValueOffset reports for them.
            ifd.valueOffsets.push_back(ValueLength(e) > 4 ? at : 0);
            if (ValueLength(e) > 4) at += Even(ValueLength(e));
        }
        position += directory + values;
    }
    // Data blocks follow all IFDs, in the order Data was called, each padded to even.
    for (auto& data : m_data) {
        data.second = position;
        position += Even((DWORD)data.first.size());
    }
    return position;
}

Bytes CFxBlock::Build()
{
    // Layout must run first, because pointer patches and placed values need every final offset.
    // The buffer starts zeroed, so padding and unset fields stay 0.
    DWORD length = Layout();
    Bytes out(length, 0);
    // Writes "II" or "MM", then the TIFF magic 42, then IFD0's offset (0 when no IFD was made).
    out[0] = out[1] = m_order == ExifOrderII ? 'I' : 'M';
    CExifUtil::SetShort(out.data() + 2, m_order, 42);
    Set32(out, 4, m_order, m_ifds.empty() ? 0 : m_ifds[0].offset);
    for (const stuIfd& ifd : m_ifds) {
        BYTE* d = out.data() + ifd.offset;
        CExifUtil::SetShort(d, m_order, (WORD)ifd.entries.size());
        for (size_t k = 0; k < ifd.entries.size(); ++k) {
            // Works on a copy, so the stored entries keep their placeholders and Build can run
            // again.
            FxEntry e = ifd.entries[k];
            if (e.pointsToIfd >= 0) CExifUtil::SetLong(e.value.data(), m_order, m_ifds[(size_t)e.pointsToIfd].offset);
            for (size_t i = 0; i < e.pointsToData.size(); ++i) {
                DWORD at = m_data[(size_t)e.pointsToData[i]].second;
                // SHORT offsets are cut to 16 bits, so they only hold data blocks that start below
                // 65536.
                if (e.type == ExifTypeShort) CExifUtil::SetShort(e.value.data() + 2 * i, m_order, (WORD)at);
                else CExifUtil::SetLong(e.value.data() + 4 * i, m_order, at);
            }
            // Runs after the pointer patches and replaces the whole value with the bytes made for
            // its final offset.
            if (e.placed) e.value = e.placed(ifd.valueOffsets[k]);
            BYTE* entry = d + 2 + 12 * k;
            CExifUtil::SetShort(entry, m_order, e.tag);
            CExifUtil::SetShort(entry + 2, m_order, e.type);
            CExifUtil::SetLong(entry + 4, m_order, e.count);
            if (e.value.empty()) {
            } else if (ValueLength(e) <= 4) {
                std::memcpy(entry + 8, e.value.data(), std::min<size_t>(4, e.value.size()));
            } else {
                CExifUtil::SetLong(entry + 8, m_order, ifd.valueOffsets[k]);
                std::memcpy(out.data() + ifd.valueOffsets[k], e.value.data(),
                            std::min<size_t>(ValueLength(e), e.value.size()));
            }
        }
        // Next() links IFDs into a chain; an IFD left at -1 ends the chain with 0.
        DWORD next = ifd.next >= 0 ? m_ifds[(size_t)ifd.next].offset : 0;
        CExifUtil::SetLong(d + 2 + 12 * ifd.entries.size(), m_order, next);
    }
    for (const auto& data : m_data)
        if (!data.first.empty()) std::memcpy(out.data() + data.second, data.first.data(), data.first.size());
    return out;
}

// Only meaningful after Build, since the offsets come from Layout. It returns the first entry with
// the tag, and 0 for an inline value or a missing tag.
DWORD CFxBlock::ValueOffset(int ifd, WORD tag) const
{
    const stuIfd& d = m_ifds[(size_t)ifd];
    for (size_t k = 0; k < d.entries.size(); ++k)
        if (d.entries[k].tag == tag) return d.valueOffsets[k];
    return 0;
}

// ---- maker notes ----

std::vector<FxEntry> FxNoteEntries(tagExifByteOrder order)
{
    // Two values here are long (8 and 12 bytes) and two fit inline, so every note layout exercises
    // both offset fields and inline fields.
    return {FxShort(order, 0x0001, {1, 2, 3, 4}), FxAscii(0x0006, "Test camera"), FxLong(order, 0x0008, {1234567}),
            FxShort(order, 0x0010, {7})};
}

const std::vector<FxMaker>& FxMakers()
{
    // The list is built once. FUJIFILM ignores `order` and is always little-endian. The NIKON
    // CORPORATION note ignores `at` because its offsets count from its own TIFF header. KONICA
    // MINOLTA and Panasonic reuse the bare IFD layout.
    static const std::vector<FxMaker> makers = {
        {"Canon", [](tagExifByteOrder o, DWORD at) { return FxCanonNote(o, FxNoteEntries(o), at); }},
        {"NIKON", [](tagExifByteOrder o, DWORD at) { return FxNikonNoteA(o, FxNoteEntries(o), at); }},
        {"NIKON CORPORATION", [](tagExifByteOrder o, DWORD) { return FxNikonNoteB(o, FxNoteEntries(o)); }},
        {"FUJIFILM", [](tagExifByteOrder, DWORD) { return FxFujifilmNote(FxNoteEntries(ExifOrderII)); }},
        {"OLYMPUS", [](tagExifByteOrder o, DWORD at) { return FxOlympusNote(o, FxNoteEntries(o), at, 1); }},
        {"SONY", [](tagExifByteOrder o, DWORD at) { return FxSonyNote(o, FxNoteEntries(o), at, "SONY DSC "); }},
        {"SIGMA", [](tagExifByteOrder o, DWORD at) { return FxSigmaNote(o, FxNoteEntries(o), at, false); }},
        {"KONICA MINOLTA", [](tagExifByteOrder o, DWORD at) { return FxCanonNote(o, FxNoteEntries(o), at); }},
        {"Panasonic", [](tagExifByteOrder o, DWORD at) { return FxCanonNote(o, FxNoteEntries(o), at); }},
    };
    return makers;
}

FxCamera FxMakerCamera(const FxMaker& maker, tagExifByteOrder order)
{
    FxCamera camera;
    camera.make = maker.make;
    // The length is measured by building the note at offset 0. That is valid because `at` only
    // changes offset values, never the note's size.
    camera.noteLength = (DWORD)maker.note(order, 0).size();
    auto note = maker.note;
    // Binding `order` here lets Placed call the note with nothing but its final offset.
    camera.note = [note, order](DWORD at) { return note(order, at); };
    return camera;
}

FxCamera FxCanonCamera(tagExifByteOrder order)
{
    // front() is the "Canon" entry.
    return FxMakerCamera(FxMakers().front(), order);
}

Bytes FxCanonNote(tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD at)
{
    // A bare IFD whose offsets count from the enclosing block, so the note's own offset is its
    // base.
    return FxIfd(order, entries, at);
}

Bytes FxNikonNoteA(tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD at)
{
    // After an 8-byte header, offsets still count from the outer block, so the IFD's base is at +
    // 8.
    Bytes out = Text("Nikon\0\1\0", 8);
    Bytes ifd = FxIfd(order, entries, at + 8);
    out.insert(out.end(), ifd.begin(), ifd.end());
    return out;
}

Bytes FxNikonNoteB(tagExifByteOrder order, const std::vector<FxEntry>& entries)
{
    // A 10-byte header followed by the note's own TIFF header. Offsets inside count from that
    // header, so the base is 8 wherever the note lands.
    Bytes out = Text("Nikon\0\2\x10\0\0", 10);
    Bytes tiff = order == ExifOrderII ? Text("II\x2A\0\x08\0\0\0", 8) : Text("MM\0\x2A\0\0\0\x08", 8);
    Bytes ifd = FxIfd(order, entries, 8);
    out.insert(out.end(), tiff.begin(), tiff.end());
    out.insert(out.end(), ifd.begin(), ifd.end());
    return out;
}

Bytes FxFujifilmNote(const std::vector<FxEntry>& entries)
{
    // The last four header bytes hold 12 in little-endian, where the IFD starts. Offsets count
    // from the note's start, so the base is 12.
    Bytes out = Text("FUJIFILM\x0C\0\0\0", 12);
    Bytes ifd = FxIfd(ExifOrderII, entries, 12);
    out.insert(out.end(), ifd.begin(), ifd.end());
    return out;
}

Bytes FxOlympusNote(tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD at, BYTE version)
{
    Bytes out = Text("OLYMP\0\0\0", 8);
    // Byte 6 carries `version`; offsets count from the outer block, so the base is at + 8.
    out[6] = version;
    Bytes ifd = FxIfd(order, entries, at + 8);
    out.insert(out.end(), ifd.begin(), ifd.end());
    return out;
}

Bytes FxSonyNote(tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD at, const char* kind)
{
    // Takes the first nine bytes of `kind` ("SONY DSC " is nine) and pads with zeros to 12, so the
    // IFD's base is at + 12.
    Bytes out = Text(kind, 9);
    out.resize(12, 0);
    Bytes ifd = FxIfd(order, entries, at + 12);
    out.insert(out.end(), ifd.begin(), ifd.end());
    return out;
}

Bytes FxSigmaNote(tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD at, bool foveon)
{
    // Both headers are 10 bytes, so the IFD's base is at + 10.
    Bytes out = foveon ? Text("FOVEON\0\0\1\0", 10) : Text("SIGMA\0\0\0\1\0", 10);
    Bytes ifd = FxIfd(order, entries, at + 10);
    out.insert(out.end(), ifd.begin(), ifd.end());
    return out;
}

Bytes FxNikonNoteWithPreview(tagExifByteOrder order, const std::vector<FxEntry>& entries, const Bytes& preview)
{
    // CFxBlock builds the note's TIFF structure, so every offset counts from the TIFF header after
    // the 10-byte prefix. The main IFD gets `entries` plus tag 0x0011 pointing to a second IFD,
    // which holds the preview's start (0x0201) and length (0x0202).
    CFxBlock tiff(order);
    int main = tiff.Ifd(), sub = tiff.Ifd();
    for (const FxEntry& e : entries) tiff.Add(main, e);
    tiff.Pointer(main, 0x0011, sub);
    int data = tiff.Data(preview);
    tiff.DataPointer(sub, 0x0201, {data});
    tiff.Add(sub, FxLong(order, 0x0202, {(DWORD)preview.size()}));
    Bytes out = Text("Nikon\0\2\x10\0\0", 10);
    Bytes structure = tiff.Build();
    out.insert(out.end(), structure.begin(), structure.end());
    return out;
}

Bytes FxNikonPreviewOf(const Bytes& note)
{
    // 18 bytes is the minimum: the 10-byte prefix plus an 8-byte TIFF header. Any first byte other
    // than 'I' is read as big-endian.
    if (note.size() < 18) return Bytes();
    const BYTE* tiff = note.data() + 10;
    const size_t size = note.size() - 10;
    tagExifByteOrder order = tiff[0] == 'I' ? ExifOrderII : ExifOrderMM;
    // An entry of the directory at `ifd` with this tag: its 32-bit value, or 0.
    auto value = [&](size_t ifd, WORD tag) -> DWORD {
        if (ifd + 2 > size) return 0;
        DWORD count = CExifUtil::GetShort(tiff + ifd, order);
        // An entry is read only if all 12 of its bytes lie inside the note, so a large count
        // cannot run past the end.
        for (DWORD k = 0; k < count && ifd + 2 + 12 * (k + 1) <= size; ++k) {
            const BYTE* e = tiff + ifd + 2 + 12 * k;
            if (CExifUtil::GetShort(e, order) == tag) return CExifUtil::GetLong(e + 8, order);
        }
        return 0;
    };
    DWORD sub = value(CExifUtil::GetLong(tiff + 4, order), 0x0011);
    DWORD start = value(sub, 0x0201), length = value(sub, 0x0202);
    // A start or sub-IFD value of 0 counts as absent. The sum is taken in 64 bits so that start +
    // length cannot wrap under the size check.
    if (!sub || !start || (unsigned long long)start + length > size) return Bytes();
    return Bytes(tiff + start, tiff + start + length);
}

Bytes FxCameraBlock(tagExifByteOrder order, const FxCamera& camera)
{
    CFxBlock block(order, camera.valuesFirst);
    FxAddCameraIfds(block, block.Ifd(), camera);
    return block.Build();
}

void FxAddCameraIfds(CFxBlock& block, int ifd0, const FxCamera& camera)
{
    const tagExifByteOrder order = block.Order();
    // IFDs are created in this order, so Layout places the Exif, Interop and GPS IFDs, then IFD1
    // only when there is a thumbnail.
    int exif = block.Ifd(), interop = block.Ifd(), gps = block.Ifd();
    int ifd1 = camera.thumbnail.empty() ? -1 : block.Ifd();
    // Each IFD's entries are added in ascending tag order, because Add only appends.
    block.Add(ifd0, FxAscii(0x010F, camera.make));
    block.Add(ifd0, FxAscii(0x0110, "Model 1"));
    block.Add(ifd0, FxShort(order, 0x0112, {1}));
    block.Add(ifd0, FxRational(order, 0x011A, {{300, 1}}));
    block.Add(ifd0, FxRational(order, 0x011B, {{300, 1}}));
    block.Add(ifd0, FxShort(order, 0x0128, {2}));
    block.Add(ifd0, FxAscii(0x0131, "Firmware 1.0"));
    block.Add(ifd0, FxAscii(0x0132, "2024:05:06 07:08:09"));
    block.Pointer(ifd0, 0x8769, exif);
    block.Pointer(ifd0, 0x8825, gps);
    block.Add(exif, FxRational(order, 0x829A, {{1, 125}}));
    block.Add(exif, FxShort(order, 0x8827, {200}));
    block.Add(exif, FxUndefined(0x9000, Text("0230", 4)));
    block.Add(exif, FxAscii(0x9003, "2024:05:06 07:08:09"));
    // The maker note is placed, so its internal offsets are built from where Layout puts it. It is
    // left out when no note function is set.
    if (camera.note) block.Placed(exif, 0x927C, camera.noteLength, camera.note);
    // An 8-byte character-code header plus the 9-byte text gives a count of 17.
    block.Add(exif, FxUndefined(0x9286, Text("ASCII\0\0\0A comment", 17)));
    block.Pointer(exif, 0xA005, interop);
    block.Add(interop, FxAscii(0x0001, "R98"));
    block.Add(interop, FxUndefined(0x0002, Text("0100", 4)));
    // Four BYTE values fit inline.
    block.Add(gps, FxRaw(0x0000, ExifTypeByte, 4, {2, 3, 0, 0}));
    block.Add(gps, FxAscii(0x0001, "N"));
    // Degrees 35/1, minutes 39/1 and seconds 3153/100, which is 31.53.
    block.Add(gps, FxRational(order, 0x0002, {{35, 1}, {39, 1}, {3153, 100}}));
    if (ifd1 >= 0) {
        // IFD1 follows IFD0 through the next offset. Its entries are compression 6, a resolution,
        // and the thumbnail's offset and length.
        block.Next(ifd0, ifd1);
        block.Add(ifd1, FxShort(order, 0x0103, {6}));
        block.Add(ifd1, FxRational(order, 0x011A, {{72, 1}}));
        int data = block.Data(camera.thumbnail);
        block.DataPointer(ifd1, 0x0201, {data});
        block.Add(ifd1, FxLong(order, 0x0202, {(DWORD)camera.thumbnail.size()}));
    }
    // Extra entries are merged by tag after the standard ones, so they fall between existing tags,
    // and a repeated tag lands after the original.
    for (const FxEntry& e : camera.ifd0More) block.AddInOrder(ifd0, e);
    for (const FxEntry& e : camera.exifMore) block.AddInOrder(exif, e);
}

// ---- IPTC ----

Bytes FxResources(const std::vector<std::pair<WORD, Bytes>>& resources)
{
    Bytes out;
    // Each resource is "8BIM", a big-endian id, a two-byte empty name, a 32-bit size and the data
    // padded to even. The size excludes the padding: 5 data bytes make an 18-byte resource.
    for (const auto& r : resources) {
        Bytes head = Text("8BIM", 4);
        out.insert(out.end(), head.begin(), head.end());
        Put16(out, ExifOrderMM, r.first);
        out.push_back(0);  // empty name, padded to even
        out.push_back(0);
        Put32(out, ExifOrderMM, (DWORD)r.second.size());
        out.insert(out.end(), r.second.begin(), r.second.end());
        if (r.second.size() & 1) out.push_back(0);
    }
    return out;
}

Bytes FxIptc(const std::vector<std::tuple<BYTE, BYTE, std::string>>& datasets)
{
    Bytes out;
    // Each dataset is the 0x1C marker, record, dataset number, a two-byte big-endian length and
    // the data. Only this short length form is written.
    for (const auto& d : datasets) {
        out.push_back(0x1C);
        out.push_back(std::get<0>(d));
        out.push_back(std::get<1>(d));
        Put16(out, ExifOrderMM, (DWORD)std::get<2>(d).size());
        out.insert(out.end(), std::get<2>(d).begin(), std::get<2>(d).end());
    }
    return out;
}

// ---- JPEG ----

Bytes FxPicture(int width, int height, int components)
{
    CTestDir dir;
    Bytes samples((size_t)width * height * components);
    // A fixed arithmetic pattern makes every picture of a given size identical. MakeJpeg writes it
    // to a file that is read back, and an empty result means it failed.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (BYTE)(i * 37 + (i / 7) * 11);
    std::string path = dir.Path("picture.jpg");
    if (!MakeJpeg(path, width, height, components, samples)) return Bytes();
    return ReadBytes(path);
}

Bytes FxSegment(BYTE marker, const Bytes& payload)
{
    Bytes out = {0xFF, marker};
    // A segment's length counts its own two length bytes but not the marker, hence the + 2.
    Put16(out, ExifOrderMM, (DWORD)payload.size() + 2);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes FxExifSegment(const Bytes& block)
{
    // The 6-byte "Exif" identifier with two NULs comes before the TIFF block.
    Bytes payload = Text("Exif\0\0", 6);
    payload.insert(payload.end(), block.begin(), block.end());
    return FxSegment(0xE1, payload);
}

Bytes FxIptcSegment(const Bytes& resources)
{
    // The identifier is 14 bytes including its NUL.
    Bytes payload = Text("Photoshop 3.0\0", 14);
    payload.insert(payload.end(), resources.begin(), resources.end());
    return FxSegment(0xED, payload);
}

size_t FxAfterJfif(const Bytes& jpeg)
{
    // SOI takes bytes 0–1 and the APP0 marker bytes 2–3. The length at bytes 4–5 includes itself,
    // so the segment ends at 4 + length: a length of 16 gives 20. Without APP0 this returns 2,
    // just after SOI.
    if (jpeg.size() > 6 && jpeg[2] == 0xFF && jpeg[3] == 0xE0) return 4 + (((size_t)jpeg[4] << 8) | jpeg[5]);
    return 2;
}

Bytes FxExifBlockOf(const Bytes& jpeg)
{
    size_t p = 2;
    // Walks the marker segments after SOI and stops at SOS (0xDA), at any byte that is not 0xFF,
    // or past the end.
    while (p + 4 <= jpeg.size() && jpeg[p] == 0xFF && jpeg[p + 1] != 0xDA) {
        size_t length = ((size_t)jpeg[p + 2] << 8) | jpeg[p + 3];
        // A length below 2 or one that runs past the data ends the walk.
        if (length < 2 || p + 2 + length > jpeg.size()) break;
        // A length of at least 8 fits the two length bytes and the 6-byte identifier. The block
        // runs from p + 10 (marker, length, identifier) to the segment's end.
        if (jpeg[p + 1] == 0xE1 && length >= 8 && std::memcmp(jpeg.data() + p + 4, "Exif\0\0", 6) == 0)
            return Bytes(jpeg.begin() + (std::ptrdiff_t)(p + 10), jpeg.begin() + (std::ptrdiff_t)(p + 2 + length));
        p += 2 + length;
    }
    return Bytes();
}

Bytes FxWithoutJfif(const Bytes& jpeg)
{
    // Keeps SOI, then everything after APP0; a picture without APP0 comes back unchanged.
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), jpeg.begin() + (std::ptrdiff_t)FxAfterJfif(jpeg), jpeg.end());
    return out;
}

Bytes FxInsert(const Bytes& jpeg, size_t at, const Bytes& segments)
{
    // `at` must not exceed the picture's size.
    Bytes out(jpeg.begin(), jpeg.begin() + (std::ptrdiff_t)at);
    out.insert(out.end(), segments.begin(), segments.end());
    out.insert(out.end(), jpeg.begin() + (std::ptrdiff_t)at, jpeg.end());
    return out;
}

// ---- TIFF ----

Bytes FxTiffPixels(int width, int height)
{
    Bytes pixels((size_t)width * height * 3);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (BYTE)(i * 7 + 3);
    return pixels;
}

Bytes FxTiffFile(tagExifByteOrder order, int width, int height, int rowsPerStrip,
                 std::function<void(CFxBlock&, int ifd0)> extra, WORD stripOffsetType)
{
    CFxBlock block(order);
    int ifd0 = block.Ifd();
    // `extra` runs before the image tags are added, so any tag it sets wins through the Has checks
    // below.
    if (extra) extra(block, ifd0);
    Bytes pixels = FxTiffPixels(width, height);
    std::vector<int> strips;
    std::vector<DWORD> counts;
    const size_t rowBytes = (size_t)width * 3;
    // The last strip may be shorter. For example, height 10 with 4 rows per strip gives strips of
    // 4, 4 and 2 rows, with counts of 12·width, 12·width and 6·width bytes.
    for (int row = 0; row < height; row += rowsPerStrip) {
        int rows = std::min(rowsPerStrip, height - row);
        strips.push_back(block.Data(Bytes(pixels.begin() + (std::ptrdiff_t)(row * rowBytes),
                                          pixels.begin() + (std::ptrdiff_t)((row + rows) * rowBytes))));
        counts.push_back((DWORD)(rows * rowBytes));
    }
    auto add = [&](const FxEntry& e) {
        if (!block.Has(ifd0, e.tag)) block.Add(ifd0, e);
    };
    add(FxLong(order, 0x0100, {(DWORD)width}));
    add(FxLong(order, 0x0101, {(DWORD)height}));
    add(FxShort(order, 0x0102, {8, 8, 8}));
    add(FxShort(order, 0x0103, {1}));
    add(FxShort(order, 0x0106, {2}));
    // Strip offsets are filled in by Build. With SHORT offsets, the strips must start below 65536.
    if (!block.Has(ifd0, 0x0111)) block.DataPointer(ifd0, 0x0111, strips, stripOffsetType);
    add(FxShort(order, 0x0115, {3}));
    add(FxLong(order, 0x0116, {(DWORD)rowsPerStrip}));
    add(FxLong(order, 0x0117, counts));
    add(FxRational(order, 0x011A, {{300, 1}}));
    add(FxRational(order, 0x011B, {{300, 1}}));
    add(FxShort(order, 0x0128, {2}));
    return block.Build();
}

// ---- checks ----

bool FxSameValue(const CExifItem* item, const FxEntry& entry)
{
    // Compares the declared tag, type and count, then the raw bytes, which must be in the same
    // byte order as the item. An empty value skips the memcmp.
    return item && item->GetTag() == entry.tag && item->GetType() == entry.type && item->GetCount() == entry.count &&
           item->GetSize() == entry.value.size() &&
           (entry.value.empty() || std::memcmp(item->GetValue(), entry.value.data(), entry.value.size()) == 0);
}

std::string FxDescribe(const CExifItem* item)
{
    if (!item) return "(none)";
    char text[64];
    // Prints the IFD and tag as four hex digits each. snprintf cuts the text at 63 characters.
    snprintf(text, sizeof(text), "%04X/%04X type %u count %u", item->GetIFD(), item->GetTag(), item->GetType(),
             (unsigned)item->GetCount());
    return text;
}
