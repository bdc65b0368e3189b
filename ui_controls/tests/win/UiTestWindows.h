// UiTestWindows.h - helpers of the control tests: a parent window that answers (or ignores) background
// requests with a flat colour, flat-colour skins, and reading back what a window shows.
#pragma once
#include <afxwin.h>

#include <string>
#include <vector>

#include "Sarnet.h"
#include "TbImage.h"
#include "TbTestFiles.h"

namespace Tembra {
class CUSwitchBox;
}

// A visible top-level window that answers WM_UI_DRAWPARENTBKGND with `colour` while `answer` is set,
// records the last request, and collects the WM_COMMAND notifications of its children.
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

protected:
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDrawParentBkgnd(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// Delivers pending messages of this thread (paints included).
void PumpMessages();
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
