// AfxOle.cpp - OLE clipboard transfer: an IDataObject that serves cached global-memory formats (handing out
// copies), the data source that owns it, and the reader of clipboard data.
#include "AfxState.h"
#include "afxole.h"
#include <shlobj.h>
#include <string.h>
#include <vector>

namespace {

// A copy of a global-memory block (clipboard receivers free or keep what they get).
HGLOBAL CopyGlobal(HGLOBAL hSrc)
{
    SIZE_T size = ::GlobalSize(hSrc);
    // A zero-sized source still yields a 1-byte block, so the caller always gets a real handle,
    // which it owns.
    HGLOBAL hDst = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size ? size : 1);
    if (!hDst) return nullptr;
    const void* src = ::GlobalLock(hSrc);
    void* dst = ::GlobalLock(hDst);
    // Nothing is copied when a lock fails or the block is empty, but the new block is returned
    // anyway.
    if (src && dst && size) memcpy(dst, src, size);
    if (src) ::GlobalUnlock(hSrc);
    if (dst) ::GlobalUnlock(hDst);
    return hDst;
}

}  // namespace

// The data object handed to OLE. Reference-counted; when the last reference goes and a data source handed its
// ownership over (SetClipboard), that source is deleted too.
class COleDataObjectImpl : public IDataObject
{
public:
    struct Entry
    {
        FORMATETC fmt;
        HGLOBAL hGlobal;
    };
    // Each entry owns its global block; Clear and CacheGlobalData are where those blocks are
    // freed.
    std::vector<Entry> entries;
    COleDataSource* pOwner = nullptr;  // deleted with this object when set

    COleDataObjectImpl() = default;
    virtual ~COleDataObjectImpl()
    {
        Clear();
        // The owner's m_pImpl is cleared before it is deleted, so its destructor finds no data
        // object and does not Release this one a second time.
        if (COleDataSource* owner = pOwner) {
            pOwner = nullptr;
            owner->m_pImpl = nullptr;
            delete owner;
        }
    }
    void Clear()
    {
        for (Entry& e : entries) ::GlobalFree(e.hGlobal);
        entries.clear();
    }
    const Entry* Find(const FORMATETC* pFmt) const
    {
        for (const Entry& e : entries) {
            // A match needs the same format and aspect and a request that accepts TYMED_HGLOBAL;
            // lindex and target device are not compared.
            if (e.fmt.cfFormat == pFmt->cfFormat && (pFmt->tymed & TYMED_HGLOBAL) && e.fmt.dwAspect == pFmt->dwAspect)
                return &e;
        }
        return nullptr;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
            *ppv = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)InterlockedIncrement(&m_refs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG n = InterlockedDecrement(&m_refs);
        if (n == 0) delete this;
        return (ULONG)n;
    }

    // IDataObject
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pFmt, STGMEDIUM* pMedium) override
    {
        if (!pFmt || !pMedium) return E_INVALIDARG;
        const Entry* e = Find(pFmt);
        if (!e) return DV_E_FORMATETC;
        // Handing out a copy keeps the cache intact when the receiver frees its medium, and the
        // null pUnkForRelease gives the receiver the block.
        HGLOBAL hCopy = CopyGlobal(e->hGlobal);
        if (!hCopy) return E_OUTOFMEMORY;
        pMedium->tymed = TYMED_HGLOBAL;
        pMedium->hGlobal = hCopy;
        pMedium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return DATA_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pFmt) override
    {
        if (!pFmt) return E_INVALIDARG;
        return Find(pFmt) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        if (pOut) pOut->ptd = nullptr;
        // There are no device-specific forms, so every format is reported as its own canonical
        // form.
        return DATA_S_SAMEFORMATETC;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override
    {
        if (!ppEnum) return E_INVALIDARG;
        // Only readable formats are listed; a request for settable formats is refused.
        if (dwDirection != DATADIR_GET) return E_NOTIMPL;
        try {  // nothing thrown may reach the caller, which is the system
            std::vector<FORMATETC> fmts;
            for (const Entry& e : entries) fmts.push_back(e.fmt);
            return ::SHCreateStdEnumFmtEtc((UINT)fmts.size(), fmts.empty() ? nullptr : fmts.data(), ppEnum);
        } catch (...) {
            *ppEnum = nullptr;
            return E_OUTOFMEMORY;
        }
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    // Starts at 1 for the reference the owning COleDataSource holds.
    LONG m_refs = 1;
};

BOOL AFXAPI AfxOleInit()
{
    // The program's start-up already initialised OLE on its main thread; initialising again there would leave
    // an extra reference that nothing releases.
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_nThreadID == ::GetCurrentThreadId() && AfxStartupInitializedOle()) return TRUE;
    HRESULT hr = ::OleInitialize(nullptr);
    return SUCCEEDED(hr);
}

// --- COleDataSource
// ------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

COleDataSource::COleDataSource() : m_pImpl(new COleDataObjectImpl) {}

COleDataSource::~COleDataSource()
{
    if (COleDataObjectImpl* impl = m_pImpl) {
        m_pImpl = nullptr;
        // Once SetClipboard has given the source's reference to the clipboard, only the link is
        // cut; otherwise the source releases its reference, which may delete the data object.
        if (impl->pOwner == this) {
            impl->pOwner = nullptr;  // the clipboard keeps the data; this object just goes
        } else {
            impl->Release();
        }
    }
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    // A null handle, or a source whose data object is gone, is ignored; otherwise the cache owns
    // the block from here on.
    if (!m_pImpl || !hGlobal) return;
    FORMATETC fmt = {cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // A caller's FORMATETC supplies aspect, index and device, while format and medium are always
    // forced.
    if (lpFormatEtc) {
        fmt = *lpFormatEtc;
        fmt.cfFormat = cfFormat;
        fmt.tymed = TYMED_HGLOBAL;
    }
    // An entry with the same clipboard format is replaced whatever its aspect, and its old block
    // freed.
    for (auto& e : m_pImpl->entries) {
        if (e.fmt.cfFormat == cfFormat) {
            ::GlobalFree(e.hGlobal);
            e.fmt = fmt;
            e.hGlobal = hGlobal;
            return;
        }
    }
    m_pImpl->entries.push_back({fmt, hGlobal});
}

void COleDataSource::Empty()
{
    if (m_pImpl) m_pImpl->Clear();
}

LPDATAOBJECT COleDataSource::GetDataObject(BOOL bAddRef)
{
    // Without bAddRef the pointer is only borrowed and must not be released by the caller.
    if (m_pImpl && bAddRef) m_pImpl->AddRef();
    return m_pImpl;
}

void COleDataSource::SetClipboard()
{
    // Only the first successful call hands over ownership and later ones do nothing; a failure
    // throws before anything changes.
    if (!m_pImpl || m_pImpl->pOwner == this) return;
    if (FAILED(::OleSetClipboard(m_pImpl))) AfxThrowResourceException();
    // The clipboard holds its own reference; ours becomes the clipboard's ownership of this object.
    m_pImpl->pOwner = this;
    m_pImpl->Release();
}

void PASCAL COleDataSource::FlushClipboard()
{
    ::OleFlushClipboard();
}

// --- COleDataObject
// -----------------------------------------------------------------------------------------------------
COleDataObject::COleDataObject() : m_lpDataObject(nullptr), m_bAutoRelease(TRUE) {}

COleDataObject::~COleDataObject()
{
    Release();
}

BOOL COleDataObject::AttachClipboard()
{
    // The previous object is released first, so a failed attach leaves this wrapper empty.
    Release();
    LPDATAOBJECT p = nullptr;
    if (FAILED(::OleGetClipboard(&p)) || !p) return FALSE;
    // OleGetClipboard returned a reference, so auto-release lets this wrapper drop it later.
    Attach(p, TRUE);
    return TRUE;
}

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach()
{
    // The reference passes to the caller without being released.
    LPDATAOBJECT p = m_lpDataObject;
    m_lpDataObject = nullptr;
    return p;
}

void COleDataObject::Release()
{
    // Without auto-release the pointer is only forgotten, not released.
    if (m_lpDataObject && m_bAutoRelease) m_lpDataObject->Release();
    m_lpDataObject = nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (!m_lpDataObject) return FALSE;
    FORMATETC fmt = {cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // A caller's FORMATETC keeps its own medium type here, unlike GetGlobalData, and only S_OK
    // counts as available.
    if (lpFormatEtc) fmt = *lpFormatEtc, fmt.cfFormat = cfFormat;
    return m_lpDataObject->QueryGetData(&fmt) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (!m_lpDataObject) return nullptr;
    FORMATETC fmt = {cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (lpFormatEtc) fmt = *lpFormatEtc, fmt.cfFormat = cfFormat, fmt.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium = {};
    if (FAILED(m_lpDataObject->GetData(&fmt, &medium))) return nullptr;
    // Data in any other medium is released and reported as missing.
    if (medium.tymed != TYMED_HGLOBAL) {
        ::ReleaseStgMedium(&medium);
        return nullptr;
    }
    // Without pUnkForRelease the block already belongs to the receiver; otherwise a copy is made
    // and the medium released, so the caller always owns and frees the result.
    if (!medium.pUnkForRelease) return medium.hGlobal;  // ours to keep
    HGLOBAL hCopy = CopyGlobal(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    return hCopy;
}
