// DlgCompare.cpp - the full-screen compare dialog: covering the screen with its client area, its two views,
// the layout keys and the zoom copy from the first view to the second.
#include "DlgCompare.h"

#include "Resource.h"
#include "TbImage.h"

BEGIN_MESSAGE_MAP(CDlgCompare, CDialog)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDlgCompare::CDlgCompare(CWnd* parent)
    : CDialog(IDD_COMPARE, parent), m_pView1(nullptr), m_pView2(nullptr), m_nLayout(kLayoutSideBySide),
      m_rcClient(0, 0, 0, 0), m_pBefore(nullptr), m_pAfter(nullptr)
{
}

// OnDestroy normally deletes both views and sets the pointers to null, so these deletes act only
// on views left over when the window was never destroyed. Deleting a null pointer does nothing.
CDlgCompare::~CDlgCompare()
{
    delete m_pView1;
    delete m_pView2;
}

void CDlgCompare::LayoutRects(int layout, int width, int height, CRect& first, CRect& second)
{
    // Worked example for width 1920 and height 1080 side by side: halfWidth is 960, the first view
    // spans x 0..958 and the second x 962..1920, leaving a 4-pixel gap. With an odd width such as
    // 1921, one pixel column at the right stays uncovered.
    const int halfWidth = width / 2, halfHeight = height / 2;
    switch (layout) {
    case kLayoutSideBySide:
        first.SetRect(0, 0, halfWidth - 2, height);
        second.SetRect(halfWidth + 2, 0, halfWidth + 2 + (halfWidth - 2), height);
        break;
    case kLayoutAbove:
        first.SetRect(0, 0, width, halfHeight - 2);
        second.SetRect(0, halfHeight + 2, width, halfHeight + 2 + (halfHeight - 2));
        break;
    default:  // one picture on the whole screen, the second view out of sight
        first.SetRect(0, 0, width, height);
        second.SetRect(0, 0, 0, 0);
        break;
    }
}

BOOL CDlgCompare::OnInitDialog()
{
    CDialog::OnInitDialog();
    int cx, cy;
    {
        // A client DC for a null window is the screen's. HORZRES and VERTRES give the primary
        // display's size in pixels.
        CClientDC screen(nullptr);
        cx = screen.GetDeviceCaps(HORZRES);
        cy = screen.GetDeviceCaps(VERTRES);
    }
    // Exactly the client area covers the screen, whatever frame the window has.
    MoveWindow(0, 0, cx, cy, FALSE);
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    // Worked example with an 8-pixel border and a 31-pixel caption: after the first move the
    // client area starts at screen (8, 31) and is cx-16 wide. This move goes to (-8, -31) with a
    // size of cx+16 by cy+39, so the client area lands at (0, 0) with a size of cx by cy.
    MoveWindow(window.left - client.left, window.top - client.top, cx + window.Width() - client.Width(),
               cy + window.Height() - client.Height(), FALSE);
    GetClientRect(&m_rcClient);

    // Side by side: the second view takes what is right of the gap.
    CRect first = m_rcClient, second = m_rcClient;
    // The side-by-side split uses the same gap as LayoutRects, but the second view keeps
    // m_rcClient.right, so it reaches the right edge. The constructor already set m_nLayout to
    // side by side.
    first.right = cx / 2 - 2;
    second.left = cx / 2 + 2;
    // A view that cannot be made stays null, and every later use checks for that.
    m_pView1 = _CreateView(kIdFirstView, first, m_pBefore);
    m_pView2 = _CreateView(kIdSecondView, second, m_pAfter);
    return TRUE;
}

Tembra::CUImgView* CDlgCompare::_CreateView(UINT id, const CRect& rect, CTbImage* image)
{
    Tembra::CUImgView* view = new Tembra::CUImgView;
    view->m_bMenuCopy = TRUE;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, id)) {
        delete view;
        return nullptr;
    }
    view->ShowWindow(SW_SHOW);
    view->SetImage(image);
    return view;
}

BOOL CDlgCompare::PreTranslateMessage(MSG* pMsg)
{
    // The range VK_TAB..VK_NUMPAD4 takes in Space, Ctrl, Page Up/Down and '1'..'4' as well. Every
    // message still reaches CDialog, so Enter and Esc keep closing the dialog.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam >= VK_TAB && pMsg->wParam <= VK_NUMPAD4) {
        switch (pMsg->wParam) {
        case VK_TAB:
        case VK_SPACE:
        // Forward cycle: m_nLayout % 4 + 1 turns 3 into 4, 4 into 1, 1 into 2 and 2 into 3.
        case VK_NEXT: _PostLayout(*pMsg, m_nLayout % 4 + 1); break;
        // Backward cycle: (m_nLayout + 2) % 4 + 1 turns 3 into 2, 2 into 1, 1 into 4 and 4 into 3.
        case VK_PRIOR: _PostLayout(*pMsg, (m_nLayout + 2) % 4 + 1); break;
        case VK_CONTROL: _SameZoom(); break;
        case '1':
        case '2':
        case '3':
        case '4': _ApplyLayout((int)(pMsg->wParam - '0')); break;
        case VK_NUMPAD1:
        case VK_NUMPAD2:
        case VK_NUMPAD3:
        // The keys posted by _PostLayout arrive here too, as VK_NUMPAD0 plus the layout.
        case VK_NUMPAD4: _ApplyLayout((int)(pMsg->wParam - VK_NUMPAD0)); break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgCompare::_PostLayout(const MSG& key, int layout)
{
    // Posts only when the current layout is 1..4. The original lParam (repeat count and scan code)
    // travels with the posted key.
    if (m_nLayout < kLayoutBefore || m_nLayout > kLayoutAbove) return;
    PostMessage(WM_KEYDOWN, VK_NUMPAD0 + layout, key.lParam);
}

void CDlgCompare::_ApplyLayout(int layout)
{
    CRect first, second;
    LayoutRects(layout, m_rcClient.Width(), m_rcClient.Height(), first, second);
    if (m_pView1) m_pView1->MoveWindow(&first, TRUE);
    if (m_pView2) m_pView2->MoveWindow(&second, TRUE);
    m_nLayout = layout;
    // Only layout 2 puts the processed picture in the first view. Every other layout gives it the
    // unprocessed one.
    if (m_pView1) m_pView1->SetImage(layout == kLayoutAfter ? m_pAfter : m_pBefore);
    // In the one-picture layouts the second view keeps its picture, out of sight.
    if (m_pView2 && layout != kLayoutBefore && layout != kLayoutAfter) m_pView2->SetImage(m_pAfter);
}

void CDlgCompare::_SameZoom()
{
    if (!m_pView1 || !m_pView2) return;
    // The zoom is applied only when the rates differ, but the scroll position is always copied.
    const float rate = m_pView1->GetZoomRate();
    const POINT pos = m_pView1->GetZoomPos();
    if (m_pView2->GetZoomRate() != rate) m_pView2->ZoomTo(rate, TRUE);
    m_pView2->ScrollTo(pos.x, pos.y, FALSE, TRUE);
}

BOOL CDlgCompare::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(0, 0, 0));
    return TRUE;
}

void CDlgCompare::OnDestroy()
{
    CDialog::OnDestroy();
    // CDialog::OnDestroy runs first. Each view is then destroyed, deleted and set to null, so the
    // destructor finds nothing left to delete.
    for (Tembra::CUImgView** view : {&m_pView1, &m_pView2}) {
        if (!*view) continue;
        (*view)->DestroyWindow();
        delete *view;
        *view = nullptr;
    }
    // The image pointers are cleared, so a host that reuses this object must set them again before
    // the next DoModal.
    m_pBefore = m_pAfter = nullptr;
}
