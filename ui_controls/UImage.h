// UImage.h - CUImage: the library's picture control. It shows a still picture (BMP, JPEG, PNG or TPF) or plays
// the frames of an animated GIF on a thread of its own, over a plain colour or the parent's background,
// optionally centred (SS_CENTERIMAGE), with an optional tooltip and a web link opened when it is clicked.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include <atomic>
#include <vector>

#include "SarnetApi.h"
#include "TbGifFile.h"
#include "TbImage.h"
#include "USkinInit.h"

// The control's own messages: the playing thread sends the first to have the current frame drawn and posts
// the third when its loops are done; the second starts playing from the first frame, endlessly.
#define WM_UI_IMGDRAWFRAME (WM_USER + 0xBF)
#define WM_UI_IMGPLAY (WM_USER + 0xC0)
#define WM_UI_IMGSTOP (WM_USER + 0xC1)

namespace Tembra {

class SARNET_API CUImage : public CUSkinInit<CStatic>
{
public:
    CUImage();
    virtual ~CUImage();

    // Releases the current picture first. type: "BMP", "JPG", "JPEG", "PNG", "TPF" or "GIF" in any case,
    // or null for the path's extension. Non-zero on success: for a GIF, the number of frames.
    BOOL LoadFile(const char* path, const char* type);
    // A still picture: one frame holding a copy of the image. Always 1.
    BOOL SetImage(CTbImage& image);
    void ReleaseImage();

    // Starts the playing thread at frame `start` (the last frame when it is past the end) for `loops` loops
    // (0: endless). 0 without a window, while playing, or with fewer than two frames.
    BOOL Play(unsigned start, unsigned loops);
    // Stops the thread and waits for it, still answering the messages it sends meanwhile. 0 when not playing.
    BOOL Stop();
    BOOL IsPlaying() const { return m_pThread && m_hStopEvent; }
    BOOL IsEmpty() const { return m_frames.empty(); }
    int GetFrameSize() const { return (int)m_frames.size(); }
    unsigned GetCurrentFrame() const { return m_nCurFrame; }
    int GetImageWidth() const { return m_nImageWidth; }
    int GetImageHeight() const { return m_nImageHeight; }

    // mode 1: the parent's background shows under the picture; any other: filled with the colour.
    void SetBackground(COLORREF colour, int mode, BOOL redraw);
    void GetBackground(COLORREF& colour, int& mode) const;
    // The link a click opens (only web addresses are opened); null clears it.
    void SetURL(const char* url);
    // The window rectangle that gives the client area the picture's size; with move the control takes it
    // (the result then in the parent's client coordinates).
    CRect FixSize(BOOL move);
    void SetTooltipText(const char* text, BOOL activate);
    void ActivateTooltip(BOOL activate);

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // How the playing thread waits between frames: on the stop event, for at most `milliseconds`. Tests
    // replace it to run the animation without waiting.
    virtual DWORD _WaitForStop(DWORD milliseconds);

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnNcPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static UINT __cdecl _fnThread(LPVOID param);
    void _DrawImage(CDC& dc);
    // The background the frames are composed over, at the client size.
    void _MakeBackground(CTbImage& image, const CRect& client);
    void _ForgetComposition();

public:
    CWinThread* m_pThread;
    HANDLE m_hStopEvent;  // auto-reset
    std::atomic<unsigned> m_nCurFrame;
    std::atomic<int> m_nLoopCount;
    unsigned m_nLoopLimit;  // 0: endless
    std::vector<CTbGifFrame> m_frames;
    int m_nImageWidth;
    int m_nImageHeight;
    COLORREF m_clrBk;
    int m_nBkMode;  // 1 transparent, 2 filled with m_clrBk
    CString m_strURL;
    CToolTipCtrl m_tooltip;
    CTbImage m_imgBack;  // the frames are composed here
    BOOL m_bPressed;
    CTbImage m_imgRestore;  // the picture before a frame that is to be undone (disposal 3)
    int m_nRestoreFrame;    // that frame, or -1
};

}  // namespace Tembra
