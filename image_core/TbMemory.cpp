// TbMemory.cpp - the thread's count of allocations that found no memory, and the seam that refuses some.
#include "TbMemory.h"
#include <atomic>
#include <cstdlib>

namespace {

// Per thread, so a CTbMemoryWatch sees only failures met on its own thread.
thread_local unsigned t_nOutOfMemory = 0;
std::atomic<TbAllocationSink> g_allocationSink{nullptr};

}  // namespace

void TbNoteOutOfMemory()
{
    t_nOutOfMemory++;
}

bool TbAllocationRefused(unsigned long long bytes)
{
    const TbAllocationSink sink = g_allocationSink.load();
    // With no sink, or a sink that answers false, the allocation goes ahead and nothing is
    // counted.
    if (!sink || !sink(bytes)) return false;
    TbNoteOutOfMemory();
    return true;
}

void* TbAllocBlock(size_t bytes)
{
    if (TbAllocationRefused(bytes)) return nullptr;
    // Zero bytes asks for one, since malloc(0) may return null and that would count as a lack of
    // memory.
    void* block = malloc(bytes ? bytes : 1);
    if (!block) TbNoteOutOfMemory();
    return block;
}

CTbMemoryWatch::CTbMemoryWatch() : m_nStart(t_nOutOfMemory) {}

bool CTbMemoryWatch::RanOut() const
{
    return t_nOutOfMemory != m_nStart;
}

TbAllocationSink SetTbAllocationSink(TbAllocationSink sink)
{
    // Hands back the previous sink so that a test can put it back.
    return g_allocationSink.exchange(sink);
}
