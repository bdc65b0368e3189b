// afxmsg_.h - message-map macros. A map is a table of entries (message, notification code, control id range,
// handler signature, handler); CWnd::OnWndMsg walks a class's table and then its base classes' tables.
//
//     BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//         ON_WM_PAINT()
//         ON_BN_CLICKED(IDC_APPLY, &CMyDlg::OnApply)
//         ON_MESSAGE(WM_APP + 1, &CMyDlg::OnAppMessage)
//     END_MESSAGE_MAP()
//
// Each macro converts the handler to the exact type the message expects, so a handler with the wrong
// signature does not compile. Reflected entries (_REFLECT) are looked up in the control's own map when its
// parent passes a notification back to it.
#pragma once

// Internal: casts a handler to the map's generic pointer type after checking its signature.
#define AFX_MSG_CAST(type, pfn) AfxMsgCast(static_cast<type>(pfn))

// Every class whose map uses BEGIN_MESSAGE_MAP needs this in its declaration, because that macro
// defines both functions declared here. The static one is protected so a derived class's
// END_MESSAGE_MAP can take &Base::GetThisMessageMap. The override requires a virtual GetMessageMap
// in some base class.
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();                                                               \
    const AFX_MSGMAP* GetMessageMap() const override;

// GetMessageMap is virtual and returns the static map, so a call through a base pointer reaches
// the table of the object's most derived class. GetThisMessageMap opens both a function body and a
// static array initialiser, and END_MESSAGE_MAP closes them, so entry macros must sit between the
// two. ON_WM_ macros take handler names from ThisClass, and END_MESSAGE_MAP chains to
// TheBaseClass. sizeof(ThisClass) fails to compile when theClass is only forward-declared.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                                  \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                                                             \
    {                                                                                                                  \
        typedef theClass ThisClass;                                                                                    \
        typedef baseClass TheBaseClass;                                                                                \
        (void)sizeof(ThisClass);                                                                                       \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The map of a class template: BEGIN_TEMPLATE_MESSAGE_MAP(CMixin, TBase, TBase) for
// template <class TBase> class CMixin : public TBase (the map lives in the header, beside the template).
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)                                                     \
    template <typename type_name> const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const                         \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    template <typename type_name> const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap()                    \
    {                                                                                                                  \
        typedef theClass<type_name> ThisClass;                                                                         \
        typedef baseClass TheBaseClass;                                                                                \
        (void)sizeof(ThisClass);                                                                                       \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The all-zero entry with AfxSig_end and a null handler closes the table, which stores no length;
// a map with no entries still holds it. The base link keeps TheBaseClass::GetThisMessageMap as a
// function rather than a map pointer. Both the array and messageMap are function-local statics, so
// one table serves every instance of the class.
#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, AfxSig_end, nullptr                                                                                \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};                      \
    return &messageMap;                                                                                                \
    }

// --- Plain messages -------------------------------------------------------------------------------------------
#define ON_MESSAGE(message, memberFxn)                                                                                 \
    {message, 0, 0, 0, AfxSig_lwl, AFX_MSG_CAST(LRESULT(CWnd::*)(WPARAM, LPARAM), memberFxn)},
// The message field holds a fixed value, and the signature field holds the address of
// nMessageVariable instead of an AfxSig code. The entry therefore never captures the message
// number itself. That address sits in a static table, so the UINT variable needs static storage
// duration. The handler has ON_MESSAGE's LRESULT(WPARAM, LPARAM) shape.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                             \
    {0xC000, 0, 0, 0, (UINT_PTR)(UINT*)(&nMessageVariable), AFX_MSG_CAST(LRESULT(CWnd::*)(WPARAM, LPARAM), memberFxn)},
// Used in maps of CWinThread-derived classes. The handler is a CWinThread member returning void
// with the raw WPARAM and LPARAM, unlike ON_MESSAGE's CWnd handler, which returns LRESULT.
#define ON_THREAD_MESSAGE(message, memberFxn)                                                                          \
    {message, 0, 0, 0, AfxSig_vwl, AFX_MSG_CAST(void(CWinThread::*)(WPARAM, LPARAM), memberFxn)},

// --- Commands and control notifications ----------------------------------------------------------------------
#define ON_COMMAND(id, memberFxn)                                                                                      \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSig_vv, AFX_MSG_CAST(void(CCmdTarget::*)(), memberFxn)},
// This is the same entry as ON_COMMAND, except the handler takes the command id and returns BOOL
// (AfxSig_bw). That lets one function be named in several ON_COMMAND_EX entries.
#define ON_COMMAND_EX(id, memberFxn)                                                                                   \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSig_bw, AFX_MSG_CAST(BOOL(CCmdTarget::*)(UINT), memberFxn)},
// id and idLast fill the entry's two id fields, which the single-id macros set equal. For example,
// ON_COMMAND_RANGE(100, 104, &C::OnPick) is one entry spanning ids 100 to 104 instead of five
// entries. The handler takes the id as a UINT to tell them apart. Keep id no greater than idLast.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_vw, AFX_MSG_CAST(void(CCmdTarget::*)(UINT), memberFxn)},
// ON_COMMAND is this entry with CN_COMMAND as the code. Any other code stands for a control
// notification carried by WM_COMMAND. The single id is repeated in both range fields, and the
// handler gets no arguments.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                                         \
    {WM_COMMAND, (UINT)(wNotifyCode), (UINT)(id),                                                                      \
     (UINT)(id), AfxSig_vv,           AFX_MSG_CAST(void(CCmdTarget::*)(), memberFxn)},
// Range form of ON_CONTROL. One notification code applies across id to idLast, and the handler's
// UINT identifies the control.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                           \
    {WM_COMMAND,     (UINT)(wNotifyCode), (UINT)(id),                                                                  \
     (UINT)(idLast), AfxSig_vw,           AFX_MSG_CAST(void(CCmdTarget::*)(UINT), memberFxn)},

// This alias and those below only fill in ON_CONTROL's notification code, so each handler is a
// no-argument void member and cannot tell controls apart. To send several controls to one
// function, use ON_CONTROL_RANGE instead.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// WM_NOTIFY entry for one control id. The handler gets the NMHDR* that arrived with the message
// and an LRESULT* for the message's result. Like the other codes, wNotifyCode is stored as UINT,
// so a negative code becomes a large unsigned value in the table.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                          \
    {WM_NOTIFY,  (UINT)(wNotifyCode), (UINT)(id),                                                                      \
     (UINT)(id), AfxSig_vNMHDRpl,     AFX_MSG_CAST(void(CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
// Range form of ON_NOTIFY. The handler's extra leading UINT carries the control id, as in
// ON_CONTROL_RANGE.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                            \
    {WM_NOTIFY,      (UINT)(wNotifyCode), (UINT)(id),                                                                  \
     (UINT)(idLast), AfxSig_vwNMHDRpl,    AFX_MSG_CAST(void(CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)},
// Single-id entry whose handler takes the id and returns BOOL (AfxSig_bwNMHDRpl), so one function
// may appear in several ON_NOTIFY_EX entries.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                                       \
    {WM_NOTIFY,  (UINT)(wNotifyCode), (UINT)(id),                                                                      \
     (UINT)(id), AfxSig_bwNMHDRpl,    AFX_MSG_CAST(BOOL(CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)},

// --- Reflected notifications (in the control's own map) ------------------------------------------------------
// Without _EX the parent never hears a notification the control handled; with _EX the handler's result
// decides (TRUE: handled, the parent does not hear it).
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                                     \
    {WM_REFLECT_BASE + WM_COMMAND,                                                                                     \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_vv,                                                                                                        \
     AFX_MSG_CAST(void(CCmdTarget::*)(), memberFxn)},
// The message is WM_REFLECT_BASE plus WM_COMMAND, a different value from ordinary WM_COMMAND
// entries. Both id fields are 0 because the entry sits in the control's own map, so only the
// notification code selects it. The handler's BOOL return is recorded as AfxSig_bv.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                                  \
    {WM_REFLECT_BASE + WM_COMMAND,                                                                                     \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_bv,                                                                                                        \
     AFX_MSG_CAST(BOOL(CCmdTarget::*)(), memberFxn)},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                                      \
    {WM_REFLECT_BASE + WM_NOTIFY,                                                                                      \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_vNMHDRpl,                                                                                                  \
     AFX_MSG_CAST(void(CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
// The _EX form of reflected WM_NOTIFY: the handler returns BOOL, and per the note above, TRUE
// keeps the notification from the parent.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                                   \
    {WM_REFLECT_BASE + WM_NOTIFY,                                                                                      \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_bNMHDRpl,                                                                                                  \
     AFX_MSG_CAST(BOOL(CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
// These shorthands fix ON_CONTROL_REFLECT's code, so each handler is a no-argument void member of
// the control class.
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
#define ON_CBN_SELCHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_SELCHANGE, memberFxn)
#define ON_EN_CHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(EN_CHANGE, memberFxn)

// All WM_CTLCOLOR* kinds reach one handler: HBRUSH CtlColor(CDC* pDC, UINT nCtlColor). A NULL result means
// "not handled" and lets the parent answer.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    {WM_REFLECT_BASE + WM_CTLCOLOR,                                                                                    \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_hDw,                                                                                                       \
     AFX_MSG_CAST(HBRUSH(CWnd::*)(CDC*, UINT), &ThisClass::CtlColor)},
// The handler name is fixed as ThisClass::HScroll(UINT, UINT). It lacks the CScrollBar* that
// ON_WM_HSCROLL passes, because the entry sits in the scrolling control's own map.
#define ON_WM_HSCROLL_REFLECT()                                                                                        \
    {WM_REFLECT_BASE + WM_HSCROLL, 0, 0, 0, AfxSig_vww, AFX_MSG_CAST(void(CWnd::*)(UINT, UINT), &ThisClass::HScroll)},
// Same as the horizontal form, with VScroll.
#define ON_WM_VSCROLL_REFLECT()                                                                                        \
    {WM_REFLECT_BASE + WM_VSCROLL, 0, 0, 0, AfxSig_vww, AFX_MSG_CAST(void(CWnd::*)(UINT, UINT), &ThisClass::VScroll)},
// DrawItem takes only the LPDRAWITEMSTRUCT. The int that ON_WM_DRAWITEM passes to OnDrawItem is
// dropped, because this map belongs to the drawn control itself.
#define ON_WM_DRAWITEM_REFLECT()                                                                                       \
    {WM_REFLECT_BASE + WM_DRAWITEM,                                                                                    \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_vDRAW,                                                                                                     \
     AFX_MSG_CAST(void(CWnd::*)(LPDRAWITEMSTRUCT), &ThisClass::DrawItem)},
// Like DrawItem above, MeasureItem loses the leading int that ON_WM_MEASUREITEM passes.
#define ON_WM_MEASUREITEM_REFLECT()                                                                                    \
    {WM_REFLECT_BASE + WM_MEASUREITEM,                                                                                 \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_vMEASURE,                                                                                                  \
     AFX_MSG_CAST(void(CWnd::*)(LPMEASUREITEMSTRUCT), &ThisClass::MeasureItem)},

// --- Window messages with cracked parameters ----------------------------------------------------------------
#define AFX_ON_WM(msg, sig, type, fn) {msg, 0, 0, 0, sig, AFX_MSG_CAST(type, &ThisClass::fn)},

// From here, each macro names its handler as ThisClass::fn, so the class or a base must declare a
// member with exactly that name. AFX_MSG_CAST's static_cast then rejects any other parameter list
// or return type. The AfxSig code records the shape; for example, AfxSig_is means OnCreate takes
// LPCREATESTRUCT and returns int.
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
// OnNcCreate returns BOOL (AfxSig_bs) where OnCreate returns int, so the two handlers cannot share
// a declaration.
#define ON_WM_NCCREATE() AFX_ON_WM(WM_NCCREATE, AfxSig_bs, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate)
// OnDestroy, OnNcDestroy, OnClose, OnPaint and OnNcPaint all use AfxSig_vv: no parameters and no
// result.
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() AFX_ON_WM(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), OnClose)
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, AfxSig_vv, void (CWnd::*)(), OnPaint)
#define ON_WM_NCPAINT() AFX_ON_WM(WM_NCPAINT, AfxSig_vv, void (CWnd::*)(), OnNcPaint)
// OnEraseBkgnd receives a CDC* and returns BOOL (AfxSig_bD).
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
// OnSize gets a UINT followed by two ints (AfxSig_vwii); ON_WM_MOVE drops the UINT and keeps the
// two ints.
#define ON_WM_SIZE() AFX_ON_WM(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_ON_WM(WM_MOVE, AfxSig_vii, void (CWnd::*)(int, int), OnMove)
// OnSizing gets a UINT and an LPRECT (AfxSig_vwr), a pointer through which the rectangle can be
// changed.
#define ON_WM_SIZING() AFX_ON_WM(WM_SIZING, AfxSig_vwr, void (CWnd::*)(UINT, LPRECT), OnSizing)
#define ON_WM_NCCALCSIZE()                                                                                             \
    AFX_ON_WM(WM_NCCALCSIZE, AfxSig_vbNCCALC, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_NCACTIVATE() AFX_ON_WM(WM_NCACTIVATE, AfxSig_bb, BOOL (CWnd::*)(BOOL), OnNcActivate)
// OnNcHitTest takes a CPoint by value and returns LRESULT (AfxSig_lp).
#define ON_WM_NCHITTEST() AFX_ON_WM(WM_NCHITTEST, AfxSig_lp, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
// The non-client and client mouse-button macros here and below share AfxSig_vwp, a UINT and a
// CPoint; only the message and handler name differ.
#define ON_WM_NCLBUTTONDOWN() AFX_ON_WM(WM_NCLBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_ON_WM(WM_NCLBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK()                                                                                        \
    AFX_ON_WM(WM_NCLBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_ON_WM(WM_NCRBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_ON_WM(WM_NCRBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcRButtonUp)
#define ON_WM_NCMOUSEMOVE() AFX_ON_WM(WM_NCMOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcMouseMove)
// OnNcMouseLeave and OnMouseLeave take nothing (AfxSig_vv), unlike the button handlers around
// them.
#define ON_WM_NCMOUSELEAVE() AFX_ON_WM(WM_NCMOUSELEAVE, AfxSig_vv, void (CWnd::*)(), OnNcMouseLeave)
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_WM(WM_LBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_WM(WM_RBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_ON_WM(WM_RBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_ON_WM(WM_MBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_ON_WM(WM_MBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_MOUSELEAVE() AFX_ON_WM(WM_MOUSELEAVE, AfxSig_vv, void (CWnd::*)(), OnMouseLeave)
// OnMouseWheel gets a UINT, a signed short and a CPoint and returns BOOL; the short keeps the sign
// of the movement.
#define ON_WM_MOUSEWHEEL() AFX_ON_WM(WM_MOUSEWHEEL, AfxSig_bwsp, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
// OnMouseActivate takes a CWnd* and two UINTs and returns int (AfxSig_iWww). ON_WM_SETCURSOR has
// the same parameters but returns BOOL.
#define ON_WM_MOUSEACTIVATE()                                                                                          \
    AFX_ON_WM(WM_MOUSEACTIVATE, AfxSig_iWww, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
// OnActivate's parameters are ordered UINT, CWnd*, BOOL (AfxSig_vwWb).
#define ON_WM_ACTIVATE() AFX_ON_WM(WM_ACTIVATE, AfxSig_vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP() AFX_ON_WM(WM_ACTIVATEAPP, AfxSig_vbh, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_ENABLE() AFX_ON_WM(WM_ENABLE, AfxSig_vb, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, AfxSig_vbw, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_SETCURSOR() AFX_ON_WM(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
// OnTimer takes UINT_PTR (AfxSig_vt) rather than UINT, so pointer-sized timer ids reach it whole.
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, AfxSig_vt, void (CWnd::*)(UINT_PTR), OnTimer)
// OnChar, OnKeyDown, OnKeyUp, OnSysKeyDown and OnSysChar all take three UINTs (AfxSig_vwww).
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_ON_WM(WM_SYSKEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSCHAR() AFX_ON_WM(WM_SYSCHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED() AFX_ON_WM(WM_CAPTURECHANGED, AfxSig_vWl, void (CWnd::*)(CWnd*), OnCaptureChanged)
// OnHScroll and OnVScroll get two UINTs and a CScrollBar* (AfxSig_vwwX); the reflected forms above
// keep only the UINTs.
#define ON_WM_HSCROLL() AFX_ON_WM(WM_HSCROLL, AfxSig_vwwX, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() AFX_ON_WM(WM_VSCROLL, AfxSig_vwwX, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
// OnGetDlgCode takes nothing and returns UINT (AfxSig_Uv).
#define ON_WM_GETDLGCODE() AFX_ON_WM(WM_GETDLGCODE, AfxSig_Uv, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_GETMINMAXINFO() AFX_ON_WM(WM_GETMINMAXINFO, AfxSig_vMINMAX, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_CONTEXTMENU() AFX_ON_WM(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
// OnDrawItem gets an int before the LPDRAWITEMSTRUCT; OnMeasureItem below has the same int-first
// shape.
#define ON_WM_DRAWITEM() AFX_ON_WM(WM_DRAWITEM, AfxSig_vOWNERDRAW, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM()                                                                                            \
    AFX_ON_WM(WM_MEASUREITEM, AfxSig_vOWNERMEASURE, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
// OnCtlColor takes CDC*, CWnd* and UINT and returns HBRUSH (AfxSig_hDWw); the reflected CtlColor
// above drops the CWnd*.
#define ON_WM_CTLCOLOR() AFX_ON_WM(WM_CTLCOLOR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_QUERYDRAGICON() AFX_ON_WM(WM_QUERYDRAGICON, AfxSig_hv, HCURSOR (CWnd::*)(), OnQueryDragIcon)
#define ON_WM_DROPFILES() AFX_ON_WM(WM_DROPFILES, AfxSig_vHDROP, void (CWnd::*)(HDROP), OnDropFiles)
// The macro name says HELPINFO, but the entry's message is WM_HELP. OnHelpInfo takes a HELPINFO*
// and returns BOOL.
#define ON_WM_HELPINFO() AFX_ON_WM(WM_HELP, AfxSig_bHELPINFO, BOOL (CWnd::*)(HELPINFO*), OnHelpInfo)
// OnSysCommand and OnParentNotify share AfxSig_vwl with ON_THREAD_MESSAGE: a UINT and the raw
// LPARAM, with no result.
#define ON_WM_SYSCOMMAND() AFX_ON_WM(WM_SYSCOMMAND, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_PARENTNOTIFY() AFX_ON_WM(WM_PARENTNOTIFY, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnParentNotify)
// OnWindowPosChanging and OnWindowPosChanged both take a WINDOWPOS* (AfxSig_vPOS).
#define ON_WM_WINDOWPOSCHANGING()                                                                                      \
    AFX_ON_WM(WM_WINDOWPOSCHANGING, AfxSig_vPOS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED()                                                                                       \
    AFX_ON_WM(WM_WINDOWPOSCHANGED, AfxSig_vPOS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_CANCELMODE() AFX_ON_WM(WM_CANCELMODE, AfxSig_vv, void (CWnd::*)(), OnCancelMode)
// OnSettingChange gets a UINT and an LPCSTR, a narrow char string.
#define ON_WM_SETTINGCHANGE() AFX_ON_WM(WM_SETTINGCHANGE, AfxSig_vwSTR, void (CWnd::*)(UINT, LPCSTR), OnSettingChange)
