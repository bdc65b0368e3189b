// AfxInet.cpp - the HTTP client classes over WinINet: sessions, connections and request files, with failures
// raised as CInternetException.
#include "AfxState.h"
#include "afxinet.h"
#include <stdio.h>

IMPLEMENT_DYNAMIC(CInternetException, CException)
IMPLEMENT_DYNAMIC(CInternetSession, CObject)
IMPLEMENT_DYNAMIC(CInternetConnection, CObject)
IMPLEMENT_DYNAMIC(CHttpConnection, CInternetConnection)
IMPLEMENT_DYNAMIC(CHttpFile, CObject)

CInternetException::CInternetException(DWORD dwError) : m_dwContext(0), m_dwError(dwError) {}

BOOL CInternetException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // The help context is always zeroed; only a missing buffer makes the call return FALSE.
    if (pnHelpContext) *pnHelpContext = 0;
    if (!lpszError || !nMaxError) return FALSE;
    // WinINet keeps its texts in its own module.
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                               ::GetModuleHandleA("wininet.dll"), m_dwError, 0, lpszError, nMaxError, nullptr);
    // When neither WinINet nor the system has text for the code, a numbered message is written
    // instead, truncated to fit nMaxError.
    if (n == 0) snprintf(lpszError, nMaxError, "Internet error %lu.", (unsigned long)m_dwError);
    return TRUE;
}

void AFXAPI AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError)
{
    // Zero means the thread's last error, so this must run straight after the failing call, before
    // any other call can overwrite it.
    if (dwError == 0) dwError = ::GetLastError();
    // The exception is thrown as a heap pointer, so the code that catches it is responsible for
    // freeing it.
    CInternetException* e = new CInternetException(dwError);
    e->m_dwContext = dwContext;
    throw e;
}

// --- Session
// ------------------------------------------------------------------------------------------------------------
CInternetSession::CInternetSession(LPCSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType, LPCSTR pstrProxyName,
                                   LPCSTR pstrProxyBypass, DWORD dwFlags)
    : m_hSession(nullptr), m_dwContext(dwContext)
{
    // Without an agent string the application name identifies the client.
    m_hSession =
        ::InternetOpenA(pstrAgent ? pstrAgent : AfxGetAppName(), dwAccessType, pstrProxyName, pstrProxyBypass, dwFlags);
    if (!m_hSession) AfxThrowInternetException(m_dwContext);
}

CInternetSession::~CInternetSession()
{
    Close();
}

void CInternetSession::Close()
{
    // Closing twice is harmless because the handle is nulled; the destructor calls this as well.
    if (m_hSession) ::InternetCloseHandle(m_hSession);
    m_hSession = nullptr;
}

BOOL CInternetSession::SetOption(DWORD dwOption, DWORD dwValue, DWORD)
{
    // The third argument is ignored; each SetOption passes a single DWORD by address.
    return ::InternetSetOptionA(m_hSession, dwOption, &dwValue, sizeof dwValue);
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCSTR pstrServer, INTERNET_PORT nPort, LPCSTR pstrUserName,
                                                     LPCSTR pstrPassword)
{
    HINTERNET hConnection = ::InternetConnectA(m_hSession, pstrServer, nPort, pstrUserName, pstrPassword,
                                               INTERNET_SERVICE_HTTP, 0, m_dwContext);
    if (!hConnection) AfxThrowInternetException(m_dwContext);
    // The connection is heap-allocated for the caller to delete and carries the session pointer
    // and the session's context.
    return new CHttpConnection(this, hConnection, pstrServer, nPort, m_dwContext);
}

// --- Connection
// ---------------------------------------------------------------------------------------------------------
CInternetConnection::CInternetConnection(CInternetSession* pSession, HINTERNET hConnection, LPCSTR pstrServer,
                                         INTERNET_PORT nPort, DWORD_PTR dwContext)
    : m_hConnection(hConnection), m_pSession(pSession), m_strServerName(pstrServer), m_nPort(nPort),
      m_dwContext(dwContext)
{
}

CInternetConnection::~CInternetConnection()
{
    Close();
}

void CInternetConnection::Close()
{
    if (m_hConnection) ::InternetCloseHandle(m_hConnection);
    m_hConnection = nullptr;
}

BOOL CInternetConnection::SetOption(DWORD dwOption, DWORD dwValue, DWORD)
{
    return ::InternetSetOptionA(m_hConnection, dwOption, &dwValue, sizeof dwValue);
}

CHttpConnection::~CHttpConnection() = default;

CHttpFile* CHttpConnection::OpenRequest(LPCSTR pstrVerb, LPCSTR pstrObjectName, LPCSTR pstrReferer, DWORD_PTR dwContext,
                                        LPCSTR* ppstrAcceptTypes, LPCSTR pstrVersion, DWORD dwFlags)
{
    HINTERNET hFile = ::HttpOpenRequestA(m_hConnection, pstrVerb, pstrObjectName, pstrVersion, pstrReferer,
                                         ppstrAcceptTypes, dwFlags, dwContext);
    if (!hFile) AfxThrowInternetException(dwContext);
    // The request file is heap-allocated for the caller, with the context given here rather than
    // the connection's.
    return new CHttpFile(hFile, this, dwContext);
}

CHttpFile* CHttpConnection::OpenRequest(int nVerb, LPCSTR pstrObjectName, LPCSTR pstrReferer, DWORD_PTR dwContext,
                                        LPCSTR* ppstrAcceptTypes, LPCSTR pstrVersion, DWORD dwFlags)
{
    static const char* const verbs[] = {"POST", "GET", "HEAD", "PUT", "LINK", "DELETE", "UNLINK"};
    // nVerb indexes the table directly, so the verb constants must follow its order (index 1 gives
    // GET); anything outside the range throws before the table is read.
    if (nVerb < HTTP_VERB_MIN || nVerb > HTTP_VERB_MAX) AfxThrowInternetException(dwContext, ERROR_INVALID_PARAMETER);
    return OpenRequest(verbs[nVerb], pstrObjectName, pstrReferer, dwContext, ppstrAcceptTypes, pstrVersion, dwFlags);
}

// --- Request file
// -------------------------------------------------------------------------------------------------------
CHttpFile::CHttpFile(HINTERNET hFile, CHttpConnection* pConnection, DWORD_PTR dwContext)
    : m_hFile(hFile), m_pConnection(pConnection), m_dwContext(dwContext)
{
}

CHttpFile::~CHttpFile()
{
    Close();
}

void CHttpFile::Close()
{
    if (m_hFile) ::InternetCloseHandle(m_hFile);
    m_hFile = nullptr;
}

BOOL CHttpFile::SetOption(DWORD dwOption, DWORD dwValue, DWORD)
{
    return ::InternetSetOptionA(m_hFile, dwOption, &dwValue, sizeof dwValue);
}

BOOL CHttpFile::AddRequestHeaders(LPCSTR pstrHeaders, DWORD dwFlags, int dwHeadersLen)
{
    return ::HttpAddRequestHeadersA(m_hFile, pstrHeaders, (DWORD)dwHeadersLen, dwFlags);
}

BOOL CHttpFile::SendRequest(LPCSTR pstrHeaders, DWORD dwHeadersLen, LPVOID lpOptional, DWORD dwOptionalLen)
{
    if (!::HttpSendRequestA(m_hFile, pstrHeaders, dwHeadersLen, lpOptional, dwOptionalLen))
        AfxThrowInternetException(m_dwContext);
    // Failure throws instead of returning FALSE, so TRUE is the only value returned.
    return TRUE;
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, LPVOID lpvBuffer, LPDWORD lpdwBufferLength, LPDWORD lpdwIndex) const
{
    return ::HttpQueryInfoA(m_hFile, dwInfoLevel, lpvBuffer, lpdwBufferLength, lpdwIndex);
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, CString& str, LPDWORD lpdwIndex) const
{
    // The string is emptied first, so every failure leaves it empty.
    str.Empty();
    DWORD len = 0;
    ::HttpQueryInfoA(m_hFile, dwInfoLevel, nullptr, &len, lpdwIndex);
    // The sizing call without a buffer must fail with ERROR_INSUFFICIENT_BUFFER; any other
    // outcome, such as a header that is not present, returns FALSE.
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || len == 0) return FALSE;
    DWORD size = len;
    // len comes back in bytes including the terminator, while a successful second call sets size
    // to the characters copied without it; for a 9-character value len is 10 and size 9.
    BOOL ok = ::HttpQueryInfoA(m_hFile, dwInfoLevel, str.GetBufferSetLength((int)len), &size, lpdwIndex);
    // Taking the smaller of size and len keeps the length inside the buffer, and a failed read
    // ends with an empty string.
    str.ReleaseBuffer(ok ? (int)(size < len ? size : len) : 0);
    return ok;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& dwStatusCode) const
{
    DWORD size = sizeof dwStatusCode;
    // Zeroed first so a failed query leaves 0; HTTP_QUERY_FLAG_NUMBER makes WinINet write the code
    // as a DWORD instead of text.
    dwStatusCode = 0;
    return ::HttpQueryInfoA(m_hFile, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatusCode, &size, nullptr);
}

DWORD CHttpFile::GetLength() const
{
    // This counts the bytes that can be read now, not the size of the whole response.
    DWORD available = 0;
    if (!::InternetQueryDataAvailable(m_hFile, &available, 0, 0)) AfxThrowInternetException(m_dwContext);
    return available;
}

UINT CHttpFile::Read(void* lpBuf, UINT nCount)
{
    DWORD got = 0;
    // A successful read of 0 bytes marks the end of the response data.
    if (!::InternetReadFile(m_hFile, lpBuf, nCount, &got)) AfxThrowInternetException(m_dwContext);
    return got;
}

void CHttpFile::Write(const void* lpBuf, UINT nCount)
{
    DWORD written = 0;
    // A write that stores fewer bytes than asked counts as a failure too.
    if (!::InternetWriteFile(m_hFile, lpBuf, nCount, &written) || written != nCount)
        AfxThrowInternetException(m_dwContext);
}
