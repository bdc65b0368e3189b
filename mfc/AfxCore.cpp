// AfxCore.cpp - CObject and runtime classes (with the process-wide registry that FromName searches) and the
// exception family.
#include "afxwin.h"
#include <mutex>
#include <stdio.h>
#include <string.h>
#include <vector>

namespace {

// Process-wide list of runtime classes. AFX_CLASSINIT constructors add entries, its destructor
// removes them, and FromName scans the list.
struct ClassRegistry
{
    // Every reader and writer takes this lock, so registration, unregistration and lookup can run
    // on different threads.
    std::mutex lock;
    // The pointers are not owned and stay in registration order. FromName returns the first match,
    // so with duplicate names the earliest entry still registered wins.
    std::vector<CRuntimeClass*> classes;
};

ClassRegistry& Registry()
{
    // Created on first use, so a registration from any module's static constructor finds the
    // registry ready, whatever the initialisation order. The shown code never deletes it.
    static ClassRegistry* r = new ClassRegistry;  // outlives the static objects of every module
    return *r;
}

}  // namespace

// --- Runtime classes -----------------------------------------------------------------------------------------------
CObject* CRuntimeClass::CreateObject() const
{
    // A class whose creation function is null yields null instead of an object.
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// Walks up the base-class chain through GetBaseClass until it reaches null, comparing pointers
// rather than names. A class counts as derived from itself.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p; p = p->GetBaseClass()) {
        if (p == pBaseClass) return TRUE;
    }
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    // A null name finds nothing and never reaches strcmp.
    if (!lpszClassName) return nullptr;
    ClassRegistry& r = Registry();
    // The lock is held for the whole scan, so an entry being erased by another thread is never
    // read mid-change.
    std::lock_guard<std::mutex> guard(r.lock);
    for (CRuntimeClass* p : r.classes) {
        // Exact, case-sensitive match on m_lpszClassName.
        if (strcmp(p->m_lpszClassName, lpszClassName) == 0) return p;
    }
    return nullptr;
}

// Registers pClass as soon as the AFX_CLASSINIT object is built, usually during static
// initialisation as g_initCObject does below.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pClass) : m_pClass(pClass)
{
    ClassRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // Registering the same pointer twice adds a second entry.
    r.classes.push_back(pClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
    ClassRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // Removes only the first entry equal to m_pClass. A class registered twice stays findable
    // until both AFX_CLASSINIT objects are gone.
    for (auto it = r.classes.begin(); it != r.classes.end(); ++it) {
        if (*it == m_pClass) {
            r.classes.erase(it);
            break;
        }
    }
}

CObject::~CObject() = default;

CRuntimeClass* PASCAL CObject::GetThisClass()
{
    // A function-local static, so the CObject class exists whenever anything first asks for it,
    // including a static initialiser in another module.
    static CRuntimeClass rc = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr};
    return &rc;
}

// Puts CObject in the registry, so FromName("CObject") finds it.
static const AFX_CLASSINIT g_initCObject(CObject::GetThisClass());

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    // True when the object's class, as GetRuntimeClass reports it, is pClass or has pClass
    // anywhere in its base chain.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

// --- Exceptions ----------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

void CException::Delete()
{
    // An exception built with bAutoDelete FALSE survives Delete, so its owner stays responsible
    // for freeing it.
    if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // The base class has no text. It clears both outputs and returns FALSE, which makes
    // ReportError fall back.
    if (pnHelpContext) *pnHelpContext = 0;
    if (lpszError && nMaxError) *lpszError = 0;
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    char text[512] = "";
    // Fallback order: the exception's own text, then the string resource nMessageID, then a fixed
    // sentence. Every step truncates to 511 characters plus a terminator.
    if (!GetErrorMessage(text, sizeof text)) {
        CString fallback;
        // An ID of 0 skips the resource lookup and goes straight to the fixed sentence.
        if (nMessageID && fallback.LoadString(nMessageID)) lstrcpynA(text, fallback, sizeof text);
        else lstrcpynA(text, "An unsupported operation was attempted.", sizeof text);
    }
    // nType chooses the buttons and icon, and the result is the button the user pressed.
    return AfxMessageBox(text, nType);
}

namespace {

// Shared by the derived exceptions. It copies at most nMaxError-1 characters, zeroes the help
// context, and returns TRUE even when no buffer was given.
BOOL CopyMessage(LPCSTR text, LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext) *pnHelpContext = 0;
    if (lpszError && nMaxError) lstrcpynA(lpszError, text, (int)nMaxError);
    return TRUE;
}

}  // namespace

BOOL CMemoryException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return CopyMessage("Out of memory.", lpszError, nMaxError, pnHelpContext);
}

BOOL CNotSupportedException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return CopyMessage("An unsupported operation was attempted.", lpszError, nMaxError, pnHelpContext);
}

BOOL CResourceException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return CopyMessage("A required resource was unavailable.", lpszError, nMaxError, pnHelpContext);
}

// Copies the name into a buffer the exception owns, so the caller's string may go away. A null
// name leaves m_strFileName null.
CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(nullptr)
{
    if (lpszFileName) {
        size_t n = strlen(lpszFileName) + 1;
        m_strFileName = new char[n];
        memcpy(m_strFileName, lpszFileName, n);
    }
}

// Frees the copy made by the constructor or by SetFileError.
CFileException::~CFileException()
{
    delete[] m_strFileName;
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    static const char* const causes[] = {"No error occurred",
                                         "An unspecified error occurred",
                                         "The file could not be found",
                                         "The path is invalid",
                                         "Too many files are open",
                                         "Access was denied",
                                         "The file is invalid",
                                         "The current folder cannot be removed",
                                         "The folder is full",
                                         "The seek failed",
                                         "A hardware input/output error occurred",
                                         "A sharing violation occurred",
                                         "A lock violation occurred",
                                         "The disk is full",
                                         "The end of the file was reached"};
    // The table is indexed by the cause value, so its order must match the cause enumerators. A
    // cause outside 0..endOfFile uses the generic entry; for example, fileNotFound with name
    // C:\a.txt gives "The file could not be found: C:\a.txt."
    const char* cause = (m_cause >= 0 && m_cause <= endOfFile) ? causes[m_cause] : causes[genericException];
    char text[600];
    // A long name is cut at 600 bytes here, and the text is cut again to nMaxError in CopyMessage.
    if (m_strFileName && *m_strFileName) snprintf(text, sizeof text, "%s: %s.", cause, m_strFileName);
    else snprintf(text, sizeof text, "%s.", cause);
    return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}

// Several Win32 codes fold into one cause; for example, ERROR_INVALID_DRIVE and ERROR_BAD_PATHNAME
// both give badPath. Codes not listed give genericException.
int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT: return hardIO;
    default: return genericException;
    }
}

void AFXAPI AfxThrowMemoryException()
{
    // Throws a heap pointer, so handlers catch a pointer (the exact type or CException*) and
    // release it with Delete.
    throw new CMemoryException;
}

void AFXAPI AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AFXAPI AfxThrowResourceException()
{
    throw new CResourceException;
}

void AFXAPI AfxThrowUserException()
{
    throw new CUserException;
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
{
    // The exception copies lpszFileName, so a temporary buffer may be passed.
    throw new CFileException(cause, lOsError, lpszFileName);
}
