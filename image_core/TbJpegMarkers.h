// TbJpegMarkers.h - the marker segments of a JPEG file held in memory and where its picture ends: the walk the
// metadata reader makes over every segment, through the scans' data, to the end-of-image marker. What follows
// that marker (further pictures of a multi-picture file, data other programs append) is the file's trailer.
#pragma once
#include "TbImageMetadata.h"
#include <vector>

struct stuTbJpegMarkers
{
    std::vector<stuTbJpegSegment> segments;  // the APPn and COM segments in file order, each with its offset
    size_t pictureEnd = 0;                   // just past the end-of-image marker; the data's size when none
    bool whole = false;                      // the end-of-image marker was found
    bool scanned = false;                    // the walk reached a scan: every segment before it was read
    // Segments past the most a walk keeps (kTbJpegMaxKeptSegments), passed over: their count and the first's marker.
    size_t passed = 0;
    int firstPassed = 0;
};
// No writer puts more segments of metadata into a file; a file with more keeps this many, the rest counted.
const size_t kTbJpegMaxKeptSegments = 4096;

// Walks the segments from the start-of-image marker: lengths are checked against the data, fill bytes before a
// marker are passed, and a scan's data is stepped over up to the next marker that is no restart marker. A
// segment cut short by the end of the data ends the walk with what was found before it. False when the data
// does not open with a start-of-image marker.
bool TbReadJpegMarkers(const BYTE* data, size_t size, stuTbJpegMarkers& markers);
