// AfxFile.cpp - CTime (64-bit seconds, local-time parts) and CFile with its static GetStatus, over Win32 file
// handles; errors become CFileException where the interface throws.
#include "afxwin.h"
#include <string.h>
#include <time.h>

// --- CTime
// ------------------------------------------------------------------------------------------------------------
namespace {

// 100-ns ticks between 1601-01-01 and 1970-01-01.
const ULONGLONG kEpochDelta = 116444736000000000ULL;

// Turns 100-ns ticks since 1601 (UTC) into whole seconds since 1970. Times before 1970 become 0
// and fractions are dropped; for example, kEpochDelta plus 15,000,000 ticks gives 1.
__time64_t FileTimeToTime(const FILETIME& ft)
{
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    if (u.QuadPart < kEpochDelta) return 0;
    return (__time64_t)((u.QuadPart - kEpochDelta) / 10000000ULL);
}

// _mktime64 reads the fields as local time and normalises out-of-range ones, so month 13 becomes
// January of the next year. A negative nDST lets the CRT decide daylight saving. A failure (-1) or
// any earlier result becomes 0.
__time64_t MakeLocal(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm t = {};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST;
    __time64_t r = _mktime64(&t);
    return r < 0 ? 0 : r;
}

}  // namespace

CTime PASCAL CTime::GetCurrentTime()
{
    // Stored as seconds since 1970 in UTC. The accessors convert to local time on every call.
    return CTime(_time64(nullptr));
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(MakeLocal(nYear, nMonth, nDay, nHour, nMin, nSec, nDST))
{
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_time(MakeLocal(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST))
{
}

// The second argument is ignored. The FILETIME is always read as UTC.
CTime::CTime(const FILETIME& ft, int) : m_time(FileTimeToTime(ft)) {}

bool CTime::LocalParts(struct tm& out) const
{
    // All local accessors depend on this. When the conversion fails they return 0 rather than
    // throwing.
    return _localtime64_s(&out, &m_time) == 0;
}

int CTime::GetYear() const
{
    struct tm t;
    return LocalParts(t) ? t.tm_year + 1900 : 0;
}
int CTime::GetMonth() const
{
    struct tm t;
    return LocalParts(t) ? t.tm_mon + 1 : 0;
}
int CTime::GetDay() const
{
    struct tm t;
    return LocalParts(t) ? t.tm_mday : 0;
}
int CTime::GetHour() const
{
    struct tm t;
    return LocalParts(t) ? t.tm_hour : 0;
}
int CTime::GetMinute() const
{
    struct tm t;
    return LocalParts(t) ? t.tm_min : 0;
}
int CTime::GetSecond() const
{
    struct tm t;
    return LocalParts(t) ? t.tm_sec : 0;
}
int CTime::GetDayOfWeek() const
{
    struct tm t;
    // Gives 1 for Sunday through 7 for Saturday, while GetAsSystemTime stores the 0-based tm_wday.
    return LocalParts(t) ? t.tm_wday + 1 : 0;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm t;
    if (!LocalParts(t)) return FALSE;
    // Zeroing first leaves wMilliseconds at 0.
    st = SYSTEMTIME{};
    st.wYear = (WORD)(t.tm_year + 1900);
    st.wMonth = (WORD)(t.tm_mon + 1);
    st.wDayOfWeek = (WORD)t.tm_wday;
    st.wDay = (WORD)t.tm_mday;
    st.wHour = (WORD)t.tm_hour;
    st.wMinute = (WORD)t.tm_min;
    st.wSecond = (WORD)t.tm_sec;
    return TRUE;
}

namespace {

CString FormatTm(const struct tm& t, LPCSTR pszFormat)
{
    // A null or empty format gives an empty string without calling strftime.
    if (!pszFormat || !*pszFormat) return CString();
    char buf[512];
    // strftime returns 0 when the result does not fit in 512 bytes, which gives an empty string,
    // the same as a format that expands to nothing.
    size_t n = strftime(buf, sizeof buf, pszFormat, &t);
    return CString(buf, (int)n);
}

}  // namespace

CString CTime::Format(LPCSTR pszFormat) const
{
    struct tm t;
    return LocalParts(t) ? FormatTm(t, pszFormat) : CString();
}

CString CTime::FormatGmt(LPCSTR pszFormat) const
{
    struct tm t;
    // Same formatting, but from UTC parts instead of local ones.
    return _gmtime64_s(&t, &m_time) == 0 ? FormatTm(t, pszFormat) : CString();
}

// --- CFileStatus and CFile
// --------------------------------------------------------------------------------------------
namespace {

// The full path of a name into a MAX_PATH buffer; FALSE (and an empty buffer) when it does not fit.
BOOL FullPath(LPCSTR lpszFileName, char (&out)[MAX_PATH])
{
    char* namePart = nullptr;
    DWORD n = ::GetFullPathNameA(lpszFileName, MAX_PATH, out, &namePart);
    // When the buffer is too small, GetFullPathNameA returns the size it needs, including the
    // terminator. So any n of MAX_PATH or more means the path did not fit.
    if (n == 0 || n >= MAX_PATH) {
        out[0] = 0;
        return FALSE;
    }
    return TRUE;
}

// Reuses the caller's exception object, freeing any earlier name copy before storing the new one.
// A null pError means the caller wants no details.
void SetFileError(CFileException* pError, int cause, LONG lOsError, LPCSTR lpszFileName)
{
    if (!pError) return;
    pError->m_cause = cause;
    pError->m_lOsError = lOsError;
    delete[] pError->m_strFileName;
    pError->m_strFileName = nullptr;
    if (lpszFileName) {
        size_t n = strlen(lpszFileName) + 1;
        pError->m_strFileName = new char[n];
        memcpy(pError->m_strFileName, lpszFileName, n);
    }
}

}  // namespace

CFileStatus::CFileStatus() : m_size(0), m_attribute(0), m_padding(0)
{
    memset(m_szFullName, 0, sizeof m_szFullName);
}

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

// Closed state. m_bCloseOnDelete is FALSE, so the destructor does nothing.
CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE)
{
    m_szFileName[0] = 0;
}

// Wraps an existing handle without owning it. The destructor leaves it open unless a later Open
// replaces it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE)
{
    m_szFileName[0] = 0;
}

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : CFile()
{
    CFileException e;
    // The exception carries the name exactly as the caller passed it, not the stored full path.
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, lpszFileName);
}

CFile::~CFile()
{
    // Uses Abort rather than Close, so destruction never throws on a failed close.
    if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Reopening closes the previous handle and ignores any close error.
    if (m_hFile != INVALID_HANDLE_VALUE) Abort();
    m_szFileName[0] = 0;
    if (!lpszFileName || !*lpszFileName) {
        SetFileError(pError, CFileException::badPath, ERROR_INVALID_NAME, lpszFileName);
        return FALSE;
    }
    // Keep the full path, as GetFilePath reports it.
    if (!FullPath(lpszFileName, m_szFileName)) lstrcpynA(m_szFileName, lpszFileName, MAX_PATH);

    DWORD access = 0;
    // The low two bits choose access. modeRead and modeWrite give one right each; any other value
    // gives both.
    switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    default: access = GENERIC_READ | GENERIC_WRITE; break;
    }
    DWORD share = 0;
    // Bits 0x70 choose sharing. Any value not listed falls back to sharing both read and write.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    case shareExclusive: share = 0; break;
    default: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;  // compatibility mode
    }
    DWORD create = OPEN_EXISTING;
    // Without modeCreate the file must already exist. modeCreate alone truncates an existing file;
    // adding modeNoTruncate keeps its contents.
    if (nOpenFlags & modeCreate) create = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    // The handle can be inherited by child processes unless modeNoInherit is set.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};

    HANDLE h = ::CreateFileA(lpszFileName, access, share, &sa, create, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        LONG err = (LONG)::GetLastError();
        SetFileError(pError, CFileException::OsErrorToException(err), err, lpszFileName);
        return FALSE;
    }
    m_hFile = h;
    // Only handles opened here are closed by the destructor.
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    // A zero count returns at once, before any system call, even for a null buffer or a closed
    // file.
    if (nCount == 0) return 0;
    DWORD got = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &got, nullptr)) {
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, m_szFileName);
    }
    // Fewer bytes than asked, including 0 at end of file, is not an error. Callers must check the
    // count.
    return got;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0) return;
    DWORD written = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &written, nullptr)) {
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, m_szFileName);
    }
    // A write that succeeds but stores fewer bytes than asked is reported as diskFull.
    if (written != nCount) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_szFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER dist, pos;
    dist.QuadPart = lOff;
    // Any nFrom other than begin or current counts as from the end.
    DWORD method = nFrom == begin ? FILE_BEGIN : nFrom == current ? FILE_CURRENT : FILE_END;
    if (!::SetFilePointerEx(m_hFile, dist, &pos, method)) {
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, m_szFileName);
    }
    // Returns the new absolute position. Seeking before the start fails and is thrown as an
    // exception, for example ERROR_NEGATIVE_SEEK as badSeek.
    return (ULONGLONG)pos.QuadPart;
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero, pos;
    zero.QuadPart = 0;
    // Moving by zero from the current position reads the position without changing it.
    if (!::SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT)) {
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, m_szFileName);
    }
    return (ULONGLONG)pos.QuadPart;
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size)) {
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, m_szFileName);
    }
    return (ULONGLONG)size.QuadPart;
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends the file at the current pointer, so the seek must come first.
    // The pointer stays at the new length afterwards.
    Seek((LONGLONG)dwNewLen, begin);
    if (!::SetEndOfFile(m_hFile)) {
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, m_szFileName);
    }
}

void CFile::Flush()
{
    // On a closed file Flush does nothing.
    if (m_hFile != INVALID_HANDLE_VALUE && !::FlushFileBuffers(m_hFile)) {
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, m_szFileName);
    }
}

void CFile::Close()
{
    BOOL ok = TRUE;
    if (m_hFile != INVALID_HANDLE_VALUE) ok = ::CloseHandle(m_hFile);
    // The handle is cleared before any throw, so a failed close is never retried by the destructor
    // or a second Close.
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = FALSE;
    if (!ok) {
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, m_szFileName);
    }
}

void CFile::Abort()
{
    // Ignores close errors and never throws, which makes it usable from the destructor.
    if (m_hFile != INVALID_HANDLE_VALUE) ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const
{
    const char* p = m_szFileName;
    // CharNextA steps over whole characters, so a double-byte trail byte equal to a separator is
    // not taken for one. For example, "C:\dir\a.txt" and "C:a.txt" both give "a.txt".
    for (const char* q = m_szFileName; *q; q = ::CharNextA(q)) {
        if (*q == '\\' || *q == '/' || *q == ':') p = q + 1;
    }
    return CString(p);
}

CString CFile::GetFilePath() const
{
    return CString(m_szFileName);
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    // Reset first, so a failure leaves an all-zero status.
    rStatus = CFileStatus();
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(m_hFile, &info)) return FALSE;
    lstrcpynA(rStatus.m_szFullName, m_szFileName, MAX_PATH);
    rStatus.m_ctime = CTime(info.ftCreationTime);
    rStatus.m_atime = CTime(info.ftLastAccessTime);
    rStatus.m_mtime = CTime(info.ftLastWriteTime);
    rStatus.m_size = ((ULONGLONG)info.nFileSizeHigh << 32) | info.nFileSizeLow;
    // Only the low 8 bits of the attributes are kept.
    rStatus.m_attribute = (BYTE)info.dwFileAttributes;
    return TRUE;
}

BOOL PASCAL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus)
{
    rStatus = CFileStatus();
    if (!lpszFileName || !*lpszFileName) return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(lpszFileName, GetFileExInfoStandard, &data)) return FALSE;
    // Fails, and clears the status again, when the full path does not fit in MAX_PATH, even though
    // the file exists.
    if (!FullPath(lpszFileName, rStatus.m_szFullName)) {
        rStatus = CFileStatus();
        return FALSE;
    }
    rStatus.m_ctime = CTime(data.ftCreationTime);
    rStatus.m_atime = CTime(data.ftLastAccessTime);
    rStatus.m_mtime = CTime(data.ftLastWriteTime);
    rStatus.m_size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    rStatus.m_attribute = (BYTE)data.dwFileAttributes;
    return TRUE;
}

void PASCAL CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    // MoveFileA fails when the new name already exists. Any exception names the old file.
    if (!::MoveFileA(lpszOldName, lpszNewName)) {
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, lpszOldName);
    }
}

void PASCAL CFile::Remove(LPCSTR lpszFileName)
{
    // Any failure, such as a missing or read-only file, is thrown with the given name.
    if (!::DeleteFileA(lpszFileName)) {
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, lpszFileName);
    }
}
