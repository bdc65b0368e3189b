// afxole.h - OLE start-up and clipboard data transfer: COleDataSource offers cached global-memory formats
// through an IDataObject of ours, COleDataObject reads formats from the clipboard.
#pragma once

#include "afxwin.h"
#include <ole2.h>

// Initialises OLE for the calling thread (the program's start-up already does it for the main thread).
AFX_API BOOL AFXAPI AfxOleInit();

class COleDataObjectImpl;

// Allocate with new: after SetClipboard the clipboard owns the object and deletes it when the data is replaced
// or flushed. (Deleting it yourself after SetClipboard is also safe; the data then lives on without it.)
class AFX_API COleDataSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;
    // Takes ownership of hGlobal (freed when the source is emptied or released). A second cache of the same
    // format replaces the first.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    void Empty();
    // Puts the cached formats on the clipboard (OleSetClipboard); failure throws CResourceException.
    void SetClipboard();
    // Renders everything on the clipboard now, so that the data outlives the program.
    static void PASCAL FlushClipboard();
    LPDATAOBJECT GetDataObject(BOOL bAddRef = TRUE);

private:
    COleDataObjectImpl* m_pImpl;
    friend class COleDataObjectImpl;
};

class AFX_API COleDataObject
{
public:
    COleDataObject();
    ~COleDataObject();
    BOOL AttachClipboard();
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // A copy of the format's data in global memory, which the caller frees; NULL when it is not there.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

private:
    LPDATAOBJECT m_lpDataObject;
    BOOL m_bAutoRelease;
};
