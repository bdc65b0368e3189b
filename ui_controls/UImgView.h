// UImgView.h - CUImgView ("TembraImgView"): the library's picture viewer. Shows a CTbImage it does not own,
// zoomed between 0.01 and 16 (nearest neighbour), centred when smaller than the window and scrolled when
// larger, through a window-sized back buffer. Mouse tools zoom, rubber-band zoom and pan; a context menu
// zooms, copies the picture or a snapshot of the view and forwards Paste to the parent; scrolls and zooms
// are posted to the parent as WM_COMMAND IVN_SCROLLED. A view made with WS_HSCROLL / WS_VSCROLL also scrolls
// with its skinned scroll bars, which stay shown (disabled while the picture fits).
#pragma once
#include <afxwin.h>

#include <vector>

#include "SarnetApi.h"
#include "TbImage.h"
#include "USkinInit.h"
#include "UWindowScrollBar.h"

// Posted to the parent after a scroll or zoom made with notification: WM_COMMAND, wParam =
// MAKEWPARAM(control id, IVN_SCROLLED), lParam = the view's window.
#define IVN_SCROLLED 0x04C2

// The view's own commands (context menu); copy, cut and paste use the framework's edit ids.
#define ID_IMGVIEW_FITSIZE 381
#define ID_IMGVIEW_FULLSIZE 382
#define ID_IMGVIEW_PRINTSIZE 383
#define ID_IMGVIEW_ZOOMIN 384
#define ID_IMGVIEW_ZOOMOUT 385
#define ID_IMGVIEW_SNAP100 386
#define ID_IMGVIEW_SNAP50 387

namespace Tembra {

class SARNET_API CUImgView : public CUSkinInit<CWnd>
{
public:
    // Mouse tools (SetAction); 4 and 6 only set their cursor.
    enum { kToolZoomIn = 1, kToolZoomOut = 2, kToolPan = 3, kToolMove = 4, kToolCrop = 6 };

    CUImgView();
    virtual ~CUImgView();

    static BOOL RegisterWindowClass();
    static const char* GetWndClassName() { return sm_pszClassName; }

    // A non-null image is fitted; null shows the empty view. The caller keeps the image alive while shown.
    void SetImage(CTbImage* image);
    // Another picture of the same width, height and resolution, shown at the same zoom and scroll.
    void SwitchSameImage(CTbImage& image);
    CTbImage* GetImage() const { return m_pImage; }
    float GetZoomRate() const { return m_fZoomRate; }
    float GetZoomRateMax() const { return 16.0f; }
    float GetZoomRateMin() const { return 0.01f; }
    POINT GetZoomPos() const { return {m_nScrollX, m_nScrollY}; }

    void ZoomTo(float rate, BOOL redraw);  // clamped to 0.01..16; the scroll position recentred
    void ZoomIn(const POINT* at);          // one step of the zoom table; the anchor (logical) moves to the centre
    void ZoomOut(const POINT* at);
    void ZoomToFitSize();  // never enlarges
    void ZoomToFullSize();
    void ZoomToPrintSize();  // the printed size on this display
    void ScrollTo(long x, long y, BOOL notify, BOOL redraw);

    int SetAction(int tool);  // returns the previous tool
    int GetAction() const { return m_nAction; }

    // Client to logical (zoomed-image) coordinates.
    void DPtoLP(POINT& pt) const;
    void DPtoLP(RECT& rc) const;

    // Paints the view (or `area` of it, client coordinates) into `dc`.
    void DrawImage(CDC* dc, CRect* area);

    static const float m_afZoomRate[24];
    static const char* const sm_pszClassName;

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnDestroy();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnFitSize();
    afx_msg void OnFullSize();
    afx_msg void OnPrintSize();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnSnap100();
    afx_msg void OnSnap50();
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    DECLARE_MESSAGE_MAP()

private:
    BOOL _HasImage() const { return m_pImage && !m_pImage->IsEmpty(); }
    CSize _ClientSize() const;
    // Where the zoomed picture starts in the client area (it is centred along an axis where it is smaller).
    CPoint _ImageOffset() const;
    void _ApplyZoom(float rate);  // ZoomTo, keep the scroll position (notifying), repaint
    void _ZoomStep(const POINT* at, BOOL in);
    void _ZoomToBand(CPoint release);
    void _Repaint();
    void _Notify();
    void _DrawImageForScroll(CDC* dc, int dx, int dy);
    void _Resize(int cx, int cy);
    void _DrawUpdate(CDC* dc, const CRect& area, const CPoint& offset, const CSize& visible);
    void _ComposeBuffer(const CRect& update, const CPoint& offset);
    void _UpdateColumnMap();
    void _SnapshotToClipboard(BOOL half);
    void _UpdateScrollBars();
    void _OnScrollBar(BOOL vertical, UINT code);

public:
    HCURSOR m_hCurMove;
    HCURSOR m_hCurPan;
    HCURSOR m_hCurZoomIn;
    HCURSOR m_hCurZoomOut;
    HCURSOR m_hCurCrop;
    CTbImage m_imgEmpty;      // drawn centred while no image is shown
    DWORD m_argbBkColor;      // under a blended image, and the fill of the back buffer
    DWORD m_argbSnapBkColor;  // the view around the image, and the margins of snapshots
    BOOL m_bMenuCut;
    BOOL m_bMenuCopy;
    BOOL m_bMenuPaste;
    BOOL m_bMenuZoom;
    float m_fScreenDpi;
    BOOL m_bBlendDraw;  // compose the image over m_argbBkColor instead of copying it
    int m_nAction;
    POINT m_ptDown;
    POINT m_ptLast;
    BOOL m_bDragging;
    CTbImage m_imgBuffer;  // back buffer of the client size
    CTbImage* m_pImage;    // never owned
    CDC m_dcMem;
    RECT m_rcZoom;  // 0, 0, zoomed width, zoomed height
    int m_nScrollX;
    int m_nScrollY;
    float m_fZoomRate;

private:
    // The nearest-neighbour sampling of the zoomed picture across, made once per zoom and picture width and
    // kept between paints: the source column of each zoomed column. Zoomed columns in..out read the picture;
    // the others lie outside its clip rectangle.
    struct ColumnMap
    {
        std::vector<int> column;
        int zoomed = -1, source = -1, clipLeft = 0, clipRight = 0;
        int in = 0, out = 0;
        bool identity = false;  // full size: column z is source column z
    };
    ColumnMap m_map;
    CTbImage m_imgRow;  // one row of samples, composed over the buffer when drawing blended
    CRgn m_rgnScroll;   // what a scroll uncovered
    // The skinned bars over the window's own scroll bars (bound only when the window has them).
    CUWindowScrollBar m_sbHorz;
    CUWindowScrollBar m_sbVert;
};

}  // namespace Tembra
