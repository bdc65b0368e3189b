// GalleryTest.cpp - the gallery: one skinned dialog that shows every control of the library built so far,
// each in a few states, saved to build/screenshots/sarnet-gallery.png (and, inactive, to
// sarnet-gallery-inactive.png).
//
// To add a control: write a Build function that places its examples inside the area it is given, and add a
// row to kSections (its column and height). The section gets a titled group box around that area.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UBarListBox.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UComboBox.h"
#include "UColorSelBtn.h"
#include "UDateTime.h"
#include "UDialog.h"
#include "UEdit.h"
#include "UHexEditEx.h"
#include "UIEngine.h"
#include "UImage.h"
#include "UImgView.h"
#include "UListBox.h"
#include "UListEdit.h"
#include "UPanel.h"
#include "UProgress.h"
#include "UScrollBar.h"
#include "USplitterBar.h"
#include "URadioButton.h"
#include "USlider.h"
#include "UStatic.h"
#include "UWindowScrollBar.h"
#include "USwitchBox.h"
#include "UTabPage.h"
#include "UTabSheet.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

// The dialog's client size. The test sizes the window so its client area is exactly 1340 by 900
// and checks it, and the OK and Cancel buttons are placed from these two numbers.
const int kClientWidth = 1340, kClientHeight = 900;
// Sections start 10 pixels below the band, at y 42. The toolbar buttons lie from y 4 to 28, inside
// the band.
const int kBand = 32;  // the toolbar band of "Aqua Wide"
// Four columns with 14-pixel gaps and margins. Column 0 runs from 14 to 304, column 1 from 318 to
// 686, column 2 from 700 to 986 and column 3 from 1000 to 1326, which leaves 14 pixels up to the
// client width of 1340.
const int kColumnX[4] = {14, 318, 700, 1000}, kColumnWidth[4] = {290, 368, 286, 326};
// kInk is the text colour Label gives every label. kWhite serves as the shadow and highlight
// colour of titles and group lines.
const COLORREF kInk = RGB(0x2A, 0x33, 0x40), kWhite = RGB(255, 255, 255);

// A button shown in a state the gallery cannot hold by itself (hot, pressed, focused) on many buttons at once.
class CShowcaseButton : public CUButton
{
public:
    // The flags are ORed into the item state, so the state the system reports still shows through.
    // Zero leaves the button as it really is.
    UINT m_forced = 0;  // ODS_* flags added to every paint

protected:
    // Forcing the state here, at each paint, keeps a state such as ODS_SELECTED on screen, which
    // the button cannot hold by itself.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        lpDrawItemStruct->itemState |= m_forced;
        // The base painter receives the widened state and draws the pressed or focused look from
        // it.
        CUButton::DrawItem(lpDrawItemStruct);
    }
};

// Owns every control it adds through a vector of unique pointers. Each control is a separate heap
// object, so the references returned by Add and Last stay valid when the vector grows. The
// controls are deleted with the dialog object, after the test has destroyed the window.
class CGalleryDialog : public CUDialog
{
public:
    // A control of the gallery, owned by it; made with Create by the caller.
    template <class T> T& Add()
    {
        // Only makes the C++ object. The caller must call Create on it with the dialog, or a child
        // of it, as the parent.
        m_controls.push_back(std::make_unique<T>());
        // The cast holds because the last element was made as a T just above.
        return static_cast<T&>(*m_controls.back());
    }
    // Ids start at 2000 and go up by one per call. The OK and Cancel buttons use IDOK and IDCANCEL
    // instead.
    UINT NextId() { return m_nextId++; }
    // The control added `back` controls before the last one (0: the last).
    CWnd& Last(size_t back = 0) { return *m_controls[m_controls.size() - 1 - back]; }
    // Returns the label so that callers can chain further settings, such as another text colour,
    // after the default kInk.
    CUStatic& Label(const char* text, const CRect& rc, DWORD style = SS_LEFT)
    {
        // The label belongs to the gallery like any other control. Its id comes from NextId, and
        // the style passed in is added to WS_CHILD | WS_VISIBLE.
        CUStatic& label = Add<CUStatic>();
        label.Create(text, WS_CHILD | WS_VISIBLE | style, rc, this, NextId());
        label.SetTextColor(kInk);
        return label;
    }

private:
    // Kept in creation order. Last counts back from the end of this vector.
    std::vector<std::unique_ptr<CWnd>> m_controls;
    // Starts above the small fixed ids used by IDOK, IDCANCEL and the children made inside panels.
    UINT m_nextId = 2000;
};

// A round 16 x 16 icon in one colour with a soft edge and a light top, drawn pixel by pixel.
CTbImage DotIcon(COLORREF colour)
{
    // The image starts filled with the value 0. Pixels the loop skips keep that value, which is
    // why the loop can skip them.
    CTbImage icon;
    icon.CreateFilled(16, 16, 72.0, 0, TRUE);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The distance from the pixel's centre to the icon's centre at (8, 8). For the corner
            // pixel (0, 0) it is about 10.6.
            const double d = std::hypot(x + 0.5 - 8.0, y + 0.5 - 8.0);
            // Coverage is 7 - d clamped to 0..1. A pixel is fully opaque up to d = 6, fades
            // linearly until d = 7 and is empty beyond. For example, d = 6.5 gives 0.5, an alpha
            // of 127.
            const double cover = std::fmin(1.0, std::fmax(0.0, 6.5 - d + 0.5));
            if (cover <= 0) continue;
            // The lightening is 0.35 on the top row and falls linearly to 0 at row 8. Rows below
            // the middle are not lightened.
            const double light = 0.35 * std::fmax(0.0, (8.0 - y) / 8.0);
            // Moves a channel toward 255 by the lightening amount. For example, a channel of 60 on
            // the top row becomes 60 + 195 * 0.35 = 128.
            auto ch = [&](int c) { return (DWORD)(c + (255 - c) * light); };
            // Packs alpha from the coverage into the top byte and the lightened channels below it.
            // The colour channels are not scaled by the coverage.
            const DWORD argb = ((DWORD)(cover * 255) << 24) | (ch(GetRValue(colour)) << 16) |
                               (ch(GetGValue(colour)) << 8) | ch(GetBValue(colour));
            icon.SetPixelRaw(x, y, argb);
        }
    }
    return icon;
}

// ---- Sections -------------------------------------------------------------------------------------------

void BuildLabels(CGalleryDialog& dlg, const CRect& area)
{
    // The 18-pixel title row, drawn bold with a white shadow.
    CUStatic& title = dlg.Label("Skinned labels", CRect(area.left, area.top, area.right, area.top + 18));
    title.SetFont(&GetUIEngine()->m_fontBold13);
    title.SetTextShadow(TRUE, kWhite);
    // The description is 28 pixels high, from 20 to 48, so the text can wrap onto a second line.
    dlg.Label("Text over the window's own background, with an optional icon and a soft shadow.",
              CRect(area.left, area.top + 20, area.right, area.top + 48))
        .SetTextColor(RGB(0x4A, 0x55, 0x66));
    CTbImage icon = DotIcon(RGB(0x3C, 0x8C, 0xE0));
    // The icon is set after the label is created. It is drawn beside the text.
    CUStatic& withIcon = dlg.Label("Label with an icon", CRect(area.left, area.top + 52, area.right, area.top + 70));
    withIcon.SetIcon(&icon);
    // An empty label 6 pixels high that shows only a group line. Its first argument is 1, where
    // the section frames pass 2.
    CUStatic& line = dlg.Label("", CRect(area.left, area.top + 76, area.right, area.top + 82));
    line.SetGroupLine(1, RGB(0x99, 0xA8, 0xB4), kWhite);
}

// Two switch boxes in the 54-pixel area: one full width, 22 pixels high, and a 180-pixel one 30
// pixels below it.
void BuildSwitchBox(CGalleryDialog& dlg, const CRect& area)
{
    CUSwitchBox& box = dlg.Add<CUSwitchBox>();
    box.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(area.left, area.top, area.right, area.top + 22), &dlg,
               dlg.NextId());
    // Each item is inserted at index -1, and none has images.
    for (const char* mode : {"Single image", "Batch", "Index photo"}) box.InsertItem(-1, mode, nullptr, nullptr);
    box.SetCurSel(0, FALSE);
    CUSwitchBox& small = dlg.Add<CUSwitchBox>();
    small.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                 CRect(area.left, area.top + 30, area.left + 180, area.top + 52), &dlg, dlg.NextId());
    for (const char* unit : {"px", "in", "cm", "mm"}) small.InsertItem(-1, unit, nullptr, nullptr);
    // Selects index 2 ("cm") and disables index 3 ("mm"). The small box therefore shows a chosen
    // item and a disabled one at once.
    small.SetCurSel(2, FALSE);
    small.EnableItem(3, FALSE);
}

// A label and two bars that fill the 60-pixel area: the label from 0 to 16, the large bar from 18
// to 38 and the small bar from 46 to 58.
void BuildProgress(CGalleryDialog& dlg, const CRect& area)
{
    dlg.Label("Developing the preview", CRect(area.left, area.top, area.right, area.top + 16));
    CUProgress& large = dlg.Add<CUProgress>();
    large.Create(WS_CHILD | WS_VISIBLE, CRect(area.left, area.top + 18, area.right, area.top + 38), &dlg, dlg.NextId());
    // The large bar keeps its default range. Only its position is set.
    large.SetPos(62);
    CUProgress& small = dlg.Add<CUProgress>();
    small.Create(WS_CHILD | WS_VISIBLE, CRect(area.left, area.top + 46, area.right, area.top + 58), &dlg, dlg.NextId());
    // A range of 0 to 10 with position 3, so the small bar shows three tenths filled.
    small.SetRange32(0, 10);
    small.SetPos(3);
}

// The five skins in five states each, then the three plain looks.
void BuildButtons(CGalleryDialog& dlg, const CRect& area)
{
    // Column captions over the five state cells. Each state index s below matches this array.
    const char* states[5] = {"Normal", "Hot", "Pressed", "Focused", "Disabled"};
    // The button type numbers each row passes to SetType, paired with the name shown at the row's
    // left.
    const struct
    {
        int type;
        const char* name;
    } rows[5] = {{3, "Classic"}, {4, "Aqua"}, {5, "Bevel"}, {6, "Flat"}, {7, "Glass"}};
    // Grid geometry: a 52-pixel name column, then cells 62 pixels apart holding 56-pixel-wide
    // buttons 24 pixels high. Each row is 30 pixels apart.
    const int labelW = 52, cellW = 62, rowH = 30, buttonH = 24;
    for (int s = 0; s < 5; ++s) {
        const int x = area.left + labelW + s * cellW;
        dlg.Label(states[s], CRect(x, area.top, x + cellW - 6, area.top + 14), SS_CENTER)
            .SetTextColor(RGB(0x5A, 0x66, 0x78));
    }
    for (int r = 0; r < 5; ++r) {
        // Rows start 18 pixels down, below the 14-pixel state captions. Row r = 4 starts at
        // area.top + 138.
        const int y = area.top + 18 + r * rowH;
        dlg.Label(rows[r].name, CRect(area.left, y + 5, area.left + labelW, y + 20));
        for (int s = 0; s < 5; ++s) {
            const int x = area.left + labelW + s * cellW;
            CShowcaseButton& b = dlg.Add<CShowcaseButton>();
            b.Create("Button", WS_VISIBLE | BS_PUSHBUTTON, CRect(x, y, x + cellW - 6, y + buttonH), &dlg, dlg.NextId());
            b.SetType(rows[r].type, 0, FALSE);
            // The hot look is shown by setting the mouse-over flag directly, without a real mouse.
            if (s == 1) b.m_bMouseOver = TRUE;
            // Pressed and focused looks go through m_forced, which DrawItem adds at every paint.
            if (s == 2) b.m_forced = ODS_SELECTED;
            if (s == 3) b.m_forced = ODS_FOCUS;
            if (s == 4) b.EnableWindow(FALSE);
        }
    }
    // The plain row sits 6 pixels below the five skinned rows, at area.top + 174. Its buttons end
    // at 198, inside the 210-pixel area.
    const int y = area.top + 18 + 5 * rowH + 6;
    dlg.Label("Plain", CRect(area.left, y + 5, area.left + labelW, y + 20));
    const struct
    {
        int type;
        const char* text;
        BOOL hot;
    } plain[3] = {{0, "3-D", FALSE}, {1, "Hot fill", TRUE}, {2, "A link", TRUE}};
    for (int i = 0; i < 3; ++i) {
        const int x = area.left + labelW + i * cellW;
        CShowcaseButton& b = dlg.Add<CShowcaseButton>();
        b.Create(plain[i].text, WS_VISIBLE | BS_PUSHBUTTON, CRect(x, y, x + cellW - 6, y + buttonH), &dlg,
                 dlg.NextId());
        b.SetType(plain[i].type, 0, FALSE);
        b.m_bMouseOver = plain[i].hot;
    }
    // An icon beside the text, and one above it.
    const int x = area.left + labelW + 3 * cellW;
    CTbImage icon = DotIcon(RGB(0x4C, 0xAF, 0x50));
    CUButton& beside = dlg.Add<CUButton>();
    beside.Create("Apply", WS_VISIBLE | BS_PUSHBUTTON, CRect(x, y, x + 2 * cellW - 6, y + buttonH), &dlg, dlg.NextId());
    beside.SetType(4, 0, FALSE);
    beside.SetIcon(&icon, FALSE);
}

// Two panels made from a template: a thick frame with the caption skin, an icon and controls on the strip and
// the body; and a static edge with a plain caption colour.
void BuildPanels(CGalleryDialog& dlg, const CRect& area)
{
    // The template's 10-by-10 size does not matter, because MoveWindow sets the real size right
    // after creation.
    CTestTemplate t("", 10, 10, WS_CHILD | WS_VISIBLE | DS_SETFONT | DS_CONTROL | WS_THICKFRAME);
    CUPanel& film = dlg.Add<CUPanel>();
    film.CreateIndirect(t.Get(), &dlg);
    // Column 3's area is 302 wide, so this panel takes 190 pixels and the second panel the 102
    // pixels left after a 10-pixel gap.
    film.MoveWindow(area.left, area.top, 190, area.Height());
    CTbImage icon = DotIcon(RGB(0xF0, 0xA0, 0x30));
    film.Set("Film settings", &icon, 0, FALSE);
    // Children of the panel are placed below its caption strip, using the height the panel reports
    // after Set has given it its caption.
    const int strip = film.GetCaptionHeight();
    CUStatic& label = dlg.Add<CUStatic>();
    // Children of a panel use panel coordinates and the small fixed ids 1 and 2, not NextId. They
    // are still added to the gallery, which owns them.
    label.Create("Grain, colour and contrast of the film.", WS_CHILD | WS_VISIBLE | SS_LEFT,
                 CRect(8, strip + 8, 178, strip + 40), &film, 1);
    label.SetTextColor(kInk);
    CUButton& apply = dlg.Add<CUButton>();
    apply.Create("Apply", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(8, strip + 50, 88, strip + 74), &film, 2);
    apply.SetType(4, 0, FALSE);

    // The second panel has no thick frame, only WS_EX_STATICEDGE.
    CTestTemplate edge("", 10, 10, WS_CHILD | WS_VISIBLE | DS_SETFONT | DS_CONTROL, WS_EX_STATICEDGE);
    CUPanel& plain = dlg.Add<CUPanel>();
    plain.CreateIndirect(edge.Get(), &dlg);
    plain.MoveWindow(area.left + 200, area.top, area.Width() - 200, area.Height());
    // A caption strip 20 pixels high in one plain colour, with no picture.
    plain.SetCaption(20, RGB(0xD8, 0xE6, 0xF5), nullptr, FALSE);
    plain.Set("Notes", nullptr, 0, FALSE);
    CUStatic& note = dlg.Add<CUStatic>();
    CRect body;
    // The note is fitted inside the client area as it is after the MoveWindow above. It starts at
    // y 26, below the 20-pixel strip.
    plain.GetClientRect(&body);
    note.Create("A plain strip and a one-pixel edge.", WS_CHILD | WS_VISIBLE | SS_LEFT,
                CRect(6, 26, body.right - 6, body.bottom - 6), &plain, 1);
    note.SetTextColor(RGB(0x4A, 0x55, 0x66));
}

// Three icon tabs, the second shown, the mouse resting on the third; each page a label on white.
void BuildTabPages(CGalleryDialog& dlg, const CRect& area)
{
    // The tab control takes the whole section area.
    CUTabPage& tabs = dlg.Add<CUTabPage>();
    tabs.Create(WS_VISIBLE, area, &dlg, dlg.NextId());
    const struct
    {
        const char* text;
        COLORREF colour;
    } pages[3] = {{"Film: the look of a film stock.", RGB(0xF0, 0xA0, 0x30)},
                  {"Frame: a border around the photograph, with its shadow and its corners.", RGB(0x3C, 0x8C, 0xE0)},
                  {"Mark: a watermark and a signature.", RGB(0x4C, 0xAF, 0x50)}};
    for (const auto& p : pages) {
        // These pages are not added to the gallery's list, so the tab control alone deletes them.
        CUStatic* page = new CUStatic;  // the tab control owns and deletes its pages
        // Each page is a child of the tab control. It is created hidden, at a placeholder 10-by-10
        // size.
        page->Create(p.text, WS_CHILD | SS_LEFT, CRect(0, 0, 10, 10), &tabs, 0);
        page->SetBkMode(2);
        page->SetBkColor(kWhite);
        page->SetTextColor(kInk);
        CTbImage icon = DotIcon(p.colour);
        // The page's text is passed twice, as both the tab text and the third text argument.
        tabs.AddPage(page, p.text, nullptr, p.text, &icon);
    }
    // Makes the second page, index 1, the one shown.
    tabs.SetActivePage(1);
    tabs.m_bMouseOver = TRUE;
    // The point is two tab steps of m_nTabHeight - m_nOverlap down, plus 10 pixels, so it falls
    // inside the third tab. That tab is then drawn hot.
    tabs.m_ptMouse = {10, 2 * (tabs.m_nTabHeight - tabs.m_nOverlap) + 10};
}

// A long bar with its position on the thumb, a held-still disabled one, one with nothing to scroll, and a
// vertical bar beside them.
void BuildScrollBars(CGalleryDialog& dlg, const CRect& area)
{
    // Leaves 30 pixels at the right for the 15-pixel vertical bar.
    const int barRight = area.right - 30;
    const struct
    {
        int pos, page;
        BOOL number, enabled;
    } bars[3] = {{35, 20, TRUE, TRUE}, {60, 20, FALSE, FALSE}, {0, 100, FALSE, TRUE}};
    for (int i = 0; i < 3; ++i) {
        // Bars 15 pixels high, 22 pixels apart from area.top + 2. The third ends at area.top + 61,
        // inside the 64-pixel area.
        const int y = area.top + 2 + i * 22;
        CUScrollBar& bar = dlg.Add<CUScrollBar>();
        bar.Create(WS_VISIBLE, CRect(area.left, y, barRight, y + 15), &dlg, dlg.NextId());
        // The range is set before the page and the position, so that both are read against the 0
        // to 99 range.
        bar.SetScrollRange(0, 99, FALSE);
        bar.SetPage(bars[i].page, FALSE);
        bar.SetScrollPos(bars[i].pos, FALSE);
        bar.ShowPosNumber(bars[i].number);
        bar.EnableWindow(bars[i].enabled);
    }
    CUScrollBar& vertical = dlg.Add<CUScrollBar>();
    vertical.Create(WS_VISIBLE | SBS_VERT, CRect(area.right - 15, area.top, area.right, area.bottom), &dlg,
                    dlg.NextId());
    // A range of 0 to 49 with a page of 15, the thumb at 20.
    vertical.SetScrollRange(0, 49, FALSE);
    vertical.SetPage(15, FALSE);
    vertical.SetScrollPos(20, FALSE);
}

// A control whose own scroll bars wear the skin: it passes its non-client messages to a CUWindowScrollBar
// for each bar it binds.
template <class TControl> class CSkinnedBars : public TControl
{
public:
    // Index 0 is the vertical bar and index 1 the horizontal one, as SkinBars binds them.
    CUWindowScrollBar m_bars[2];  // vertical, horizontal
    void SkinBars(BOOL vertical, BOOL horizontal)
    {
        // Binds a skinned bar to this control's own window. The second argument tells which of its
        // two bars it stands for.
        if (vertical) m_bars[0].Set(this->m_hWnd, TRUE);
        if (horizontal) m_bars[1].Set(this->m_hWnd, FALSE);
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // The control paints its non-client area first, and the skinned bars then draw over the
        // system bars. Swapping the order would leave the system bars on top.
        if (msg == WM_NCPAINT) {
            const LRESULT result = TControl::WindowProc(msg, wParam, lParam);
            // Both bars are passed the paint, whatever they return.
            for (CUWindowScrollBar& bar : m_bars) bar.RelayMessage(msg, wParam, lParam);
            return result;
        }
        // This range covers the non-client mouse move, left button down and left button up
        // messages.
        if (msg >= WM_NCMOUSEMOVE && msg <= WM_NCLBUTTONUP)
            for (CUWindowScrollBar& bar : m_bars)
                if (bar.RelayMessage(msg, wParam, lParam)) return 0;
        return TControl::WindowProc(msg, wParam, lParam);
    }
};

// Bytes with their addresses and characters, a selection and a highlighted range; its scroll bars skinned.
void BuildHexEditor(CGalleryDialog& dlg, const CRect& area)
{
    // The skinned-bar wrapper around the hex editor, owned by the gallery like any other control.
    CSkinnedBars<CUHexEditEx>& hex = dlg.Add<CSkinnedBars<CUHexEditEx>>();
    hex.Create("", WS_CHILD | WS_VISIBLE | ES_MULTILINE, area, &dlg, dlg.NextId());
    hex.SkinBars(TRUE, TRUE);
    const char text[] = "Pellucine\x01\x02 finishes photographs: film, frame and mark. \x7f\xe9\x10";
    // sizeof - 1 leaves out the string's terminating zero, so only the visible and escaped
    // characters become data.
    std::vector<BYTE> bytes(text, text + sizeof(text) - 1);
    // Adds 48 more bytes: 0, 5, 10 up to 235. This gives enough rows to scroll.
    for (int i = 0; i < 48; ++i) bytes.push_back((BYTE)(i * 5));
    hex.SetData(bytes.data(), (UINT)bytes.size(), false);
    hex.SetShowAddress(true, false);
    hex.SetShowAscii(true, false);
    // Each row shows an address of size 4 and 8 bytes, with the ASCII column turned on just above.
    hex.SetAddressSize(4, false);
    hex.SetBytesPerRow(8, true, false);
    // Marks bytes 10 to 20 as highlighted and 25 to 29 as selected, so both markings show side by
    // side.
    hex.SetHighlighted(10, 20, false, false);
    hex.SetSelection(25, 29, false, false);
    PumpMessages();  // the bars take their ranges before the gallery paints
}

// A list with the flat border whose items carry a remark after a tab (its scroll bar skinned), and a
// read-only one.
void BuildListBox(CGalleryDialog& dlg, const CRect& area)
{
    // Two lists side by side with a 10-pixel gap. Column 0's area is 266 wide, so each list is 128
    // wide and the second starts 138 pixels in.
    const int half = (area.Width() - 10) / 2;
    const char* films[] = {"Velvia 50\tslide",          "Portra 400\tnegative",  "Tri-X 400\tblack and white",
                           "Ektachrome\tslide",         "Superia 200\tnegative", "Provia 100\tslide",
                           "HP5 Plus\tblack and white", "Gold 200\tnegative"};
    for (int i = 0; i < 2; ++i) {
        CUBarListBox& list = dlg.Add<CUBarListBox>();
        const int left = area.left + i * (half + 10);
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                        LBS_USETABSTOPS,
                    CRect(left, area.top, left + half, area.bottom), &dlg, dlg.NextId());
        list.SetFont(&GetUIEngine()->m_fontNormal12);
        // Each item is split at its tab into the name and the remark.
        list.SetTextSplitStr("\t");
        for (const char* film : films) list.AddString(film);
        // The first list selects item 1 and the second item 3. Only the second is read-only.
        list.SetCurSel(i == 0 ? 1 : 3);
        list.SetReadOnly(i == 1);
        // SWP_FRAMECHANGED makes the list recompute its non-client area after the settings above,
        // without moving or resizing it.
        list.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
}

// Print sizes being edited: a row that fits, and a narrow one that scrolls and numbers its values.
void BuildListEdit(CGalleryDialog& dlg, const CRect& area)
{
    // The first editor shows the first four sizes and the second all six, so only the narrower
    // second one has to scroll.
    const char* sizes[] = {"4x6", "5x7", "8x10", "11x14", "13x18", "20x30"};
    int top = area.top;
    for (int i = 0; i < 2; ++i) {
        CUListEdit& edit = dlg.Add<CUListEdit>();
        // The second editor is two thirds as wide. In column 1's 344-pixel area that is 229
        // pixels.
        const int width = i == 0 ? area.Width() : area.Width() * 2 / 3;
        edit.Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(area.left, top, area.left + width, top + 24), &dlg,
                    dlg.NextId());
        PumpMessages();  // the editor's posted set-up
        // The format is set after the posted set-up has run, so that the set-up cannot replace it.
        edit.SetFormat("", " in", ", ");
        edit.SetEditWidth(38);
        for (int k = 0; k < (i == 0 ? 4 : 6); ++k) edit.AddItem(sizes[k]);
        // Selects item 1 in the first editor and item 4 in the second.
        edit.SetCurItem(i == 0 ? 1 : 4, TRUE);
        // The next editor goes 8 pixels below the height this one reports it needs, not below its
        // fixed 24 pixels.
        const CRect fit = edit.CalcFixSize(TRUE, TRUE);
        top += fit.Height() + 8;
    }
}

// A check box or radio button shown hot, pressed or focused.
template <class T> class CShowcase : public T
{
public:
    // ODS_* flags added to every paint, as in CShowcaseButton.
    UINT m_forced = 0;

protected:
    // Applied at every paint, so the forced look survives repaints caused by other windows.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        lpDrawItemStruct->itemState |= m_forced;
        T::DrawItem(lpDrawItemStruct);
    }
};

// Check boxes in both sizes and every state, a three-state box, the text on the left, and a radio group.
void BuildChecks(CGalleryDialog& dlg, const CRect& area)
{
    // Three columns across the area, with rows 22 pixels apart. In column 0's 266-pixel area, each
    // column is 88 wide.
    const int col = area.Width() / 3, rowH = 22;
    const struct
    {
        const char* text;
        int check;
        UINT forced;
        BOOL hot, enabled;
    } boxes[6] = {{"Normal", 0, 0, FALSE, TRUE},
                  {"Checked", 1, 0, FALSE, TRUE},
                  {"Hot", 1, 0, TRUE, TRUE},
                  {"Pressed", 0, ODS_SELECTED, FALSE, TRUE},
                  {"Focused", 1, ODS_FOCUS, FALSE, TRUE},
                  {"Disabled", 1, 0, FALSE, FALSE}};
    for (int size = 0; size < 2; ++size) {
        for (int i = 0; i < 6; ++i) {
            CShowcase<CUCheckBox>& box = dlg.Add<CShowcase<CUCheckBox>>();
            // Six boxes fill three columns by two rows, and the second size starts two rows lower.
            // For example, size 1, box i = 4 lies at x = left + 88, y = top + 66.
            const int x = area.left + (i % 3) * col, y = area.top + size * 2 * rowH + (i / 3) * rowH;
            box.Create(boxes[i].text, WS_VISIBLE | BS_AUTOCHECKBOX | BS_LEFT, CRect(x, y, x + col - 4, y + rowH - 2),
                       &dlg, dlg.NextId());
            // The first argument picks the second size on the second pass.
            box.SetCheckBoxStyle(size == 1, FALSE, FALSE);
            box.SetCheck(boxes[i].check);
            box.m_forced = boxes[i].forced;
            box.m_bMouseOver = boxes[i].hot;
            // Enabled is applied last, after the check, forced state and hot flag are set.
            box.EnableWindow(boxes[i].enabled);
        }
    }
    // Below the four rows of boxes: the three-state box and the text-on-the-left box share one row
    // at top + 92.
    int y = area.top + 4 * rowH + 4;
    CUCheckBox& three = dlg.Add<CUCheckBox>();
    three.Create("Some of them", WS_VISIBLE | BS_AUTO3STATE | BS_LEFT, CRect(area.left, y, area.left + 2 * col, y + 20),
                 &dlg, dlg.NextId());
    // Check state 2 is the indeterminate state of a three-state box.
    three.SetCheck(2);
    CUCheckBox& left = dlg.Add<CUCheckBox>();
    left.Create("Text on the left", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(area.left + 2 * col, y, area.right, y + 20),
                &dlg, dlg.NextId());
    left.SetCheckBoxStyle(FALSE, TRUE, TRUE);
    left.SetCheck(1);

    // The radio row lies at top + 118.
    y += rowH + 4;
    const char* units[3] = {"Pixels", "Inches", "Points"};
    for (int i = 0; i < 3; ++i) {
        CShowcase<CURadioButton>& radio = dlg.Add<CShowcase<CURadioButton>>();
        const int x = area.left + i * col;
        // WS_GROUP on the first radio starts a group of three. Checking one of them clears the
        // others.
        radio.Create(units[i], WS_VISIBLE | BS_AUTORADIOBUTTON | BS_LEFT | (i == 0 ? WS_GROUP : 0),
                     CRect(x, y, x + col - 4, y + 20), &dlg, dlg.NextId());
        if (i == 1) radio.m_bMouseOver = TRUE;
    }
    // After the three radios, Last(2) is the first one made, "Pixels". The cast holds because it
    // was made as a CShowcase of CURadioButton.
    static_cast<CURadioButton&>(dlg.Last(2)).SetCheck(1);
    y += rowH;
    CURadioButton& off = dlg.Add<CURadioButton>();
    // WS_GROUP makes this radio a group of its own, so checking it leaves "Pixels" checked. It
    // ends at top + 160, the bottom of the area.
    off.Create("Disabled", WS_VISIBLE | BS_AUTORADIOBUTTON | BS_LEFT | WS_GROUP,
               CRect(area.left, y, area.left + col, y + 20), &dlg, dlg.NextId());
    off.SetCheck(1);
    off.EnableWindow(FALSE);
}

// Edit boxes: plain, a number with a unit label, transparent over the dialog, with an icon, the sunken frame,
// disabled.
void BuildEdits(CGalleryDialog& dlg, const CRect& area)
{
    // Two columns with an 8-pixel gap. In column 1's 344-pixel area, each half is 168 wide, so
    // each edit box runs from x + 76 to x + 168.
    const int half = (area.Width() - 8) / 2, rowH = 30;
    struct Example
    {
        const char* label;
        const char* text;
        DWORD exStyle;
    };
    const Example examples[6] = {{"Caption", "Summer in Provence", 0},          {"Width", "", 0},
                                 {"Transparent", "Over the dialog", 0},         {"Search", "Kodak T-Max 100", 0},
                                 {"Sunken", "3-pixel frame", WS_EX_STATICEDGE}, {"Disabled", "Not now", 0}};
    // Kept so that the focus and selection can be set after every box exists.
    CUEdit* caption = nullptr;
    for (int i = 0; i < 6; ++i) {
        const int x = area.left + (i % 2) * (half + 8), y = area.top + (i / 2) * rowH;
        dlg.Label(examples[i].label, CRect(x, y + 4, x + 74, y + 20)).SetTextColor(RGB(0x5A, 0x66, 0x78));
        CUEdit& edit = dlg.Add<CUEdit>();
        // Each box is created with the plain EDIT class and takes its exStyle from the table. Only
        // the "Sunken" row sets one.
        edit.CreateEx(examples[i].exStyle, "EDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                      CRect(x + 76, y, x + half, y + 22), &dlg, dlg.NextId());
        edit.SetText(examples[i].text);
        if (i == 1) {
            // The "Width" row becomes a decimal input, and its value is set through SetDouble
            // rather than SetText.
            edit.SetInputType(CUEdit::kInputDecimal, 5, 2, FALSE);
            edit.SetDouble(1920.5, 2);
        }
        // Background mode 1, for the "Transparent" row.
        if (i == 2) edit.SetBkMode(1, FALSE);
        if (i == 3) {
            CTbImage icon = DotIcon(RGB(0x3C, 0x8C, 0xE0));
            edit.SetIcon(&icon, FALSE);
        }
        // The sunken box gets its own background colour.
        if (i == 4) edit.SetBkColor(RGB(0xFF, 0xFC, 0xF2), FALSE);
        if (i == 5) edit.EnableWindow(FALSE);
        if (i == 0) caption = &edit;
    }
    // The caption box has the focus with a word selected.
    caption->SetFocus();
    // Characters 0 to 6 of "Summer in Provence" are the word "Summer".
    caption->SetSel(0, 6, TRUE);
}

// Combo boxes: drop-down lists with and without the drop-list look, one with an icon, one hot, a drop-down
// combo with its edit part, and disabled ones.
void BuildCombos(CGalleryDialog& dlg, const CRect& area)
{
    // Two columns with a 10-pixel gap. In column 3's 302-pixel area, each combo box is 146 wide.
    const int half = (area.Width() - 10) / 2, rowH = 30;
    const char* films[] = {"Velvia 50\tslide",
                           "Portra 400\tnegative",
                           "Tri-X 400\tblack and white",
                           "Ektachrome\tslide",
                           "Superia 200\tnegative",
                           "Provia 100\tslide",
                           "HP5 Plus\tblack and white",
                           "Gold 200\tnegative",
                           "Pan F 50",
                           "Delta 3200"};
    struct Example
    {
        DWORD type;
        int sel;
        BOOL dropListLook, hot, icon, enabled;
    };
    // Each row gives the combo type, the selected index, the drop-list look, the hot flag, the
    // icon and the enabled flag. The last two rows show a disabled box with and without the
    // drop-list look.
    const Example examples[6] = {
        {CBS_DROPDOWNLIST, 0, FALSE, FALSE, FALSE, TRUE}, {CBS_DROPDOWNLIST, 2, TRUE, FALSE, FALSE, TRUE},
        {CBS_DROPDOWNLIST, 1, FALSE, TRUE, TRUE, TRUE},   {CBS_DROPDOWN, 3, FALSE, FALSE, FALSE, TRUE},
        {CBS_DROPDOWNLIST, 5, TRUE, FALSE, FALSE, FALSE}, {CBS_DROPDOWN, 6, FALSE, FALSE, TRUE, FALSE}};
    for (int i = 0; i < 6; ++i) {
        const int x = area.left + (i % 2) * (half + 10), y = area.top + (i / 2) * rowH;
        CUComboBox& combo = dlg.Add<CUComboBox>();
        // The 160-pixel height is the size given at creation, which for a combo box includes its
        // dropped list. Rows still lie only 30 pixels apart.
        combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | examples[i].type, CRect(x, y, x + half, y + 160), &dlg,
                     dlg.NextId());
        // Items are split at the tab, as in the list boxes.
        combo.SetLBTextSplitStr("\t");
        for (const char* film : films) combo.AddString(film);
        combo.SetCurSel(examples[i].sel);
        combo.SetDropListStyle(examples[i].dropListLook);
        // Hot is shown by setting the flag, without a real mouse.
        combo.m_bMouseOver = examples[i].hot;
        if (examples[i].icon) {
            CTbImage icon = DotIcon(RGB(0xF0, 0xA0, 0x30));
            combo.SetIcon(&icon, FALSE);
        }
        combo.EnableWindow(examples[i].enabled);
    }
}

// Sliders: ticks below, on both sides and above, a disabled one, and three vertical ones beside them.
void BuildSliders(CGalleryDialog& dlg, const CRect& area)
{
    // Leaves 96 pixels on the right for three vertical sliders 28 wide at 30-pixel steps, starting
    // 8 pixels after barRight: 8 + 2 * 30 + 28 = 96.
    const int barRight = area.right - 96, rowH = 34;
    const struct
    {
        DWORD style;
        int pos;
        BOOL enabled;
    } bars[4] = {{TBS_BOTTOM, 7, TRUE}, {TBS_BOTH, 3, TRUE}, {TBS_TOP, 5, TRUE}, {TBS_BOTTOM, 8, FALSE}};
    for (int i = 0; i < 4; ++i) {
        // Rows 34 pixels apart, each slider 30 high. The fourth ends at top + 132, inside the
        // 136-pixel area.
        const int y = area.top + i * rowH;
        CUSlider& bar = dlg.Add<CUSlider>();
        bar.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_AUTOTICKS | bars[i].style,
                   CRect(area.left, y, barRight, y + 30), &dlg, dlg.NextId());
        // A range of 0 to 10. With TBS_AUTOTICKS, this gives a tick for each value.
        bar.SetRange(0, 10, TRUE);
        bar.SetPos(bars[i].pos);
        bar.EnableWindow(bars[i].enabled);
    }
    const DWORD sides[3] = {TBS_RIGHT, TBS_BOTH, TBS_LEFT};
    for (int i = 0; i < 3; ++i) {
        const int x = barRight + 8 + i * 30;
        CUSlider& bar = dlg.Add<CUSlider>();
        bar.Create(WS_CHILD | WS_VISIBLE | TBS_VERT | TBS_AUTOTICKS | sides[i], CRect(x, area.top, x + 28, area.bottom),
                   &dlg, dlg.NextId());
        bar.SetRange(0, 8, TRUE);
        // The positions are 2, 4 and 6 in a range of 0 to 8.
        bar.SetPos(2 + 2 * i);
    }
}

// A small landscape drawn pixel by pixel: a sky graded to the horizon, a sun, two rows of hills and a lake.
CTbImage Landscape(int w, int h)
{
    CTbImage img;
    img.CreateEmpty(w, h, 72.0, TRUE);
    // A linear blend from a to b, with t clamped to 0..1, so that values outside the band stay at
    // an end colour.
    auto mix = [](double a, double b, double t) { return a + (b - a) * std::fmin(1.0, std::fmax(0.0, t)); };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double u = (double)x / w, v = (double)y / h;
            // The sky is graded over the top 60 percent of the image, v from 0 to 0.6. Rows below
            // that keep the horizon colour until a hill or the lake covers them.
            double r = mix(70, 250, v / 0.6), g = mix(120, 200, v / 0.6), b = mix(200, 170, v / 0.6);
            // The distance to the sun's centre at (0.72, 0.32). The vertical part is scaled by h /
            // w, so the sun is round in pixels; for 480 by 300 that is 0.625.
            const double sun = std::hypot(u - 0.72, (v - 0.32) * h / w);
            const double glow = std::fmax(0.0, 1.0 - sun / 0.09);
            // Glow is doubled by 1.6, so the sun is solid out to where glow is 0.625, a distance
            // of 0.09 * 0.375 = 0.034. It then fades to the sky at 0.09.
            r = mix(r, 255, glow * 1.6), g = mix(g, 236, glow * 1.6), b = mix(b, 170, glow * 1.6);
            const double farHill = 0.52 + 0.06 * std::sin(u * 9.0 + 1.0) + 0.03 * std::sin(u * 23.0);
            const double nearHill = 0.64 + 0.08 * std::sin(u * 5.0 + 3.0) + 0.02 * std::sin(u * 31.0);
            // The later tests overwrite the earlier ones: the near hills paint over the far hills,
            // and the lake over both.
            if (v > farHill)
                r = mix(96, 60, (v - farHill) * 6), g = mix(120, 96, (v - farHill) * 6),
                b = mix(150, 110, (v - farHill) * 6);
            if (v > nearHill)
                r = mix(70, 30, (v - nearHill) * 5), g = mix(110, 70, (v - nearHill) * 5),
                b = mix(60, 40, (v - nearHill) * 5);
            if (v > 0.82) {  // the lake mirrors the sky, darker
                r = mix(60, 30, (v - 0.82) * 4), g = mix(110, 70, (v - 0.82) * 4), b = mix(170, 120, (v - 0.82) * 4);
                // Reflection streaks: only in 3-row bands where y / 3 is odd, and within a
                // half-width of 0.05 * (1.2 - v) around the sun's column. That narrows from about
                // 0.019 at the shore to 0.01 at the bottom.
                if (((y / 3) & 1) && std::fabs(u - 0.72) < 0.05 * (1.2 - v)) r = 250, g = 220, b = 150;
            }
            // Every mix stays between its two ends, which all lie in 0..255, so each channel fits
            // its byte after truncation.
            img.SetPixelRaw(x, y, 0xFF000000u | (DWORD)r << 16 | (DWORD)g << 8 | (DWORD)b);
        }
    }
    return img;
}

// A picture fitted into the view (its margins and frame showing), and one at full size with scroll bars.
void BuildImageView(CGalleryDialog& dlg, const CRect& area)
{
    // The picture is static, so it is built once and outlives this function. Both views are given
    // its address.
    static CTbImage s_picture = Landscape(480, 300);
    // The two views share the area around its middle, with a 4-pixel gap on each side of the
    // split.
    const int split = area.top + area.Height() / 2;
    CUImgView& fitted = dlg.Add<CUImgView>();
    // Set before Create.
    fitted.m_bMenuCopy = TRUE;
    fitted.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(area.left, area.top, area.right, split - 4), &dlg,
                  dlg.NextId());
    fitted.SetImage(&s_picture);
    CUImgView& full = dlg.Add<CUImgView>();
    full.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                CRect(area.left, split + 4, area.right, area.bottom), &dlg, dlg.NextId());
    full.SetImage(&s_picture);
    // Shows the picture at full size, then scrolls to (200, 40), so both scroll bars show a
    // position away from zero.
    full.ZoomToFullSize();
    full.ScrollTo(200, 40, FALSE, TRUE);
}

// A tab sheet with three pages (each a label of its own colour), a tab with an icon and a disabled one.
void BuildTabSheet(CGalleryDialog& dlg, const CRect& area)
{
    // The pages first, so that they lie above the sheet.
    const char* texts[3] = {"Film: the look of a film stock, its grain and its colours.",
                            "Frame: a border and a drop shadow around the photograph.",
                            "Mark: a watermark and a signature stamped on the picture."};
    // The pages are ordinary gallery labels. The sheet is given pointers to them and does not own
    // them.
    CUStatic* pages[3];
    for (int i = 0; i < 3; ++i) {
        // Each page starts at a 10-by-10 placeholder size in the area's corner.
        pages[i] = &dlg.Label(texts[i], CRect(area.left, area.top, area.left + 10, area.top + 10));
        pages[i]->SetBkMode(2);
        pages[i]->SetBkColor(RGB(0xF7, 0xF8, 0xFA));
    }
    CUTabSheet& sheet = dlg.Add<CUTabSheet>();
    sheet.Create(WS_VISIBLE, area, &dlg, dlg.NextId());
    CTbImage icon = DotIcon(RGB(0x9C, 0x6A, 0xD0));
    sheet.AddPage("Film", "The film's look", nullptr, pages[0]);
    sheet.AddPage("Frame", "Frames", &icon, pages[1]);
    sheet.AddPage("Mark", "Watermark and signature", nullptr, pages[2]);
    // A fourth tab with no page window, disabled just after.
    sheet.AddPage("Batch", "Not here", nullptr, nullptr);
    sheet.EnablePage(3, FALSE);
    // Index 1 is "Frame", the tab with the icon.
    sheet.SetActivePage(1);
}

// Colour buttons: a chosen colour, no colour (a cross), and a disabled one.
void BuildColourButtons(CGalleryDialog& dlg, const CRect& area)
{
    const struct
    {
        const char* label;
        COLORREF colour;
        BOOL enabled;
    } swatches[3] = {
        {"Border", RGB(0xC0, 0x3C, 0x30), TRUE}, {"Shadow", 0xFFFFFFFF, TRUE}, {"Text", RGB(0x30, 0x60, 0xC0), FALSE}};
    // Three swatches. In column 1's 344-pixel area, each is 114 wide: a 48-pixel label, then the
    // button from x + 50 to x + col - 6.
    const int col = area.Width() / 3;
    for (int i = 0; i < 3; ++i) {
        const int x = area.left + i * col;
        dlg.Label(swatches[i].label, CRect(x, area.top + 4, x + 48, area.top + 20));
        CUColorSelBtn& button = dlg.Add<CUColorSelBtn>();
        button.Create("", WS_VISIBLE | BS_PUSHBUTTON, CRect(x + 50, area.top, x + col - 6, area.top + 22), &dlg,
                      dlg.NextId());
        // Set before EnableWindow, so the disabled button still shows its colour.
        button.SetCurrentColor(swatches[i].colour);
        button.EnableWindow(swatches[i].enabled);
    }
}

// A busy spinner: twelve dots on a ring, one of them lit in each of twelve frames (index 0 transparent).
std::string MakeSpinnerGif(const CTestDir& dir)
{
    // A 40-by-40 frame with 12 dots.
    const int size = 40, dots = 12;
    const double pi = 3.14159265358979;
    std::vector<stuGifFrame> frames;
    for (int f = 0; f < dots; ++f) {
        // Every pixel of a frame starts at index 0, which the palette below makes transparent.
        stuGifFrame frame{0, 0, size, size, Bytes(size * size, 0), 0, false, 8, 1};
        for (int d = 0; d < dots; ++d) {
            // Dot centres lie on a ring of radius 14 around (20, 20). Dot 0 is at the top, and the
            // dots go clockwise as d grows; dot 3 is at (34, 20).
            const double cx = size / 2.0 + 14 * std::sin(2 * pi * d / dots),
                         cy = size / 2.0 - 14 * std::cos(2 * pi * d / dots);
            const int age = (f - d + dots) % dots;  // 0: the lit dot, then its fading tail
            // In frame f, dot f gets index 3. The two dots before it get index 2, and the rest
            // index 1. For example, in frame 0, dot 11 has age 1 and dot 9 has age 3.
            const BYTE index = age == 0 ? 3 : age < 3 ? 2 : 1;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 3.2) frame.indices[(size_t)y * size + x] = index;
        }
        frames.push_back(frame);
    }
    const std::string path = dir.Path("spinner.gif");
    // Writes the twelve frames with a four-colour palette, one entry for each index used above.
    MakeGif(path, size, size, {0x000000, 0xC8CED6, 0x7FA6D8, 0x2F6FC8}, 0, frames);
    return path;
}

// An animation playing over the dialog's background, and a still picture with a link and a tooltip.
void BuildAnimation(CGalleryDialog& dlg, const CRect& area)
{
    // The GIF is written into this directory and loaded from it while the directory object still
    // exists.
    CTestDir dir;
    CUImage& spinner = dlg.Add<CUImage>();
    spinner.Create("", WS_CHILD | WS_VISIBLE, CRect(area.left, area.top, area.left + 40, area.top + 40), &dlg,
                   dlg.NextId());
    // The background is set before the file is loaded and played.
    spinner.SetBackground(0, 1, FALSE);
    spinner.LoadFile(MakeSpinnerGif(dir).c_str(), nullptr);
    spinner.Play(4, 0);
    dlg.Label("Developing the preview...", CRect(area.left + 50, area.top + 12, area.left + 200, area.top + 28))
        .SetTextColor(RGB(0x4A, 0x55, 0x66));

    CTbImage photo;
    // A 48-by-32 picture: a light fill, a 12-row band from y 20 to the bottom, and a dot blended
    // in at (30, 3).
    photo.CreateFilled(48, 32, 72.0, 0xFF9CC8F0, TRUE);
    photo.FillRect(0, 20, 48, 12, 0xFF4C8C50);
    CTbImage sun = DotIcon(RGB(0xF0, 0xC0, 0x30));
    photo.BlendImage(30, 3, &sun, 0, 0, 16, 16, 0, FALSE);
    CUImage& still = dlg.Add<CUImage>();
    // The still picture sits at the area's right, 52 by 36 including its border.
    still.Create("", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(area.right - 52, area.top, area.right, area.top + 36),
                 &dlg, dlg.NextId());
    still.SetImage(photo);
    // Called after SetImage.
    still.FixSize(TRUE);
    still.SetURL("https://example.com/pellucine");
    still.SetTooltipText("The product's web page", TRUE);
}

// Two panes with a vertical splitter bar between them.
void BuildSplitter(CGalleryDialog& dlg, const CRect& area)
{
    // The left pane ends at mid, and the right pane starts 4 pixels later. The bar goes in that
    // gap.
    const int mid = area.left + area.Width() / 2;
    const struct
    {
        const char* text;
        CRect rc;
        COLORREF back;
    } panes[2] = {{"Before", CRect(area.left, area.top, mid, area.bottom), RGB(0xFF, 0xFF, 0xFF)},
                  {"After", CRect(mid + 4, area.top, area.right, area.bottom), RGB(0xF3, 0xF6, 0xFA)}};
    for (const auto& p : panes) {
        // The panes are gallery labels made one after the other, just before the bar.
        CUStatic& pane = dlg.Label(p.text, p.rc, SS_CENTER | SS_CENTERIMAGE | WS_BORDER);
        pane.SetBkMode(2);
        pane.SetBkColor(p.back);
    }
    CUSplitterBar& bar = dlg.Add<CUSplitterBar>();
    bar.Create(&dlg, dlg.NextId(), TRUE);
    // After the bar is added, Last(1) is the "After" pane and Last(2) the "Before" pane. The gap
    // of 4 between their rectangles matches the last argument.
    bar.SetPanes(&dlg.Last(2), 40, &dlg.Last(1), 40, 4);
    bar.SetBkColor(RGB(0x99, 0xA8, 0xB4), 2);
}

// A date-time picker with the flat border, and one with the sunken frame.
void BuildDateTime(CGalleryDialog& dlg, const CRect& area)
{
    // The fields are in SYSTEMTIME order, with the day of the week left at 0.
    const SYSTEMTIME taken = {2004, 5, 0, 21, 16, 42, 0, 0};
    const int half = area.Width() / 2;
    for (int i = 0; i < 2; ++i) {
        CUDateTime& picker = dlg.Add<CUDateTime>();
        // Two pickers, each half the area wide, minus an 8-pixel gap after it.
        const CRect rc(area.left + i * half, area.top, area.left + (i + 1) * half - 8, area.top + 22);
        // The second picker alone gets WS_EX_STATICEDGE, and both get WS_BORDER.
        picker.CreateEx(i == 0 ? 0 : WS_EX_STATICEDGE, DATETIMEPICK_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rc,
                        &dlg, dlg.NextId());
        picker.SetTime(&taken);
    }
}

// One row of the layout table read by BuildGallery.
struct GallerySection
{
    const char* title;
    int column;  // 0 to 3, from the left
    int height;  // of the area inside the group box
    // Called with the area inside the group box, below its title.
    void (*build)(CGalleryDialog& dlg, const CRect& area);
};

// Sections in the same column are stacked in the order they appear here, whatever the other
// columns hold. Column 1, for example, stacks 210, 84, 64, 84, 24 and 24, so its last group box
// ends at y 762, above the OK button's 862.
const GallerySection kSections[] = {
    {"Static text", 0, 84, &BuildLabels},
    {"Switch box", 0, 54, &BuildSwitchBox},
    {"Progress bars", 0, 60, &BuildProgress},
    {"Push buttons", 1, 210, &BuildButtons},
    {"Check boxes and radio buttons", 0, 160, &BuildChecks},
    {"Edit boxes", 1, 84, &BuildEdits},
    {"List boxes", 0, 100, &BuildListBox},
    {"Scroll bars", 1, 64, &BuildScrollBars},
    {"List editor", 1, 84, &BuildListEdit},
    {"Image view", 2, 260, &BuildImageView},
    {"Tab sheet", 2, 150, &BuildTabSheet},
    {"Sliders", 2, 136, &BuildSliders},
    {"Panels", 3, 110, &BuildPanels},
    {"Tab pages", 3, 150, &BuildTabPages},
    {"Hex editor", 3, 126, &BuildHexEditor},
    {"Combo boxes", 3, 84, &BuildCombos},
    {"Colour buttons", 1, 24, &BuildColourButtons},
    {"Animated and still pictures", 2, 42, &BuildAnimation},
    {"Date-time pickers", 1, 24, &BuildDateTime},
    {"Splitter bar", 3, 70, &BuildSplitter},
};

// The toolbar band: flat and glass buttons with icons, as the program's main dialog has them.
void BuildToolbar(CGalleryDialog& dlg)
{
    const struct
    {
        const char* text;
        COLORREF colour;
        int type;
    } tools[4] = {{"Open", RGB(0xF0, 0xA0, 0x30), 6},
                  {"Save", RGB(0x3C, 0x8C, 0xE0), 6},
                  {"Apply", RGB(0x4C, 0xAF, 0x50), 7},
                  {"Compare", RGB(0x9C, 0x6A, 0xD0), 6}};
    // The band's first button starts 8 pixels from the left.
    int x = 8;
    for (int i = 0; i < 4; ++i) {
        CShowcaseButton& b = dlg.Add<CShowcaseButton>();
        // Each button is created 80 wide, from y 4 to 28, within the 32-pixel band.
        b.Create(tools[i].text, WS_VISIBLE | BS_PUSHBUTTON, CRect(x, 4, x + 80, 28), &dlg, dlg.NextId());
        b.SetType(tools[i].type, 0, FALSE);
        CTbImage icon = DotIcon(tools[i].colour);
        b.SetIcon(&icon, FALSE);
        b.SetTextShadow(TRUE, FALSE);
        // The next button starts 4 pixels after the right edge that CalcFixSize returns for this
        // one.
        x = b.CalcFixSize(0, TRUE).right + 4;
        // Only "Save", at index 1, gets the hot flag.
        if (i == 1) b.m_bMouseOver = TRUE;  // the mouse rests on Save
    }
}

void BuildGallery(CGalleryDialog& dlg)
{
    BuildToolbar(dlg);
    // The next free y of each column, all starting 10 pixels below the band.
    int y[4] = {kBand + 10, kBand + 10, kBand + 10, kBand + 10};
    for (const GallerySection& s : kSections) {
        const int col = s.column, left = kColumnX[col], right = left + kColumnWidth[col];
        // The group label spans the section's height plus 30: 22 pixels above the inner area for
        // the title, and 8 below it. For "Static text" this gives x 14 to 304, y 42 to 156.
        CUStatic& group = dlg.Label(s.title, CRect(left, y[col], right, y[col] + s.height + 30));
        group.SetGroupLine(2, RGB(0x99, 0xA8, 0xB4), kWhite);
        group.SetTextShadow(TRUE, kWhite);
        // The build area is inset 12 pixels at each side and starts 22 pixels down. For "Static
        // text" that is x 26 to 292, y 64 to 148.
        s.build(dlg, CRect(left + 12, y[col] + 22, right - 12, y[col] + 22 + s.height));
        // The next section of this column starts 10 pixels below this group box. For "Static text"
        // that is at 166.
        y[col] += s.height + 30 + 10;
    }
    // The dialog's own buttons at the bottom right.
    const int top = kClientHeight - 38;
    const char* texts[2] = {"OK", "Cancel"};
    const UINT ids[2] = {IDOK, IDCANCEL};
    for (int i = 0; i < 2; ++i) {
        CUButton& b = dlg.Add<CUButton>();
        // OK runs from x 1148 to 1230 and Cancel from 1238 to 1320, 12 pixels from the right edge.
        // Both lie at top 862.
        const int left = kClientWidth - 12 - (2 - i) * 90;
        b.Create(texts[i], WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, CRect(left, top, left + 82, top + 24), &dlg,
                 ids[i]);
        b.SetType(4, 0, FALSE);
    }
}

}  // namespace

TEST(Gallery, ShowsEveryControlAndSavesAScreenshot)
{
    // The progress, trackbar and date-time classes are registered before any such control is
    // created.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&icc);
    // The real skins, whatever earlier tests put into the shared skin images.
    UseRealControlSkins();

    // The template's own size is replaced later by SetWindowPos.
    CTestTemplate t("Sarnet gallery", 100, 60,
                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT);
    CGalleryDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    // Skin 1 is the one whose caption the test later compares, CUDialog::sm_DefSkinTb.
    dlg.SetDefWndSkin(1, FALSE);
    CTbImage icon = DotIcon(RGB(0x3C, 0x8C, 0xE0));
    dlg.SetIconEx(&icon);
    CRect frame(0, 0, kClientWidth, kClientHeight);
    // Grows the wanted client rectangle into the window rectangle for the current skin. The window
    // is then sized so its client area comes out at exactly 1340 by 900, which is checked below.
    dlg.CalcWindowRect(&frame);
    dlg.SetWindowPos(nullptr, 40, 40, frame.Width(), frame.Height(), SWP_NOZORDER);
    // The controls are built after the dialog has its final size, since several of them read their
    // own client rectangles.
    BuildGallery(dlg);
    dlg.ShowWindow(SW_SHOW);
    // Forces the active caption whether or not the window actually has the focus.
    dlg.SendMessage(WM_NCACTIVATE, TRUE);
    // Makes the frame and every child paint at once, before the capture.
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    // Lets posted messages, such as set-up that controls post to themselves, run before the
    // capture.
    PumpMessages();

    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(kClientWidth, kClientHeight));
    const CTbImage shot = CaptureWindow(dlg.m_hWnd);
    const CTbImage& skin = CUDialog::sm_DefSkinTb.imgActive;
    // A pixel of the caption must match the skin picture's pixel at the same place.
    EXPECT_EQ(Rgb(PixelAt(shot, 3, 12)), Rgb(PixelAt(skin, 3, 12)));  // a skinned caption
    // The button skin must have been loaded for the shot to show the skinned buttons.
    EXPECT_FALSE(CUButton::sm_imgMacAqua.IsEmpty());
    EXPECT_TRUE(SaveWindowShot(dlg.m_hWnd, "sarnet-gallery.png"));

    // The inactive shot uses the same layout, with the frame repainted as inactive.
    dlg.SendMessage(WM_NCACTIVATE, FALSE);
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    PumpMessages();
    EXPECT_TRUE(SaveWindowShot(dlg.m_hWnd, "sarnet-gallery-inactive.png"));
    // Only destroys the window. The dialog object and the controls it owns are deleted when dlg
    // goes out of scope.
    dlg.DestroyWindow();
}
