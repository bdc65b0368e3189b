// HistogramWnd.cpp - the window, its thread and the hand-over of the thread's canvas; the chart itself is
// drawn by HistogramChart, the information lines' texts come from HistogramInfo.
#include "HistogramWnd.h"

#include <afxres.h>

#include "Exif.h"
#include "HistogramChart.h"
#include "HistogramCount.h"
#include "HistogramInfo.h"
#include "MMError.h"
#include "PellucineApp.h"
#include "TbGdi.h"
#include "ThreadEndPost.h"
#include "UIEngine.h"

namespace {

// The fill for both canvases: colour zero with the top byte set.
const DWORD kCanvasBlack = 0xFF000000;
const double kCanvasDpi = 96.0;
// Text positions in canvas pixels: the two left lines start 4 pixels in, and the date is
// right-aligned on its own row.
const int kTextLeft = 4, kLine1Y = 109, kDateY = 122, kLine2Y = 123;

// The text's width in the device context's font.
int TextWidth(HDC dc, const CString& text)
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    return size.cx;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHistogramWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONUP()
    ON_COMMAND(ID_EDIT_COPY, &CHistogramWnd::OnCopyWithInfo)
    ON_COMMAND(ID_EDIT_CUT, &CHistogramWnd::OnCopyHistogram)
    ON_MESSAGE(UM_HISTOGRAMDONE, &CHistogramWnd::OnHistogramDone)
END_MESSAGE_MAP()

CHistogramWnd::CHistogramWnd()
    : m_pThread(nullptr), m_pImage(nullptr), m_pExif(nullptr), m_pFileStatus(nullptr), m_nCounts(), m_bBusy(0),
      m_bStop(0), m_hWndPost(nullptr), m_nRun(0)
{
}

CHistogramWnd::~CHistogramWnd()
{
    Stop();
}

int CHistogramWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    // Two canvases: the thread draws into m_imgWork while OnPaint shows m_imgCanvas, and
    // _TakeCanvas swaps them; if either cannot be made, creation fails.
    for (CTbImage* canvas : {&m_imgCanvas, &m_imgWork}) {
        if (!canvas->CreateFilled(kHistogramCanvasWidth, kHistogramCanvasHeight, kCanvasDpi, kCanvasBlack, TRUE))
            return -1;
    }
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    // NT-family systems get an 11-pixel MS Gothic and others a 9-pixel Tahoma; a negative height
    // asks GDI for character height rather than cell height.
    const BOOL nt = ::GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    m_font.CreateFont(nt ? -11 : -9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, nt ? "MS Gothic" : "Tahoma");
    return 0;
}

void CHistogramWnd::OnDestroy()
{
    CWnd::OnDestroy();
    // Stop joins the thread before the canvases it writes into are freed.
    Stop();
    m_imgCanvas.Free();
    m_imgWork.Free();
    m_pImage = nullptr;
    m_pExif = nullptr;
}

void CHistogramWnd::Start(CTbImage* image, Tembra::CExif* exif, CFileStatus* fileStatus)
{
    // A running count is finished and its canvas taken before the pointers it reads are replaced.
    if (m_pThread) Stop();
    m_pImage = image;
    m_pExif = exif;
    m_pFileStatus = fileStatus;
    m_strTitle = _Text("DlgTitle");
    // The thread posts to this copied handle, and m_nRun tags the run so OnHistogramDone can drop
    // a late message from an earlier run.
    m_hWndPost = m_hWnd;
    m_bStop = 0;
    m_bBusy = 1;
    m_nRun++;
    // While the thread counts, the window shows the empty chart under the "Calculating" text.
    DrawHistogramLayout(m_imgCanvas);
    CWinThread* thread =
        AfxBeginThread(&CHistogramWnd::_HistogramThread, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!thread) {
        m_bBusy = 0;
        // With no thread, busy is cleared so OnPaint stops showing the text, and the caller gets a
        // CMMError.
        throw CMMError(_Text("CreateFailed"));
    }
    thread->m_bAutoDelete = FALSE;
    m_pThread = thread;
    ::ResumeThread(thread->m_hThread);
    if (m_hWnd) Invalidate(FALSE);
}

UINT CHistogramWnd::_HistogramThread(LPVOID param)
{
    if (!param) return (UINT)-1;
    CHistogramWnd* self = static_cast<CHistogramWnd*>(param);
    // Constructed before the try, so it lives through every way out of the drawing.
    const CThreadEndPost done(self->m_hWndPost, UM_HISTOGRAMDONE, self->m_nRun);  // busy until the window hears
    try {
        self->_DrawCanvas();
    } catch (CException* e) {
        // MFC exceptions caught by pointer must be deleted by the catcher.
        e->Delete();
    } catch (...) {
        // A chart that could not be finished shows as far as it was drawn. Nothing is reported from here: a
        // message box would make this thread wait on the windows of the thread that may be waiting for it.
    }
    return 0;
}

void CHistogramWnd::_DrawCanvas()
{
    DrawHistogramLayout(m_imgWork);
    // A missing or empty image gets only the layout and the info lines.
    if (m_pImage && !m_pImage->IsEmpty()) {
        // Width × height is formed in 64 bits: 70000 × 70000 = 4.9e9 pixels would not fit 32 bits.
        const unsigned long long pixels = (unsigned long long)m_pImage->GetWidth() * m_pImage->GetHeight();
        _CountHistogram(m_nCounts, m_pImage->GetBits(), (size_t)pixels, &m_bStop);
        DrawHistogramBars(m_imgWork, m_nCounts, pixels);
    }
    _DrawInfoLines(m_imgWork, m_pImage, m_pExif, m_pFileStatus);
}

void CHistogramWnd::_CountHistogram(DWORD counts[4][256], const BYTE* pixels, size_t n, const std::atomic<int>* stop)
{
    CountHistogram(counts, pixels, n, stop);
}

LRESULT CHistogramWnd::OnHistogramDone(WPARAM wParam, LPARAM)
{
    // A message of a run that Stop has already taken over is dropped.
    if (m_pThread && wParam == m_nRun) _TakeCanvas();
    return 0;
}

void CHistogramWnd::Stop()
{
    if (!m_pThread) return;
    // m_bStop is raised only across the wait so that the count can end early, then lowered for the
    // next run; the canvas is still swapped in.
    m_bStop = 1;
    _TakeCanvas();
    m_bStop = 0;
}

void CHistogramWnd::_TakeCanvas()
{
    ::WaitForSingleObject(m_pThread->m_hThread, INFINITE);
    // The wait above is why m_bAutoDelete was cleared: the CWinThread and its handle stay valid
    // until this delete.
    delete m_pThread;
    m_pThread = nullptr;
    // The finished work canvas becomes the shown one, and the old one becomes the next run's work
    // canvas, which _DrawCanvas redraws from the layout.
    m_imgCanvas.Swap(m_imgWork);
    m_bBusy = 0;
    if (m_hWnd) Invalidate(FALSE);
}

void CHistogramWnd::DrawHistogram(CTbImage* image, Tembra::CExif* exif, CFileStatus* fileStatus, BOOL redraw)
{
    // Any running count is finished first so that two threads never draw at once; then only the
    // info lines are redrawn on the shown canvas, and the bars are kept.
    if (m_pThread) _TakeCanvas();
    m_strTitle = _Text("DlgTitle");
    _DrawInfoLines(m_imgCanvas, image, exif, fileStatus);
    if (redraw && m_hWnd) Invalidate(TRUE);
}

HistogramInfoTexts CHistogramWnd::_InfoTexts(CTbImage* image, Tembra::CExif* exif, CFileStatus* fileStatus) const
{
    HistogramInfoTexts texts;
    // With no image, only the title goes into the first line, and the size and date stay empty.
    if (!image || image->IsEmpty()) {
        texts.strShooting = m_strTitle;
        return texts;
    }
    if (exif && !exif->IsEmpty()) {
        texts.strShooting = HistogramShootingLine(*exif).c_str();
        texts.strDate = HistogramShootingDate(*exif).c_str();
    }
    texts.strSize = HistogramSizeLine(*image).c_str();
    // The file's modification time gives the date only when EXIF exists but is empty and the
    // status names a file; a null exif leaves the date empty.
    if (exif && exif->IsEmpty() && fileStatus && fileStatus->m_szFullName[0])
        texts.strDate = fileStatus->m_mtime.Format("%Y-%m-%d %H:%M:%S");
    return texts;
}

void CHistogramWnd::_DrawInfoLines(CTbImage& canvas, CTbImage* image, Tembra::CExif* exif, CFileStatus* fileStatus)
{
    if (canvas.IsEmpty()) return;
    ClearHistogramInfoBands(canvas);
    CTbMemoryDC dc(nullptr);
    // If the canvas bitmap cannot be selected, no text is written.
    if (!dc.Select(canvas.GetBitmap())) return;
    CTbSelectObject font(dc, m_font.GetSafeHandle());
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::SetBkMode(dc, TRANSPARENT);
    const auto textOut = [&](int x, int y, const CString& text) { ::TextOutA(dc, x, y, text, text.GetLength()); };

    const HistogramInfoTexts texts = _InfoTexts(image, exif, fileStatus);
    textOut(kTextLeft, kLine1Y, texts.strShooting);
    textOut(kTextLeft, kLine2Y, texts.strSize);
    // A date 120 pixels wide starts at canvas width − 4 − 120, so it ends 4 pixels from the right
    // edge.
    textOut(kHistogramCanvasWidth - kTextLeft - TextWidth(dc, texts.strDate), kDateY, texts.strDate);
    ::GdiFlush();  // the pixels are read without GDI from here on
}

void CHistogramWnd::OnPaint()
{
    CPaintDC dc(this);
    m_imgCanvas.Draw(dc.GetSafeHdc(), 0, 0, SRCCOPY);
    // While busy, the shown canvas is the empty layout, and the Calculating text is centred on it
    // with its bottom on the middle row.
    if (!IsBusy()) return;
    CTbSelectObject font(dc.GetSafeHdc(), Tembra::GetUIEngine()->m_fontNormal12.GetSafeHandle());
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    const CString text = _Text("Calculating");
    dc.TextOut(kHistogramCanvasWidth / 2, kHistogramCanvasHeight / 2, text);
}

BOOL CHistogramWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the canvas covers the window
}

void CHistogramWnd::OnRButtonUp(UINT nFlags, CPoint point)
{
    CMenu menu;
    if (menu.CreatePopupMenu()) {
        menu.AppendMenu(MF_STRING, ID_EDIT_CUT, _Text("CopyH"));
        menu.AppendMenu(MF_STRING, ID_EDIT_COPY, _Text("CopyHE"));
        ClientToScreen(&point);
        // The chosen command comes back through this window's message map: Cut copies the chart
        // rows only, and Copy copies the whole canvas with the info lines.
        menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    }
    CWnd::OnRButtonUp(nFlags, point);
    menu.DestroyMenu();
}

void CHistogramWnd::OnCopyWithInfo()
{
    _CopyRows(kHistogramCanvasHeight);
}

void CHistogramWnd::OnCopyHistogram()
{
    _CopyRows(kHistogramChartHeight);
}

BOOL CHistogramWnd::_CopyRows(int rows)
{
    // The canvas's top rows are the last ones of its bottom-up storage.
    if (m_imgCanvas.IsEmpty() || rows > m_imgCanvas.GetHeight()) return FALSE;
    const int width = m_imgCanvas.GetWidth();
    // For a canvas H rows high, the top `rows` rows start at stored row H − rows;
    // kHistogramChartHeight rows take only the chart and leave out the info lines below it.
    const DWORD* top = (const DWORD*)m_imgCanvas.GetBits() + (size_t)(m_imgCanvas.GetHeight() - rows) * width;
    CTbImage copy;
    // FALSE when either building the image from those rows or the clipboard step fails.
    return copy.Create(width, rows, kCanvasDpi, top, TRUE) && copy.CopyToClipboard(m_hWnd);
}

CString CHistogramWnd::_Text(const char* key) const
{
    // Every window text comes from the ini's DlgHistogram section.
    return GetPellucineApp()->m_ini.GetString("DlgHistogram", key).c_str();
}
