// RawInput.cpp - RawInput: a 64 KB window over the camera file, refilled on demand, with 64-bit positions.
#include "RawInput.h"
#include <cstring>

// Returns 0 on success; the 64-bit call keeps positions beyond 2 GB reachable.
static int SeekOs(FILE* fp, int64_t pos)
{
#ifdef _WIN32
    return _fseeki64(fp, pos, SEEK_SET);
#else
    return fseeko(fp, (off_t)pos, SEEK_SET);
#endif
}

RawInput::RawInput() : m_buf(new unsigned char[kBufSize]) {}

RawInput::~RawInput()
{
    Close();
}

bool RawInput::Open(const char* path)
{
    Close();
    m_fp = fopen(path, "rb");
    if (!m_fp) return false;
#ifdef _WIN32
    _fseeki64(m_fp, 0, SEEK_END);
    m_size = _ftelli64(m_fp);
#else
    fseeko(m_fp, 0, SEEK_END);
    m_size = (int64_t)ftello(m_fp);
#endif
    // A failed size query returns -1; clamping keeps Size non-negative, so every Seek parks at 0.
    if (m_size < 0) m_size = 0;
    // Measuring the size left the C library's position at the end, so it is marked unknown and the
    // first refill must seek.
    m_osPos = -1;
    m_bufPos = 0;
    m_idx = m_len = 0;
    m_pastEnd = false;
    return true;
}

void RawInput::Close()
{
    if (m_fp) fclose(m_fp);
    m_fp = nullptr;
    m_size = 0;
    m_bufPos = 0;
    m_idx = m_len = 0;
    m_pastEnd = false;
    m_watcher = nullptr;
}

void RawInput::_SetPastEnd(bool pastEnd)
{
    if (pastEnd == m_pastEnd) return;
    m_pastEnd = pastEnd;
    if (m_watcher) m_watcher(pastEnd);
}

void RawInput::Seek(int64_t pos)
{
    // Out-of-range targets park at the end: with a size of 100, Seek(-5) and Seek(250) both give
    // Tell() == 100.
    if (pos < 0 || pos > m_size) pos = m_size;
    if (pos < m_size) _SetPastEnd(false);
    // A target inside the window, or just past its last byte, only moves the index and keeps the
    // buffered bytes; any other target empties the window so the next read refills from there.
    if (pos >= m_bufPos && pos <= m_bufPos + (int64_t)m_len) {
        m_idx = (size_t)(pos - m_bufPos);
        return;
    }
    m_bufPos = pos;
    m_idx = m_len = 0;
}

int RawInput::_Refill()
{
    if (!m_fp) return -1;
    int64_t pos = Tell();
    if (pos >= m_size) {
        _SetPastEnd(true);
        return -1;
    }
    // Sequential refills skip the OS seek because the C library already stands where the window
    // ends.
    if (m_osPos != pos && SeekOs(m_fp, pos) != 0) {
        m_osPos = -1;
        _SetPastEnd(true);
        return -1;
    }
    m_bufPos = pos;
    m_idx = 0;
    m_len = fread(m_buf.get(), 1, kBufSize, m_fp);
    // After an empty read the library position is treated as unknown, forcing a seek next time.
    m_osPos = m_len ? pos + (int64_t)m_len : -1;
    if (!m_len) {
        _SetPastEnd(true);
        return -1;
    }
    return m_buf[m_idx++];
}

size_t RawInput::Read(void* dst, size_t count)
{
    unsigned char* out = (unsigned char*)dst;
    size_t done = 0;
    while (done < count) {
        if (m_idx >= m_len) {
            // Large reads bypass the window; small ones go through it.
            int64_t pos = Tell();
            if (!m_fp || pos >= m_size) break;
            if (count - done >= kBufSize) {
                if (m_osPos != pos && SeekOs(m_fp, pos) != 0) {
                    m_osPos = -1;
                    break;
                }
                size_t got = fread(out + done, 1, count - done, m_fp);
                m_osPos = got ? pos + (int64_t)got : -1;
                done += got;
                // The window is left empty at the position after the copied bytes, so Tell stays
                // correct.
                m_bufPos = pos + (int64_t)got;
                m_idx = m_len = 0;
                if (!got) break;
                continue;
            }
            if (_Refill() < 0) break;
            m_idx--;  // _Refill consumed the first byte; give it back to the copy below
        }
        size_t take = m_len - m_idx;
        if (take > count - done) take = count - done;
        memcpy(out + done, m_buf.get() + m_idx, take);
        m_idx += take;
        done += take;
    }
    // Any short read, including one at end of file or after a failed seek, marks the reader past
    // the end.
    if (done < count) _SetPastEnd(true);
    return done;
}
