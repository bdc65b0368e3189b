// NoticeStop.cpp - the stop as a manual-reset event: every later look at it sees the stop.
#include "NoticeStop.h"

CNoticeStop::CNoticeStop() : m_hEvent(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

CNoticeStop::~CNoticeStop()
{
    if (m_hEvent) ::CloseHandle(m_hEvent);
}

void CNoticeStop::Stop()
{
    if (m_hEvent) ::SetEvent(m_hEvent);
}

void CNoticeStop::Reset()
{
    if (m_hEvent) ::ResetEvent(m_hEvent);
}

BOOL CNoticeStop::IsStopped() const
{
    return m_hEvent && ::WaitForSingleObject(m_hEvent, 0) == WAIT_OBJECT_0;
}
