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
#include <vector>

#include "UButton.h"
#include "UCheckBox.h"
#include "UDialog.h"
#include "UEdit.h"
#include "UIEngine.h"
#include "UListBox.h"
#include "UListEdit.h"
#include "UProgress.h"
#include "UScrollBar.h"
#include "URadioButton.h"
#include "UStatic.h"
#include "UWindowScrollBar.h"
#include "USwitchBox.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

const int kClientWidth = 700, kClientHeight = 760;
const int kBand = 32;  // the toolbar band of "Aqua Wide"
const int kColumnX[2] = {14, 318}, kColumnWidth[2] = {290, 368};
const COLORREF kInk = RGB(0x2A, 0x33, 0x40), kWhite = RGB(255, 255, 255);

// A button shown in a state the gallery cannot hold by itself (hot, pressed, focused) on many buttons at once.
class CShowcaseButton : public CUButton
{
public:
    UINT m_forced = 0;  // ODS_* flags added to every paint

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        lpDrawItemStruct->itemState |= m_forced;
        CUButton::DrawItem(lpDrawItemStruct);
    }
};

class CGalleryDialog : public CUDialog
{
public:
    // A control of the gallery, owned by it; made with Create by the caller.
    template <class T> T& Add()
    {
        m_controls.push_back(std::make_unique<T>());
        return static_cast<T&>(*m_controls.back());
    }
    UINT NextId() { return m_nextId++; }
    // The control added `back` controls before the last one (0: the last).
    CWnd& Last(size_t back = 0) { return *m_controls[m_controls.size() - 1 - back]; }
    CUStatic& Label(const char* text, const CRect& rc, DWORD style = SS_LEFT)
    {
        CUStatic& label = Add<CUStatic>();
        label.Create(text, WS_CHILD | WS_VISIBLE | style, rc, this, NextId());
        label.SetTextColor(kInk);
        return label;
    }

private:
    std::vector<std::unique_ptr<CWnd>> m_controls;
    UINT m_nextId = 2000;
};

// A round 16 x 16 icon in one colour with a soft edge and a light top, drawn pixel by pixel.
CTbImage DotIcon(COLORREF colour)
{
    CTbImage icon;
    icon.CreateFilled(16, 16, 72.0, 0, TRUE);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const double d = std::hypot(x + 0.5 - 8.0, y + 0.5 - 8.0);
            const double cover = std::fmin(1.0, std::fmax(0.0, 6.5 - d + 0.5));
            if (cover <= 0) continue;
            const double light = 0.35 * std::fmax(0.0, (8.0 - y) / 8.0);
            auto ch = [&](int c) { return (DWORD)(c + (255 - c) * light); };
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
    CUStatic& title = dlg.Label("Skinned labels", CRect(area.left, area.top, area.right, area.top + 18));
    title.SetFont(&GetUIEngine()->m_fontBold13);
    title.SetTextShadow(TRUE, kWhite);
    dlg.Label("Text over the window's own background, with an optional icon and a soft shadow.",
              CRect(area.left, area.top + 20, area.right, area.top + 48))
        .SetTextColor(RGB(0x4A, 0x55, 0x66));
    CTbImage icon = DotIcon(RGB(0x3C, 0x8C, 0xE0));
    CUStatic& withIcon = dlg.Label("Label with an icon", CRect(area.left, area.top + 52, area.right, area.top + 70));
    withIcon.SetIcon(&icon);
    CUStatic& line = dlg.Label("", CRect(area.left, area.top + 76, area.right, area.top + 82));
    line.SetGroupLine(1, RGB(0x99, 0xA8, 0xB4), kWhite);
}

void BuildSwitchBox(CGalleryDialog& dlg, const CRect& area)
{
    CUSwitchBox& box = dlg.Add<CUSwitchBox>();
    box.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(area.left, area.top, area.right, area.top + 22), &dlg,
               dlg.NextId());
    for (const char* mode : {"Single image", "Batch", "Index photo"}) box.InsertItem(-1, mode, nullptr, nullptr);
    box.SetCurSel(0, FALSE);
    CUSwitchBox& small = dlg.Add<CUSwitchBox>();
    small.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                 CRect(area.left, area.top + 30, area.left + 180, area.top + 52), &dlg, dlg.NextId());
    for (const char* unit : {"px", "in", "cm", "mm"}) small.InsertItem(-1, unit, nullptr, nullptr);
    small.SetCurSel(2, FALSE);
    small.EnableItem(3, FALSE);
}

void BuildProgress(CGalleryDialog& dlg, const CRect& area)
{
    dlg.Label("Developing the preview", CRect(area.left, area.top, area.right, area.top + 16));
    CUProgress& large = dlg.Add<CUProgress>();
    large.Create(WS_CHILD | WS_VISIBLE, CRect(area.left, area.top + 18, area.right, area.top + 38), &dlg, dlg.NextId());
    large.SetPos(62);
    CUProgress& small = dlg.Add<CUProgress>();
    small.Create(WS_CHILD | WS_VISIBLE, CRect(area.left, area.top + 46, area.right, area.top + 58), &dlg, dlg.NextId());
    small.SetRange32(0, 10);
    small.SetPos(3);
}

// The five skins in five states each, then the three plain looks.
void BuildButtons(CGalleryDialog& dlg, const CRect& area)
{
    const char* states[5] = {"Normal", "Hot", "Pressed", "Focused", "Disabled"};
    const struct
    {
        int type;
        const char* name;
    } rows[5] = {{3, "Classic"}, {4, "Aqua"}, {5, "Bevel"}, {6, "Flat"}, {7, "Glass"}};
    const int labelW = 52, cellW = 62, rowH = 30, buttonH = 24;
    for (int s = 0; s < 5; ++s) {
        const int x = area.left + labelW + s * cellW;
        dlg.Label(states[s], CRect(x, area.top, x + cellW - 6, area.top + 14), SS_CENTER)
            .SetTextColor(RGB(0x5A, 0x66, 0x78));
    }
    for (int r = 0; r < 5; ++r) {
        const int y = area.top + 18 + r * rowH;
        dlg.Label(rows[r].name, CRect(area.left, y + 5, area.left + labelW, y + 20));
        for (int s = 0; s < 5; ++s) {
            const int x = area.left + labelW + s * cellW;
            CShowcaseButton& b = dlg.Add<CShowcaseButton>();
            b.Create("Button", WS_VISIBLE | BS_PUSHBUTTON, CRect(x, y, x + cellW - 6, y + buttonH), &dlg, dlg.NextId());
            b.SetType(rows[r].type, 0, FALSE);
            if (s == 1) b.m_bMouseOver = TRUE;
            if (s == 2) b.m_forced = ODS_SELECTED;
            if (s == 3) b.m_forced = ODS_FOCUS;
            if (s == 4) b.EnableWindow(FALSE);
        }
    }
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

// A long bar with its position on the thumb, a held-still disabled one, one with nothing to scroll, and a
// vertical bar beside them.
void BuildScrollBars(CGalleryDialog& dlg, const CRect& area)
{
    const int barRight = area.right - 30;
    const struct
    {
        int pos, page;
        BOOL number, enabled;
    } bars[3] = {{35, 20, TRUE, TRUE}, {60, 20, FALSE, FALSE}, {0, 100, FALSE, TRUE}};
    for (int i = 0; i < 3; ++i) {
        const int y = area.top + 2 + i * 22;
        CUScrollBar& bar = dlg.Add<CUScrollBar>();
        bar.Create(WS_VISIBLE, CRect(area.left, y, barRight, y + 15), &dlg, dlg.NextId());
        bar.SetScrollRange(0, 99, FALSE);
        bar.SetPage(bars[i].page, FALSE);
        bar.SetScrollPos(bars[i].pos, FALSE);
        bar.ShowPosNumber(bars[i].number);
        bar.EnableWindow(bars[i].enabled);
    }
    CUScrollBar& vertical = dlg.Add<CUScrollBar>();
    vertical.Create(WS_VISIBLE | SBS_VERT, CRect(area.right - 15, area.top, area.right, area.bottom), &dlg,
                    dlg.NextId());
    vertical.SetScrollRange(0, 49, FALSE);
    vertical.SetPage(15, FALSE);
    vertical.SetScrollPos(20, FALSE);
}

// A list box whose own vertical scroll bar wears the skin.
class CSkinnedBarList : public CUListBox
{
public:
    CUWindowScrollBar m_bar;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_NCPAINT) {
            const LRESULT result = CUListBox::WindowProc(msg, wParam, lParam);
            m_bar.RelayMessage(msg, wParam, lParam);
            return result;
        }
        if (msg >= WM_NCMOUSEMOVE && msg <= WM_NCLBUTTONUP && m_bar.RelayMessage(msg, wParam, lParam)) return 0;
        return CUListBox::WindowProc(msg, wParam, lParam);
    }
};

// A list with the flat border whose items carry a remark after a tab (its scroll bar skinned), and a
// read-only one.
void BuildListBox(CGalleryDialog& dlg, const CRect& area)
{
    const int half = (area.Width() - 10) / 2;
    const char* films[] = {"Velvia 50\tslide",          "Portra 400\tnegative",  "Tri-X 400\tblack and white",
                           "Ektachrome\tslide",         "Superia 200\tnegative", "Provia 100\tslide",
                           "HP5 Plus\tblack and white", "Gold 200\tnegative"};
    for (int i = 0; i < 2; ++i) {
        CSkinnedBarList& list = dlg.Add<CSkinnedBarList>();
        const int left = area.left + i * (half + 10);
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                        LBS_USETABSTOPS,
                    CRect(left, area.top, left + half, area.bottom), &dlg, dlg.NextId());
        list.m_bar.Set(list.m_hWnd, TRUE);
        list.SetFont(&GetUIEngine()->m_fontNormal12);
        list.SetTextSplitStr("\t");
        for (const char* film : films) list.AddString(film);
        list.SetCurSel(i == 0 ? 1 : 3);
        list.SetReadOnly(i == 1);
        list.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
}

// Print sizes being edited: a row that fits, and a narrow one that scrolls and numbers its values.
void BuildListEdit(CGalleryDialog& dlg, const CRect& area)
{
    const char* sizes[] = {"4x6", "5x7", "8x10", "11x14", "13x18", "20x30"};
    int top = area.top;
    for (int i = 0; i < 2; ++i) {
        CUListEdit& edit = dlg.Add<CUListEdit>();
        const int width = i == 0 ? area.Width() : area.Width() * 2 / 3;
        edit.Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(area.left, top, area.left + width, top + 24), &dlg,
                    dlg.NextId());
        PumpMessages();  // the editor's posted set-up
        edit.SetFormat("", " in", ", ");
        edit.SetEditWidth(38);
        for (int k = 0; k < (i == 0 ? 4 : 6); ++k) edit.AddItem(sizes[k]);
        edit.SetCurItem(i == 0 ? 1 : 4, TRUE);
        const CRect fit = edit.CalcFixSize(TRUE, TRUE);
        top += fit.Height() + 8;
    }
}

// A check box or radio button shown hot, pressed or focused.
template <class T> class CShowcase : public T
{
public:
    UINT m_forced = 0;

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        lpDrawItemStruct->itemState |= m_forced;
        T::DrawItem(lpDrawItemStruct);
    }
};

// Check boxes in both sizes and every state, a three-state box, the text on the left, and a radio group.
void BuildChecks(CGalleryDialog& dlg, const CRect& area)
{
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
            const int x = area.left + (i % 3) * col, y = area.top + size * 2 * rowH + (i / 3) * rowH;
            box.Create(boxes[i].text, WS_VISIBLE | BS_AUTOCHECKBOX | BS_LEFT, CRect(x, y, x + col - 4, y + rowH - 2),
                       &dlg, dlg.NextId());
            box.SetCheckBoxStyle(size == 1, FALSE, FALSE);
            box.SetCheck(boxes[i].check);
            box.m_forced = boxes[i].forced;
            box.m_bMouseOver = boxes[i].hot;
            box.EnableWindow(boxes[i].enabled);
        }
    }
    int y = area.top + 4 * rowH + 4;
    CUCheckBox& three = dlg.Add<CUCheckBox>();
    three.Create("Some of them", WS_VISIBLE | BS_AUTO3STATE | BS_LEFT, CRect(area.left, y, area.left + 2 * col, y + 20),
                 &dlg, dlg.NextId());
    three.SetCheck(2);
    CUCheckBox& left = dlg.Add<CUCheckBox>();
    left.Create("Text on the left", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(area.left + 2 * col, y, area.right, y + 20),
                &dlg, dlg.NextId());
    left.SetCheckBoxStyle(FALSE, TRUE, TRUE);
    left.SetCheck(1);

    y += rowH + 4;
    const char* units[3] = {"Pixels", "Inches", "Points"};
    for (int i = 0; i < 3; ++i) {
        CShowcase<CURadioButton>& radio = dlg.Add<CShowcase<CURadioButton>>();
        const int x = area.left + i * col;
        radio.Create(units[i], WS_VISIBLE | BS_AUTORADIOBUTTON | BS_LEFT | (i == 0 ? WS_GROUP : 0),
                     CRect(x, y, x + col - 4, y + 20), &dlg, dlg.NextId());
        if (i == 1) radio.m_bMouseOver = TRUE;
    }
    static_cast<CURadioButton&>(dlg.Last(2)).SetCheck(1);
    y += rowH;
    CURadioButton& off = dlg.Add<CURadioButton>();
    off.Create("Disabled", WS_VISIBLE | BS_AUTORADIOBUTTON | BS_LEFT | WS_GROUP,
               CRect(area.left, y, area.left + col, y + 20), &dlg, dlg.NextId());
    off.SetCheck(1);
    off.EnableWindow(FALSE);
}

// Edit boxes: plain, a number with a unit label, transparent over the dialog, with an icon, the sunken frame,
// disabled.
void BuildEdits(CGalleryDialog& dlg, const CRect& area)
{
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
    CUEdit* caption = nullptr;
    for (int i = 0; i < 6; ++i) {
        const int x = area.left + (i % 2) * (half + 8), y = area.top + (i / 2) * rowH;
        dlg.Label(examples[i].label, CRect(x, y + 4, x + 74, y + 20)).SetTextColor(RGB(0x5A, 0x66, 0x78));
        CUEdit& edit = dlg.Add<CUEdit>();
        edit.CreateEx(examples[i].exStyle, "EDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                      CRect(x + 76, y, x + half, y + 22), &dlg, dlg.NextId());
        edit.SetText(examples[i].text);
        if (i == 1) {
            edit.SetInputType(CUEdit::kInputDecimal, 5, 2, FALSE);
            edit.SetDouble(1920.5, 2);
        }
        if (i == 2) edit.SetBkMode(1, FALSE);
        if (i == 3) {
            CTbImage icon = DotIcon(RGB(0x3C, 0x8C, 0xE0));
            edit.SetIcon(&icon, FALSE);
        }
        if (i == 4) edit.SetBkColor(RGB(0xFF, 0xFC, 0xF2), FALSE);
        if (i == 5) edit.EnableWindow(FALSE);
        if (i == 0) caption = &edit;
    }
    // The caption box has the focus with a word selected.
    caption->SetFocus();
    caption->SetSel(0, 6, TRUE);
}

struct GallerySection
{
    const char* title;
    int column;  // 0 left, 1 right
    int height;  // of the area inside the group box
    void (*build)(CGalleryDialog& dlg, const CRect& area);
};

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
    int x = 8;
    for (int i = 0; i < 4; ++i) {
        CShowcaseButton& b = dlg.Add<CShowcaseButton>();
        b.Create(tools[i].text, WS_VISIBLE | BS_PUSHBUTTON, CRect(x, 4, x + 80, 28), &dlg, dlg.NextId());
        b.SetType(tools[i].type, 0, FALSE);
        CTbImage icon = DotIcon(tools[i].colour);
        b.SetIcon(&icon, FALSE);
        b.SetTextShadow(TRUE, FALSE);
        x = b.CalcFixSize(0, TRUE).right + 4;
        if (i == 1) b.m_bMouseOver = TRUE;  // the mouse rests on Save
    }
}

void BuildGallery(CGalleryDialog& dlg)
{
    BuildToolbar(dlg);
    int y[2] = {kBand + 10, kBand + 10};
    for (const GallerySection& s : kSections) {
        const int col = s.column, left = kColumnX[col], right = left + kColumnWidth[col];
        CUStatic& group = dlg.Label(s.title, CRect(left, y[col], right, y[col] + s.height + 30));
        group.SetGroupLine(2, RGB(0x99, 0xA8, 0xB4), kWhite);
        group.SetTextShadow(TRUE, kWhite);
        s.build(dlg, CRect(left + 12, y[col] + 22, right - 12, y[col] + 22 + s.height));
        y[col] += s.height + 30 + 10;
    }
    // The dialog's own buttons at the bottom right.
    const int top = kClientHeight - 38;
    const char* texts[2] = {"OK", "Cancel"};
    const UINT ids[2] = {IDOK, IDCANCEL};
    for (int i = 0; i < 2; ++i) {
        CUButton& b = dlg.Add<CUButton>();
        const int left = kClientWidth - 12 - (2 - i) * 90;
        b.Create(texts[i], WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, CRect(left, top, left + 82, top + 24), &dlg,
                 ids[i]);
        b.SetType(4, 0, FALSE);
    }
}

}  // namespace

TEST(Gallery, ShowsEveryControlAndSavesAScreenshot)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&icc);
    // The real skins, whatever earlier tests put into the shared skin images.
    CUProgress::sm_imgPrgL.Free();
    CUProgress::sm_imgPrgS.Free();
    CUSwitchBox::sm_sfBackImg.Free();
    CUScrollBar::sm_sfImgH.Free();
    CUScrollBar::sm_sfImgV.Free();
    CUCheckBox::sm_imgBox.Free();
    CUCheckBox::sm_imgBoxS.Free();
    CURadioButton::sm_imgUI.Free();

    CTestTemplate t("Sarnet gallery", 100, 60,
                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT);
    CGalleryDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    dlg.SetDefWndSkin(1, FALSE);
    CTbImage icon = DotIcon(RGB(0x3C, 0x8C, 0xE0));
    dlg.SetIconEx(&icon);
    CRect frame(0, 0, kClientWidth, kClientHeight);
    dlg.CalcWindowRect(&frame);
    dlg.SetWindowPos(nullptr, 40, 40, frame.Width(), frame.Height(), SWP_NOZORDER);
    BuildGallery(dlg);
    dlg.ShowWindow(SW_SHOW);
    dlg.SendMessage(WM_NCACTIVATE, TRUE);
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    PumpMessages();

    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(kClientWidth, kClientHeight));
    const CTbImage shot = CaptureWindow(dlg.m_hWnd);
    const CTbImage& skin = CUDialog::sm_DefSkinTb.imgActive;
    EXPECT_EQ(Rgb(PixelAt(shot, 3, 12)), Rgb(PixelAt(skin, 3, 12)));  // a skinned caption
    EXPECT_FALSE(CUButton::sm_imgMacAqua.IsEmpty());
    EXPECT_TRUE(SaveWindowShot(dlg.m_hWnd, "sarnet-gallery.png"));

    dlg.SendMessage(WM_NCACTIVATE, FALSE);
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    PumpMessages();
    EXPECT_TRUE(SaveWindowShot(dlg.m_hWnd, "sarnet-gallery-inactive.png"));
    dlg.DestroyWindow();
}
