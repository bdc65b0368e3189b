// UHexEditEx.cpp - CUHexEditEx: window classes and creation, data, settings, layout, painting, caret,
// scrolling, keys, mouse selection with auto-scroll, the context menu and the clipboard.
//
// [SECTION] Classes and creation
// [SECTION] Data, selection and settings
// [SECTION] Layout and scrolling
// [SECTION] Painting
// [SECTION] Caret, keys and typing
// [SECTION] Mouse
// [SECTION] Context menu and clipboard
#include "UHexEditEx.h"

#include <afxole.h>

#include "TbGdi.h"
#include "UHexText.h"
#include "UIEngine.h"
#include "UIMouseButton.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

namespace Tembra {

// The map sends WM_SETFONT and WM_GETFONT to raw handlers, so the control keeps its own font
// object. It also handles WM_UI_SETSCROLLRANGE, which CalculatePaintingDetails posts so the scroll
// bars are set after the layout work is done.
IMPLEMENT_DYNCREATE(CUHexEditEx, CWnd)

BEGIN_MESSAGE_MAP(CUHexEditEx, CWnd)
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
    ON_WM_CONTEXTMENU()
    ON_WM_CHAR()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_UI_SETSCROLLRANGE, OnSetScrollRange)
    ON_WM_KILLFOCUS()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_GETDLGCODE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CAPTURECHANGED()
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
END_MESSAGE_MAP()

namespace {

// Registered with DefWindowProcA. A window of this class gets its object only through Create or
// CreateEx, which attach this instance.
const char kClassName[] = "TembraHexEditEx";
// Registered with WndProc, which gives each new window of this class a heap object that deletes
// itself. A window made by name alone, for example from a dialog template, then works as a hex
// editor.
const char kSelfClassName[] = "TembraHexEditEx_SC";
// Identifies the auto-scroll timer that runs while a mouse selection is dragged above or below the
// data area.
const UINT_PTR kRepeatTimer = 1024;
// The timer's tick. OnTimer waits m_nRepeatSpeed ticks between scrolled rows, so the actual row
// rate comes from that countdown.
const UINT kRepeatMs = 5;
const int kMargin = 5;  // around the data area in multi-line mode, and after each column

// Scroll offsets and layout widths stay well inside int.
const long long kMaxPixels = INT_MAX / 4;

// Keeps a computed width or offset between 0 and kMaxPixels. A negative value becomes 0, so
// content narrower than the area gives a horizontal scroll maximum of 0.
int ClampPixels(long long v)
{
    return (int)std::clamp<long long>(v, 0, kMaxPixels);
}

}  // namespace

// ---- [SECTION] Classes and creation --------------------------------------------------------------------------

CUHexEditEx::CUHexEditEx()
    : m_bAutoDelete(false), m_bOwnsData(false), m_nFullRows(0), m_nLastRowHeight(0), m_nVisibleRows(0),
      m_nCharHeight(0), m_nCharWidth(0), m_nRowBytes(1), m_nHexX(0), m_nHexWidth(0), m_nAsciiX(0), m_nAsciiWidth(0),
      m_nAddressX(0), m_nAddressWidth(0), m_rcData{0, 0, 0, 0}, m_pData(nullptr), m_nBytesPerRow(16),
      m_nAddressDigits(8), m_nHighlightEnd(kNone), m_nHighlightStart(kNone), m_nSelStart(kNone), m_nSelEnd(kNone),
      m_nCurrentAddress(0), m_nCaretHeight(0), m_nDataSize(0), m_nScrollY(0), m_nScrollYMax(0), m_nScrollX(0),
      m_nScrollXMax(0), m_nCaretWidth(0), m_nSelAnchor(kNone), m_nLastSelEnd(kNone), m_nClipboardFormat(0),
      m_bRecalc(true), m_bCaretExists(false), m_bHighNibble(true), m_bAutoBytesPerRow(false), m_bShowAddress(false),
      m_bShowAscii(false), m_bReadOnly(false), m_clrAddressBk(0xF2E2D5), m_clrAddressText(0xA00000),
      m_clrAsciiBk(0xFAFAFA), m_clrAsciiText(0xA00000), m_clrHighlightBk(0xD25A00), m_clrHighlightText(0x00FFFF),
      m_clrHighlightFrame(0xFFFF00), m_clrHexText(0x000000), m_clrHexBk(0xFFFFFF), m_clrNotUsed(0xF2E2D5),
      m_clrSelNoFocusText(::GetSysColor(COLOR_WINDOWTEXT)), m_clrSelNoFocusBk(::GetSysColor(COLOR_BTNFACE)),
      m_clrSelFocusText(::GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_clrSelFocusBk(::GetSysColor(COLOR_HIGHLIGHT)), m_rcDragStart{0, 0, 0, 0}, m_ptLastMouse{0, 0}, m_nRepeatStep(0),
      m_nRepeatSpeed(0), m_nRepeatCountdown(0), m_bRepeatTimer(false)
{
    // -13 asks for a character height of 13 logical units. If the font cannot be made, the
    // constructor throws, so no object exists without its default font.
    if (!m_font.CreateFont(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New"))
        AfxThrowResourceException();
    // The same name yields the same format id in every process, so a copy from one hex editor can
    // be pasted into another. Copy, paste and the Paste menu state all use this id.
    m_nClipboardFormat = ::RegisterClipboardFormatA("BinaryData");
    m_strContextCopy = "Copy";
    m_strContextPaste = "Paste";
    // When the engine exists, its language file supplies both context-menu texts, replacing the
    // defaults set above.
    if (CUIEngine* engine = GetUIEngine()) {
        m_strContextCopy = engine->m_iniLang.GetString("Menu", "EditCopy", "").c_str();
        m_strContextPaste = engine->m_iniLang.GetString("Menu", "EditPaste", "").c_str();
    }
}

CUHexEditEx::~CUHexEditEx()
{
    m_bAutoDelete = false;  // being deleted already: the window's end must not delete it again
    // DestroyWindow reaches PostNcDestroy, which now leaves the object alone. The buffer and font
    // are freed only after the window is gone.
    if (GetSafeHwnd()) DestroyWindow();
    _FreeData();
    m_font.DeleteObject();
}

// Registers each class once in the engine's instance, or in the application's when there is no
// engine. A class that GetClassInfoA already finds is skipped. CS_GLOBALCLASS lets any module of
// the process create these windows by name. A failed registration throws instead of returning
// FALSE.
BOOL CUHexEditEx::RegisterWindowClass()
{
    CUIEngine* engine = GetUIEngine();
    HINSTANCE instance = engine ? engine->GetInstance() : AfxGetInstanceHandle();
    const struct
    {
        const char* name;
        WNDPROC proc;
    } classes[2] = {{kClassName, ::DefWindowProcA}, {kSelfClassName, &CUHexEditEx::WndProc}};
    for (const auto& c : classes) {
        WNDCLASSA wc = {};
        if (::GetClassInfoA(instance, c.name, &wc)) continue;
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = c.proc;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_IBEAM);
        wc.lpszClassName = c.name;
        if (!AfxRegisterClass(&wc)) AfxThrowResourceException();
    }
    return TRUE;
}

// Acts only on the first WM_NCCREATE of a window that has no object. Every other message goes
// straight to the default procedure, because after subclassing MFC's procedure receives them
// instead.
LRESULT CALLBACK CUHexEditEx::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A window that already has its object (made with Create, or once subclassed) needs no other.
    if (message != WM_NCCREATE || CWnd::FromHandlePermanent(hWnd))
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    // Stays FALSE unless an object was made and attached, and decides whether the window may be
    // created.
    BOOL made = FALSE;
    const MSG msg = {hWnd, message, wParam, lParam, 0, {0, 0}};
    // Object creation runs through AfxCallAtBoundary with the message. When made stays FALSE,
    // returning FALSE from WM_NCCREATE makes the system abandon the window creation.
    AfxCallAtBoundary({"The hex editor could not be created.", "The hex editor could not be created."}, &msg, [&] {
        // Allocated without throwing: a null result simply leaves made FALSE.
        CUHexEditEx* edit = new (std::nothrow) CUHexEditEx;
        if (!edit) return;
        // Set so that PostNcDestroy deletes the object when its window is destroyed.
        edit->m_bAutoDelete = true;
        // Once subclassed, MFC's procedure receives the window's later messages, and
        // FromHandlePermanent finds the object, so WndProc passes those messages through.
        if (!edit->SubclassWindow(hWnd)) {
            delete edit;
            return;
        }
        made = TRUE;
    });
    if (!made) return FALSE;
    // The WM_NCCREATE itself still needs default handling so that the window gets its caption
    // text.
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

void CUHexEditEx::PostNcDestroy()
{
    if (m_bAutoDelete) delete this;
}

// kClassName must already be registered through RegisterWindowClass, or creation fails. The object
// is not auto-deleting here, so the caller keeps ownership.
BOOL CUHexEditEx::Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                         CCreateContext* context)
{
    return CWnd::Create(kClassName, windowName, style, rect, parent, id, context);
}

BOOL CUHexEditEx::CreateEx(DWORD exStyle, const char* windowName, DWORD style, int x, int y, int cx, int cy,
                           HWND parent, HMENU menu, void* param)
{
    return CWnd::CreateEx(exStyle, kClassName, windowName, style, x, y, cx, cy, parent, menu, param);
}

BOOL CUHexEditEx::CreateEx(DWORD exStyle, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                           void* param)
{
    return CWnd::CreateEx(exStyle, kClassName, windowName, style, rect, parent, id, param);
}

// Without a window the control counts as single-line. In single-line mode all bytes share one row
// and only horizontal scrolling applies.
bool CUHexEditEx::_IsMultiLine() const
{
    return GetSafeHwnd() && (GetStyle() & ES_MULTILINE);
}

// Falls back to the stock fixed font when m_font holds nothing, for example after a failed
// CreateFontIndirect in OnSetFont.
HFONT CUHexEditEx::_Font() const
{
    HFONT font = (HFONT)m_font.GetSafeHandle();
    return font ? font : (HFONT)::GetStockObject(SYSTEM_FIXED_FONT);
}

// ---- [SECTION] Data, selection and settings ------------------------------------------------------------------

void CUHexEditEx::_FreeData()
{
    // Only a copy made by SetData is deleted. A buffer given to SetDirectDataPtr stays with its
    // caller.
    if (m_bOwnsData) delete[] m_pData;
    m_pData = nullptr;
    m_nDataSize = 0;
    m_bOwnsData = false;
}

// Takes a new buffer. Selection, anchor and highlight are reset first because their indices belong
// to the old data. Null data or a size of 0 leaves the control empty; an owned buffer in that case
// is deleted here, so the caller never frees it. With a window, the caret goes back to byte 0 on
// its high nibble.
void CUHexEditEx::_SetBuffer(BYTE* data, UINT size, bool owns, bool redraw)
{
    m_nSelAnchor = m_nSelStart = m_nSelEnd = kNone;
    m_nHighlightStart = m_nHighlightEnd = kNone;
    _FreeData();
    if (data && size) {
        m_pData = data;
        m_nDataSize = size;
        m_bOwnsData = owns;
    } else if (owns) {
        delete[] data;
    }
    m_bRecalc = true;
    if (!GetSafeHwnd()) return;
    if (redraw) Invalidate();
    SetEditCaretPos(0, true);
}

// Edits then change only the control's own copy. If the copy cannot be allocated, the control
// becomes empty rather than throwing.
void CUHexEditEx::SetData(const BYTE* data, UINT size, bool redraw)
{
    BYTE* copy = nullptr;
    if (data && size) {
        copy = new (std::nothrow) BYTE[size];
        if (copy) memcpy(copy, data, size);
    }
    _SetBuffer(copy, copy ? size : 0, true, redraw);
}

// Typing and pasting write straight into the caller's buffer. The caller keeps ownership, and the
// buffer must stay valid while the control may use it.
void CUHexEditEx::SetDirectDataPtr(BYTE* data, UINT size, bool redraw)
{
    _SetBuffer(data, size, false, redraw);
}

// Copies at most max bytes but always returns the full size. For example, with 100 bytes and max
// 40, it copies 40 and returns 100. A null dst turns the call into a size query.
UINT CUHexEditEx::GetData(BYTE* dst, UINT max) const
{
    if (!m_pData) return 0;
    if (dst) memcpy(dst, m_pData, std::min(max, m_nDataSize));
    return m_nDataSize;
}

// Drops the data, deleting only an owned copy. The layout is marked stale and, with a window, the
// caret is removed and the control repainted empty.
void CUHexEditEx::Release()
{
    _FreeData();
    m_bRecalc = true;
    if (GetSafeHwnd()) {
        _DestroyCaret();
        Invalidate();
    }
}

// The ends may come in either order, because painting and copying take their min and max. kNone
// passes through unchanged. An index past the data is pulled back to the last byte: with 10 bytes,
// end 50 becomes 9.
void CUHexEditEx::SetSelection(UINT start, UINT end, bool makeVisible, bool redraw)
{
    if (start == m_nSelStart && end == m_nSelEnd) return;
    if (start != kNone && start >= m_nDataSize) start = m_nDataSize - 1;
    if (end != kNone && end >= m_nDataSize) end = m_nDataSize - 1;
    m_nSelStart = start;
    m_nSelEnd = end;
    if (makeVisible && start != kNone && end != kNone) MakeVisible(start, end, false);
    if (redraw && GetSafeHwnd()) Invalidate();
}

// Same rules as SetSelection. The highlight is a second range, drawn with an outline, that the
// user's clicks do not change.
void CUHexEditEx::SetHighlighted(UINT start, UINT end, bool makeVisible, bool redraw)
{
    if (start == m_nHighlightStart && end == m_nHighlightEnd) return;
    if (start != kNone && start >= m_nDataSize) start = m_nDataSize - 1;
    if (end != kNone && end >= m_nDataSize) end = m_nDataSize - 1;
    m_nHighlightStart = start;
    m_nHighlightEnd = end;
    if (makeVisible && start != kNone && end != kNone) MakeVisible(start, end, false);
    if (redraw && GetSafeHwnd()) Invalidate();
}

// When IsSelection reports none, both outputs are kNone, whatever the stored indices hold.
bool CUHexEditEx::GetSelection(UINT& start, UINT& end) const
{
    const bool set = IsSelection();
    start = set ? m_nSelStart : kNone;
    end = set ? m_nSelEnd : kNone;
    return set;
}

bool CUHexEditEx::GetHighlighted(UINT& start, UINT& end) const
{
    const bool set = IsHighlighted();
    start = set ? m_nHighlightStart : kNone;
    end = set ? m_nHighlightEnd : kNone;
    return set;
}

// A setting that changes the layout: computed again before its next use.
void CUHexEditEx::_Relayout(bool redraw)
{
    // The next _EnsureLayout or paint rebuilds the layout. SetEditCaretPos below calls
    // _EnsureLayout, so with a window the layout is rebuilt at once.
    m_bRecalc = true;
    if (!GetSafeHwnd()) return;
    SetEditCaretPos(m_nCurrentAddress, m_bHighNibble);
    if (redraw) Invalidate();
}

// count is used only in multi-line mode without autoFit. With autoFit the row length comes from
// the width, and in single-line mode one row holds every byte.
void CUHexEditEx::SetBytesPerRow(UINT count, bool autoFit, bool redraw)
{
    if (count == m_nBytesPerRow && autoFit == m_bAutoBytesPerRow) return;
    m_nBytesPerRow = count;
    m_bAutoBytesPerRow = autoFit;
    _Relayout(redraw);
}

void CUHexEditEx::SetShowAddress(bool show, bool redraw)
{
    if (show == m_bShowAddress) return;
    m_bShowAddress = show;
    _Relayout(redraw);
}

void CUHexEditEx::SetShowAscii(bool show, bool redraw)
{
    if (show == m_bShowAscii) return;
    m_bShowAscii = show;
    _Relayout(redraw);
}

// The address column is digits characters wide plus kMargin.
void CUHexEditEx::SetAddressSize(BYTE digits, bool redraw)
{
    m_nAddressDigits = digits;
    _Relayout(redraw);
}

// Read-only blocks typing and pasting, but the caret and selection still work.
void CUHexEditEx::SetReadonly(bool readOnly, bool redraw)
{
    m_bReadOnly = readOnly;
    if (!GetSafeHwnd()) return;
    SetEditCaretPos(m_nCurrentAddress, m_bHighNibble);
    if (redraw) Invalidate();
}

// Colour setters change only painting, not the layout, so they need no relayout.
void CUHexEditEx::SetAdrCol(COLORREF background, COLORREF text, bool redraw)
{
    m_clrAddressBk = background;
    m_clrAddressText = text;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUHexEditEx::SetAsciiCol(COLORREF background, COLORREF text, bool redraw)
{
    m_clrAsciiBk = background;
    m_clrAsciiText = text;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUHexEditEx::SetHexCol(COLORREF background, COLORREF text, bool redraw)
{
    m_clrHexBk = background;
    m_clrHexText = text;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUHexEditEx::SetHighlightCol(COLORREF frame, COLORREF background, COLORREF text, bool redraw)
{
    m_clrHighlightFrame = frame;
    m_clrHighlightBk = background;
    m_clrHighlightText = text;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUHexEditEx::SetSelectedNoFocusCol(COLORREF background, COLORREF text, bool redraw)
{
    m_clrSelNoFocusBk = background;
    m_clrSelNoFocusText = text;
    if (redraw && GetSafeHwnd()) Invalidate();
}

// Unlike the other colour setters, this one takes the text colour first and the background second.
void CUHexEditEx::SetSelectedFocusCol(COLORREF text, COLORREF background, bool redraw)
{
    m_clrSelFocusText = text;
    m_clrSelFocusBk = background;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUHexEditEx::SetNotUsedCol(COLORREF colour, bool redraw)
{
    m_clrNotUsed = colour;
    if (redraw && GetSafeHwnd()) Invalidate();
}

// Only a fixed-pitch font lays out the columns.
LRESULT CUHexEditEx::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // lParam is the WM_SETFONT redraw flag. A null or variable-pitch font is refused, and the
    // current font stays.
    HFONT font = (HFONT)wParam;
    if (font) {
        CClientDC dc(this);
        CTbSelectObject selected(dc, font);
        TEXTMETRICA tm = {};
        LOGFONTA lf = {};
        // TMPF_FIXED_PITCH set means a variable pitch.
        if (dc.GetTextMetrics(&tm) && !(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) &&
            ::GetObjectA(font, sizeof(lf), &lf) == sizeof(lf)) {
            // The control keeps its own font made from the LOGFONT, so the sender may delete its
            // font afterwards. If CreateFontIndirect fails, _Font falls back to the stock fixed
            // font.
            m_font.DeleteObject();
            m_font.CreateFontIndirect(&lf);
        }
    }
    // The layout is rebuilt even when the font was refused.
    m_bRecalc = true;
    if (lParam) {
        SetEditCaretPos(m_nCurrentAddress, m_bHighNibble);
        Invalidate();
    }
    return 0;
}

LRESULT CUHexEditEx::OnGetFont(WPARAM, LPARAM)
{
    // Returns the control's own handle, or the stock font. The caller does not own it.
    return (LRESULT)_Font();
}

// ---- [SECTION] Layout and scrolling --------------------------------------------------------------------------

void CUHexEditEx::_EnsureLayout()
{
    // The layout is computed lazily, only when a setting has marked it stale. It needs a window
    // for the DC and the client rectangle.
    if (!m_bRecalc || !GetSafeHwnd()) return;
    CClientDC dc(this);
    CalculatePaintingDetails(dc);
}

// Example: multi-line, a 400x200 client, an 8x16 "0" and 8 address digits. The data area is
// 390x190, with 11 full rows, 12 visible rows and a last row 14 pixels high. The address column is
// 69 wide. With ASCII and auto-fit, w is 321: (316/32) is 9, and the remainder of 28 is at least
// 24, giving 10 bytes per row. Without ASCII, 321/24 is 13 with a remainder of 9, giving 13 bytes.
void CUHexEditEx::CalculatePaintingDetails(CDC& dc)
{
    m_bRecalc = false;
    CTbSelectObject font(dc, _Font());
    int width = 0;
    if (!dc.GetCharWidth('0', '0', &width) || width <= 0) width = std::max(1, (int)dc.GetTextExtent("0", 1).cx);
    m_nCharWidth = width;
    m_nCharHeight = std::max(1, (int)dc.GetTextExtent("0", 1).cy);
    const int cw = m_nCharWidth, ch = m_nCharHeight;

    const bool multi = _IsMultiLine();
    CRect area;
    GetClientRect(&area);
    if (multi) {
        area.DeflateRect(kMargin, kMargin);
        area.right = std::max(area.right, area.left);
        area.bottom = std::max(area.bottom, area.top);
    }
    m_rcData = area;

    const int h = area.Height();
    m_nFullRows = h / ch;
    m_nVisibleRows = m_nFullRows + (h % ch ? 1 : 0);
    m_nLastRowHeight = h % ch ? h % ch : ch;

    m_nAddressX = 0;
    m_nAddressWidth = m_bShowAddress ? m_nAddressDigits * cw + kMargin : 0;

    long long n = m_nBytesPerRow;
    if (!multi) {
        n = m_nDataSize;
    } else if (m_bAutoBytesPerRow) {
        const long long w = (long long)area.Width() - m_nAddressWidth;
        // Each byte takes three characters (two digits and a space), plus one ASCII character when
        // shown. The last byte needs no space, so a remainder of 3 character widths (or 2 without
        // ASCII) still fits one more byte.
        if (m_bShowAscii) n = w - kMargin < 0 ? 1 : (w - kMargin) / (4 * cw) + ((w - kMargin) % (4 * cw) >= 3 * cw);
        else n = w < 0 ? 1 : w / (3 * cw) + (w % (3 * cw) >= 2 * cw);
    }
    // At least one byte per row, so the divisions by m_nRowBytes elsewhere never divide by zero.
    m_nRowBytes = (UINT)std::max<long long>(n, 1);
    // Two digits per byte, with one space between bytes: 10 bytes at 8 pixels give 29 characters,
    // or 232 pixels.
    const long long digitsWidth = (long long)cw * (3LL * m_nRowBytes - 1);

    m_nHexX = m_nAddressWidth;
    m_nHexWidth = ClampPixels(digitsWidth + kMargin);
    m_nAsciiX = m_bShowAscii ? ClampPixels(m_nHexX + digitsWidth + kMargin) : 0;
    m_nAsciiWidth = m_bShowAscii ? ClampPixels((long long)cw * m_nRowBytes) : 0;
    long long content = m_nHexX + digitsWidth;
    if (m_bShowAscii) content += (long long)cw * m_nRowBytes + kMargin;

    const long long rows = ((long long)m_nDataSize + m_nRowBytes - 1) / m_nRowBytes;
    // Only rows beyond the fully visible ones can be scrolled to. For example, 1000 bytes at 10
    // per row give 100 rows; with 11 full rows the maximum is 89.
    m_nScrollYMax = (UINT)std::max<long long>(rows - m_nFullRows, 0);
    m_nScrollXMax = (UINT)ClampPixels(content - area.Width());
    // Current offsets are pulled inside the new maxima, so shrinking the data or enlarging the
    // window never leaves the view past the end.
    m_nScrollY = std::min(m_nScrollY, m_nScrollYMax);
    m_nScrollX = std::min(m_nScrollX, (int)m_nScrollXMax);
    // Posted rather than applied here, because showing or hiding a scroll bar resizes the client
    // area. That resize runs OnSize and a new layout, which should not happen in the middle of a
    // paint.
    PostMessage(WM_UI_SETSCROLLRANGE);
}

LRESULT CUHexEditEx::OnSetScrollRange(WPARAM, LPARAM)
{
    _ApplyScrollRanges();
    return 0;
}

void CUHexEditEx::_ApplyScrollRanges()
{
    // The page sizes make the top scroll position equal to the layout's maximum. Vertically, nMax
    // - nPage + 1 = m_nScrollYMax, and horizontally it equals m_nScrollXMax.
    if (!_IsMultiLine()) return;
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS};
    if (m_nScrollYMax > 0) {
        ShowScrollBar(SB_VERT, TRUE);
        EnableScrollBar(SB_VERT, ESB_ENABLE_BOTH);
        si.nMin = 0;
        si.nMax = (int)std::min<long long>((long long)m_nScrollYMax + m_nFullRows - 1, INT_MAX);
        si.nPage = m_nFullRows;
        si.nPos = (int)std::min<UINT>(m_nScrollY, INT_MAX);
        SetScrollInfo(SB_VERT, &si, TRUE);
    } else {
        ShowScrollBar(SB_VERT, FALSE);
    }
    if (m_nScrollXMax > 0) {
        const int areaWidth = m_rcData.right - m_rcData.left;
        ShowScrollBar(SB_HORZ, TRUE);
        EnableScrollBar(SB_HORZ, ESB_ENABLE_BOTH);
        si.nMin = 0;
        si.nMax = (int)std::min<long long>((long long)m_nScrollXMax + areaWidth - 1, INT_MAX);
        si.nPage = areaWidth;
        si.nPos = m_nScrollX;
        SetScrollInfo(SB_HORZ, &si, TRUE);
    } else {
        ShowScrollBar(SB_HORZ, FALSE);
    }
}

void CUHexEditEx::SetScrollPositionY(UINT row, bool redraw)
{
    // Only multi-line mode scrolls vertically. The caret is placed again afterwards and is removed
    // if its row has left the view.
    if (!_IsMultiLine()) return;
    _EnsureLayout();
    row = std::min(row, m_nScrollYMax);
    const bool changed = row != m_nScrollY;
    m_nScrollY = row;
    SetScrollPos(SB_VERT, (int)std::min<UINT>(row, INT_MAX), TRUE);
    if (changed && redraw) Invalidate();
    SetEditCaretPos(m_nCurrentAddress, m_bHighNibble);
}

void CUHexEditEx::SetScrollPositionX(int x, bool redraw)
{
    // Works in single-line mode too, where horizontal scrolling is the only way to reach bytes
    // beyond the width.
    if (!GetSafeHwnd()) return;
    _EnsureLayout();
    x = std::clamp(x, 0, (int)m_nScrollXMax);
    const bool changed = x != m_nScrollX;
    m_nScrollX = x;
    SetScrollPos(SB_HORZ, x, TRUE);
    if (changed && redraw) Invalidate();
    SetEditCaretPos(m_nCurrentAddress, m_bHighNibble);
}

void CUHexEditEx::ScrollRows(int rows, bool redraw)
{
    // Computed in 64 bits, so a large negative step stops at row 0 instead of wrapping.
    const long long row = std::max<long long>((long long)m_nScrollY + rows, 0);
    SetScrollPositionY((UINT)std::min<long long>(row, UINT_MAX), redraw);
}

void CUHexEditEx::ScrollPixels(int dx, bool redraw)
{
    SetScrollPositionX(ClampPixels((long long)m_nScrollX + dx), redraw);
}

void CUHexEditEx::MakeVisible(UINT start, UINT end, bool redraw)
{
    // Scrolls as little as needed. A range longer than a page is left alone when it already fills
    // the view. Example: 10 bytes per row, 11 full rows, view at row 0, end 150. endRow is 15, so
    // the view moves to row 5 and shows rows 5-15.
    if (!GetSafeHwnd() || !m_nDataSize) return;
    _EnsureLayout();
    const unsigned long long n = m_nRowBytes;
    const unsigned long long first = n * m_nScrollY, page = n * m_nFullRows;
    const unsigned long long startRow = start / n, endRow = end / n;
    const unsigned long long endAtBottom = endRow + 1 > m_nFullRows ? endRow + 1 - m_nFullRows : 0;
    long long row = -1;
    if ((unsigned long long)end - start > page) {
        if (first < start) row = (long long)startRow;
        else if (end < first + page) row = (long long)endAtBottom;
    } else if (start < first) {
        row = (long long)startRow;
    } else if (end >= first + page) {  // the first byte below the view is not visible either
        row = (long long)endAtBottom;
    }
    if (row >= 0) SetScrollPositionY((UINT)std::min<long long>(row, UINT_MAX), redraw);

    // Horizontally, the range counts as seen from the first digit of start's column to the second
    // digit of end's column. The view scrolls right by the overflow, or left by the shortfall.
    const long long left = m_rcData.left + (long long)m_nHexX - m_nScrollX;
    const long long xs = left + 3LL * (start % n) * m_nCharWidth;
    const long long xe = left + (3LL * (end % n) + 2) * m_nCharWidth;
    if (xe >= m_rcData.right) ScrollPixels((int)std::min<long long>(xe - m_rcData.right, kMaxPixels), redraw);
    else if (xs < m_rcData.left) ScrollPixels(-(int)std::min<long long>(m_rcData.left - xs, kMaxPixels), redraw);
}

void CUHexEditEx::OnSize(UINT nType, int cx, int cy)
{
    // The layout is rebuilt now and the scroll ranges applied directly, instead of waiting for the
    // posted message.
    CWnd::OnSize(nType, cx, cy);
    m_bRecalc = true;
    _EnsureLayout();
    SetEditCaretPos(m_nCurrentAddress, m_bHighNibble);
    _ApplyScrollRanges();
}

void CUHexEditEx::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    if (!m_pData) return;
    _EnsureLayout();
    switch (nSBCode) {
    case SB_LINEUP: ScrollRows(-1, true); break;
    case SB_LINEDOWN: ScrollRows(1, true); break;
    case SB_PAGEUP: ScrollRows(-(int)m_nFullRows, true); break;
    case SB_PAGEDOWN: ScrollRows((int)m_nFullRows, true); break;
    case SB_THUMBTRACK: {
        SCROLLINFO si = {sizeof(SCROLLINFO), SIF_TRACKPOS};
        // The 32-bit track position comes from GetScrollInfo, because the message's nPos carries
        // only 16 bits.
        if (GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS)) SetScrollPositionY((UINT)std::max(si.nTrackPos, 0), true);
        break;
    }
    default: break;
    }
}

void CUHexEditEx::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (!m_pData) return;
    _EnsureLayout();
    // A page is the data area's width in pixels, and a line is one character.
    const int page = m_rcData.right - m_rcData.left;
    switch (nSBCode) {
    case SB_LINELEFT: ScrollPixels(-m_nCharWidth, true); break;
    case SB_LINERIGHT: ScrollPixels(m_nCharWidth, true); break;
    case SB_PAGELEFT: ScrollPixels(-page, true); break;
    case SB_PAGERIGHT: ScrollPixels(page, true); break;
    case SB_THUMBTRACK: SetScrollPositionX((int)nPos, true); break;
    default: break;
    }
}

BOOL CUHexEditEx::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // One row per full notch. A delta of -240 scrolls 2 rows down, and a partial notch under
    // WHEEL_DELTA scrolls nothing.
    if (m_pData) ScrollRows(-(zDelta / WHEEL_DELTA), true);
    return TRUE;
}

// ---- [SECTION] Painting --------------------------------------------------------------------------------------

int CUHexEditEx::_HexLeft() const
{
    // Client x of the hex column's first digit after horizontal scrolling; may be negative.
    return m_rcData.left + m_nHexX - m_nScrollX;
}

BOOL CUHexEditEx::OnEraseBkgnd(CDC*)
{
    // Everything is painted through the memory bitmap in _Paint, so skipping the erase avoids
    // flicker.
    return TRUE;
}

void CUHexEditEx::OnPaint()
{
    // Saved before painting, because painting rebuilds the layout and clears m_bRecalc.
    const bool relaid = m_bRecalc;
    {
        CPaintDC paint(this);
        _Paint(paint);
    }
    // Outside the paint, where the system hides the caret.
    if (relaid) SetEditCaretPos(m_nCurrentAddress, m_bHighNibble);
}

// Through a memory bitmap of the client size: the empty-area colour, then the columns over the data area.
void CUHexEditEx::_Paint(CDC& paint)
{
    CRect client;
    GetClientRect(&client);
    // A zero-sized client area has nothing to paint, and its bitmap could not be made.
    if (client.IsRectEmpty()) return;
    CDC mem;
    CBitmap bitmap;
    if (!mem.CreateCompatibleDC(&paint) || !bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
        return;
    CTbSelectObject selectedBitmap(mem, bitmap);
    // A stale layout is rebuilt on the memory DC, so the metrics match the font used to draw.
    if (m_bRecalc) CalculatePaintingDetails(mem);
    CTbSelectObject font(mem, _Font());
    mem.FillSolidRect(&client, m_clrNotUsed);
    if (m_pData) {
        mem.SaveDC();
        // The clip is 2 pixels wider than the data area on each side, so the highlight outline
        // drawn at L-2 and xe+2 stays visible.
        mem.IntersectClipRect(m_rcData.left - 2, m_rcData.top, m_rcData.right + 2, m_rcData.bottom);
        if (m_bShowAddress) _PaintAddresses(mem);
        _PaintHex(mem);
        if (m_bShowAscii) _PaintAscii(mem);
        mem.RestoreDC(-1);
    }
    // One copy to the screen, so no partly drawn frame is ever shown.
    paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
}

void CUHexEditEx::_PaintAddresses(CDC& dc)
{
    const int left = m_rcData.left + m_nAddressX - m_nScrollX;
    dc.FillSolidRect(left, m_rcData.top, m_nAddressWidth, m_rcData.bottom - m_rcData.top, m_clrAddressBk);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(m_clrAddressBk);
    dc.SetTextColor(m_clrAddressText);
    for (UINT r = 0; r < m_nVisibleRows; ++r) {
        // Each row shows the address of its first byte. Rows past the end of the data are not
        // drawn.
        const unsigned long long address = ((unsigned long long)m_nScrollY + r) * m_nRowBytes;
        if (address >= m_nDataSize) break;
        const std::string text = HexAddressText((UINT)address, m_nAddressDigits);
        CRect rc(left, m_rcData.top + (int)r * m_nCharHeight, left + m_nAddressWidth,
                 m_rcData.top + (int)(r + 1) * m_nCharHeight);
        dc.DrawText(text.c_str(), (int)text.size(), &rc, DT_SINGLELINE | DT_NOPREFIX);
    }
}

void CUHexEditEx::_PaintHex(CDC& dc)
{
    const int left = _HexLeft(), cw = m_nCharWidth, ch = m_nCharHeight;
    dc.FillSolidRect(left, m_rcData.top, m_nHexWidth, m_rcData.bottom - m_rcData.top, m_clrHexBk);

    POINT outline[9];
    // The highlight's fill goes under the text. Its outline is drawn again after the text, so the
    // digits never cover it.
    const int points = IsHighlighted() ? CreateHighlightingPolygons(outline) : 0;
    CPen framePen(PS_SOLID, 1, m_clrHighlightFrame);
    if (points) {
        CBrush fill(m_clrHighlightBk);
        CTbSelectObject pen(dc, framePen);
        CTbSelectObject brush(dc, fill);
        dc.Polygon(outline, points);
    }

    const bool focused = ::GetFocus() == m_hWnd;
    // A single-line control shows the selection only while focused. A multi-line control shows it
    // always, in the no-focus colours when unfocused.
    const bool showSelection = IsSelection() && (focused || _IsMultiLine());
    const UINT selLo = std::min(m_nSelStart, m_nSelEnd), selHi = std::max(m_nSelStart, m_nSelEnd);
    const UINT hiLo = std::min(m_nHighlightStart, m_nHighlightEnd), hiHi = std::max(m_nHighlightStart, m_nHighlightEnd);
    dc.SetBkMode(TRANSPARENT);
    for (UINT r = 0; r < m_nVisibleRows; ++r) {
        const unsigned long long rowStart = ((unsigned long long)m_nScrollY + r) * m_nRowBytes;
        if (rowStart >= m_nDataSize) break;
        const UINT count = (UINT)std::min<unsigned long long>(m_nRowBytes, m_nDataSize - rowStart);
        const unsigned long long rowEnd = rowStart + count - 1;
        const std::string text = HexBytesText(m_pData + rowStart, count);
        const int y = m_rcData.top + (int)r * ch;
        dc.SetTextColor(m_clrHexText);
        dc.TextOut(left, y, text.c_str(), (int)text.size());

        // Redraws the bytes lo..hi of this row (clipped to it) in a colour, over an optional background.
        auto overdraw = [&](UINT lo, UINT hi, COLORREF colour, const COLORREF* background) {
            // Example: 16 bytes per row, row starting at 32, selection 40-50. c0 is 8 and c1 is
            // 15, so the overdraw starts 24 characters in and covers 23 characters: bytes 40-47
            // without a trailing space.
            if (hi < rowStart || lo > rowEnd) return;
            const UINT c0 = (UINT)(std::max<unsigned long long>(lo, rowStart) - rowStart);
            const UINT c1 = (UINT)(std::min<unsigned long long>(hi, rowEnd) - rowStart);
            const int x0 = left + 3 * (int)c0 * cw;
            if (background) dc.FillSolidRect(x0, y + 1, (3 * (int)(c1 - c0) + 2) * cw + 1, ch - 1, *background);
            dc.SetTextColor(colour);
            dc.TextOut(x0, y, text.c_str() + 3 * c0, 3 * (int)(c1 - c0) + 2);
        };
        if (IsHighlighted()) overdraw(hiLo, hiHi, m_clrHighlightText, nullptr);
        if (showSelection) {
            const COLORREF bk = focused ? m_clrSelFocusBk : m_clrSelNoFocusBk;
            overdraw(selLo, selHi, focused ? m_clrSelFocusText : m_clrSelNoFocusText, &bk);
        }
    }
    if (points) {
        CTbSelectObject pen(dc, framePen);
        // outline has 9 slots: at most 8 points, plus this copy of the first point that closes the
        // Polyline.
        outline[points] = outline[0];
        dc.Polyline(outline, points + 1);
    }
}

void CUHexEditEx::_PaintAscii(CDC& dc)
{
    const int left = m_rcData.left + m_nAsciiX - m_nScrollX;
    // The ASCII column is drawn opaque on its own background, one character per byte.
    dc.FillSolidRect(left, m_rcData.top, m_nAsciiWidth, m_rcData.bottom - m_rcData.top, m_clrAsciiBk);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(m_clrAsciiBk);
    dc.SetTextColor(m_clrAsciiText);
    for (UINT r = 0; r < m_nVisibleRows; ++r) {
        const unsigned long long rowStart = ((unsigned long long)m_nScrollY + r) * m_nRowBytes;
        if (rowStart >= m_nDataSize) break;
        const UINT count = (UINT)std::min<unsigned long long>(m_nRowBytes, m_nDataSize - rowStart);
        const std::string text = AsciiBytesText(m_pData + rowStart, count);
        dc.TextOut(left, m_rcData.top + (int)r * m_nCharHeight, text.c_str(), (int)text.size());
    }
}

// The highlight's outline over the hex column: from the first byte's digits along the rows to the last
// byte's, in client coordinates. A range reaching above or below the view runs off its edge.
int CUHexEditEx::CreateHighlightingPolygons(POINT* points)
{
    // Gives 4 points on one row and 8 otherwise. Example: 16 bytes per row, 8x16 characters, L and
    // T 0, no scroll, highlight 5-20. xs is 118, xe is 114 and the right edge is 378. The shape
    // goes up byte 5's left side, across the top to the right edge, down to row 1, left to xe,
    // down, then back to L-2 and up to row 0's bottom.
    const UINT lo = std::min(m_nHighlightStart, m_nHighlightEnd), hi = std::max(m_nHighlightStart, m_nHighlightEnd);
    const long long n = m_nRowBytes, cw = m_nCharWidth, ch = m_nCharHeight;
    long long firstRow = lo / n - (long long)m_nScrollY, lastRow = hi / n - (long long)m_nScrollY;
    long long firstCol = lo % n, lastCol = hi % n;
    // Nothing is drawn when the range ends above the view or starts below it.
    if (lastRow < 0 || firstRow >= (long long)m_nVisibleRows) return 0;
    const long long T = m_rcData.top, L = _HexLeft();
    const long long right = L + (3 * n - 1) * cw + 2;
    long long firstTop = T + firstRow * ch;
    // A range starting above the view starts at the first visible row's left edge, one pixel above
    // the data area, so no top border shows.
    if (firstRow < 0) {
        firstRow = 0;
        firstCol = 0;
        firstTop = T - 1;
    }
    // A range ending below the view is taken to the full width of the row past the last visible
    // one. The bottom edge then lies outside the clip.
    if (lastRow > (long long)m_nVisibleRows) {
        lastRow = m_nVisibleRows;
        lastCol = n - 1;
    }
    const long long xs = L + 3 * firstCol * cw - 2, xe = L + (3 * (lastCol + 1) - 1) * cw + 2;
    const long long firstBottom = T + (firstRow + 1) * ch, lastTop = T + lastRow * ch, lastBottom = lastTop + ch;
    // Clamping keeps very far coordinates inside the range GDI accepts.
    auto at = [](long long x, long long y) {
        return POINT{(LONG)std::clamp<long long>(x, -kMaxPixels, kMaxPixels),
                     (LONG)std::clamp<long long>(y, -kMaxPixels, kMaxPixels)};
    };
    int k = 0;
    if (firstRow == lastRow) {
        points[k++] = at(xs, lastBottom);
        points[k++] = at(xs, firstTop);
        points[k++] = at(xe, firstTop);
        points[k++] = at(xe, lastBottom);
        return k;
    }
    points[k++] = at(xs, firstBottom);
    points[k++] = at(xs, firstTop);
    points[k++] = at(right, firstTop);
    points[k++] = at(right, lastTop);
    points[k++] = at(xe, lastTop);
    points[k++] = at(xe, lastBottom);
    points[k++] = at(L - 2, lastBottom);
    points[k++] = at(L - 2, firstBottom);
    return k;
}

// ---- [SECTION] Caret, keys and typing ------------------------------------------------------------------------

void CUHexEditEx::_DestroyCaret()
{
    // The system caret is one per thread, so it is destroyed only when this control made it.
    if (!m_bCaretExists) return;
    ::DestroyCaret();
    m_bCaretExists = false;
    m_nCaretWidth = m_nCaretHeight = 0;
}

void CUHexEditEx::SetEditCaretPos(UINT address, bool highNibble)
{
    // The address and nibble are stored even when no caret can be shown, so focus, scrolling and
    // painting can place the caret again later.
    m_nCurrentAddress = address;
    m_bHighNibble = highNibble;
    if (!GetSafeHwnd()) return;
    _EnsureLayout();
    const long long row = (long long)(address / m_nRowBytes) - m_nScrollY;
    // The caret exists only with data, focus and a visible row.
    if (!m_pData || ::GetFocus() != m_hWnd || row < 0 || row >= (long long)m_nVisibleRows) {
        _DestroyCaret();
        return;
    }
    const long long column = address % m_nRowBytes;
    // One pixel shorter than a row. On a partly visible last row it uses that row's height.
    const int height = (row == (long long)m_nVisibleRows - 1 ? m_nLastRowHeight : m_nCharHeight) - 1;
    // Example: 8-pixel characters, 16 bytes per row, no scroll, address 21 on its low nibble. That
    // is row 1, column 5, so x is the hex column's left edge plus 128.
    const long long x = (long long)_HexLeft() + m_nCharWidth * (3 * column + (highNibble ? 0 : 1));
    const long long y = m_rcData.top + row * m_nCharHeight + 1;
    CRect caret((int)std::clamp<long long>(x, -kMaxPixels, kMaxPixels), (int)y, 0, 0);
    caret.right = caret.left + m_nCharWidth;
    caret.bottom = caret.top + std::max(height, 0);
    caret.IntersectRect(&caret, CRect(m_rcData.left - 2, m_rcData.top, m_rcData.right + 2, m_rcData.bottom));
    if (caret.IsRectEmpty()) {
        _DestroyCaret();
        return;
    }
    // The caret is made again only when its clipped size changes, for example on the last partial
    // row or at the clip edge.
    if (!m_bCaretExists || m_nCaretWidth != (UINT)caret.Width() || m_nCaretHeight != (UINT)caret.Height()) {
        _DestroyCaret();
        if (!CreateSolidCaret(caret.Width(), caret.Height())) return;
        m_bCaretExists = true;
        m_nCaretWidth = caret.Width();
        m_nCaretHeight = caret.Height();
    }
    ::SetCaretPos(caret.left, caret.top);
    ShowCaret();
}

void CUHexEditEx::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // Repainted because the selection colours depend on focus.
    if (!m_pData) return;
    SetEditCaretPos(m_nCurrentAddress, m_bHighNibble);
    Invalidate();
}

void CUHexEditEx::OnKillFocus(CWnd* pNewWnd)
{
    // The caret goes with the focus. The repaint switches the selection to its no-focus colours,
    // or hides it in a single-line control.
    _DestroyCaret();
    CWnd::OnKillFocus(pNewWnd);
    Invalidate();
}

UINT CUHexEditEx::OnGetDlgCode()
{
    // Arrows, Tab and Enter all reach OnKeyDown instead of the dialog, which is why OnKeyDown
    // moves the focus itself on Tab.
    return DLGC_WANTALLKEYS;
}

void CUHexEditEx::_SelectOrdered(UINT a, UINT b)
{
    // The stored range is always ordered, while m_nLastSelEnd keeps the moving end.
    m_nSelStart = std::min(a, b);
    m_nSelEnd = std::max(a, b);
    m_nLastSelEnd = b;
}

// Moves the caret to `target` (clamped to the data), selecting from the anchor when extending.
void CUHexEditEx::MoveCurrentAddress(long long target, bool highNibble, bool extend)
{
    // A move without Shift clears the selection and its anchor.
    if (!extend) m_nSelAnchor = m_nSelStart = m_nSelEnd = kNone;
    // Past the end, the caret lands on the last byte's low nibble. Before the start, it lands on
    // byte 0's high nibble.
    if (target >= (long long)m_nDataSize) {
        target = (long long)m_nDataSize - 1;
        highNibble = false;
    } else if (target < 0) {
        target = 0;
        highNibble = true;
    }
    if (extend && m_nSelAnchor != kNone) _SelectOrdered(m_nSelAnchor, (UINT)target);
    MakeVisible((UINT)target, (UINT)target, true);
    SetEditCaretPos((UINT)target, highNibble);
    Invalidate();
}

void CUHexEditEx::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_pData) return;
    _EnsureLayout();
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    if (nChar == VK_TAB) {
        if (CWnd* parent = GetParent()) {
            // Focus moves in the parent's tab order, backwards with Shift.
            CWnd* next = parent->GetNextDlgTabItem(this, shift);
            if (next && next != this) next->SetFocus();
        }
        return;
    }
    const long long cur = m_nCurrentAddress, n = m_nRowBytes;
    // A page is one row less than the visible rows, so one row stays on screen.
    const long long page = ((long long)m_nVisibleRows - 1) * n;
    long long target = cur;
    bool high = m_bHighNibble;
    switch (nChar) {
    case VK_PRIOR: target = cur - page; break;
    case VK_NEXT: target = cur + page; break;
    case VK_END:
        target = (long long)m_nDataSize - 1;
        high = false;
        break;
    case VK_HOME:
        target = 0;
        high = true;
        break;
    case VK_LEFT:
        // Left and right step by nibble: from byte 5's high nibble, Left goes to byte 4's low
        // nibble.
        target = m_bHighNibble ? cur - 1 : cur;
        high = !m_bHighNibble;
        break;
    case VK_RIGHT:
        target = m_bHighNibble ? cur : cur + 1;
        high = !m_bHighNibble;
        break;
    case VK_UP: target = cur - n; break;
    case VK_DOWN: target = cur + n; break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
    // The first Shift+move anchors the selection at the current address. Later moves extend from
    // that anchor.
    if (shift && m_nSelAnchor == kNone) m_nSelAnchor = m_nCurrentAddress;
    MoveCurrentAddress(target, high, shift);
}

void CUHexEditEx::OnChar(UINT nChar, UINT, UINT)
{
    // Backspace, characters past 255, read-only mode and an empty control change nothing.
    if (nChar == VK_BACK || !m_pData || nChar > 255 || m_bReadOnly) return;
    BYTE digit;
    if (nChar >= '0' && nChar <= '9') digit = (BYTE)(nChar - '0');
    else if (nChar >= 'a' && nChar <= 'f') digit = (BYTE)(nChar - 'a' + 10);
    else if (nChar >= 'A' && nChar <= 'F') digit = (BYTE)(nChar - 'A' + 10);
    else return;
    const UINT address = std::min(m_nCurrentAddress, m_nDataSize - 1);
    BYTE& b = m_pData[address];
    if (m_bHighNibble) {
        // Example: byte 0x3C with the caret on the high nibble; typing 'a' gives 0xAC and moves
        // the caret to the low nibble. A low-nibble digit moves the caret to the next byte's high
        // nibble.
        b = (BYTE)((b & 0x0F) | (digit << 4));
        SetEditCaretPos(address, false);
    } else {
        b = (BYTE)((b & 0xF0) | digit);
        if (address + 1 < m_nDataSize) {
            MakeVisible(address + 1, address + 1, true);
            SetEditCaretPos(address + 1, true);
        } else {
            SetEditCaretPos(address, false);  // the end: the caret stays on the last digit
        }
    }
    Invalidate();
    // The parent gets EN_CHANGE with the control id, as from an edit control, after every typed
    // digit.
    _NotifyChange();
}

void CUHexEditEx::_NotifyChange()
{
    CWnd* parent = GetParent();
    if (parent) parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), (LPARAM)m_hWnd);
}

// Ctrl+A, Ctrl+C and Ctrl+V reach the control before any accelerator or dialog sees them.
BOOL CUHexEditEx::PreTranslateMessage(MSG* pMsg)
{
    // Only key presses aimed at this window with Ctrl held are taken. All other messages follow
    // the usual route.
    if (pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0) {
        switch (pMsg->wParam) {
        case 'A': OnEditSelectAll(); return TRUE;
        case 'C': OnEditCopy(); return TRUE;
        case 'V': OnEditPaste(); return TRUE;
        default: break;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- [SECTION] Mouse -----------------------------------------------------------------------------------------

UINT CUHexEditEx::GetAddressFromPoint(CPoint point, bool& highNibble)
{
    // The half-character offset picks the nearer nibble. Example: 8-pixel characters, hex column
    // at 0, no scroll, x 45. That gives x 49, column 6, so byte 2's high nibble.
    _EnsureLayout();
    const long long cw = m_nCharWidth, ch = m_nCharHeight;
    const long long digitsEnd = m_nHexX + (3LL * m_nRowBytes - 1) * cw - 1;
    long long x = (long long)point.x - m_rcData.left + m_nScrollX + cw / 2;
    // Points outside the digits or below the visible rows are pulled to the nearest digit and row.
    // A drag outside the area still maps to an edge byte.
    x = std::clamp<long long>(x, m_nHexX, std::max<long long>(digitsEnd, m_nHexX));
    const long long y =
        std::clamp<long long>((long long)point.y - m_rcData.top, 0, std::max<long long>(ch * m_nVisibleRows - 1, 0));
    const long long column = (x - m_nHexX) / cw;
    // Column 0 of a byte is its high nibble. The second digit and the space after it both count as
    // the low nibble.
    highNibble = column % 3 == 0;
    const unsigned long long address = (unsigned long long)(y / ch + m_nScrollY) * m_nRowBytes + column / 3;
    // A point past the data gives the last byte's low nibble.
    if (address >= m_nDataSize) {
        highNibble = false;
        return m_nDataSize ? m_nDataSize - 1 : 0;
    }
    return (UINT)address;
}

void CUHexEditEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The click takes the focus first, even on an empty control.
    SetFocus();
    if (!m_pData) return;
    bool high = true;
    const UINT address = GetAddressFromPoint(point, high);
    SetEditCaretPos(address, high);
    const int dx = ::GetSystemMetrics(SM_CXDRAG), dy = ::GetSystemMetrics(SM_CYDRAG);
    ::SetRect(&m_rcDragStart, point.x - dx / 2, point.y - dy / 2, point.x - dx / 2 + dx, point.y - dy / 2 + dy);
    m_nSelStart = m_nSelEnd = kNone;
    m_nSelAnchor = address;
    m_ptLastMouse = point;
    // Capture keeps moves arriving outside the window, which the auto-scroll needs.
    SetCapture();
    Invalidate();
}

void CUHexEditEx::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_LBUTTON) || m_nSelAnchor == kNone || !m_pData) return;
    if (!::IsRectEmpty(&m_rcDragStart)) {
        if (::PtInRect(&m_rcDragStart, point)) return;
        ::SetRectEmpty(&m_rcDragStart);  // a drag from here on
    }
    m_ptLastMouse = point;
    if (_IsMultiLine()) {
        // Auto-scroll runs only in multi-line mode, while the pointer is above or below the data
        // area.
        const int above = m_rcData.top - point.y, below = point.y - (m_rcData.bottom - 1);
        if (above > 0 || below > 0) {
            const int d = above > 0 ? above : below;
            m_nRepeatStep = above > 0 ? -1 : 1;
            // Further out scrolls faster: a row every 2 to 8 ticks.
            m_nRepeatSpeed = (short)(7 - std::min((d + 1) / 5, 6));
            if (!m_bRepeatTimer) {
                m_nRepeatCountdown = m_nRepeatSpeed;
                m_bRepeatTimer = SetTimer(kRepeatTimer, kRepeatMs, nullptr) != 0;
            }
            m_nRepeatCountdown = std::min(m_nRepeatCountdown, m_nRepeatSpeed);  // a faster speed acts at once
        } else {
            _StopRepeat();
        }
    }
    bool high = true;
    const UINT address = GetAddressFromPoint(point, high);
    SetEditCaretPos(address, high);
    _SelectOrdered(m_nSelAnchor, address);
    Invalidate();
}

void CUHexEditEx::_StopRepeat()
{
    // Kills the timer only when SetTimer succeeded.
    if (m_bRepeatTimer) KillTimer(kRepeatTimer);
    m_bRepeatTimer = false;
}

void CUHexEditEx::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRepeatTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // With no anchor or data left, the timer stops.
    if (!_IsMultiLine() || !m_pData || m_nSelAnchor == kNone) {
        _StopRepeat();
        return;
    }
    // The selection runs only while the press lasts: a press whose release went elsewhere ends here.
    if (!UIIsPressHeld(m_hWnd)) {
        _StopRepeat();
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        return;
    }
    if (m_nRepeatCountdown > 0) {
        --m_nRepeatCountdown;
        return;
    }
    // Each scroll also extends the selection to the byte under the last mouse point, so the
    // selection follows the rows moving in.
    m_nRepeatCountdown = m_nRepeatSpeed;
    ScrollRows(m_nRepeatStep, true);
    bool high = true;
    const UINT address = GetAddressFromPoint(m_ptLastMouse, high);
    SetEditCaretPos(address, high);
    _SelectOrdered(m_nSelAnchor, address);
    Invalidate();
}

void CUHexEditEx::OnLButtonUp(UINT, CPoint)
{
    // The anchor stays, so a later Shift+arrow extends from where the drag began.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    _StopRepeat();
    Invalidate();
}

// The capture went elsewhere (another window took it, or it was released): the selecting press is over.
void CUHexEditEx::OnCaptureChanged(CWnd* pWnd)
{
    // Capture passing to this window itself does not end the drag.
    if (pWnd != this) _StopRepeat();
    CWnd::OnCaptureChanged(pWnd);
}

void CUHexEditEx::OnLButtonDblClk(UINT, CPoint point)
{
    SetFocus();
    if (!m_pData) return;
    bool high = true;
    const UINT address = GetAddressFromPoint(point, high);
    SetEditCaretPos(address, high);
    const UINT lo = std::min(m_nHighlightStart, m_nHighlightEnd), hi = std::max(m_nHighlightStart, m_nHighlightEnd);
    // A double click inside the highlight selects the whole highlight. Elsewhere it selects the
    // clicked byte.
    if (IsHighlighted() && address >= lo && address <= hi) _SelectOrdered(lo, hi);
    else _SelectOrdered(address, address);
    Invalidate();
}

// ---- [SECTION] Context menu and clipboard --------------------------------------------------------------------

bool CUHexEditEx::_CanPaste() const
{
    // Pasting only overwrites, so it needs writable data and the control's own clipboard format.
    return !m_bReadOnly && m_pData && ::IsClipboardFormatAvailable(m_nClipboardFormat);
}

void CUHexEditEx::_BuildContextMenu(CMenu& menu)
{
    menu.CreatePopupMenu();
    // Copy is enabled only with a selection. OnExtendContextMenu may then add more items.
    menu.AppendMenu(MF_STRING | (IsSelection() ? 0 : MF_GRAYED | MF_DISABLED), ID_EDIT_COPY, m_strContextCopy);
    menu.AppendMenu(MF_STRING | (_CanPaste() ? 0 : MF_GRAYED | MF_DISABLED), ID_EDIT_PASTE, m_strContextPaste);
    OnExtendContextMenu(menu);
}

void CUHexEditEx::OnContextMenu(CWnd*, CPoint point)
{
    if (!m_pData) return;
    // (-1, -1) marks a menu opened from the keyboard. It appears near the control's top-left
    // corner.
    if (point.x == -1 && point.y == -1) {
        point = CPoint(5, 5);
        ClientToScreen(&point);
    } else {
        CPoint client = point;
        ScreenToClient(&client);
        bool high = true;
        const UINT address = GetAddressFromPoint(client, high);
        const UINT lo = std::min(m_nSelStart, m_nSelEnd), hi = std::max(m_nSelStart, m_nSelEnd);
        // A right click outside the selection drops it and moves the caret there. A click inside
        // keeps the selection for Copy.
        if (!IsSelection() || address < lo || address > hi) {
            m_nSelStart = m_nSelEnd = m_nSelAnchor = kNone;
            SetEditCaretPos(address, high);
            Invalidate();
        }
    }
    CMenu menu;
    _BuildContextMenu(menu);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

namespace {

// A movable global block holding `size` bytes copied from `bytes`; null when it cannot be had.
HGLOBAL GlobalCopy(const void* header, size_t headerSize, const void* bytes, size_t size)
{
    // Refuses a total size that would not fit in size_t.
    if (size > SIZE_MAX - headerSize) return nullptr;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, headerSize + size);
    if (!block) return nullptr;
    BYTE* p = (BYTE*)::GlobalLock(block);
    if (!p) {
        ::GlobalFree(block);
        return nullptr;
    }
    if (headerSize) memcpy(p, header, headerSize);
    if (size) memcpy(p + headerSize, bytes, size);
    ::GlobalUnlock(block);
    return block;
}

}  // namespace

void CUHexEditEx::OnEditCopy()
{
    if (!m_pData || !IsSelection()) return;
    // The end is pulled inside the data before counting bytes.
    const UINT lo = std::min(m_nSelStart, m_nSelEnd), hi = std::min(std::max(m_nSelStart, m_nSelEnd), m_nDataSize - 1);
    if (lo > hi) return;
    const UINT count = hi - lo + 1;
    // The binary format starts with the byte count, low byte first: 300 bytes give the header 2C
    // 01 00 00.
    const BYTE header[4] = {(BYTE)count, (BYTE)(count >> 8), (BYTE)(count >> 16), (BYTE)(count >> 24)};
    // HexClipboardText is given the row length, so the layout must be current.
    _EnsureLayout();
    const std::string text = HexClipboardText(m_pData, lo, hi, m_nRowBytes);
    HGLOBAL binary = GlobalCopy(header, sizeof(header), m_pData + lo, count);
    // The text block includes the terminating NUL, as CF_TEXT requires.
    HGLOBAL textBlock = GlobalCopy(nullptr, 0, text.c_str(), text.size() + 1);
    if (!binary || !textBlock) {  // the clipboard stays as it was
        if (binary) ::GlobalFree(binary);
        if (textBlock) ::GlobalFree(textBlock);
        return;
    }
    COleDataSource* source = new (std::nothrow) COleDataSource;
    if (!source) {
        ::GlobalFree(binary);
        ::GlobalFree(textBlock);
        return;
    }
    source->CacheGlobalData((CLIPFORMAT)m_nClipboardFormat, binary);
    source->CacheGlobalData(CF_TEXT, textBlock);
    try {
        // Both the binary format and CF_TEXT are offered together.
        source->SetClipboard();  // the clipboard owns the source from here
    } catch (CException* e) {
        e->Delete();
        delete source;  // frees the cached blocks
    }
}

void CUHexEditEx::OnEditPaste()
{
    // Paste only overwrites existing bytes. It never changes the data size.
    if (m_bReadOnly || !m_pData) return;
    COleDataObject clip;
    if (!clip.AttachClipboard() || !clip.IsDataAvailable((CLIPFORMAT)m_nClipboardFormat)) return;
    HGLOBAL block = clip.GetGlobalData((CLIPFORMAT)m_nClipboardFormat);
    if (!block) return;
    const size_t blockSize = ::GlobalSize(block);
    const BYTE* p = (const BYTE*)::GlobalLock(block);
    // p + 4 skips the count header written by OnEditCopy. BinaryBlockCount, given the block's
    // size, supplies the byte count.
    size_t count = p ? BinaryBlockCount(p, blockSize) : 0;
    // Pasting starts at the selection's first byte, or at the caret when nothing is selected.
    const UINT at = IsSelection() ? std::min(m_nSelStart, m_nSelEnd) : m_nCurrentAddress;
    if (at < m_nDataSize) {
        // Bytes past the end of the data are dropped. With 100 bytes and pasting at 95, only 5 of
        // 10 bytes land.
        count = std::min<size_t>(count, m_nDataSize - at);
        if (count) memcpy(m_pData + at, p + 4, count);
    } else {
        count = 0;
    }
    if (p) ::GlobalUnlock(block);
    ::GlobalFree(block);
    if (count == 0) return;
    // The pasted range becomes the selection, and the caret ends on its last byte's low nibble.
    const UINT last = at + (UINT)count - 1;
    m_nSelAnchor = kNone;
    SetSelection(at, last, true, false);
    SetEditCaretPos(last, false);
    Invalidate();
    _NotifyChange();
}

void CUHexEditEx::OnEditSelectAll()
{
    if (!m_pData) return;
    // Selects every byte. The caret does not move.
    _SelectOrdered(0, m_nDataSize - 1);
    Invalidate();
}

}  // namespace Tembra
