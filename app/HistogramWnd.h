// HistogramWnd.h - CHistogramWnd: the single-image page's histogram window (258 x 135). It counts the
// photograph's luminance, red, green and blue on a thread of its own and shows them over a grid with a grey
// ramp, and below them the shooting data of the EXIF and the picture's size, resolution and date. The context
// menu copies the picture to the clipboard with or without the information lines.
//
// The thread draws into a canvas of its own and posts UM_HISTOGRAMDONE however its drawing ends (an exception
// included); the window then takes that canvas over on its own thread. So the window never paints a canvas
// that is being drawn, the thread never waits on the window, the window may wait for the thread (Stop,
// destruction), and its busy state always ends.
#pragma once
#include <afxwin.h>

#include <atomic>

#include "TbImage.h"

namespace Tembra {
class CExif;
}

// Posted by the thread to the window when its canvas is finished: wParam the run's number.
const UINT UM_HISTOGRAMDONE = WM_APP + 0x111;

// The texts of the two information lines, as the window draws them.
struct HistogramInfoTexts
{
    CString strShooting;  // the first line: the shooting data, or the "DlgTitle" text without a picture
    CString strSize;      // the second line's left part: size and resolution
    CString strDate;      // the second line's right part: DateTimeOriginal, or the file's time without EXIF
};

class CHistogramWnd : public CWnd
{
public:
    CHistogramWnd();
    ~CHistogramWnd() override;

    // Counts and draws image (null or empty: the empty chart with the "DlgTitle" text) on a new thread, after
    // stopping a run that is still going. The three objects are borrowed: the caller leaves them unchanged
    // until the run has ended (IsBusy) or Stop. Throws CMMError when the thread cannot be made.
    void Start(CTbImage* image, Tembra::CExif* exif, CFileStatus* fileStatus);
    // Asks a running count to end, waits for the thread and shows what it drew from the partial counts.
    void Stop();
    // 1 from Start until the window has the run's canvas (or Stop has returned).
    BOOL IsBusy() const { return m_bBusy.load(); }
    // Draws the two information lines anew (after a rotation or a change of the EXIF); a run that is still
    // going is waited for first. redraw: repaint the window.
    void DrawHistogram(CTbImage* image, Tembra::CExif* exif, CFileStatus* fileStatus, BOOL redraw);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCopyWithInfo();
    afx_msg void OnCopyHistogram();
    afx_msg LRESULT OnHistogramDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The count on the thread: CountHistogram with the stop flag (a step of its own so that tests can hold it).
    virtual void _CountHistogram(DWORD counts[4][256], const BYTE* pixels, size_t n, const std::atomic<int>* stop);
    // What the two information lines say for a picture, its EXIF and its file status (any may be null).
    HistogramInfoTexts _InfoTexts(CTbImage* image, Tembra::CExif* exif, CFileStatus* fileStatus) const;
    // The thread's work: the chart of the run's picture and its information lines into the thread's canvas.
    virtual void _DrawCanvas();

    CWinThread* m_pThread;  // the running thread, kept (not auto-deleted) until it is waited for
    CTbImage m_imgCanvas;   // what the window shows; only the window's thread touches it
    CFont m_font;           // the information lines
    CTbImage* m_pImage;     // the last Start's photograph, EXIF and file status (borrowed)
    Tembra::CExif* m_pExif;
    CFileStatus* m_pFileStatus;
    DWORD m_nCounts[4][256];  // luminance, red, green, blue of the last run
    std::atomic<int> m_bBusy;
    std::atomic<int> m_bStop;  // read by the count; raised by Stop

private:
    static UINT _HistogramThread(LPVOID param);
    // The information lines on canvas; on either thread, each with its own canvas.
    void _DrawInfoLines(CTbImage& canvas, CTbImage* image, Tembra::CExif* exif, CFileStatus* fileStatus);
    // Waits for the thread and shows its canvas.
    void _TakeCanvas();
    BOOL _CopyRows(int rows);
    CString _Text(const char* key) const;

    CTbImage m_imgWork;  // the thread's canvas
    HWND m_hWndPost;     // where the thread posts
    CString m_strTitle;  // "DlgTitle", read on the window's thread for the run
    WPARAM m_nRun;
};
