// SkinHeaderCtrl.cpp - CSkinHeaderCtrl: loads the header skin and paints item bodies, separators, the
// bottom line and the item texts.
#include "SkinHeaderCtrl.h"

#include "TbGdi.h"
#include "TbPngFile.h"
#include "UIEngine.h"

// Shared by every header and read by each one in DrawHeader; PreSubclassWindow fills it for the
// first header attached, and later headers reuse it.
CTbImage CSkinHeaderCtrl::sm_imgSkin;

BEGIN_MESSAGE_MAP(CSkinHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Source columns of the skin, each 17 rows high, and the bottom-line pixel.
const int kBodyX = 0, kSeparatorX = 17, kFirstBodyX = 18, kRows = 17;

}  // namespace

CSkinHeaderCtrl::CSkinHeaderCtrl() {}

CSkinHeaderCtrl::~CSkinHeaderCtrl() {}

// The skin is loaded only while the image is still empty. Without a UI engine nothing is loaded,
// so the next header attached tries again.
void CSkinHeaderCtrl::PreSubclassWindow()
{
    if (sm_imgSkin.IsEmpty()) {
        sm_imgSkin.SetDIB(TRUE);
        if (Tembra::CUIEngine* engine = Tembra::GetUIEngine()) {
            CTbPngFile png;
            png._LoadFile(engine->m_strResFolder + "headctrl.png", &sm_imgSkin, 0);
        }
    }
    CHeaderCtrl::PreSubclassWindow();
}

void CSkinHeaderCtrl::OnPaint()
{
    CPaintDC dc(this);
    DrawHeader(&dc);
}

void CSkinHeaderCtrl::DrawHeader(CDC* dc)
{
    HDC hdc = dc->m_hDC;
    dc->SetBkMode(TRANSPARENT);
    // Selects the font the header answers to WM_GETFONT, so the item texts use the same font as
    // the control.
    CTbSelectObject font(hdc, (HFONT)SendMessage(WM_GETFONT));
    CRect client;
    GetClientRect(&client);
    // Stretches one 1-pixel-wide, kRows-high column of the skin at source x sx over a w by h area,
    // and skips empty areas. For example, an item 100 wide and 20 high gets a separator 1 by 19
    // and a body 99 by 19 at r.left + 1.
    auto column = [&](int sx, int x, int y, int w, int h) {
        if (w > 0 && h > 0) sm_imgSkin.StretchDraw(hdc, x, y, w, h, sx, 0, 1, kRows, SRCCOPY);
    };
    // The bottom line comes from the single pixel at (0, kRows).
    auto bottomLine = [&](int x, int y, int w) {
        if (w > 0) sm_imgSkin.StretchDraw(hdc, x, y, w, 1, 0, kRows, 1, 1, SRCCOPY);
    };
    const int n = (int)SendMessage(HDM_GETITEMCOUNT);
    for (int i = 0; i < n; ++i) {
        CRect r;
        SendMessage(HDM_GETITEMRECT, i, (LPARAM)&r);
        // Items scrolled fully past the left edge are skipped. The first item that starts at or
        // past the right edge ends the loop, since later items lie further right.
        if (r.right < client.left) continue;
        if (r.left >= client.right) break;
        // One row less than the item's height, which leaves the last row for the bottom line.
        const int h = r.Height() - 1;
        // The first item has its own body column and no separator on its left; every later item
        // starts with a 1-pixel separator.
        if (i == 0) {
            column(kFirstBodyX, r.left, r.top, r.Width(), h);
        } else {
            column(kSeparatorX, r.left, r.top, 1, h);
            column(kBodyX, r.left + 1, r.top, r.Width() - 1, h);
        }
        bottomLine(r.left, r.bottom - 1, r.Width());
        // Space right of the last item is painted as an empty item. For example, with the last
        // item's right at 300 and the client's right at 400, the separator is at 300, the body
        // runs 301 to 399 (width 99) and the line has width 100.
        if (i == n - 1 && r.right < client.right) {
            column(kSeparatorX, r.right, r.top, 1, h);
            column(kBodyX, r.right + 1, r.top, client.right - r.right - 1, h);
            bottomLine(r.right, r.bottom - 1, client.right - r.right);
        }
        // Zero-width items, such as hidden columns, get no text.
        if (r.Width() > 0) {
            char text[257] = "";
            HDITEMA item = {};
            item.mask = HDI_TEXT | HDI_FORMAT;
            item.pszText = text;
            item.cchTextMax = 256;
            SendMessage(HDM_GETITEMA, i, (LPARAM)&item);
            // Left and right alignment map to DT_LEFT and DT_RIGHT; any other justification is
            // centred.
            const int align = item.fmt & HDF_JUSTIFYMASK;
            const UINT flags = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS |
                               (align == HDF_LEFT    ? DT_LEFT
                                : align == HDF_RIGHT ? DT_RIGHT
                                                     : DT_CENTER);
            // The text is inset 6 pixels on each side and ends 2 pixels above the item's bottom,
            // clear of the bottom line. DT_END_ELLIPSIS cuts long texts with "...".
            CRect textRect(r.left + 6, r.top, r.right - 6, r.bottom - 2);
            dc->DrawText(text, -1, &textRect, flags);
        }
    }
}
