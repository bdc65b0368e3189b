// NoticeStop.h - CNoticeStop: the stop of a notice exchange, raised from another thread (the program's end).
// The exchange waits for each of its network steps together with this stop, so that a stop ends it at once
// whatever step it is in, a name lookup included, which no time limit covers.
#pragma once
#include <windows.h>

class CNoticeStop
{
public:
    CNoticeStop();
    ~CNoticeStop();
    CNoticeStop(const CNoticeStop&) = delete;
    CNoticeStop& operator=(const CNoticeStop&) = delete;

    // From any thread: the exchange under way ends, and none starts any more.
    void Stop();
    // Lets exchanges run again (before a new worker starts).
    void Reset();
    BOOL IsStopped() const;
    // Signalled once stopped; null when it could not be made (the exchange then runs to its time limits).
    HANDLE GetEvent() const { return m_hEvent; }

private:
    HANDLE m_hEvent;  // manual-reset
};
