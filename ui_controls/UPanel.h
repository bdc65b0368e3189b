// UPanel.h - CUPanel: a child dialog panel whose native caption and edges give way to a caption strip of its
// own ("panel_caption.png" as a pattern, or a colour, with an icon and a text) above a plain body, with an
// optional flat frame and rounded corners. It answers its controls' background requests, so skinned
// controls on it show the strip or the body behind them. Enter and Escape do not close it.
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"
#include "TbImage.h"

namespace Tembra {

class SARNET_API CUPanel : public CDialog
{
public:
    CUPanel();
    CUPanel(const char* templateName, CWnd* parent);
    CUPanel(UINT templateId, CWnd* parent);
    virtual ~CUPanel();

    // Caption text (null: empty), icon (copied; null or empty clears it) and their arrangement (0..2, as
    // CUStatic::_CalcBoundRect places them).
    void Set(const char* caption, CTbImage* icon, int arrange, BOOL redraw);
    // The strip's height (negative: 0) and colour; with an image the strip is that image as a pattern,
    // without one a plain strip of the colour.
    void SetCaption(long height, COLORREF colour, CTbImage* image, BOOL redraw);
    long GetCaptionHeight() const { return m_nCaptionHeight; }

    // Answers a background request with a plain colour when the requested rectangle's top-left or
    // bottom-right corner lies in `area`; 1 when it painted.
    static LRESULT _OnCopyClient(CRect& area, COLORREF colour, WPARAM wParam, LPARAM lParam);

protected:
    void OnOK() override {}
    void OnCancel() override {}
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnEnable(BOOL bEnable);
    DECLARE_MESSAGE_MAP()

private:
    void _Init();
    int _FrameWidth() const;  // 2 thick frame, 1 static edge, 0 none
    void _InvalidateCaption(BOOL redraw);
    void _MakeCaptionBrush();
    LRESULT _OnDrawParentBkgnd(WPARAM wParam, LPARAM lParam);

public:
    CTbImage m_imgIcon;
    CString m_strCaption;
    int m_nArrange;
    long m_nCaptionHeight;
    COLORREF m_crCaption;
    CTbImage m_imgCaption;
    CBrush m_brCaption;
    int m_nBkMode;  // 2 the body is filled with m_crBk; 1 the parent's background shows through
    COLORREF m_crBk;
    CRgn m_rgnWnd;  // a region of ours until it is given to the window (then the system owns it)
    DWORD m_dwSavedStyle;
    DWORD m_dwSavedExStyle;
    BOOL m_bActive;
};

}  // namespace Tembra
