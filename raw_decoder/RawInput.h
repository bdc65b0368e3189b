// RawInput.h - RawInput: the camera-raw decoder's buffered, read-only view of one file. Positions are 64-bit;
// a seek outside the file parks the position at the end, so every later read simply finds no data, and it
// notes when reads run past the end.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstddef>
#include <memory>

class RawInput
{
public:
    RawInput();
    ~RawInput();
    RawInput(const RawInput&) = delete;
    RawInput& operator=(const RawInput&) = delete;

    bool Open(const char* path);  // "rb"; false when the file cannot be opened
    void Close();
    bool IsOpen() const { return m_fp != nullptr; }

    int64_t Size() const { return m_size; }
    int64_t Tell() const { return m_bufPos + (int64_t)m_idx; }
    bool AtEnd() const { return Tell() >= m_size; }
    void Seek(int64_t pos);
    void Skip(int64_t count) { Seek(Tell() + count); }

    // The next byte, or -1 at the end of the file.
    int Get() { return m_idx < m_len ? m_buf[m_idx++] : _Refill(); }
    // Up to count bytes into dst; returns how many were read.
    size_t Read(void* dst, size_t count);

    // Whether the last read ran past the end of the file; a seek back inside the file ends that. The
    // watcher, when set, hears every change, so that the decoder can tell what it read from what its
    // readers made up past the end.
    typedef void (*EndWatcher)(bool pastEnd);
    bool PastEnd() const { return m_pastEnd; }
    void WatchEnd(EndWatcher watcher) { m_watcher = watcher; }

private:
    int _Refill();
    void _SetPastEnd(bool pastEnd);

    static const size_t kBufSize = 1 << 16;
    FILE* m_fp = nullptr;
    int64_t m_size = 0;
    int64_t m_bufPos = 0;  // file position of m_buf[0]
    int64_t m_osPos = -1;  // where the C library's position is, -1 when unknown
    size_t m_idx = 0, m_len = 0;
    std::unique_ptr<unsigned char[]> m_buf;
    bool m_pastEnd = false;
    EndWatcher m_watcher = nullptr;
};
