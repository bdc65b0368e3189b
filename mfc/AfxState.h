// AfxState.h - the layer's internal state: what each thread keeps (creation hook, the message being handled,
// temporary FromHandle objects) and what the process shares (the permanent window map, the application
// object, the extension-library chain, registered runtime classes).
#pragma once
#include "afxwin.h"
#include "afxcmn.h"
#include <unordered_map>
#include <vector>

// A temporary FromHandle wrapper and its serial number on its thread (made later = larger), so that a loop frees
// only the objects made while it ran.
template <typename T> struct AfxTempEntry
{
    T* pObject = nullptr;
    ULONGLONG serial = 0;
};

struct AfxThreadState
{
    CWnd* pWndInit = nullptr;  // the object the creation hook attaches to the next window created
    HHOOK hHookCbt = nullptr;  // the thread's WH_CBT hook while a creation is pending
    int nHookRefs = 0;
    MSG lastSentMsg = {};    // the message being handled now (Default, GetCurrentMessage)
    int nDispatchDepth = 0;  // window procedures of ours running on this thread
    CWinThread* pThread = nullptr;
    bool bReporting = false;    // an exception report (a message box) is on screen
    ULONGLONG nTempSerial = 0;  // serial of the last temporary object made
    std::unordered_map<HWND, AfxTempEntry<CWnd>> tempWnds;
    std::unordered_map<HDC, AfxTempEntry<CDC>> tempDCs;
    std::unordered_map<HGDIOBJ, AfxTempEntry<CGdiObject>> tempGdi;
    std::unordered_map<HMENU, AfxTempEntry<CMenu>> tempMenus;
    std::unordered_map<HIMAGELIST, AfxTempEntry<CImageList>> tempImageLists;
};

// The calling thread's state, made on first use and freed when the thread ends.
AfxThreadState* AfxGetThreadState();
void AfxFreeThreadState();
void AfxStateProcessAttach(HMODULE hSelf);
void AfxStateProcessDetach();

// The thread's temporary wrapper of a handle; `make` creates it the first time.
template <typename H, typename T, typename Make>
T* AfxTempObject(AfxThreadState* st, std::unordered_map<H, AfxTempEntry<T>>& map, H h, Make make)
{
    AfxTempEntry<T>& e = map[h];
    if (!e.pObject) {
        e.pObject = make();
        e.serial = ++st->nTempSerial;
    }
    return e.pObject;
}

// Process-wide permanent window map (locked: worker threads look windows up too).
CWnd* AfxPermanentLookup(HWND hWnd);
bool AfxPermanentInsert(HWND hWnd, CWnd* pWnd);
void AfxPermanentRemove(HWND hWnd, CWnd* pWnd);

// The layer's own module (its resources end the resource search).
HMODULE AfxGetLayerModule();

// Creation hook: while armed, the next window this thread creates is attached to pWnd before it gets its first
// message. Disarm after the creating call returns.
void AfxHookWindowCreate(CWnd* pWnd);
bool AfxUnhookWindowCreate();  // true when the hook had attached the window

// Runs the message through the object's WindowProc, keeping the current-message state and catching every
// exception at this boundary.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// Around WM_INITDIALOG: a dialog that opens hidden, stays hidden and unmoved through its OnInitDialog and has no
// owner or a disabled one (a modal dialog's) is centred over its owner afterwards (CWnd::CenterWindow).
struct AfxInitDialogPlace
{
    RECT rcBefore;
    DWORD dwStyleBefore;
};
AfxInitDialogPlace AfxPreInitDialog(HWND hWnd);
void AfxPostInitDialog(CWnd* pWnd, const AfxInitDialogPlace& before);

// TRUE when the program's start-up (AfxWinInit) initialised OLE on the main thread.
bool AfxStartupInitializedOle();

// Ends Windows sockets if AfxSocketInit started them (at the program's end).
void AfxSocketTerm();

// Called by the thread's own loop when the queue is empty: frees the temporary objects when no handler is running.
void AfxIdleCleanup();
// Modal loops free what was made since they started: AfxTempMark() at the start, AfxFreeTempsSince(mark) when
// idle. Older objects may still be held by the code that opened the loop.
ULONGLONG AfxTempMark();
void AfxFreeTempsSince(ULONGLONG mark);

// Shared by the loops: one GetMessage + PreTranslateMessage walk + dispatch; FALSE on WM_QUIT.
BOOL AfxInternalPumpMessage(MSG& msg);
BOOL AfxIsIdleMessageDefault(const MSG* pMsg);
