// ColorSelectTest.cpp - CUColorSelBtn and its palette CUDlgColorSelect: choosing a fixed colour, no colour, a
// custom colour through the system colour dialog, the screen picker, cancelling and clicking outside (the
// parent hears the click only when the palette ended with OK); placement; and what the button draws.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>

#include "ModalDriver.h"
#include "SarnetResource.h"
#include "UColorSelBtn.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

const COLORREF kNoColour = 0xFFFFFFFF;
const int kRedEdit = 706, kGreenEdit = 707, kBlueEdit = 708;  // the full colour dialog's number fields

// A parent that counts the colour button's clicks it hears (those the button did not keep to itself).
class CColourParent : public CTestParent
{
public:
    int m_heard = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const BOOL handled = CTestParent::OnCommand(wParam, lParam);
        if (!handled && HIWORD(wParam) == BN_CLICKED) ++m_heard;
        return handled;
    }
};

struct ColourFixture
{
    CColourParent parent;
    CUColorSelBtn button;

    explicit ColourFixture(int top = 40)
    {
        const CString cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        parent.CreateEx(0, cls, "colours", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(40, top, 240, top + 60),
                        nullptr, 0);
        button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &parent, 101);
        PumpMessages();
    }
    // Clicks the button; `action` runs on the palette once it is up.
    void Click(std::function<void(HWND)> action)
    {
        CModalDriver driver(CModalDriver::WithChild(IDC_UI_COLOR_PICKER), std::move(action));
        button.SendMessage(BM_CLICK);
        EXPECT_TRUE(driver.Ran());
    }
};

// The colour dialog that Custom opens is answered with a colour typed into its fields and OK, or Cancel.
void AnswerColourDialog(HWND wnd, BOOL ok, COLORREF colour)
{
    if (ok) {
        ::SetDlgItemInt(wnd, kRedEdit, GetRValue(colour), FALSE);
        ::SetDlgItemInt(wnd, kGreenEdit, GetGValue(colour), FALSE);
        ::SetDlgItemInt(wnd, kBlueEdit, GetBValue(colour), FALSE);
    }
    ::PostMessage(wnd, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
}

// A press or a release at a screen point, delivered as the system does: to the window that holds the capture,
// else to `under`, the window the test knows lies under the point.
void MouseAt(UINT message, HWND under, POINT screen)
{
    HWND target = ::GetCapture() ? ::GetCapture() : under;
    POINT at = screen;
    ::ScreenToClient(target, &at);
    ::SendMessage(target, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(at.x, at.y));
}

}  // namespace

TEST(ColorSelect, ThePaletteDecidesWhetherTheParentHearsTheClick)
{
    struct Case
    {
        const char* name;
        int cell;         // a cell clicked, or 0
        bool outside;     // a press outside the palette
        bool escape;      // Escape pressed
        COLORREF expect;  // the button's colour afterwards
        int heard;
    } cases[] = {
        {"a fixed colour", 5107, false, false, 0x00FF00, 1},
        {"the last fixed colour", 5120, false, false, 0xD8E9EC, 1},
        {"no colour", IDC_UI_COLOR_NONE, false, false, kNoColour, 1},
        {"a click outside keeps the colour", 0, true, false, 0x123456, 1},
        {"Escape keeps the colour", 0, false, true, 0x123456, 0},
    };
    for (const Case& c : cases) {
        ColourFixture f;
        f.button.SetCurrentColor(0x123456);
        f.Click([&](HWND palette) {
            EXPECT_EQ(::GetCapture(), palette) << c.name;
            if (c.cell) ClickWithCapture(palette, ItemCentre(palette, c.cell));
            if (c.outside) ClickWithCapture(palette, POINT{-30, -30});
            if (c.escape) {
                HWND focus = ::GetFocus() ? ::GetFocus() : palette;
                ::PostMessage(focus, WM_KEYDOWN, VK_ESCAPE, 1);
                ::PostMessage(focus, WM_KEYUP, VK_ESCAPE, 0xC0000001);
            }
        });
        EXPECT_EQ(f.button.GetCurrentColor(), c.expect) << c.name;
        EXPECT_EQ(f.parent.m_heard, c.heard) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        f.parent.DestroyWindow();
    }
}

// The palette closes on a click outside it after its capture went elsewhere for a while: to a cell whose
// press was released outside it, or to another window that took the capture and let it go. The click comes
// once the palette holds the capture again (its loop took it back when it went idle).
TEST(ColorSelect, AClickOutsideClosesThePaletteAfterItsCaptureWentElsewhere)
{
    struct Case
    {
        const char* name;
        bool cellPress;  // else another window takes the capture and lets it go
    } cases[] = {{"a press on a cell released elsewhere", true}, {"another window held the capture", false}};
    for (const Case& c : cases) {
        ColourFixture f;
        CTestParent other;
        other.CreateTop(60, 20);
        f.button.SetCurrentColor(0x123456);
        POINT outside = {180, 10};  // on the parent, right of the button and the palette
        f.parent.ClientToScreen(&outside);
        std::unique_ptr<CModalDriver> later;
        f.Click([&](HWND palette) {
            if (c.cellPress) {
                MouseAt(WM_LBUTTONDOWN, palette, [&] {
                    POINT cell = ItemCentre(palette, 5107);
                    ::ClientToScreen(palette, &cell);
                    return cell;
                }());
                MouseAt(WM_LBUTTONUP, f.parent.m_hWnd, outside);
            } else {
                other.SetCapture();
                ::ReleaseCapture();
            }
            const CModalDriver::Match paletteUp = CModalDriver::WithChild(IDC_UI_COLOR_PICKER);
            const CModalDriver::Match holding = {"the palette holding the capture again", [paletteUp](HWND wnd) {
                                                     return paletteUp.test(wnd) && ::GetCapture() == wnd;
                                                 }};
            later.reset(new CModalDriver(holding, [&](HWND again) {
                MouseAt(WM_LBUTTONDOWN, f.parent.m_hWnd, outside);
                MouseAt(WM_LBUTTONUP, f.parent.m_hWnd, outside);
                ::PostMessage(again, WM_COMMAND, IDCANCEL, 0);  // ends a palette the click missed
            }));
        });
        ASSERT_TRUE(later && later->Ran()) << c.name;
        EXPECT_EQ(f.parent.m_heard, 1) << c.name;
        EXPECT_EQ(f.button.GetCurrentColor(), 0x123456u) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        other.DestroyWindow();
        f.parent.DestroyWindow();
    }
}

TEST(ColorSelect, CustomTakesTheColourDialogsColourIntoTheCustomSlot)
{
    ColourFixture f;
    f.button.SetCurrentColor(0x00FF00);
    {
        CModalDriver dialog(CModalDriver::WithChild(kRedEdit),
                            [](HWND wnd) { AnswerColourDialog(wnd, TRUE, RGB(0x12, 0x9A, 0xCD)); });
        f.Click([](HWND palette) { ::SendMessage(palette, WM_COMMAND, IDC_UI_COLOR_CUSTOM, 0); });
        EXPECT_TRUE(dialog.Ran());
    }
    EXPECT_EQ(f.button.GetCurrentColor(), RGB(0x12, 0x9A, 0xCD));
    EXPECT_EQ(CUDlgColorSelect::m_Colors[CUDlgColorSelect::kCustomSlot], RGB(0x12, 0x9A, 0xCD));
    EXPECT_EQ(f.parent.m_heard, 1);

    // Cancelling the colour dialog returns to the palette, which holds the capture again; Escape then ends
    // it without a click.
    {
        CModalDriver dialog(CModalDriver::WithChild(kRedEdit), [](HWND wnd) { AnswerColourDialog(wnd, FALSE, 0); });
        HWND captureAfter = nullptr;
        f.Click([&](HWND palette) {
            ::SendMessage(palette, WM_COMMAND, IDC_UI_COLOR_CUSTOM, 0);
            captureAfter = ::GetCapture();
            EXPECT_TRUE(::IsWindowVisible(palette));
            ::SendMessage(palette, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(dialog.Ran());
        EXPECT_NE(captureAfter, nullptr);
    }
    EXPECT_EQ(f.button.GetCurrentColor(), RGB(0x12, 0x9A, 0xCD));
    EXPECT_EQ(f.parent.m_heard, 1);
}

TEST(ColorSelect, ThePickerTakesTheScreenColourAndShowsItAsText)
{
    EXPECT_EQ(CUDlgColorSelect::_PickerText(RGB(0x12, 0xAB, 0x0F)), "#12AB0F");
    EXPECT_EQ(CUDlgColorSelect::_PickerText(0), "#000000");

    ColourFixture f;
    f.button.SetCurrentColor(0x445566);
    COLORREF picked = kNoColour;
    CString shown;
    f.Click([&](HWND palette) {
        const POINT picker = ItemCentre(palette, IDC_UI_COLOR_PICKER);
        ::SendMessage(palette, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(picker.x, picker.y));
        EXPECT_TRUE(f.button.m_dlgSelect.m_bPicking);
        // Over the red cell.
        const POINT red = ItemCentre(palette, 5105);
        ::SendMessage(palette, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(red.x, red.y));
        picked = CUDlgColorSelect::m_Colors[CUDlgColorSelect::kCustomSlot];
        shown = f.button.m_dlgSelect.m_stcPicker.GetText();
        EXPECT_EQ(f.button.m_dlgSelect.m_stcPicker.m_crBk, picked);
        EXPECT_EQ(f.button.m_dlgSelect.m_stcPicker.m_crText, picked ^ 0xFFFFFF);
        ::SendMessage(palette, WM_LBUTTONUP, 0, MAKELPARAM(red.x, red.y));
        EXPECT_FALSE(f.button.m_dlgSelect.m_bPicking);
    });
    EXPECT_EQ(shown, CUDlgColorSelect::_PickerText(picked));
    EXPECT_EQ(f.button.GetCurrentColor(), picked);
    EXPECT_EQ(f.parent.m_heard, 1);
}

TEST(ColorSelect, ThePaletteOpensUnderTheButtonOrAboveItNearTheScreensBottom)
{
    const int screenH = ::GetSystemMetrics(SM_CYSCREEN);
    for (int top : {40, screenH - 50}) {
        ColourFixture f(top);
        CRect button, palette;
        f.button.GetWindowRect(&button);
        f.Click([&](HWND wnd) {
            ::GetWindowRect(wnd, &palette);
            if (top == 40) SaveWindowShot(wnd, "sarnet-palette.png");
            ::SendMessage(wnd, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(palette.left, button.left) << top;
        if (top == 40) EXPECT_EQ(palette.top, button.bottom);
        else EXPECT_EQ(palette.bottom, button.top);
        f.parent.DestroyWindow();
    }
}

TEST(ColorSelect, TheButtonDrawsItsFrameSeparatorArrowAndSwatch)
{
    ColourFixture f;
    CRect rc;
    f.button.GetClientRect(&rc);
    const int w = rc.Width(), h = rc.Height(), y = h / 2;
    auto shot = [&]() {
        f.button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return CaptureWindow(f.button.m_hWnd);
    };
    f.button.SetCurrentColor(RGB(0x20, 0xC0, 0x40));
    CTbImage img = shot();
    EXPECT_EQ(Px(img, 0, 0), 0x7F7F7Fu);
    EXPECT_EQ(Px(img, w - 1, h - 1), 0x7F7F7Fu);
    EXPECT_EQ(Px(img, w - 10, y), 0xFFFFFFu);
    EXPECT_EQ(Px(img, w - 11, y), 0x808080u);
    EXPECT_EQ(Px(img, w - 6, y + 1), 0x000000u);  // the arrow's tip
    EXPECT_EQ(Px(img, w - 8, y - 1), 0x000000u);
    EXPECT_EQ(Px(img, 5, 4), 0x000000u);  // the swatch's outline
    EXPECT_EQ(Px(img, (w - 10) / 2, y), ArgbOf(RGB(0x20, 0xC0, 0x40)));

    // No colour: a grey cross over the face.
    f.button.SetCurrentColor(kNoColour);
    img = shot();
    EXPECT_EQ(Px(img, 6, 5), 0x808080u);
    EXPECT_EQ(Px(img, 6, h - 6), 0x808080u);
    EXPECT_EQ(Px(img, 6, y), ArgbOf(::GetSysColor(COLOR_BTNFACE)));

    // Disabled: a grey arrow with white pixels beside it.
    f.button.SetCurrentColor(RGB(0x20, 0xC0, 0x40));
    f.button.EnableWindow(FALSE);
    img = shot();
    EXPECT_EQ(Px(img, w - 8, y - 1), 0x808080u);
    EXPECT_EQ(Px(img, w - 4, y - 1), 0xFFFFFFu);
    EXPECT_EQ(Px(img, w - 6, y + 1), 0xFFFFFFu);
    f.parent.DestroyWindow();
}
