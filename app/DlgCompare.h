// DlgCompare.h - CDlgCompare: the single-image page's full-screen comparison of the unprocessed and the
// processed photograph in two image views: one after the other, side by side or one above the other, chosen
// with the keyboard (Tab, Space, Page Up/Down, 1-4), Ctrl giving the second view the first one's zoom and
// scroll position. Enter and Esc close it. The images belong to the host and must outlive the dialog.
//
// Opening it for the page's photograph and its result (the single-image page's compare button):
//     CDlgCompare dlg(nullptr);
//     dlg.m_pBefore = &source;  // the unprocessed picture
//     dlg.m_pAfter = &result;   // the processed one; may be empty (nothing applied yet)
//     dlg.DoModal();            // the result is not used
// It starts side by side on every opening.
#pragma once
#include <afxwin.h>

#include "UImgView.h"

class CTbImage;

class CDlgCompare : public CDialog
{
public:
    explicit CDlgCompare(CWnd* parent = nullptr);
    ~CDlgCompare() override;

    // Layouts: 1 the unprocessed picture on the whole screen, 2 the processed one, 3 side by side, 4 one above
    // the other (the second view is out of sight in 1 and 2).
    enum { kLayoutBefore = 1, kLayoutAfter = 2, kLayoutSideBySide = 3, kLayoutAbove = 4 };
    // The views' ids.
    enum { kIdFirstView = 119, kIdSecondView = 120 };

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The two views' rectangles of a layout in a client area of width x height (x, y, width, height).
    static void LayoutRects(int layout, int width, int height, CRect& first, CRect& second);

    Tembra::CUImgView* m_pView1;  // owned; null outside the dialog's life
    Tembra::CUImgView* m_pView2;
    int m_nLayout;
    CRect m_rcClient;     // covers the screen
    CTbImage* m_pBefore;  // not owned; set by the host before DoModal
    CTbImage* m_pAfter;   // not owned; may be empty (nothing processed yet)

protected:
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // A layout key arrives as a posted keypad key ('1'..'4' on the keypad) and is applied when it comes.
    void _PostLayout(const MSG& key, int layout);
    void _ApplyLayout(int layout);
    void _SameZoom();
    Tembra::CUImgView* _CreateView(UINT id, const CRect& rect, CTbImage* image);
};
