// UiTestWindows.cpp - the test parent window and the capture and flat-skin helpers of the control tests.
#include "UiTestWindows.h"

#include <cstdlib>

#include "UCheckBox.h"
#include "UComboBox.h"
#include "UIMouseButton.h"
#include "UProgress.h"
#include "URadioButton.h"
#include "UScrollBar.h"
#include "USlider.h"
#include "USwitchBox.h"
#include "UTabPage.h"
#include "UTabSheet.h"
#include "UWindowScrollBar.h"
#include "WindowShot.h"

// WM_COMMAND and WM_NOTIFY reach this window through the virtual overrides below, so the map only
// routes the library's background request and the erase.
BEGIN_MESSAGE_MAP(CTestParent, CWnd)
    ON_MESSAGE(WM_UI_DRAWPARENTBKGND, OnDrawParentBkgnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTestParent::CTestParent(COLORREF colour) : m_colour(colour) {}

BOOL CTestParent::CreateTop(int width, int height)
{
    // The class has the arrow cursor; WS_CLIPCHILDREN keeps OnEraseBkgnd's fill off the children,
    // so children paint their own areas. A 400 x 200 window lies at (40, 40)-(440, 240) on the
    // screen.
    const CString cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(0, cls, "test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(40, 40, 40 + width, 40 + height),
                    nullptr, 0);
}

BOOL CTestParent::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class reflects the notification to the child first, then the parent hears it here.
    const BOOL reflected = CWnd::OnCommand(wParam, lParam);
    // -2 in both selection fields marks a command from any control other than the watched switch
    // box.
    Command c = {LOWORD(wParam), HIWORD(wParam), -2, -2};
    // In WM_COMMAND, lParam is the sending control's window handle.
    if (m_pWatched && (HWND)lParam == m_pWatched->m_hWnd) {
        c.curSel = m_pWatched->GetCurSel();
        c.prevSel = m_pWatched->GetPrevSel();
    }
    // Every command is recorded in arrival order, whatever the reflection returned.
    m_commands.push_back(c);
    return reflected;
}

BOOL CTestParent::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A child that takes its own notification back (custom drawing, for one) has it reflected first; only
    // what it leaves reaches the parent and is recorded.
    if (lParam && CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
    // Only the header is copied; the pointer is not kept, and a larger notification structure's
    // extra fields are lost.
    if (lParam) m_notifications.push_back(*(const NMHDR*)lParam);
    *pResult = m_notifyAnswer;
    return TRUE;
}

LRESULT CTestParent::OnDrawParentBkgnd(WPARAM wParam, LPARAM lParam)
{
    // wParam carries the area to fill and lParam the request; without both nothing is recorded.
    const RECT* rc = (const RECT*)wParam;
    const Tembra::stuUIBkgndRequest* req = (const Tembra::stuUIBkgndRequest*)lParam;
    if (!rc || !req) return 0;
    // The request is recorded before m_answer is checked, so a test sees what was asked even when
    // the parent does not paint.
    m_lastRect = *rc;
    m_lastFrom = req->hWndFrom;
    m_lastKind = req->kind;
    if (!m_answer) return 0;
    // The fill has the area's size but starts at the request's x and y: an area (10, 10, 90, 40)
    // with x = y = 0 fills 80 x 30 at the target's origin.
    const int w = rc->right - rc->left, h = rc->bottom - rc->top;
    if (req->kind == 0 && req->pDC) {
        req->pDC->FillSolidRect(req->x, req->y, w, h, m_colour);
        return 1;
    }
    if (req->kind == 1 && req->pImage && !req->pImage->IsEmpty()) {
        // ArgbOf reorders COLORREF's bytes and the alpha is forced opaque: RGB(0x20, 0x40, 0x60)
        // becomes 0xFF204060.
        req->pImage->FillRect(req->x, req->y, w, h, 0xFF000000u | ArgbOf(m_colour));
        return 1;
    }
    return 0;
}

BOOL CTestParent::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_colour);
    return TRUE;
}

CTestTemplate::CTestTemplate(const char* caption, short w, short h, DWORD style, DWORD exStyle)
{
    // cdit starts at 0 and is counted up by Control; the template sits at (0, 0) in dialog units.
    const DLGTEMPLATE t = {style, exStyle, 0, 0, 0, w, h};
    Add(&t, sizeof(t));
    Word(0);  // no menu
    Word(0);  // the dialog class
    Text(caption);
    // The point size and face are read only because the default style includes DS_SETFONT.
    Word(9);
    Text("Arial");
}

void CTestTemplate::Control(WORD id, WORD atom, const char* cls, const char* text, DWORD style, short x, short y,
                            short w, short h)
{
    while (m_bytes.size() % 4) m_bytes.push_back(0);
    const DLGITEMTEMPLATE it = {WS_CHILD | WS_VISIBLE | style, 0, x, y, w, h, id};
    Add(&it, sizeof(it));
    if (atom) {
        // 0xFFFF followed by the atom is the ordinal form of a predefined class.
        Word(0xFFFF);
        Word(atom);
    } else {
        Text(cls);
    }
    Text(text);
    Word(0);  // no creation data
    // The header is reached again through data() because the inserts above may have moved the
    // buffer.
    ++((DLGTEMPLATE*)m_bytes.data())->cdit;
}

void CTestTemplate::Add(const void* p, size_t n)
{
    m_bytes.insert(m_bytes.end(), (const BYTE*)p, (const BYTE*)p + n);
}

void CTestTemplate::Word(WORD w)
{
    Add(&w, 2);
}

void CTestTemplate::Text(const char* s)
{
    // Each char becomes one UTF-16 unit; the cast through BYTE stops values above 0x7F from
    // sign-extending.
    for (; *s; ++s) Word((BYTE)*s);
    Word(0);
}

bool SaveWindowShot(HWND wnd, const char* name)
{
    return SaveWindowShotAs(wnd, ScreenshotPath(name).c_str());
}

namespace {

TOOLINFOA ToolOf(CWnd& control, char* text)
{
    TOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = control.m_hWnd;
    // The tool is found by the control's window and id 1.
    info.uId = 1;
    info.lpszText = text;
    return info;
}

}  // namespace

std::string ToolText(CToolTipCtrl& tooltip, CWnd& control)
{
    char text[256] = "";
    TOOLINFOA info = ToolOf(control, text);
    // If no such tool exists, the buffer stays empty and an empty string comes back.
    tooltip.SendMessage(TTM_GETTEXTA, sizeof(text), (LPARAM)&info);
    return text;
}

CRect ToolRect(CToolTipCtrl& tooltip, CWnd& control)
{
    TOOLINFOA info = ToolOf(control, nullptr);
    // (-1, -1, -1, -1) for a missing tool, so tests can tell it from an empty rectangle at the
    // origin.
    return tooltip.GetToolInfo(&info, &control, 1) ? CRect(info.rect) : CRect(-1, -1, -1, -1);
}

void UseRealControlSkins()
{
    using namespace Tembra;
    CUProgress::sm_imgPrgL.Free();
    CUProgress::sm_imgPrgS.Free();
    CUSwitchBox::sm_sfBackImg.Free();
    CUScrollBar::sm_sfImgH.Free();
    CUScrollBar::sm_sfImgV.Free();
    CUCheckBox::sm_imgBox.Free();
    CUCheckBox::sm_imgBoxS.Free();
    CURadioButton::sm_imgUI.Free();
    CUComboBox::sm_imgDropDown.Free();
    CUComboBox::sm_imgDropList.Free();
    CUSlider::sm_sfArrow.Free();
    CUWindowScrollBar::sm_sfImgV.Free();
    CUTabSheet::sm_imgSkinL.Free();
    CUTabSheet::sm_imgSkinS.Free();
    CUTabPage::sm_sfImg.Free();
}

namespace {

bool g_buttonHeld = false;
// The probe replaced by the constructor, which the destructor puts back.
Tembra::UIButtonHeldProbe g_systemButton = nullptr;

BOOL TestButtonHeld()
{
    return g_buttonHeld;
}

}  // namespace

CTestMouseButton::CTestMouseButton(bool held)
{
    g_buttonHeld = held;
    g_systemButton = Tembra::SetUIButtonHeldProbe(&TestButtonHeld);
}

CTestMouseButton::~CTestMouseButton()
{
    Tembra::SetUIButtonHeldProbe(g_systemButton);
}

void CTestMouseButton::Hold(bool held)
{
    g_buttonHeld = held;
}

const LostReleaseCase kLostReleases[3] = {{"another window takes the capture", kCaptureTaken},
                                          {"the capture is released", kCaptureReleased},
                                          {"the button goes up elsewhere", kButtonUpElsewhere}};

void LoseRelease(LostRelease way, CWnd& other, CTestMouseButton& button)
{
    switch (way) {
    // Taking the capture sends WM_CAPTURECHANGED to the window that held it.
    case kCaptureTaken: other.SetCapture(); break;
    case kCaptureReleased: ::ReleaseCapture(); break;
    // No message is sent here: the control only learns of it through the probe.
    case kButtonUpElsewhere: button.Hold(false); break;
    }
}

void PressKey(UINT key)
{
    HWND focus = ::GetFocus();
    ::PostMessage(focus, WM_KEYDOWN, key, 1);
    ::PostMessage(focus, WM_KEYUP, key, 0xC0000001);
    MSG msg;
    // The loop drains the thread's whole queue, not only the two keys.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message a window's PreTranslateMessage took (a dialog's IsDialogMessage, for one) is
        // not dispatched again.
        if (AfxPreTranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

CTbImage FlatImage(int w, int h, DWORD argb)
{
    CTbImage img;
    img.CreateFilled(w, h, 72.0, argb, TRUE);
    return img;
}

CTbImage FlatStrip(int cellWidth, int height, const std::vector<DWORD>& cells)
{
    CTbImage img;
    // The strip starts at 0, then cell i covers x from i * cellWidth: three cells of 10 start at
    // 0, 10 and 20.
    img.CreateFilled(cellWidth * (int)cells.size(), height, 72.0, 0, TRUE);
    for (size_t i = 0; i < cells.size(); ++i) img.FillRect((int)i * cellWidth, 0, cellWidth, height, cells[i]);
    return img;
}

CTbImage CaptureWindow(HWND wnd)
{
    return CaptureWindowDC(wnd);
}

DWORD Over(DWORD skin, COLORREF back, int opacity)
{
    // The skin's alpha is scaled by opacity: 0x80 at 50 percent gives 64.
    const int a = (int)(skin >> 24) * opacity / 100;
    DWORD out = 0;
    const DWORD b = ArgbOf(back);
    for (int shift : {0, 8, 16}) {
        const int s = (skin >> shift) & 0xFF, d = (b >> shift) & 0xFF;
        // Rounded blend per channel: s = 255, d = 0, a = 64 gives (16320 + 127) / 255 = 64. The
        // result's alpha byte stays 0.
        out |= (DWORD)((d * (255 - a) + s * a + 127) / 255) << shift;
    }
    return out;
}

bool Near(DWORD a, DWORD b, int tolerance)
{
    // Only the three colour bytes are compared; alpha is ignored.
    for (int shift : {0, 8, 16})
        if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}
