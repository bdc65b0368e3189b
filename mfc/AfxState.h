// AfxState.h - the layer's internal state: what each thread keeps (creation hook, the message being handled,
// temporary FromHandle objects) and what the process shares (the permanent window map, the application
// object, the extension-library chain, registered runtime classes).
#pragma once
#include "afxwin.h"
#include "afxcmn.h"
#include <unordered_map>
#include <vector>

struct AfxThreadState {
    CWnd* pWndInit = nullptr;  // the object the creation hook attaches to the next window created
    HHOOK hHookCbt = nullptr;  // the thread's WH_CBT hook while a creation is pending
    int nHookRefs = 0;
    MSG lastSentMsg = {};      // the message being handled now (Default, GetCurrentMessage)
    int nDispatchDepth = 0;    // window procedures of ours running on this thread
    CWinThread* pThread = nullptr;
    std::unordered_map<HWND, CWnd*> tempWnds;
    std::unordered_map<HDC, CDC*> tempDCs;
    std::unordered_map<HGDIOBJ, CGdiObject*> tempGdi;
    std::unordered_map<HMENU, CMenu*> tempMenus;
    std::unordered_map<HIMAGELIST, CImageList*> tempImageLists;
};

// The calling thread's state, made on first use and freed when the thread ends.
AfxThreadState* AfxGetThreadState();
void AfxFreeThreadState();
void AfxStateProcessAttach(HMODULE hSelf);
void AfxStateProcessDetach();

// Process-wide permanent window map (locked: worker threads look windows up too).
CWnd* AfxPermanentLookup(HWND hWnd);
bool AfxPermanentInsert(HWND hWnd, CWnd* pWnd);
void AfxPermanentRemove(HWND hWnd, CWnd* pWnd);

// The layer's own module (its resources end the resource search).
HMODULE AfxGetLayerModule();

// Creation hook: while armed, the next window this thread creates is attached to pWnd before it gets its first
// message. Disarm after the creating call returns.
void AfxHookWindowCreate(CWnd* pWnd);
bool AfxUnhookWindowCreate(); // true when the hook had attached the window

// Runs the message through the object's WindowProc, keeping the current-message state and catching every
// exception at this boundary.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// Reports an exception caught at a callback boundary (application's ReportException, else debug output).
void AfxReportCaughtException(const char* text, const MSG* pMsg);

// TRUE when the program's start-up (AfxWinInit) initialised OLE on the main thread.
bool AfxStartupInitializedOle();

// Ends Windows sockets if AfxSocketInit started them (at the program's end).
void AfxSocketTerm();

// Called by the outermost loops when the queue is empty: frees temporary objects when safe.
void AfxIdleCleanup();

// Shared by the loops: one GetMessage + PreTranslateMessage walk + dispatch; FALSE on WM_QUIT.
BOOL AfxInternalPumpMessage(MSG& msg);
BOOL AfxIsIdleMessageDefault(const MSG* pMsg);
