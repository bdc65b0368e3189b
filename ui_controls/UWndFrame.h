// UWndFrame.h - CUWndFrame: the skinned frame of a top-level window, written once for CUDialog and
// CUFrameWnd (through CUFrameHost, which passes their messages here). It paints the caption with its icon,
// title and caption buttons and the borders from a stuUIWndData skin, hit-tests the buttons and the sizing
// edges, runs the caption buttons, gives the window its region with rounded top corners, fills the client
// area from the skin and answers the controls' background requests with the same fill.
#pragma once
#include <afxwin.h>

#include "Sarnet.h"
#include "UIWndData.h"

namespace Tembra {

class SARNET_API CUWndFrame
{
public:
    // Copies every field of `skin` and uses the copy.
    void SetWndSkin(const stuUIWndData& skin, BOOL redraw);
    // Copies the caption icon (null or empty: none) and repaints the frame.
    void SetIconEx(CTbImage* icon);
    BOOL IsActivate() const { return m_bActivate; }

    // Fills a record with built-in skin 0 "Aqua", 1 "Aqua Wide" (a 32-row toolbar band at the top of the
    // client area) or 2 "Aqua Wide Large" (55 rows), its pictures read from the engine's skin folder.
    static void FillBuiltInSkin(stuUIWndData& record, int type);

protected:
    explicit CUWndFrame(CWnd& wnd);
    ~CUWndFrame();
    CUWndFrame(const CUWndFrame&) = delete;
    CUWndFrame& operator=(const CUWndFrame&) = delete;

    // The seven rectangles of the caption geometry, in screen coordinates.
    struct stuCaptionPos
    {
        CRect rcCaption, rcClient, rcDrag, rcIcon, rcClose, rcMax, rcMin;
    };

    // Steps of the window classes' handlers (each class adds what its own base class needs).
    void _UseSkin(stuUIWndData& record, BOOL redraw);
    void _OnNcCreate();  // after a successful default creation
    void _OnNcDestroy();
    void _OnNcCalcSize(NCCALCSIZE_PARAMS* params);
    LRESULT _OnNcHitTest(CPoint point, BOOL sizingZones);
    void _OnNcLButtonDown(UINT hit);
    void _OnNcLButtonUp(UINT hit);
    void _OnNcMouseMove(UINT hit);
    void _OnLButtonUp(CPoint point);
    void _OnMouseMove(CPoint point);
    void _OnActivate(UINT state);
    void _SetWindowRegion();       // the region step of WM_SIZE
    void _RepaintToolbarBand();    // the client's top band of the skin's toolbar height
    BOOL _OnEraseBkgnd(CDC* pDC);  // the skin's client fill
    void _CalcWindowRect(LPRECT clientRect) const;
    // The messages the frame answers in the window's DefWindowProc; FALSE for every other one.
    BOOL _FrameDefWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    void _CalcCaptionPos(stuCaptionPos& pos) const;
    void _DrawWnd();

    stuUIWndData m_wndData;    // the window's own copy of a caller's skin
    stuUIWndData* m_pWndData;  // the skin in use: a built-in record or m_wndData
    CRgn m_rgnWnd;             // a window region the system has not taken (yet)
    CTbImage m_imgIcon;        // caption icon
    CTbImage m_imgCaption;     // back buffer of the caption
    BOOL m_bActivate;
    int m_nDownHit;  // hit code on which the left button went down in the non-client area (0 none)
    int m_nHotHit;   // hit code under the mouse in the non-client area
    BOOL m_bTracking;

private:
    void _ResetState();
    BOOL _ComposeCaption(const stuCaptionPos& pos, CRect& title);
    void _DrawCaption(HDC dc, CRect title);
    void _DrawBorders(HDC dc, int width, int height);
    const CTbImage& _FrameImage() const;
    int _ButtonColumn(int hit, BOOL usable) const;
    void _SetHotHit(int hit);
    LRESULT _DefaultWithoutCaption(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT _AnswerBkgndRequest(const RECT* rect, const stuUIBkgndRequest* request);

    CWnd& m_wnd;
};

}  // namespace Tembra
