// RefusedAllocations.h - the image core's allocation seam for tests: on the thread that asks for it, for a
// scope, the counted allocations (pictures, writers' copies, raw buffers) of a chosen size are refused as when
// memory has run out. Other threads allocate as ever, so one file of a batch can run short beside others.
#pragma once
#include "TbMemory.h"
#include <atomic>

class CRefusedAllocations
{
public:
    // Refuses this thread's allocations of `bytes` (0: of any size) after letting the first `skip` through.
    explicit CRefusedAllocations(unsigned long long bytes = 0, int skip = 0)
        : m_nBytes(bytes), m_nSkip(skip), m_pOuter(Current())
    {
        // The seam is set while any thread has a scope; a thread without one is never refused.
        if (Scopes()++ == 0) SetTbAllocationSink(&Sink);
        Current() = this;
    }
    ~CRefusedAllocations()
    {
        Current() = m_pOuter;
        if (--Scopes() == 0) SetTbAllocationSink(nullptr);
    }
    // How many allocations were refused so far.
    int Refused() const { return m_nRefused; }

    CRefusedAllocations(const CRefusedAllocations&) = delete;
    CRefusedAllocations& operator=(const CRefusedAllocations&) = delete;

private:
    static CRefusedAllocations*& Current()
    {
        static thread_local CRefusedAllocations* current = nullptr;
        return current;
    }
    static std::atomic<int>& Scopes()
    {
        static std::atomic<int> scopes{0};
        return scopes;
    }
    static bool Sink(unsigned long long bytes)
    {
        CRefusedAllocations* self = Current();
        if (!self || (self->m_nBytes && bytes != self->m_nBytes)) return false;
        if (self->m_nSkip > 0) {
            self->m_nSkip--;
            return false;
        }
        self->m_nRefused++;
        return true;
    }

    const unsigned long long m_nBytes;
    int m_nSkip;
    int m_nRefused = 0;
    CRefusedAllocations* const m_pOuter;
};
