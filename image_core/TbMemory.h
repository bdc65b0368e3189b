// TbMemory.h - the allocations a large photograph can fail on (its pixels, the raw decoder's buffers, a writer's
// copy of the picture), counted for the thread that met the failure: a reader or writer that only answers FALSE
// can then be told apart from a file that is not a picture or cannot be written. A test seam makes them fail.
// Free of the platform's headers, so that the raw decoder's sources can include it.
#pragma once
#include <cstddef>

// A heap block (released with free); null when no memory is left, and counted for this thread.
void* TbAllocBlock(size_t bytes);

// Counts a lack of memory that an allocation made elsewhere met on this thread (a codec's own, the raw
// decoder's).
void TbNoteOutOfMemory();

// true for an allocation of bytes that the test seam refuses; counted for this thread as a lack of memory.
// Every counted allocation asks it first.
bool TbAllocationRefused(unsigned long long bytes);

// Whether memory ran out on this thread since the watch was made.
class CTbMemoryWatch
{
public:
    CTbMemoryWatch();
    bool RanOut() const;

private:
    unsigned m_nStart;
};

// Test seam: called before each counted allocation, on the thread that makes it, with its size; true refuses
// it as a lack of memory would. Returns the sink it replaces; null for none.
typedef bool (*TbAllocationSink)(unsigned long long bytes);
TbAllocationSink SetTbAllocationSink(TbAllocationSink sink);
