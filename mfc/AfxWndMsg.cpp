// AfxWndMsg.cpp - message dispatch: walking the message maps, cracking each message's parameters into the
// handler's signature, routing WM_COMMAND and WM_NOTIFY, and reflecting notifications back to the control.
#include "AfxState.h"

// Map entries store every handler as one pointer type and are cast back to the type they were made from.
#pragma GCC diagnostic ignored "-Wcast-function-type"

namespace {

// Converts the single pointer type stored in a map entry back to the handler's real
// member-function type. The type given here must match the one the entry was made from, because
// the call goes through that type.
template <typename F> F As(AFX_PMSG pfn)
{
    return reinterpret_cast<F>(pfn);
}

// The first entry of the class's map chain that matches.
template <typename Pred> const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, Pred match)
{
    // Walks from the class's own map through each base map in turn, so an entry in a derived class
    // is found before any entry in its bases. A null pfnGetBaseMap ends the chain.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        // Each entries array ends with an AfxSig_end entry, which is the only thing that stops
        // this inner loop.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (match(*e)) return e;
        }
    }
    return nullptr;
}

// The range is inclusive at both ends. An entry covering 100..110 matches IDs 100, 105 and 110,
// and a single-ID entry has nID equal to nLastID.
bool InRange(const AFX_MSGMAP_ENTRY& e, UINT nID)
{
    return nID >= e.nID && nID <= e.nLastID;
}

// Offers a notification to the child's OnChildNotify (only children that have a permanent object).
BOOL ReflectToChild(HWND hChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* pChild = CWnd::FromHandlePermanent(hChild);
    // Handles that have no permanent CWnd get no reflection, and the caller goes on with its own
    // handling.
    if (!pChild) return FALSE;
    LRESULT lResult = 0;
    BOOL handled = pChild->OnChildNotify(message, wParam, lParam, &lResult);
    // pResult is optional. It is written only when the child handled the notification, so a
    // caller's default value survives a decline.
    if (handled && pResult) *pResult = lResult;
    return handled;
}

}  // namespace

// --- CCmdTarget: command routing ---------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The root map holds only the end marker. Its null base pointer stops every chain walk that
    // reaches it.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// Only WM_COMMAND entries whose code equals nCode and whose ID range contains nID are candidates.
// A vv or vw handler ends the search at once. A bw handler that returns FALSE lets the walk
// continue through later entries and base maps. Entries with any other signature are skipped.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (e->nMessage != WM_COMMAND || e->nCode != (UINT)nCode || !InRange(*e, nID)) continue;
            switch (e->nSig) {
            case AfxSig_vv: (this->*e->pfn)(); return TRUE;
            case AfxSig_vw: (this->*As<void (CCmdTarget::*)(UINT)>(e->pfn))(nID); return TRUE;
            case AfxSig_bw:
                if ((this->*As<BOOL (CCmdTarget::*)(UINT)>(e->pfn))(nID)) return TRUE;
                break;  // not handled: look further
            default: break;
            }
        }
    }
    return FALSE;
}

// --- CWnd: dispatch -------------------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands and notifications are routed through their own virtuals rather than the map lookup
    // below. pResult is left untouched when they are not handled.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT lResult = 0;
        // A null lParam is refused before OnNotify reads it as an NMHDR.
        if (!lParam || !OnNotify(wParam, lParam, &lResult)) return FALSE;
        *pResult = lResult;
        return TRUE;
    }

    // Every WM_CTLCOLOR* kind is one map entry.
    UINT lookup = (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ? (UINT)WM_CTLCOLOR : message;
    // The map is searched with lookup, but the dispatch below still receives the real message, so
    // a ctlcolor handler can tell which kind arrived.
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), [&](const AFX_MSGMAP_ENTRY& x) {
        // For entries whose nMessage is 0xC000, nSig is read as a pointer to the message number to
        // compare against, not as a signature.
        if (x.nMessage == 0xC000) return *reinterpret_cast<const UINT*>(x.nSig) == message;  // registered
        return x.nMessage == lookup && x.nMessage != WM_COMMAND && x.nMessage != WM_NOTIFY;
    });
    if (!e) return FALSE;
    // These entries skip signature cracking: the handler receives wParam and lParam unchanged and
    // its return value becomes the result.
    if (e->nMessage == 0xC000) {
        *pResult = (this->*As<LRESULT (CWnd::*)(WPARAM, LPARAM)>(e->pfn))(wParam, lParam);
        return TRUE;
    }
    return DispatchMapEntry(e, message, wParam, lParam, pResult);
}

// Each signature case unpacks wParam and lParam into the handler's parameter types. r starts at 0,
// so void handlers report 0 unless the case sets it. An unknown signature returns FALSE without
// writing pResult.
BOOL CWnd::DispatchMapEntry(const AFX_MSGMAP_ENTRY* e, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT r = 0;
    const AFX_PMSG pfn = e->pfn;
    switch (e->nSig) {
    case AfxSig_vv: (this->*As<void (CWnd::*)()>(pfn))(); break;
    case AfxSig_bv: r = (this->*As<BOOL (CWnd::*)()>(pfn))(); break;
    case AfxSig_Uv: r = (this->*As<UINT (CWnd::*)()>(pfn))(); break;
    case AfxSig_hv: r = (LRESULT)(this->*As<HCURSOR (CWnd::*)()>(pfn))(); break;
    case AfxSig_lwl: r = (this->*As<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam); break;
    case AfxSig_vwl: (this->*As<void (CWnd::*)(UINT, LPARAM)>(pfn))((UINT)wParam, lParam); break;
    case AfxSig_is: r = (this->*As<int (CWnd::*)(LPCREATESTRUCT)>(pfn))((LPCREATESTRUCT)lParam); break;
    case AfxSig_bs: r = (this->*As<BOOL (CWnd::*)(LPCREATESTRUCT)>(pfn))((LPCREATESTRUCT)lParam); break;
    case AfxSig_bD: r = (this->*As<BOOL (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle((HDC)wParam)); break;
    case AfxSig_vwii:
        (this->*As<void (CWnd::*)(UINT, int, int)>(pfn))((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    // The short casts keep coordinates signed. A LOWORD of 0xFFFF becomes -1, not 65535.
    case AfxSig_vii: (this->*As<void (CWnd::*)(int, int)>(pfn))((short)LOWORD(lParam), (short)HIWORD(lParam)); break;
    // Handlers with this signature return nothing, yet the message is answered TRUE. The same
    // applies to the owner-draw and owner-measure cases.
    case AfxSig_vwr:
        (this->*As<void (CWnd::*)(UINT, LPRECT)>(pfn))((UINT)wParam, (LPRECT)lParam);
        r = TRUE;
        break;
    case AfxSig_vbNCCALC:
        (this->*As<void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*)>(pfn))((BOOL)wParam, (NCCALCSIZE_PARAMS*)lParam);
        break;
    case AfxSig_bb: r = (this->*As<BOOL (CWnd::*)(BOOL)>(pfn))((BOOL)wParam); break;
    case AfxSig_lp: r = (this->*As<LRESULT (CWnd::*)(CPoint)>(pfn))(CPoint(lParam)); break;
    case AfxSig_vwp: (this->*As<void (CWnd::*)(UINT, CPoint)>(pfn))((UINT)wParam, CPoint(lParam)); break;
    case AfxSig_bwsp:
        // LOWORD of wParam is passed as flags and HIWORD as a signed value. A HIWORD of 0xFF88
        // arrives as -120.
        r = (this->*As<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(LOWORD(wParam), (short)HIWORD(wParam),
                                                                  CPoint(lParam));
        break;
    case AfxSig_iWww:
        r = (this->*As<int (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(FromHandle((HWND)wParam), LOWORD(lParam),
                                                               HIWORD(lParam));
        break;
    case AfxSig_vwWb:
        (this->*As<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn))(LOWORD(wParam), FromHandle((HWND)lParam), HIWORD(wParam));
        break;
    case AfxSig_vbh: (this->*As<void (CWnd::*)(BOOL, DWORD)>(pfn))((BOOL)wParam, (DWORD)lParam); break;
    case AfxSig_vb: (this->*As<void (CWnd::*)(BOOL)>(pfn))((BOOL)wParam); break;
    case AfxSig_vbw: (this->*As<void (CWnd::*)(BOOL, UINT)>(pfn))((BOOL)wParam, (UINT)lParam); break;
    case AfxSig_bWww:
        r = (this->*As<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(FromHandle((HWND)wParam), LOWORD(lParam),
                                                                HIWORD(lParam));
        break;
    case AfxSig_vt: (this->*As<void (CWnd::*)(UINT_PTR)>(pfn))((UINT_PTR)wParam); break;
    case AfxSig_vwww:
        (this->*As<void (CWnd::*)(UINT, UINT, UINT)>(pfn))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vW: (this->*As<void (CWnd::*)(CWnd*)>(pfn))(FromHandle((HWND)wParam)); break;
    // Unlike AfxSig_vW, the window handle is taken from lParam.
    case AfxSig_vWl: (this->*As<void (CWnd::*)(CWnd*)>(pfn))(FromHandle((HWND)lParam)); break;
    case AfxSig_vwwX:
        (this->*As<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(
            LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(FromHandle((HWND)lParam)));
        break;
    case AfxSig_vMINMAX: (this->*As<void (CWnd::*)(MINMAXINFO*)>(pfn))((MINMAXINFO*)lParam); break;
    case AfxSig_vWp: (this->*As<void (CWnd::*)(CWnd*, CPoint)>(pfn))(FromHandle((HWND)wParam), CPoint(lParam)); break;
    case AfxSig_vOWNERDRAW:
        (this->*As<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))((int)wParam, (LPDRAWITEMSTRUCT)lParam);
        r = TRUE;
        break;
    case AfxSig_vOWNERMEASURE:
        (this->*As<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
        r = TRUE;
        break;
    // The map entry was found under WM_CTLCOLOR, so the kind is recovered from the offset.
    // WM_CTLCOLORMSGBOX gives 0, and WM_CTLCOLORBTN minus WM_CTLCOLORMSGBOX gives the CTLCOLOR_BTN
    // index, 3.
    case AfxSig_hDWw:
        r = (LRESULT)(this->*As<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(
            CDC::FromHandle((HDC)wParam), FromHandle((HWND)lParam), message - WM_CTLCOLORMSGBOX);
        break;
    case AfxSig_vHDROP: (this->*As<void (CWnd::*)(HDROP)>(pfn))((HDROP)wParam); break;
    case AfxSig_bHELPINFO: r = (this->*As<BOOL (CWnd::*)(HELPINFO*)>(pfn))((HELPINFO*)lParam); break;
    case AfxSig_vPOS: (this->*As<void (CWnd::*)(WINDOWPOS*)>(pfn))((WINDOWPOS*)lParam); break;
    case AfxSig_vwSTR: (this->*As<void (CWnd::*)(UINT, LPCSTR)>(pfn))((UINT)wParam, (LPCSTR)lParam); break;
    default: return FALSE;
    }
    *pResult = r;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    // A non-null lParam means a control sent the command.
    if (hWndCtrl) {
        // A control's notification goes to the control first (ON_CONTROL_REFLECT, OnChildNotify).
        if (hWndCtrl != m_hWnd && ReflectToChild(hWndCtrl, WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
    } else {
        nCode = CN_COMMAND;  // menus (0) and accelerators (1) are both commands
    }
    // The reflected path and this path are alternatives: either the child handles the notification
    // or the parent's WM_COMMAND entries see it.
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // As with commands, the sending control gets the first chance, and its result is written
    // straight into pResult.
    if (pNMHDR->hwndFrom && pNMHDR->hwndFrom != m_hWnd &&
        ReflectToChild(pNMHDR->hwndFrom, WM_NOTIFY, (WPARAM)pNMHDR->idFrom, lParam, pResult))
        return TRUE;

    UINT nID = (UINT)pNMHDR->idFrom;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            // Matching uses the notification code from the header and the sender's ID range,
            // mirroring OnCmdMsg.
            if (e->nMessage != WM_NOTIFY || e->nCode != pNMHDR->code || !InRange(*e, nID)) continue;
            *pResult = 0;
            switch (e->nSig) {
            case AfxSig_vNMHDRpl:
                (this->*As<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(pNMHDR, pResult);
                return TRUE;
            case AfxSig_vwNMHDRpl:
                (this->*As<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(e->pfn))(nID, pNMHDR, pResult);
                return TRUE;
            // A FALSE return keeps the search going in later entries and base maps, exactly as
            // AfxSig_bw does for commands.
            case AfxSig_bwNMHDRpl:
                if ((this->*As<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(e->pfn))(nID, pNMHDR, pResult))
                    return TRUE;
                break;
            default: break;
            }
        }
    }
    return FALSE;
}

// --- Reflection ----------------------------------------------------------------------------------------------------
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const AFX_MSGMAP* map = GetMessageMap();
    if (message == WM_COMMAND) {
        UINT nCode = HIWORD(wParam);
        const AFX_MSGMAP_ENTRY* e = FindEntry(map, [&](const AFX_MSGMAP_ENTRY& x) {
            // Reflected entries are found by notification code alone. No ID range is checked,
            // because the receiving window is already the control that sent it.
            return x.nMessage == WM_REFLECT_BASE + WM_COMMAND && x.nCode == nCode;
        });
        if (!e) return FALSE;
        // Only a bv handler can decline a reflected command; any other handler counts as having
        // handled it.
        if (e->nSig == AfxSig_bv) return (this->*As<BOOL (CCmdTarget::*)()>(e->pfn))();
        (this->*e->pfn)();
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        const AFX_MSGMAP_ENTRY* e = FindEntry(map, [&](const AFX_MSGMAP_ENTRY& x) {
            return x.nMessage == WM_REFLECT_BASE + WM_NOTIFY && x.nCode == pNMHDR->code;
        });
        if (!e) return FALSE;
        LRESULT dummy = 0;
        // Reflected notify handlers always get somewhere to write a result, even when the caller
        // passed null.
        if (!pResult) pResult = &dummy;
        *pResult = 0;
        if (e->nSig == AfxSig_bNMHDRpl)
            return (this->*As<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(pNMHDR, pResult);
        (this->*As<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(pNMHDR, pResult);
        return TRUE;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        const AFX_MSGMAP_ENTRY* e =
            FindEntry(map, [](const AFX_MSGMAP_ENTRY& x) { return x.nMessage == WM_REFLECT_BASE + WM_CTLCOLOR; });
        if (!e) return FALSE;
        HBRUSH hBrush = (this->*As<HBRUSH (CWnd::*)(CDC*, UINT)>(e->pfn))(CDC::FromHandle((HDC)wParam),
                                                                          message - WM_CTLCOLORMSGBOX);
        if (!hBrush) return FALSE;  // NULL: not handled, the parent answers
        if (pResult) *pResult = (LRESULT)hBrush;
        return TRUE;
    }
    // Scroll, draw-item and measure-item messages are looked up under WM_REFLECT_BASE plus the
    // same message.
    if (message == WM_HSCROLL || message == WM_VSCROLL || message == WM_DRAWITEM || message == WM_MEASUREITEM) {
        const AFX_MSGMAP_ENTRY* e =
            FindEntry(map, [&](const AFX_MSGMAP_ENTRY& x) { return x.nMessage == WM_REFLECT_BASE + message; });
        if (!e) return FALSE;
        switch (e->nSig) {
        case AfxSig_vww: (this->*As<void (CWnd::*)(UINT, UINT)>(e->pfn))(LOWORD(wParam), HIWORD(wParam)); break;
        case AfxSig_vDRAW: (this->*As<void (CWnd::*)(LPDRAWITEMSTRUCT)>(e->pfn))((LPDRAWITEMSTRUCT)lParam); break;
        case AfxSig_vMEASURE:
            (this->*As<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(e->pfn))((LPMEASUREITEMSTRUCT)lParam);
            break;
        default: return FALSE;
        }
        // A handled draw, measure or scroll reflection answers TRUE.
        if (pResult) *pResult = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // The message reflected comes from the thread state's lastSentMsg, not from arguments, so its
    // values are whatever was recorded there.
    const MSG& m = AfxGetThreadState()->lastSentMsg;
    return ReflectToChild(hWndChild, m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& m = AfxGetThreadState()->lastSentMsg;
    LRESULT dummy = 0;
    // Unlike ReflectLastMsg, this offers the message to this window's own OnChildNotify rather
    // than to a child found by handle.
    return OnChildNotify(m.message, m.wParam, m.lParam, pResult ? pResult : &dummy);
}

// --- Parent-side defaults that reflect ---------------------------------------------------------------------------
HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HWND hCtl = AfxHwnd(pWnd);
    LRESULT lResult = 0;
    // The ctlcolor message is rebuilt from nCtlColor, the inverse of the subtraction in
    // DispatchMapEntry: nCtlColor 6 gives WM_CTLCOLORSTATIC. A non-null brush from the child is
    // returned as is; otherwise the default procedure answers.
    if (hCtl && hCtl != m_hWnd &&
        ReflectToChild(hCtl, WM_CTLCOLORMSGBOX + nCtlColor, (WPARAM)AfxHdc(pDC), (LPARAM)hCtl, &lResult))
        return (HBRUSH)lResult;
    return (HBRUSH)DefWindowProc(WM_CTLCOLORMSGBOX + nCtlColor, (WPARAM)AfxHdc(pDC), (LPARAM)hCtl);
}

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For menu items, hwndItem holds a menu handle rather than a window, so only control items are
    // offered for reflection.
    if (lpDrawItemStruct->CtlType != ODT_MENU &&
        ReflectToChild(lpDrawItemStruct->hwndItem, WM_DRAWITEM, (WPARAM)nIDCtl, (LPARAM)lpDrawItemStruct, nullptr))
        return;
    DefWindowProc(WM_DRAWITEM, (WPARAM)nIDCtl, (LPARAM)lpDrawItemStruct);
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        // MEASUREITEMSTRUCT carries no window handle, so the control is found through its ID among
        // this window's children.
        HWND hCtl = ::GetDlgItem(m_hWnd, (int)lpMeasureItemStruct->CtlID);
        if (hCtl && ReflectToChild(hCtl, WM_MEASUREITEM, (WPARAM)nIDCtl, (LPARAM)lpMeasureItemStruct, nullptr)) return;
    }
    DefWindowProc(WM_MEASUREITEM, (WPARAM)nIDCtl, (LPARAM)lpMeasureItemStruct);
}

void CWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HWND hCtl = AfxHwnd(reinterpret_cast<CWnd*>(pScrollBar));
    const MSG& m = AfxGetThreadState()->lastSentMsg;
    // When the message being handled is this scroll message, its original wParam is reused.
    // Otherwise wParam is rebuilt from nSBCode and nPos, which keeps only the low 16 bits of nPos.
    WPARAM wParam = (m.message == WM_HSCROLL) ? m.wParam : MAKEWPARAM(nSBCode, nPos);
    // Without a control handle nothing is reflected, and the message goes straight to
    // DefWindowProc.
    if (hCtl && ReflectToChild(hCtl, WM_HSCROLL, wParam, (LPARAM)hCtl, nullptr)) return;
    DefWindowProc(WM_HSCROLL, wParam, (LPARAM)hCtl);
}

void CWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HWND hCtl = AfxHwnd(reinterpret_cast<CWnd*>(pScrollBar));
    const MSG& m = AfxGetThreadState()->lastSentMsg;
    // The same reuse-or-rebuild choice as in OnHScroll, keyed on WM_VSCROLL.
    WPARAM wParam = (m.message == WM_VSCROLL) ? m.wParam : MAKEWPARAM(nSBCode, nPos);
    if (hCtl && ReflectToChild(hCtl, WM_VSCROLL, wParam, (LPARAM)hCtl, nullptr)) return;
    DefWindowProc(WM_VSCROLL, wParam, (LPARAM)hCtl);
}
