// UEdit.cpp - CUEdit: set-up, the input filters (date, hexadecimal, number), the number helpers, and the
// painting of background, icon and border.
#include "UEdit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TbUiText.h"
#include "TbUtil.h"
#include "UIEngine.h"
#include "UITooltip.h"
#include "UStatic.h"

namespace Tembra {

// The reflected WM_CTLCOLOR lets the control pick its own colours and brush in CtlColor instead of
// its parent doing so.
BEGIN_MESSAGE_MAP(CUEdit, CUSkinInit<CEdit>)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_CHAR()
    ON_WM_NCPAINT()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// These are the character codes that WM_CHAR delivers for Ctrl+C, Backspace, Ctrl+V, Ctrl+X and
// Ctrl+Z.
const UINT kCtrlC = 0x03, kBackspace = 0x08, kCtrlV = 0x16, kCtrlX = 0x18, kCtrlZ = 0x1A;
// The date filter refuses a keystroke that would make the whole text longer than this.
const int kMaxDateLength = 19;
const int kIconGap = 5;  // between the icon and the text
// Used in place of the full opacity of 100 while the control is disabled.
const BYTE kDisabledIconOpacity = 70;

bool IsDigit(UINT ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsHexDigit(UINT ch)
{
    return IsDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// A number text as the number filter sees it: a minus sign only at the front, a percent sign only at the end,
// at most one separator ("." or "/", not both), and integer and fraction parts of fitting lengths. maxLen
// above 0 bounds the integer part; 0 (or a value too large for an int) allows no integer part but a single
// "0" before decimals.
bool NumberTextFits(std::string number, BOOL allowMinus, BOOL allowPoint, BOOL allowSlash, BOOL allowPercent,
                    UINT maxLen, UINT decimals)
{
    if (allowMinus && number.find('-') != std::string::npos) {
        // The last minus must be at the front, so both "5-" and "-5-" fail.
        if (number.rfind('-') != 0) return false;
        number.erase(0, 1);
    }
    if (allowPercent && number.find('%') != std::string::npos) {
        // "5%%" fails because the first percent sign is at 1 and the last position is 2.
        if (number.find('%') != number.size() - 1) return false;
        number.pop_back();
    }
    const size_t point = allowPoint ? number.find('.') : std::string::npos;
    const size_t slash = allowSlash ? number.find('/') : std::string::npos;
    if (point != std::string::npos && slash != std::string::npos) return false;
    const size_t separator = point != std::string::npos ? point : slash;
    const bool hasSeparator = separator != std::string::npos;
    // A point or slash is refused outright when no decimals are allowed.
    if (hasSeparator && decimals == 0) return false;
    const std::string integer = number.substr(0, separator);
    // The cast makes a maxLen above INT_MAX fall into the else branch. For example, with maxLen 3
    // the text "1234" fails.
    if ((int)maxLen > 0) {
        if (integer.size() > maxLen) return false;
    } else if (!integer.empty() && !(decimals > 0 && integer == "0")) {
        return false;
    }
    if (hasSeparator) {
        const std::string fraction = number.substr(separator + 1);
        // A second copy of the same separator, as in "1.2.3", fails.
        if (fraction.find(number[separator]) != std::string::npos) return false;
        // With two decimals, "1.234" fails.
        if (fraction.size() > decimals) return false;
    }
    return true;
}

// The edit's text limit for an input type: its own for type 1, the system's maximum (0) for the others.
WPARAM TextLimitOf(int type, UINT maxLen)
{
    // EM_LIMITTEXT with 0 sets the system's maximum.
    return type == CUEdit::kInputLimited ? maxLen : 0;
}

// The 3-pixel sunken frame of an edit with both a client and a static edge: seven grey levels per row (the
// three outer pixels of each side and the run between them); the middle rows paint only the sides.
const COLORREF kFrameRows[7][7] = {
    {0x696969, 0x777777, 0x7B7B7B, 0x7C7C7C, 0x7B7B7B, 0x777777, 0x696969},
    {0x9A9A9A, 0xB9B9B9, 0xC2C2C2, 0xC3C3C3, 0xC2C2C2, 0xB9B9B9, 0x9A9A9A},
    {0xB9B9B9, 0xDDDDDD, 0xEAEAEA, 0xF0F0F0, 0xEAEAEA, 0xDDDDDD, 0xB9B9B9},
    {0xB9B9B9, 0xE3E3E3, 0xFAFAFA, CLR_NONE, 0xFAFAFA, 0xE3E3E3, 0xB9B9B9},
    {0xB9B9B9, 0xE3E3E3, 0xF5F5F5, 0xFAFAFA, 0xF7F7F7, 0xE3E3E3, 0xB9B9B9},
    {0xB9B9B9, 0xDDDDDD, 0xECECEC, 0xEEEEEE, 0xECECEC, 0xDDDDDD, 0xB9B9B9},
    {0xB4B4B4, 0xCFCFCF, 0xCFCFCF, 0xCFCFCF, 0xCFCFCF, 0xC5C5C5, 0xB4B4B4},
};

}  // namespace

CUEdit::CUEdit()
    : m_crText(GetUIEngine()->m_clrText), m_crBk(GetUIEngine()->m_clrBackground), m_nBkMode(2), m_nInputType(0),
      m_nMaxLen(0xFFFF), m_nDecimals(0), m_bAllowMinus(TRUE)
{
    // The brush is made here so that CtlColor has one before any call to SetBkColor.
    m_brBk.CreateSolidBrush(m_crBk);
}

CUEdit::~CUEdit()
{
    m_brBk.DeleteObject();
    if (m_tooltip.GetSafeHwnd()) m_tooltip.DestroyWindow();
    m_imgIcon.Free();
}

void CUEdit::SetInputType(int type, UINT maxLen, UINT decimals, BOOL allowMinus)
{
    // An out-of-range type falls back to kInputAny.
    m_nInputType = type >= kInputAny && type <= kInputHex ? type : kInputAny;
    m_nMaxLen = maxLen;
    m_nDecimals = decimals;
    m_bAllowMinus = allowMinus;
    // The text limit reaches the control only when its window already exists.
    if (GetSafeHwnd()) SendMessage(EM_LIMITTEXT, TextLimitOf(m_nInputType, maxLen));
}

void CUEdit::SetText(const CString& text)
{
    SetText((const char*)text);
}

void CUEdit::SetText(const char* text)
{
    // A null pointer is shown as an empty text. Without a window nothing happens.
    if (GetSafeHwnd()) SetWindowText(text ? text : "");
}

CString CUEdit::GetText() const
{
    CString text;
    if (GetSafeHwnd()) GetWindowText(text);
    return text;
}

void CUEdit::SetLong(int value)
{
    // The magnitude is taken as unsigned, so INT_MIN's 2147483648 is representable. For example,
    // -42 gives "42", and the prefix makes it "-42".
    const std::string digits = ULongToString(value < 0 ? 0u - (DWORD)value : (DWORD)value, 10);
    SetText(((value < 0 ? "-" : "") + digits).c_str());
}

void CUEdit::SetULong(unsigned long value)
{
    SetText(ULongToString((DWORD)value, 10).c_str());
}

int CUEdit::_Radix() const
{
    // Radix 0 lets strtol choose the base from a prefix: "0x1A" reads as 26 and "017" as 15.
    if (m_nInputType == kInputHex) return 16;
    return m_nInputType >= kInputDecimal && m_nInputType <= kInputPercent ? 10 : 0;
}

long CUEdit::GetLong() const
{
    // strtol stops at the first character it cannot read, so "75%" gives 75 and an empty text
    // gives 0.
    return strtol(GetText(), nullptr, _Radix());
}

unsigned long CUEdit::GetULong() const
{
    return strtoul(GetText(), nullptr, _Radix());
}

void CUEdit::SetDouble(double value, int decimals)
{
    SetText(FormatDecimal(value, decimals, 1, 0).c_str());
}

void CUEdit::SetFloat(float value, int decimals)
{
    SetDouble(value, decimals);
}

double CUEdit::GetDouble() const
{
    const CString text = GetText();
    if (m_nInputType == kInputHex) return (double)strtoul(text, nullptr, 16);
    const char* slash = strchr(text, '/');
    // atol reads the numerator up to the slash, so "3/4" gives 0.75. A zero numerator or
    // denominator gives 0.0 rather than a division.
    if ((m_nInputType == kInputFraction || m_nInputType == kInputDecOrFrac) && slash) {
        const long numerator = atol(text), denominator = atol(slash + 1);
        return numerator != 0 && denominator != 0 ? (double)numerator / denominator : 0.0;
    }
    double value = strtod(text, nullptr);
    // "50%" gives 0.5, while "50" typed without the sign stays 50.
    if (m_nInputType == kInputPercent && strchr(text, '%')) value *= 0.01;
    return value;
}

float CUEdit::GetFloat() const
{
    return (float)GetDouble();
}

COLORREF CUEdit::SetTextColor(COLORREF colour, BOOL redraw)
{
    const COLORREF old = m_crText;
    m_crText = colour;
    if (redraw && GetSafeHwnd()) Invalidate(TRUE);
    return old;
}

COLORREF CUEdit::SetBkColor(COLORREF colour, BOOL redraw)
{
    const COLORREF old = m_crBk;
    m_crBk = colour;
    // The brush is replaced so that the fill in CtlColor uses the new colour.
    m_brBk.DeleteObject();
    m_brBk.CreateSolidBrush(colour);
    if (redraw && GetSafeHwnd()) Invalidate(TRUE);
    return old;
}

int CUEdit::SetBkMode(int mode, BOOL redraw)
{
    const int old = m_nBkMode;
    m_nBkMode = mode;
    if (redraw && GetSafeHwnd()) Invalidate(TRUE);
    return old;
}

void CUEdit::SetIcon(CTbImage* icon, BOOL redraw)
{
    // Passing m_imgIcon itself, as PreSubclassWindow does, skips the copy and only reapplies the
    // margins.
    if (icon != &m_imgIcon) {
        if (icon && !icon->IsEmpty()) m_imgIcon = *icon;
        else m_imgIcon.Free();
    }
    if (!GetSafeHwnd()) return;
    // The left margin keeps the text clear of the icon plus the gap; a 16-pixel icon gives 21. The
    // right margin is always 1.
    const int left = m_imgIcon.IsEmpty() ? 1 : m_imgIcon.GetWidth() + kIconGap;
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, 1));
    if (redraw) Invalidate(TRUE);
}

void CUEdit::SetTooltipText(const char* text, BOOL activate)
{
    SetControlTooltip(m_tooltip, *this, text, activate);
}

void CUEdit::ActivateTooltip(BOOL activate)
{
    ActivateControlTooltip(m_tooltip, activate);
}

// The system's edit control takes WS_BORDER away when it is made and draws a border of its own; made with
// Create, the control asks for a client edge instead, as a dialog template gives it, so that the set-up
// turns it into the library's border.
BOOL CUEdit::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.style & WS_BORDER) {
        cs.style &= ~WS_BORDER;
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return CUSkinInit<CEdit>::PreCreateWindow(cs);
}

void CUEdit::PreSubclassWindow()
{
    // The stored icon's margins are applied here because a SetIcon call made before the window
    // existed only kept the image.
    if (m_bInitSkin) {
        CUStatic::_ModifyWndBorder(*this);
        SendMessage(WM_SETFONT, (WPARAM)GetUIEngine()->m_fontNormal12.GetSafeHandle(), FALSE);
        SetIcon(&m_imgIcon, FALSE);
    }
    CEdit::PreSubclassWindow();
}

BOOL CUEdit::PreTranslateMessage(MSG* pMsg)
{
    // Mouse messages are relayed so that the tooltip can show itself.
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CEdit::PreTranslateMessage(pMsg);
}

// ---- Filters ---------------------------------------------------------------------------------------------

void CUEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    BOOL pass = TRUE;
    if (m_nInputType == kInputDate) pass = _DatePass(nChar);
    else if (m_nInputType == kInputHex) pass = _HexPass(0, nChar);
    else pass = _NumberTypePass(0, nChar);
    // A character the filter refuses never reaches CEdit, so it never enters the text.
    if (pass) CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// The Delete key, cuts, clears and pastes reach the default processing only when the filter lets them. The
// system's edit control pastes on Shift+Insert by itself, without a WM_PASTE, so that key is filtered as a
// paste; Shift+Ctrl+Delete does nothing there, so it is let through.
LRESULT CUEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // GetKeyState is negative while the key is down.
    const bool shift = ::GetKeyState(VK_SHIFT) < 0, control = ::GetKeyState(VK_CONTROL) < 0;
    BOOL pass = TRUE;
    if (message == WM_KEYDOWN && wParam == VK_DELETE && !(shift && control)) pass = _NumberTypePass(VK_DELETE, 0);
    else if (message == WM_KEYDOWN && wParam == VK_INSERT && shift) pass = _PastePass();
    else if (message == WM_CUT || message == WM_CLEAR) pass = _NumberTypePass(0, kCtrlX);
    else if (message == WM_PASTE) pass = _PastePass();
    // A refused message skips the default processing and returns 0.
    return pass ? CEdit::DefWindowProc(message, wParam, lParam) : 0;
}

BOOL CUEdit::_PastePass()
{
    // Types other than hex go to the number filter, which passes every paste for types that are
    // not number types.
    return m_nInputType == kInputHex ? _HexPass(VK_INSERT, 0) : _NumberTypePass(VK_INSERT, 0);
}

BOOL CUEdit::_NumberTypePass(UINT virtKey, UINT ch)
{
    switch (m_nInputType) {
    case kInputDecimal: return _NumberPass(virtKey, ch, m_bAllowMinus, TRUE, FALSE, FALSE);
    case kInputFraction: return _NumberPass(virtKey, ch, m_bAllowMinus, FALSE, TRUE, FALSE);
    case kInputDecOrFrac: return _NumberPass(virtKey, ch, m_bAllowMinus, TRUE, TRUE, FALSE);
    case kInputPercent: return _NumberPass(virtKey, ch, m_bAllowMinus, TRUE, FALSE, TRUE);
    // Every other input type, the date type among them, passes everything here.
    default: return TRUE;
    }
}

void CUEdit::_GetSelection(const CString& text, int& start, int& end) const
{
    GetSel(start, end);
    const int length = text.GetLength();
    // Clamping keeps 0 <= start <= end <= length, so Left and Mid below always get valid
    // positions.
    start = std::min(std::max(start, 0), length);
    end = std::min(std::max(end, start), length);
}

CString CUEdit::_TextWithSelectionReplaced(const CString& insert) const
{
    const CString text = GetText();
    int start = 0, end = 0;
    _GetSelection(text, start, end);
    // For example, "123" with 1-2 selected and "9" inserted becomes "193".
    return text.Left(start) + insert + text.Mid(end);
}

CString CUEdit::_TextAfterDeletion(DeletionReach reach) const
{
    const CString text = GetText();
    int start = 0, end = 0;
    _GetSelection(text, start, end);
    // A non-empty selection is removed whatever the reach; only an empty one reaches further. With
    // the caret at 2 in "123", kDeleteBefore gives "13".
    if (start == end) {
        if (reach == kDeleteBefore && start > 0) --start;
        else if (reach == kDeleteAfter && end < text.GetLength()) ++end;
        else if (reach == kDeleteLineRest) end = text.GetLength();
    }
    return text.Left(start) + text.Mid(end);
}

CUEdit::DeletionReach CUEdit::_DeleteKeyReach()
{
    // Shift is checked before Ctrl. With neither held, the character after the caret is deleted.
    if (::GetKeyState(VK_SHIFT) < 0) return kDeleteBefore;
    if (::GetKeyState(VK_CONTROL) < 0) return kDeleteLineRest;
    return kDeleteAfter;
}

void CUEdit::_RefuseWithFeedback()
{
    // The whole text is selected and scrolled into view, then MessageBeep(0xFFFFFFFF) sounds the
    // simple beep.
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
    ::MessageBeep(0xFFFFFFFF);
}

BOOL CUEdit::_DatePass(UINT ch)
{
    // Editing keys pass unchecked. A typed character passes only if the text, after it replaces
    // the selection, stays within the date length.
    if (ch == kBackspace || ch == kCtrlC || ch == kCtrlX || ch == kCtrlZ) return TRUE;
    if (!(IsDigit(ch) || ch == ' ' || ch == '-' || ch == ':')) return FALSE;  // Ctrl+V too
    return _TextWithSelectionReplaced(CString((char)ch)).GetLength() <= kMaxDateLength;
}

BOOL CUEdit::_HexPass(UINT virtKey, UINT ch)
{
    if (ch == kBackspace || ch == kCtrlC || ch == kCtrlV || ch == kCtrlX || ch == kCtrlZ) return TRUE;
    const BOOL paste = virtKey == VK_INSERT;
    CString insert((char)ch);
    if (paste) {
        std::string clip;
        // When the clipboard has no text, the paste goes ahead untouched.
        if (!GetClipboardText(clip, m_hWnd)) return TRUE;  // nothing to filter
        for (char c : clip) {
            // One character that is not a hex digit refuses the whole paste; "1G" is refused, for
            // example.
            if (!IsHexDigit((BYTE)c)) {
                _RefuseWithFeedback();
                return FALSE;
            }
        }
        insert = clip.c_str();
    } else if (!IsHexDigit(ch)) {
        return FALSE;
    }
    // For hex, m_nMaxLen bounds the length of the whole resulting text.
    if (_TextWithSelectionReplaced(insert).GetLength() <= (int)m_nMaxLen) return TRUE;
    // Only a paste gets the feedback; a typed character is dropped silently.
    if (paste) _RefuseWithFeedback();
    return FALSE;
}

BOOL CUEdit::_NumberPass(UINT virtKey, UINT ch, BOOL allowMinus, BOOL allowPoint, BOOL allowSlash, BOOL allowPercent)
{
    if (ch == kCtrlC || ch == kCtrlV || ch == kCtrlZ) return TRUE;  // the paste itself comes as WM_PASTE
    const BOOL deleteKey = virtKey == VK_DELETE, paste = virtKey == VK_INSERT;
    auto allowedSign = [&](UINT c) {
        return (c == '-' && allowMinus) || (c == '.' && allowPoint) || (c == '/' && allowSlash) ||
               (c == '%' && allowPercent);
    };
    // Any other typed character is dropped silently, before the text is built.
    if (!deleteKey && !paste && !(IsDigit(ch) || ch == kBackspace || ch == kCtrlX || allowedSign(ch))) return FALSE;
    // Without a point or slash, the fraction limit is 0, so NumberTextFits refuses any separator.
    const UINT decimals = allowPoint || allowSlash ? m_nDecimals : 0;

    // The text as the edit control would change it.
    CString result;
    const BOOL withFeedback = deleteKey || paste || ch == kBackspace || ch == kCtrlX;
    if (ch == kBackspace) {
        result = _TextAfterDeletion(kDeleteBefore);
    } else if (ch == kCtrlX) {
        // Ctrl+X removes only the selection; with none, the text stays as it is.
        result = _TextAfterDeletion(kDeleteNothing);
    } else if (deleteKey) {
        result = _TextAfterDeletion(_DeleteKeyReach());
    } else if (paste) {
        std::string clip;
        if (!GetClipboardText(clip, m_hWnd)) return TRUE;  // nothing to filter
        for (char c : clip) {
            if (!IsDigit((BYTE)c) && !allowedSign((BYTE)c)) {
                _RefuseWithFeedback();
                return FALSE;
            }
        }
        result = _TextWithSelectionReplaced(clip.c_str());
    } else {
        result = _TextWithSelectionReplaced(CString((char)ch));
    }

    // The whole resulting text is checked, so a deletion can be refused too. With maxLen 1 and one
    // decimal, deleting the point from "1.5" would leave "15", which is refused with feedback.
    const bool fits =
        NumberTextFits((const char*)result, allowMinus, allowPoint, allowSlash, allowPercent, m_nMaxLen, decimals);
    if (fits) return TRUE;
    if (withFeedback) _RefuseWithFeedback();
    return FALSE;
}

// ---- Painting --------------------------------------------------------------------------------------------

HBRUSH CUEdit::CtlColor(CDC* pDC, UINT)
{
    const BOOL enabled = IsWindowEnabled();
    pDC->SetTextColor(enabled ? m_crText : GetUIEngine()->m_clrDisabledText);
    pDC->SetBkColor(m_crBk);
    // On Win98 and for multiline edits, the brush fills the background in the usual way.
    if (IsWin98() || (GetStyle() & ES_MULTILINE)) return (HBRUSH)m_brBk.GetSafeHandle();

    // The control paints its own client area; the edit then draws only its text, transparently.
    CRect client;
    GetClientRect(&client);
    // Mode 1 copies what the parent shows behind the control; any other mode fills with the solid
    // brush.
    if (m_nBkMode == 1) CopyParentWndClient(*pDC, *this, m_crBk);
    else pDC->FillRect(&client, &m_brBk);
    if (!m_imgIcon.IsEmpty()) {
        m_imgIcon.SetOpacity(enabled ? 100 : kDisabledIconOpacity);
        m_imgIcon.DrawBlended(pDC->m_hDC, client.left + 1, client.top, 0, 0, m_imgIcon.GetWidth(),
                              m_imgIcon.GetHeight(), 0, !enabled);
        m_imgIcon.SetOpacity(100);
    }
    const DWORD margins = GetMargins();
    // Clipping to the area between the margins keeps the edit's text off the icon. The null brush
    // and the transparent mode keep the edit from erasing what was painted here.
    pDC->IntersectClipRect(client.left + LOWORD(margins), client.top, client.right - HIWORD(margins), client.bottom);
    pDC->SetBkMode(TRANSPARENT);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

void CUEdit::OnNcPaint()
{
    // Multiline edits keep the default non-client painting.
    if (GetStyle() & ES_MULTILINE) {
        Default();
        return;
    }
    const DWORD both = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
    // Only a control with both edges gets the 3-pixel sunken frame from the table; any other
    // control gets the library's border.
    if ((GetExStyle() & both) != both) CUStatic::_DrawWndBorder(*this);
    else _DrawSunkenFrame(*this);
}

void CUEdit::_DrawSunkenFrame(CWnd& wnd)
{
    CWindowDC dc(&wnd);
    CRect rc;
    wnd.GetWindowRect(&rc);
    const int w = rc.Width(), h = rc.Height();
    for (int y = 0; y < h; ++y) {
        // Rows 0-2 of the table go to the top three lines and rows 4-6 to the bottom three; every
        // line between uses row 3. With h = 20, y = 17 maps to 4, y = 19 to 6 and y = 10 to 3.
        const int row = y < 3 ? y : y >= h - 3 ? 4 + y - (h - 3) : 3;
        const COLORREF* grey = kFrameRows[row];
        for (int i = 0; i < 3; ++i) {
            dc.SetPixelV(i, y, grey[i]);
            // A CWindowDC works in window coordinates. The left pixels come from entries 0-2 and
            // the right pixels from entries 4-6; entry 3 is the run between them.
            dc.SetPixelV(w - 3 + i, y, grey[4 + i]);
        }
        // CLR_NONE in row 3 leaves the middle lines open. The w > 6 check keeps the run's width
        // positive.
        if (grey[3] != CLR_NONE && w > 6) dc.FillSolidRect(3, y, w - 6, 1, grey[3]);
    }
}

void CUEdit::OnSize(UINT nType, int cx, int cy)
{
    CEdit::OnSize(nType, cx, cy);
    // The tooltip follows the control's new size.
    FitControlTooltip(m_tooltip, *this, cx, cy);
}

// Over the icon the cursor is an arrow, not the text cursor.
BOOL CUEdit::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!m_imgIcon.IsEmpty()) {
        // GetMessagePos gives the screen position of the current message, which is then turned
        // into client coordinates.
        const DWORD pos = ::GetMessagePos();
        CPoint pt(GET_X_LPARAM(pos), GET_Y_LPARAM(pos));
        ScreenToClient(&pt);
        // The arrow zone is the icon width plus the gap, the same width that SetIcon gives the
        // left margin.
        if (pt.x <= m_imgIcon.GetWidth() + kIconGap) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            return TRUE;
        }
    }
    return CEdit::OnSetCursor(pWnd, nHitTest, message);
}

}  // namespace Tembra
