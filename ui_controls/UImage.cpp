// UImage.cpp - CUImage: loading still and animated pictures, the playing thread and its stop, composing the
// frames into the back buffer by their disposal, and the click that opens the link.
#include "UImage.h"

#include <memory>

#include "TbImageLoader.h"
#include "TbUtil.h"
#include "UIBkgnd.h"
#include "UIEngine.h"
#include "UIFitSize.h"
#include "UIShell.h"
#include "UITooltip.h"
#include "UStatic.h"

namespace Tembra {

// The control's own WM_UI_* messages are not listed here; DefWindowProc handles them.
BEGIN_MESSAGE_MAP(CUImage, CUSkinInit<CStatic>)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The file class of a still-picture type; null for any other type.
std::unique_ptr<CTbImageFile> StillFileOf(const std::string& type)
{
    // JPG and JPEG both map to the JPEG format. GIF is absent because LoadFile reads it
    // separately, into frames.
    const struct
    {
        const char* name;
        ImageFormat format;
    } kTypes[] = {{"BMP", TB_FORMAT_BMP},
                  {"JPG", TB_FORMAT_JPEG},
                  {"JPEG", TB_FORMAT_JPEG},
                  {"PNG", TB_FORMAT_PNG},
                  {"TPF", TB_FORMAT_TPF}};
    for (const auto& t : kTypes)
        if (CompareText(type.c_str(), t.name, 1) == 0) return CreateImageFile(t.format);
    return nullptr;
}

}  // namespace

// Starts empty and not playing, filled with the button-face colour (mode 2), with no frame saved
// for restoring.
CUImage::CUImage()
    : m_pThread(nullptr), m_hStopEvent(nullptr), m_nCurFrame(0), m_nLoopCount(0), m_nLoopLimit(0), m_nImageWidth(0),
      m_nImageHeight(0), m_clrBk(::GetSysColor(COLOR_BTNFACE)), m_nBkMode(2), m_bPressed(FALSE), m_nRestoreFrame(-1)
{
}

CUImage::~CUImage()
{
    // ReleaseImage stops the playing thread before the frames and buffers it reads are destroyed.
    ReleaseImage();
    if (m_tooltip.GetSafeHwnd()) m_tooltip.DestroyWindow();
}

BOOL CUImage::LoadFile(const char* path, const char* type)
{
    ReleaseImage();
    if (!path) return FALSE;
    std::string kind;
    if (type) {
        kind = type;
    } else {
        std::string title;
        // Without a type, SplitFileExt fills kind from the path.
        SplitFileExt(title, kind, path, '\\');
    }
    BOOL result = FALSE;
    if (CompareText(kind.c_str(), "GIF", 1) == 0) {
        COLORREF background = 0;
        // LoadGifFrames fills the frames and the size. The background colour it reports is not
        // used here.
        result = LoadGifFrames(path, m_nImageWidth, m_nImageHeight, m_frames, background);
        // A failed GIF load leaves the size at zero, so FixSize and the centring see no picture.
        if (!result) m_nImageWidth = m_nImageHeight = 0;
    } else if (std::unique_ptr<CTbImageFile> file = StillFileOf(kind)) {
        // SetImage copies the picture into a frame, so the file object can go at the end of this
        // block.
        if (file->Load(path, 0) && file->GetImage()) result = SetImage(*file->GetImage());
    }
    if (GetSafeHwnd()) Invalidate();
    return result;
}

// The picture may be one of the control's own frames (m_frames is public): it is copied before the frames are
// released.
BOOL CUImage::SetImage(CTbImage& image)
{
    CTbGifFrame frame;
    frame.m_image = image;
    frame.m_nRight = image.GetWidth();
    frame.m_nBottom = image.GetHeight();
    // A delay of -1 would make the playing thread wait on the stop event alone. Play refuses a
    // single frame anyway.
    frame.m_nDelay = -1;
    // Disposal 2 makes _DrawImage refill the background before the frame is drawn, except on a
    // freshly built buffer.
    frame.m_nDisposal = 2;
    ReleaseImage();
    m_frames.push_back(frame);
    m_nImageWidth = frame.m_nRight;
    m_nImageHeight = frame.m_nBottom;
    if (GetSafeHwnd()) Invalidate();
    return TRUE;
}

void CUImage::ReleaseImage()
{
    // Stop comes first, so the thread no longer reads m_frames or m_nCurFrame when they are
    // cleared below.
    Stop();
    m_nCurFrame = 0;
    m_nLoopCount = 0;
    m_nImageWidth = m_nImageHeight = 0;
    m_frames.clear();
    m_imgBack.Free();
    _ForgetComposition();
}

void CUImage::_ForgetComposition()
{
    m_imgRestore.Free();
    m_nRestoreFrame = -1;
}

BOOL CUImage::Play(unsigned start, unsigned loops)
{
    // A window is needed because the thread sends its draws to it. A single frame has nothing to
    // animate.
    if (!GetSafeHwnd() || IsPlaying() || m_frames.size() < 2) return FALSE;
    const unsigned last = (unsigned)m_frames.size() - 1;
    m_nLoopLimit = loops;
    m_nLoopCount = 0;
    // Example: with 5 frames, last is 4, so start 9 begins at frame 4 and start 2 at frame 2.
    m_nCurFrame = start >= last ? last : start;
    // Auto-reset: the single SetEvent from Stop wakes the thread's one pending wait.
    m_hStopEvent = ::CreateEvent(nullptr, FALSE, FALSE, nullptr);
    if (!m_hStopEvent) return FALSE;
    // The thread is created suspended so that m_bAutoDelete can be cleared before it can run and
    // end. Stop then waits on its handle and deletes the object itself.
    m_pThread = AfxBeginThread(&_fnThread, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!m_pThread) {
        ::CloseHandle(m_hStopEvent);
        m_hStopEvent = nullptr;
        return FALSE;
    }
    m_pThread->m_bAutoDelete = FALSE;
    m_pThread->ResumeThread();
    return TRUE;
}

// The thread may be inside a sent WM_UI_IMGDRAWFRAME: sent messages are answered while waiting for it.
BOOL CUImage::Stop()
{
    if (!IsPlaying()) return FALSE;
    ::SetEvent(m_hStopEvent);
    HANDLE thread = m_pThread->m_hThread;
    // Any wake other than the thread's end is a sent message. PeekMessage with PM_QS_SENDMESSAGE
    // dispatches it, so a SendMessage of WM_UI_IMGDRAWFRAME still blocked in the thread can return
    // and the thread can see the event.
    while (::MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, QS_SENDMESSAGE, 0) != WAIT_OBJECT_0) {
        MSG msg;
        ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_SENDMESSAGE);
    }
    // The object is deleted only after its thread has ended, because m_bAutoDelete was cleared in
    // Play.
    delete m_pThread;
    m_pThread = nullptr;
    ::CloseHandle(m_hStopEvent);
    m_hStopEvent = nullptr;
    return TRUE;
}

DWORD CUImage::_WaitForStop(DWORD milliseconds)
{
    return ::WaitForSingleObject(m_hStopEvent, milliseconds);
}

// Draws a frame, waits its delay, moves on; the first frame is drawn once more after the last loop. Touches
// only the frame index, the loop count and the stop event.
UINT __cdecl CUImage::_fnThread(LPVOID param)
{
    CUImage* self = static_cast<CUImage*>(param);
    // The handle and the frame count are read once. The frames stay unchanged while the thread
    // runs, because every path that clears them calls Stop first.
    const HWND wnd = self->m_hWnd;
    const unsigned count = (unsigned)self->m_frames.size();
    bool finished = false;
    for (;;) {
        ::SendMessage(wnd, WM_UI_IMGDRAWFRAME, 0, 0);
        // After the last loop, frame 0 has just been drawn again. The window's thread is asked to
        // call Stop, and this thread waits for that stop before it ends.
        if (finished) {
            ::PostMessage(wnd, WM_UI_IMGSTOP, 0, 0);
            self->_WaitForStop(INFINITE);
            return 0;
        }
        unsigned frame = self->m_nCurFrame;
        if (count == 0 || frame >= count) return 0;
        const int delay = self->m_frames[frame].m_nDelay;
        // Delays count in tens of milliseconds, so a delay of 7 waits 70 ms. A signalled event or
        // a failed wait ends the thread at once.
        if (self->_WaitForStop(delay < 0 ? INFINITE : (DWORD)delay * 10) != WAIT_TIMEOUT) return 0;
        // Example: 3 frames and 2 loops. After frame 2 the index wraps to 0 and the count becomes
        // 1. At the second wrap the count is 2, which is at least 2, so finished is set.
        if (++frame >= count) {
            frame = 0;
            const int loops = ++self->m_nLoopCount;
            finished = self->m_nLoopLimit != 0 && (unsigned)loops >= self->m_nLoopLimit;
        }
        self->m_nCurFrame = frame;
    }
}

void CUImage::SetBackground(COLORREF colour, int mode, BOOL redraw)
{
    m_clrBk = colour;
    // Any mode other than 1 is stored as 2, so GetBackground only ever reports 1 or 2.
    m_nBkMode = mode == 1 ? 1 : 2;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUImage::GetBackground(COLORREF& colour, int& mode) const
{
    colour = m_clrBk;
    mode = m_nBkMode;
}

void CUImage::SetURL(const char* url)
{
    m_strURL = url ? url : "";
}

CRect CUImage::FixSize(BOOL move)
{
    return FitWindowToClient(*this, CSize(m_nImageWidth, m_nImageHeight), 0, move);
}

void CUImage::SetTooltipText(const char* text, BOOL activate)
{
    SetControlTooltip(m_tooltip, *this, text, activate);
}

void CUImage::ActivateTooltip(BOOL activate)
{
    ActivateControlTooltip(m_tooltip, activate);
}

void CUImage::PreSubclassWindow()
{
    // The skin set-up runs only when the base class's m_bInitSkin asks for it. The engine's normal
    // font is applied without a redraw.
    if (m_bInitSkin) {
        CUStatic::_ModifyWndBorderForStatic(*this);
        // SS_NOTIFY: the control takes the mouse instead of letting it through to the parent.
        ModifyStyle(SS_NOPREFIX, SS_NOTIFY);
        m_bPressed = FALSE;
        SendMessage(WM_SETFONT, (WPARAM)GetUIEngine()->m_fontNormal12.GetSafeHandle(), FALSE);
    }
    CStatic::PreSubclassWindow();
}

BOOL CUImage::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees mouse messages only through this relay.
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

LRESULT CUImage::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // WM_UI_IMGDRAWFRAME is handled here rather than in the message map. Play and Stop return
    // their BOOL as the message result, and WM_UI_IMGPLAY plays from frame 0 without end.
    case WM_UI_IMGDRAWFRAME: {
        // A client DC, because the playing thread asks for a draw outside WM_PAINT.
        CClientDC dc(this);
        _DrawImage(dc);
        return 0;
    }
    case WM_UI_IMGPLAY: return Play(0, 0);
    case WM_UI_IMGSTOP: return Stop();
    }
    return CStatic::DefWindowProc(message, wParam, lParam);
}

void CUImage::OnPaint()
{
    CPaintDC dc(this);
    _DrawImage(dc);
}

void CUImage::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    FitControlTooltip(m_tooltip, *this, cx, cy);
}

// Nothing is erased, because _DrawImage covers the whole client area; an erase before each frame
// would show between frames.
BOOL CUImage::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

HBRUSH CUImage::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkMode(TRANSPARENT);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

void CUImage::OnNcPaint()
{
    CUStatic::_DrawWndBorder(*this);
}

// The press is the control's own: the static's default would notify the parent a second time.
void CUImage::OnLButtonDown(UINT, CPoint)
{
    m_bPressed = TRUE;
    // Capture keeps the button-up coming here even when the mouse is released outside the control,
    // where it is then not counted as a click.
    SetCapture();
}

void CUImage::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bPressed) {
        m_bPressed = FALSE;
        ::ReleaseCapture();
        CRect client;
        GetClientRect(&client);
        // Only a release inside the client area counts. The posted WM_COMMAND has 0 in its high
        // word, the static control's click code, and it arrives after the link has been handed to
        // the shell.
        if (client.PtInRect(point)) {
            if (!m_strURL.IsEmpty()) UIOpenWebAddress(m_hWnd, m_strURL);
            if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, (WPARAM)GetDlgCtrlID(), (LPARAM)m_hWnd);
        }
    }
    CStatic::OnLButtonUp(nFlags, point);
}

BOOL CUImage::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!m_strURL.IsEmpty()) {
        ::SetCursor(GetUIEngine()->m_hHandCursor);
        return TRUE;
    }
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}

void CUImage::OnDestroy()
{
    // The thread must stop before the window goes, because it sends to this window. The buffers
    // are dropped, so a new window rebuilds them at its own size.
    Stop();
    CStatic::OnDestroy();
    m_bPressed = FALSE;
    m_nCurFrame = 0;
    m_nLoopCount = 0;
    m_imgBack.Free();
    _ForgetComposition();
}

void CUImage::_MakeBackground(CTbImage& image, const CRect& client)
{
    if (m_nBkMode == 1 && GetParent()) {
        // In mode 1 the parent's pixels under the control are copied. A copy of any other size
        // falls through to the colour fill below.
        CopyParentWndClient(image, *this, m_clrBk);
        if (image.GetWidth() == client.Width() && image.GetHeight() == client.Height()) return;
    }
    // A buffer already at the client size is refilled in place; otherwise a new one is made,
    // opaque in the background colour.
    if (image.GetWidth() == client.Width() && image.GetHeight() == client.Height()) image.Fill(OpaqueArgb(m_clrBk));
    else image.CreateFilled(client.Width(), client.Height(), 72.0, OpaqueArgb(m_clrBk), TRUE);
}

void CUImage::_DrawImage(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) return;
    // With no picture only the background is painted, straight into the DC.
    if (m_frames.empty()) {
        if (m_nBkMode == 1) CopyParentWndClient(dc, *this, m_clrBk);
        else dc.FillSolidRect(&client, m_clrBk);
        return;
    }
    const BOOL centred = (GetStyle() & SS_CENTERIMAGE) != 0;
    // Example: a client 100 wide with a picture 60 wide gives dx = 20. A picture wider than the
    // client gets a negative offset and is clipped.
    const int dx = centred ? (client.Width() - m_nImageWidth) / 2 : 0;
    const int dy = centred ? (client.Height() - m_nImageHeight) / 2 : 0;

    // A buffer of another size is rebuilt; an animation keeps what it showed, moved with the centring.
    bool fresh = false;
    if (m_imgBack.GetWidth() != client.Width() || m_imgBack.GetHeight() != client.Height()) {
        CTbImage buffer;
        _MakeBackground(buffer, client);
        if (m_frames.size() > 1 && !m_imgBack.IsEmpty()) {
            // The old content is centred the same way: an old buffer 80 wide inside a new client
            // 100 wide goes to ox = 10.
            const int ox = centred ? (client.Width() - m_imgBack.GetWidth()) / 2 : 0;
            const int oy = centred ? (client.Height() - m_imgBack.GetHeight()) / 2 : 0;
            buffer.CopyImage(ox, oy, &m_imgBack, 0, 0, m_imgBack.GetWidth(), m_imgBack.GetHeight(), 0, TRUE);
        }
        m_imgBack.Swap(buffer);
        _ForgetComposition();
        fresh = true;
    }
    if (m_imgBack.IsEmpty()) return;
    dc.SaveDC();
    dc.IntersectClipRect(&client);

    // An out-of-range index falls back to frame 0.
    const unsigned index = m_nCurFrame < m_frames.size() ? (unsigned)m_nCurFrame : 0;
    const CTbGifFrame& frame = m_frames[index];
    // A frame with disposal 3 is undone before another frame is drawn.
    if (m_nRestoreFrame >= 0 && m_nRestoreFrame != (int)index) {
        // A fresh buffer has a new size, so the saved picture is dropped instead of being put
        // back.
        if (!fresh) m_imgBack = m_imgRestore;
        _ForgetComposition();
    }
    if (frame.m_nDisposal == 3) {
        // The buffer is saved once for each disposal-3 frame. Repeated draws of that same frame,
        // such as WM_PAINT, keep the first saved picture.
        if (m_nRestoreFrame != (int)index) {
            m_imgRestore = m_imgBack;
            m_nRestoreFrame = (int)index;
        }
    } else if (frame.m_nDisposal >= 2 && !fresh) {
        _MakeBackground(m_imgBack, client);
    }
    m_imgBack.SetBlendMode(TB_BLEND_OPAQUE);
    // Only the frame's own rectangle is copied, at its position moved by the centring offsets.
    m_imgBack.BlendImage(frame.m_nLeft + dx, frame.m_nTop + dy, &frame.m_image, 0, 0, frame.m_nRight - frame.m_nLeft,
                         frame.m_nBottom - frame.m_nTop, 0, FALSE);
    m_imgBack.Draw(dc.m_hDC, 0, 0, SRCCOPY);
    dc.RestoreDC(-1);
}

}  // namespace Tembra
