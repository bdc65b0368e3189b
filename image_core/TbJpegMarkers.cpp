// TbJpegMarkers.cpp - the walk over a JPEG's marker segments and scans. Every length is checked against the data
// before it is used, and each byte is looked at once: the walk is linear in the file's size.
#include "TbJpegMarkers.h"
#include <cstring>

namespace {

const int kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kTem = 0x01, kCom = 0xFE;

bool IsRestart(int marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// The segments whose payloads the metadata reader keeps: the application segments and comments.
bool IsKept(int marker)
{
    return (marker >= 0xE0 && marker <= 0xEF) || marker == kCom;
}

// The place of the next 0xFF at or after `from` in a scan's data that starts a marker (not a stuffed zero byte
// or a restart marker); `size` when the data ends first.
size_t NextMarkerInScan(const BYTE* data, size_t size, size_t from)
{
    size_t p = from;
    while (p < size) {
        const void* found = memchr(data + p, 0xFF, size - p);
        if (!found) return size;
        p = (size_t)((const BYTE*)found - data);
        size_t q = p + 1;
        while (q < size && data[q] == 0xFF) q++;  // fill bytes
        if (q >= size) return size;
        if (data[q] != 0x00 && !IsRestart(data[q])) return q - 1;
        p = q + 1;
    }
    return size;
}

}  // namespace

bool TbReadJpegMarkers(const BYTE* data, size_t size, stuTbJpegMarkers& markers)
{
    markers = stuTbJpegMarkers();
    if (!data || size < 2 || data[0] != 0xFF || data[1] != kSoi) return false;
    markers.pictureEnd = size;
    size_t p = 2;
    while (p < size) {
        // Bytes that are no marker are passed, as decoders pass them; then the fill bytes before the code.
        const void* found = memchr(data + p, 0xFF, size - p);
        if (!found) break;
        p = (size_t)((const BYTE*)found - data);
        while (p < size && data[p] == 0xFF) p++;
        if (p >= size) break;
        const int marker = data[p++];
        if (marker == kEoi) {
            markers.pictureEnd = p;
            markers.whole = true;
            break;
        }
        if (marker == kTem || marker == kSoi || marker == 0x00 || IsRestart(marker)) continue;  // no length
        if (size - p < 2) break;
        const size_t length = (size_t)data[p] << 8 | data[p + 1];
        if (length < 2 || length > size - p) break;  // a segment cut short ends what can be read
        if (IsKept(marker) && markers.segments.size() >= kTbJpegMaxKeptSegments) {
            if (markers.passed++ == 0) markers.firstPassed = marker;
        } else if (IsKept(marker)) {
            stuTbJpegSegment segment{marker, std::vector<BYTE>(data + p + 2, data + p + length)};
            segment.offset = p + 2;
            markers.segments.push_back(std::move(segment));
        }
        p += length;
        if (marker == kSos) {
            markers.scanned = true;
            p = NextMarkerInScan(data, size, p);
        }
    }
    return true;
}
