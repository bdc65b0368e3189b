// SaveOptionTest.cpp - the JPEG and TIFF save-option dialogs, opened modally by this program from the
// library's templates through the resource chain: their texts, the quality edit, preset list and slider in
// step, the range message when the edit is left for another field (never when the dialog is left) or a paste
// puts a quality outside the range in it, the clamping on OK (Enter in the edit included), ALT+F4 from the
// slider, the compression radio buttons, results only on OK, and a screenshot of each.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "EditInput.h"
#include "ModalDriver.h"
#include "SarnetResource.h"
#include "TbUtil.h"
#include "UDlgSaveJpegOpt.h"
#include "UDlgSaveTiffOpt.h"
#include "UIEngine.h"
#include "UIShell.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

struct ShownMessage
{
    std::string text;
    UINT type;
};
std::vector<ShownMessage> g_messages;

int RecordMessage(HWND, const char* text, const char* caption, UINT type)
{
    g_messages.push_back({text ? text : "", type});
    return IDOK;
}

// Message boxes are recorded, not shown, for the test's duration.
struct MessageBoxRecorder
{
    UIMessageBoxSink previous;
    MessageBoxRecorder() : previous(SetUIMessageBoxSink(&RecordMessage)) { g_messages.clear(); }
    ~MessageBoxRecorder() { SetUIMessageBoxSink(previous); }
};

// Runs the dialog modally; `action` runs on it once it is up and must end it.
template <class TDialog> INT_PTR RunModal(TDialog& dlg, int childId, std::function<void(TDialog&)> action)
{
    CModalDriver driver(CModalDriver::WithChild(childId), [&](HWND) { action(dlg); });
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(driver.Ran());
    return result;
}

INT_PTR RunJpeg(CUDlgSaveJpegOpt& dlg, std::function<void(CUDlgSaveJpegOpt&)> action)
{
    return RunModal<CUDlgSaveJpegOpt>(dlg, IDC_UI_QUALITY_SLIDER, std::move(action));
}

INT_PTR RunTiff(CUDlgSaveTiffOpt& dlg, std::function<void(CUDlgSaveTiffOpt&)> action)
{
    return RunModal<CUDlgSaveTiffOpt>(dlg, IDC_UI_TIFF_LZW, std::move(action));
}

// The user replaces the edit's text by typing `text` into it.
void TypeInto(CWnd& edit, const char* text)
{
    edit.SetFocus();
    edit.SendMessage(EM_SETSEL, 0, -1);
    edit.SendMessage(WM_CHAR, VK_BACK, 1);
    for (const char* c = text; *c; ++c) edit.SendMessage(WM_CHAR, (BYTE)*c, 1);
}

// Waits until the dialog is the active window and its quality edit holds the focus (the system activates a
// window that shows in its own time), so that only the test moves the focus from there.
testing::AssertionResult EditHoldsTheFocus(CUDlgSaveJpegOpt& d)
{
    return WaitUntil("the quality edit of the active dialog holding the focus",
                     [&] { return ::GetActiveWindow() == d.m_hWnd && ::GetFocus() == d.m_edtQuality.m_hWnd; });
}

void Press(CWnd& dlg, int id)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)dlg.GetDlgItem(id)->GetSafeHwnd());
}

// A click on a radio button or check box, as the user gives it.
void Click(CWnd& button)
{
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// The user chooses a preset with the keys (the list's first item, then down).
void ChoosePreset(CUDlgSaveJpegOpt& dlg, int preset)
{
    dlg.m_cmbPreset.SetFocus();
    dlg.m_cmbPreset.SendMessage(WM_KEYDOWN, VK_HOME, 1);
    for (int i = 0; i < preset; ++i) dlg.m_cmbPreset.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
}

void MoveSlider(CUDlgSaveJpegOpt& dlg, int position)
{
    dlg.m_sldQuality.SetFocus();
    dlg.m_sldQuality.SetPos(position);
    dlg.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), (LPARAM)dlg.m_sldQuality.m_hWnd);
}

// The whole dialog repainted, then saved to build/screenshots/<name>.
bool SaveDialogShot(CWnd& dlg, const char* name)
{
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    PumpMessages();
    return SaveWindowShot(dlg.m_hWnd, name);
}

// A quality typed or pasted into the edit, what the edit shows once it is checked, and how many range messages
// have been shown by then.
struct QualityEntry
{
    const char* entered;
    const char* shown;
    size_t messages;
};

CString ComboText(CComboBox& combo, int index)
{
    CString text;
    if (index >= 0) combo.GetLBText(index, text);
    return text;
}

}  // namespace

TEST(SaveOption, TheTemplatesComeFromTheLibraryThroughTheResourceChain)
{
    const HINSTANCE library = GetUIEngine()->GetInstance();
    for (int id : {IDD_UI_SAVEJPEGOPT, IDD_UI_SAVETIFFOPT}) {
        EXPECT_EQ(::FindResourceA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), RT_DIALOG), nullptr) << id;
        EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(id), RT_DIALOG), library) << id;
    }
}

TEST(SaveOption, JpegOpensWithItsTextsAndTheQualityInAllThreeControls)
{
    MessageBoxRecorder recorder;
    UseRealControlSkins();  // for the screenshot
    CUDlgSaveJpegOpt dlg;
    EXPECT_EQ(dlg.m_nQuality, 75);
    EXPECT_EQ(dlg.m_bSaveExif, 1);
    const INT_PTR result = RunJpeg(dlg, [](CUDlgSaveJpegOpt& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "JPEG Options");
        EXPECT_EQ(d.m_stcGroup.GetText(), "Image Quality");
        EXPECT_EQ(d.m_stcGroup.m_nGroupLine, 2);
        EXPECT_EQ(d.m_stcGroup.m_crGroupDark, 0x7F7F7Fu);
        EXPECT_EQ(d.m_stcQuality.GetText(), "Quality:");
        EXPECT_EQ(d.m_stcSmallFile.GetText(), "small file");
        EXPECT_EQ(d.m_stcLargeFile.GetText(), "large file");
        ASSERT_EQ(d.m_cmbPreset.GetCount(), 4);
        EXPECT_EQ(ComboText(d.m_cmbPreset, 0), "Low");
        EXPECT_EQ(ComboText(d.m_cmbPreset, 3), "Maximum");
        CString text;
        d.m_btnSaveExif.GetWindowText(text);
        EXPECT_EQ(text, "Save EXIF information");
        EXPECT_EQ(d.m_btnSaveExif.GetCheck(), 1);
        d.m_btnOk.GetWindowText(text);
        EXPECT_EQ(text, "OK");
        EXPECT_EQ(d.m_btnOk.m_nType, 4);
        d.m_btnCancel.GetWindowText(text);
        EXPECT_EQ(text, "Cancel");
        EXPECT_EQ(d.m_btnCancel.m_nType, 4);

        EXPECT_EQ(d.m_edtQuality.GetText(), "75");
        EXPECT_EQ(ComboText(d.m_cmbPreset, d.m_cmbPreset.GetCurSel()), "High");
        EXPECT_EQ(d.m_sldQuality.GetPos(), 75);
        EXPECT_EQ(d.m_sldQuality.GetRangeMin(), 1);
        EXPECT_EQ(d.m_sldQuality.GetRangeMax(), 100);
        EXPECT_EQ(d.m_sldQuality.GetPageSize(), 10);

        EXPECT_TRUE(SaveDialogShot(d, "sarnet-save-jpeg.png"));
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST(SaveOption, JpegKeepsEditPresetAndSliderInStep)
{
    MessageBoxRecorder recorder;  // the out-of-range qualities typed are corrected when the edit is left
    CUDlgSaveJpegOpt dlg;
    RunJpeg(dlg, [](CUDlgSaveJpegOpt& d) {
        // A preset sets its quality in the edit and the slider.
        const int presets[4] = {30, 50, 75, 90};
        for (int preset : {0, 3, 1, 2}) {
            ChoosePreset(d, preset);
            EXPECT_EQ(d.m_edtQuality.GetLong(), presets[preset]) << preset;
            EXPECT_EQ(d.m_sldQuality.GetPos(), presets[preset]) << preset;
        }

        // A typed quality selects its band and moves the slider.
        struct Typed
        {
            const char* text;
            int preset;
            int slider;
        } typed[] = {{"74", 1, 74},   {"89", 2, 89}, {"90", 3, 90},   {"49", 0, 49}, {"50", 1, 50},
                     {"100", 3, 100}, {"1", 0, 1},   {"150", 3, 100}, {"0", 0, 1}};
        for (const Typed& t : typed) {
            TypeInto(d.m_edtQuality, t.text);
            EXPECT_EQ(d.m_cmbPreset.GetCurSel(), t.preset) << t.text;
            EXPECT_EQ(d.m_sldQuality.GetPos(), t.slider) << t.text;
        }

        // The slider shows its position in the edit and selects its band.
        for (int position : {12, 60, 88, 95}) {
            MoveSlider(d, position);
            EXPECT_EQ(d.m_edtQuality.GetLong(), position) << position;
            EXPECT_EQ(d.m_cmbPreset.GetCurSel(), CUDlgSaveJpegOpt::_PresetOf(position)) << position;
        }

        // The dialog's own change of the edit while another control has the focus does not count as typing.
        d.m_sldQuality.SetFocus();
        d.m_edtQuality.SetText("20");
        EXPECT_EQ(d.m_sldQuality.GetPos(), 95);
        d.m_edtQuality.SetText("95");
        Press(d, IDCANCEL);
    });
    // Nothing confirmed: the results are as they were.
    EXPECT_EQ(dlg.m_nQuality, 75);
    EXPECT_EQ(dlg.m_bSaveExif, 1);
}

TEST(SaveOption, LeavingTheEditWithAQualityOutsideTheRangeCorrectsIt)
{
    MessageBoxRecorder recorder;
    CUDlgSaveJpegOpt dlg;
    RunJpeg(dlg, [](CUDlgSaveJpegOpt& d) {
        const QualityEntry cases[] = {
            {"150", "100", 1}, {"0", "1", 2}, {"999", "100", 3}, {"100", "100", 3}, {"1", "1", 3}};
        for (const QualityEntry& c : cases) {
            TypeInto(d.m_edtQuality, c.entered);
            EXPECT_TRUE(EditHoldsTheFocus(d));
            d.m_sldQuality.SetFocus();
            PumpMessages();  // the range is checked by a message the dialog posted to itself
            EXPECT_EQ(d.m_edtQuality.GetText(), c.shown) << c.entered;
            EXPECT_EQ(d.m_sldQuality.GetPos(), atoi(c.shown)) << c.entered;
            EXPECT_EQ(g_messages.size(), c.messages) << c.entered;
        }
        Press(d, IDCANCEL);
    });
    ASSERT_EQ(g_messages.size(), 3u);
    EXPECT_EQ(g_messages[0].text, "The quality must be a whole number from 1 to 100.");
    EXPECT_EQ(g_messages[0].type & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
}

// A paste puts a whole quality into the edit at once: by whichever route it comes, one outside 1-100 is
// corrected as soon as the paste is over (the range message, then the nearest quality in all three controls);
// one inside the range stays without a message.
TEST(SaveOption, APastedQualityOutsideTheRangeIsCorrectedAtOnce)
{
    MessageBoxRecorder recorder;
    CUDlgSaveJpegOpt dlg;
    RunJpeg(dlg, [](CUDlgSaveJpegOpt& d) {
        const QualityEntry cases[] = {{"250", "100", 1}, {"0", "1", 1}, {"80", "80", 0}, {"100", "100", 0}};
        for (int route = kPasteMessage; route <= kPasteContextMenu; route++) {
            for (const QualityEntry& c : cases) {
                const std::string what = std::string(kPasteRouteNames[route]) + ", " + c.entered;
                g_messages.clear();
                ASSERT_TRUE(CopyTextToClipboard(c.entered, d.m_hWnd));
                d.m_edtQuality.SetFocus();
                EXPECT_TRUE(EditHoldsTheFocus(d)) << what;
                d.m_edtQuality.SetSel(0, -1);
                PasteInto(d.m_edtQuality.m_hWnd, (PasteRoute)route);
                PumpMessages();
                EXPECT_EQ(::GetFocus(), d.m_edtQuality.m_hWnd) << what;
                EXPECT_STREQ(d.m_edtQuality.GetText(), c.shown) << what;
                EXPECT_EQ(d.m_sldQuality.GetPos(), atoi(c.shown)) << what;
                EXPECT_EQ(ComboText(d.m_cmbPreset, d.m_cmbPreset.GetCurSel()),
                          ComboText(d.m_cmbPreset, CUDlgSaveJpegOpt::_PresetOf(atoi(c.shown))))
                    << what;
                EXPECT_EQ(g_messages.size(), c.messages) << what;
            }
        }
        Press(d, IDCANCEL);
    });
}

namespace {

// A click on a control as the system delivers it: the press (the control takes the focus), then what was
// posted meanwhile, then the release.
void ClickControl(CWnd& control)
{
    CRect rc;
    control.GetClientRect(&rc);
    const LPARAM at = MAKELPARAM(rc.Width() / 2, rc.Height() / 2);
    control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    PumpMessages();
    HWND target = ::GetCapture() ? ::GetCapture() : control.m_hWnd;
    ::SendMessage(target, WM_LBUTTONUP, 0, at);
}

}  // namespace

// The range message comes only when the focus moves from the quality edit to another field; leaving the dialog
// (OK, Cancel, Esc, the close box) never shows it, and OK still takes the quality clamped.
TEST(SaveOption, RangeMessageOnlyWhenAnotherFieldTakesTheFocus)
{
    MessageBoxRecorder recorder;
    struct Case
    {
        const char* what;
        std::function<void(CUDlgSaveJpegOpt&)> leave;
        size_t messages;
        INT_PTR result;
        int quality;  // m_nQuality afterwards
    };
    const Case cases[] = {
        {"Tab to the preset list", [](CUDlgSaveJpegOpt& d) { PressKey(VK_TAB); }, 1, IDCANCEL, 75},
        // The click moves the slider, whose position replaces the typed quality before it is checked.
        {"a click on the slider", [](CUDlgSaveJpegOpt& d) { ClickControl(d.m_sldQuality); }, 0, IDCANCEL, 75},
        {"a click on the check box", [](CUDlgSaveJpegOpt& d) { ClickControl(d.m_btnSaveExif); }, 1, IDCANCEL, 75},
        {"a click on OK", [](CUDlgSaveJpegOpt& d) { ClickControl(d.m_btnOk); }, 0, IDOK, 100},
        {"a click on Cancel", [](CUDlgSaveJpegOpt& d) { ClickControl(d.m_btnCancel); }, 0, IDCANCEL, 75},
        {"Esc", [](CUDlgSaveJpegOpt& d) { PressKey(VK_ESCAPE); }, 0, IDCANCEL, 75},
        {"the close box", [](CUDlgSaveJpegOpt& d) { d.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }, 0, IDCANCEL, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_messages.clear();
        CUDlgSaveJpegOpt dlg;
        const INT_PTR result = RunJpeg(dlg, [&](CUDlgSaveJpegOpt& d) {
            TypeInto(d.m_edtQuality, "150");
            EXPECT_TRUE(EditHoldsTheFocus(d));
            c.leave(d);
            // The range is checked once the focus has settled, by a message the dialog posted to itself.
            EXPECT_TRUE(WaitUntil(
                "the focus to leave the quality edit, and " + std::to_string(c.messages) + " range message(s)", [&] {
                    return (!d.ContinueModal() || ::GetFocus() != d.m_edtQuality.m_hWnd) &&
                           g_messages.size() >= c.messages;
                }));
            PumpMessages();
            if (d.ContinueModal()) Press(d, IDCANCEL);  // a field took the focus: the dialog is still open
        });
        PumpMessages();  // whatever the closing left behind
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(g_messages.size(), c.messages);
        EXPECT_EQ(dlg.m_nQuality, c.quality);
    }
}

// With the quality slider focused, ALT+F4 closes the dialog as Cancel does.
TEST(SaveOption, AltF4ClosesTheJpegDialogFromTheSlider)
{
    MessageBoxRecorder recorder;
    CUDlgSaveJpegOpt dlg;
    bool closedByKeys = false;
    const INT_PTR result = RunJpeg(dlg, [&](CUDlgSaveJpegOpt& d) {
        d.m_sldQuality.SetFocus();
        ::PostMessage(d.m_sldQuality.m_hWnd, WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
        MSG msg;
        while (d.ContinueModal() && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (AfxPreTranslateMessage(&msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        closedByKeys = !d.ContinueModal();
        if (!closedByKeys) Press(d, IDOK);
    });
    EXPECT_TRUE(closedByKeys);
    EXPECT_EQ(result, IDCANCEL);
}

TEST(SaveOption, JpegOkClampsTheTypedQualityEvenWhenEnterIsPressedInTheEdit)
{
    MessageBoxRecorder recorder;
    struct Case
    {
        const char* typed;
        bool enter;  // Enter in the edit, else the OK button
        BOOL exif;
        int quality;
    } cases[] = {
        {"150", true, TRUE, 100}, {"0", true, FALSE, 1},   {"999", true, TRUE, 100},   {"", true, TRUE, 1},
        {"64", true, FALSE, 64},  {"40", false, TRUE, 40}, {"100", false, FALSE, 100},
    };
    CUDlgSaveJpegOpt dlg;  // kept, as a caller that shows it again and again does
    for (const Case& c : cases) {
        const int before = dlg.m_nQuality;
        g_messages.clear();
        const INT_PTR result = RunJpeg(dlg, [&](CUDlgSaveJpegOpt& d) {
            // It opens with the last confirmed choice.
            EXPECT_EQ(d.m_edtQuality.GetLong(), before) << c.typed;
            if (d.m_btnSaveExif.GetCheck() != (c.exif ? 1 : 0)) Click(d.m_btnSaveExif);
            TypeInto(d.m_edtQuality, c.typed);
            if (c.enter) {
                ASSERT_EQ(::GetFocus(), d.m_edtQuality.m_hWnd);
                ::PostMessage(d.m_edtQuality.m_hWnd, WM_KEYDOWN, VK_RETURN, 1);
                ::PostMessage(d.m_edtQuality.m_hWnd, WM_KEYUP, VK_RETURN, 0xC0000001);
            } else {
                Press(d, IDOK);
            }
        });
        EXPECT_EQ(result, IDOK) << c.typed;
        EXPECT_EQ(dlg.m_nQuality, c.quality) << c.typed;
        EXPECT_EQ(dlg.m_bSaveExif, c.exif) << c.typed;
        // Confirming is not leaving the edit: no range message.
        if (c.enter) {
            EXPECT_TRUE(g_messages.empty()) << c.typed;
        }
    }
}

TEST(SaveOption, TiffShowsAndReturnsTheCompressionAndTheExifChoice)
{
    UseRealControlSkins();  // for the screenshot
    CUDlgSaveTiffOpt dlg;
    EXPECT_EQ(dlg.m_nCompression, 5);
    EXPECT_EQ(dlg.m_bSaveExif, 1);

    // Opened with LZW and confirmed unchanged.
    INT_PTR result = RunTiff(dlg, [](CUDlgSaveTiffOpt& d) {
        CString caption, text;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "TIFF Options");
        EXPECT_EQ(d.m_stcGroup.GetText(), "Image Compression");
        EXPECT_EQ(d.m_stcGroup.m_nGroupLine, 2);
        d.m_btnNone.GetWindowText(text);
        EXPECT_EQ(text, "No compression");
        d.m_btnLzw.GetWindowText(text);
        EXPECT_EQ(text, "LZW compression");
        d.m_btnSaveExif.GetWindowText(text);
        EXPECT_EQ(text, "Save EXIF information");
        EXPECT_EQ(d.m_btnOk.m_nType, 4);
        EXPECT_EQ(d.m_btnNone.GetCheck(), 0);
        EXPECT_EQ(d.m_btnLzw.GetCheck(), 1);
        EXPECT_EQ(d.m_btnSaveExif.GetCheck(), 1);

        EXPECT_TRUE(SaveDialogShot(d, "sarnet-save-tiff.png"));
        Press(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nCompression, 5);
    EXPECT_EQ(dlg.m_bSaveExif, 1);

    // No compression and no EXIF, chosen by clicks.
    result = RunTiff(dlg, [](CUDlgSaveTiffOpt& d) {
        Click(d.m_btnNone);
        EXPECT_EQ(d.m_btnLzw.GetCheck(), 0);
        Click(d.m_btnSaveExif);
        Press(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nCompression, 1);
    EXPECT_EQ(dlg.m_bSaveExif, 0);

    // Reopened with that choice; Cancel after changing it leaves the results.
    result = RunTiff(dlg, [](CUDlgSaveTiffOpt& d) {
        EXPECT_EQ(d.m_btnNone.GetCheck(), 1);
        EXPECT_EQ(d.m_btnLzw.GetCheck(), 0);
        EXPECT_EQ(d.m_btnSaveExif.GetCheck(), 0);
        Click(d.m_btnLzw);
        Click(d.m_btnSaveExif);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_nCompression, 1);
    EXPECT_EQ(dlg.m_bSaveExif, 0);
}
