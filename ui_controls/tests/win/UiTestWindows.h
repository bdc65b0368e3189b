// UiTestWindows.h - helpers of the control tests: a parent window that answers (or ignores) background
// requests with a flat colour, flat-colour skins, and reading back what a window shows.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "Sarnet.h"
#include "TbImage.h"
#include "TbTestFiles.h"
#include "WaitUntil.h"

namespace Tembra {
class CUSwitchBox;
}

// A visible top-level window that answers WM_UI_DRAWPARENTBKGND with `colour` while `answer` is set,
// records the last request, and collects the WM_COMMAND and WM_NOTIFY notifications of its children.
class CTestParent : public CWnd
{
public:
    CTestParent(COLORREF colour = RGB(0x20, 0x40, 0x60));
    BOOL CreateTop(int width = 400, int height = 200);

    struct Command
    {
        int id, code, curSel, prevSel;
    };

    COLORREF m_colour;
    BOOL m_answer = TRUE;
    RECT m_lastRect = {};
    HWND m_lastFrom = nullptr;
    int m_lastKind = -1;
    std::vector<Command> m_commands;
    Tembra::CUSwitchBox* m_pWatched = nullptr;  // a switch box whose selection each command records
    std::vector<NMHDR> m_notifications;         // the WM_NOTIFY headers of its children
    LRESULT m_notifyAnswer = 0;                 // what every WM_NOTIFY is answered

protected:
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    afx_msg LRESULT OnDrawParentBkgnd(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// An in-memory dialog template: the header with its font (Arial 9), then each control aligned to a DWORD.
class CTestTemplate
{
public:
    CTestTemplate(const char* caption, short w, short h,
                  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME, DWORD exStyle = 0);
    // atom: one of the predefined classes (0x0080 button, 0x0082 static), or 0 to name the class.
    void Control(WORD id, WORD atom, const char* cls, const char* text, DWORD style, short x, short y, short w,
                 short h);
    const DLGTEMPLATE* Get() const { return (const DLGTEMPLATE*)m_bytes.data(); }

private:
    void Add(const void* p, size_t n);
    void Word(WORD w);
    void Text(const char* s);
    std::vector<BYTE> m_bytes;
};

// Saves what the window shows, frame included, as build/screenshots/<name>: opaque, and white where the
// window's region leaves no window. False when nothing could be taken or written.
bool SaveWindowShot(HWND wnd, const char* name);
// The text and the rectangle of a control's tooltip tool (id 1).
std::string ToolText(CToolTipCtrl& tooltip, CWnd& control);
CRect ToolRect(CToolTipCtrl& tooltip, CWnd& control);
// Empties the controls' shared skin images, which tests replace with flat ones, so that the next control
// reads the real skins again (for screenshots).
void UseRealControlSkins();
// Plays the primary mouse button for the controls that ask whether a press still goes on (the test display
// has no real mouse): while the object lives the button counts as held or up as the test says.
class CTestMouseButton
{
public:
    explicit CTestMouseButton(bool held = true);
    ~CTestMouseButton();
    CTestMouseButton(const CTestMouseButton&) = delete;
    CTestMouseButton& operator=(const CTestMouseButton&) = delete;
    void Hold(bool held);
};
// The ways a press can end without its release reaching the control that was pressed, for tests that go through
// them all (kLostReleases, with their names).
enum LostRelease { kCaptureTaken, kCaptureReleased, kButtonUpElsewhere };
struct LostReleaseCase
{
    const char* name;
    LostRelease way;
};
extern const LostReleaseCase kLostReleases[3];
// Loses the release that way: `other` takes the capture, the capture is released, or the button goes up.
void LoseRelease(LostRelease way, CWnd& other, CTestMouseButton& button);
// Posts a key press and release to the focused control and runs them through the keyboard handling of the
// windows above it (a dialog's IsDialogMessage), as a modal loop would.
void PressKey(UINT key);
// An image of `w` x `h` filled with one ARGB value.
CTbImage FlatImage(int w, int h, DWORD argb);
// A strip of equal cells, each one flat colour.
CTbImage FlatStrip(int cellWidth, int height, const std::vector<DWORD>& cells);
// What the window shows on screen (its whole window rectangle), as an image.
CTbImage CaptureWindow(HWND wnd);
inline DWORD Rgb(DWORD argb)
{
    return argb & 0x00FFFFFF;
}
inline DWORD ArgbOf(COLORREF c)
{
    return ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}
// The colour at (x, y) without its alpha.
inline DWORD Px(const CTbImage& img, int x, int y)
{
    return Rgb(PixelAt(img, x, y));
}
// A skin pixel (ARGB, straight alpha) composed over an opaque background at `opacity` percent, as RGB.
DWORD Over(DWORD skin, COLORREF back, int opacity);
// Each channel within `tolerance`.
bool Near(DWORD a, DWORD b, int tolerance);
