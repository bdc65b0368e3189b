// afxmt.h - synchronisation objects: critical section, event, mutex and a scoped lock over any of them.
#pragma once

#include "afxwin.h"

// Copying is deleted here and so in every derived class, so an object is shared by pointer, the
// way CSingleLock holds it.
class CSyncObject
{
public:
    virtual ~CSyncObject() = default;
    virtual BOOL Lock(DWORD dwTimeout = INFINITE) = 0;
    virtual BOOL Unlock() = 0;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

protected:
    CSyncObject() = default;
};

class CCriticalSection : public CSyncObject
{
public:
    CCriticalSection() { ::InitializeCriticalSection(&m_sect); }
    ~CCriticalSection() override { ::DeleteCriticalSection(&m_sect); }
    // The timeout is ignored: EnterCriticalSection blocks until entry, and the result is always
    // TRUE.
    BOOL Lock(DWORD = INFINITE) override
    {
        ::EnterCriticalSection(&m_sect);
        return TRUE;
    }
    BOOL Unlock() override
    {
        ::LeaveCriticalSection(&m_sect);
        return TRUE;
    }
    operator CRITICAL_SECTION*() { return &m_sect; }
    CRITICAL_SECTION m_sect;
};

// Handle-based objects: Lock waits for the handle.
class CHandleSyncObject : public CSyncObject
{
public:
    ~CHandleSyncObject() override
    {
        if (m_hObject) ::CloseHandle(m_hObject);
    }
    BOOL Lock(DWORD dwTimeout = INFINITE) override
    {
        // Only WAIT_OBJECT_0 counts as locked; a timeout or any other wait result returns FALSE.
        return ::WaitForSingleObject(m_hObject, dwTimeout) == WAIT_OBJECT_0;
    }
    operator HANDLE() const { return m_hObject; }
    HANDLE m_hObject = nullptr;
};

class CEvent : public CHandleSyncObject
{
public:
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr)
    {
        // CreateEventA takes manual-reset before initial state, so the first two constructor
        // arguments are swapped here; bInitiallyOwn TRUE creates the event signalled.
        m_hObject = ::CreateEventA(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName);
        if (!m_hObject) AfxThrowResourceException();
    }
    BOOL SetEvent() { return ::SetEvent(m_hObject); }
    BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
    BOOL PulseEvent() { return ::PulseEvent(m_hObject); }
    // An event has no owner to release, so unlocking leaves its state untouched and reports
    // success.
    BOOL Unlock() override { return TRUE; }
};

class CMutex : public CHandleSyncObject
{
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr)
    {
        m_hObject = ::CreateMutexA(lpsaAttribute, bInitiallyOwn, lpszName);
        if (!m_hObject) AfxThrowResourceException();
    }
    // ReleaseMutex fails, giving FALSE, when the calling thread does not own the mutex.
    BOOL Unlock() override { return ::ReleaseMutex(m_hObject); }
};

// Locks a synchronisation object for a scope (unlocks in the destructor when locked).
class CSingleLock
{
public:
    // pObject is not checked for null and must outlive this lock.
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE) : m_pObject(pObject), m_bLocked(FALSE)
    {
        if (bInitialLock) Lock();
    }
    ~CSingleLock() { Unlock(); }
    BOOL Lock(DWORD dwTimeout = INFINITE)
    {
        // A second Lock while already locked does not lock again, so one Unlock balances it.
        if (!m_bLocked) m_bLocked = m_pObject->Lock(dwTimeout);
        return m_bLocked;
    }
    BOOL Unlock()
    {
        // A failed Unlock leaves m_bLocked TRUE, and the destructor tries only once.
        if (m_bLocked) m_bLocked = !m_pObject->Unlock();
        return !m_bLocked;
    }
    BOOL IsLocked() const { return m_bLocked; }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

private:
    CSyncObject* m_pObject;
    BOOL m_bLocked;
};
