// SizeDialogTest.cpp - the Image Size dialog driven as a user drives it: characters typed into the focused
// field, unit lists chosen, switches clicked and OK pressed, against the values the size arithmetic gives; a
// change that reaches a field without the focus moves nothing else; each refused OK shows its range message
// (through the message-box sink) and leaves the failing field selected. It saves
// build/screenshots/size-dialog.png and, with resample off, size-dialog-fixed-pixels.png.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "DlgSize.h"
#include "Resource.h"
#include "TbUnits.h"
#include "TestApp.h"
#include "UserShell.h"
#include "WindowShot.h"

namespace {

// Texts of every message box shown through the sink, in order; each test that expects boxes clears
// it through MessageBoxes first.
std::vector<std::string> g_boxes;

// Sink that stands in for a message box: it records the text, checks that the box carries the
// program's name as its caption and only an OK button, and answers IDOK as if the user pressed it.
int RecordBox(HWND, const char* text, const char* caption, UINT type)
{
    g_boxes.push_back(text);
    EXPECT_STREQ(caption, AfxGetAppName());
    EXPECT_EQ(type, (UINT)MB_OK);
    return IDOK;
}

// The dialog opened modelessly, with its protected controls reachable so that tests can drive them
// as a user would.
class CTestSize : public CDlgSize
{
public:
    // SetImageInfo comes before Create so that the dialog opens with these values; the defaults
    // give the 640 x 480 at 72 dpi that the tests' expected fields start from.
    BOOL Make(unsigned width = 640, unsigned height = 480, float resolution = 72.0f)
    {
        SetImageInfo(width, height, resolution);
        return Create(IDD_SIZE, nullptr);
    }
    // Records the result instead of closing, so the window stays up for GetResult and for
    // DestroyWindow, and a refused OK shows as an empty list.
    void EndDialog(int result) override { m_ends.push_back(result); }
    std::vector<int> m_ends;

    Tembra::CUEdit& Edit(SizeField field) { return _Edit(field); }
    Tembra::CUComboBox& UnitList(SizeField field) { return _UnitList(field); }
    using CDlgSize::m_btnCancel;
    using CDlgSize::m_btnOK;
    using CDlgSize::m_chkConstrain;
    using CDlgSize::m_chkResample;
    using CDlgSize::m_grpDocSize;
    using CDlgSize::m_grpPixelSize;
    using CDlgSize::m_stPixelWidth;
    using CDlgSize::m_stResolution;

    // Select the field's whole text and type over it, one character at a time.
    void Type(SizeField field, const char* text)
    {
        // The focus comes first: a change reaches the other fields only from the focused field, as
        // the case where text reaches an unfocused field shows.
        Tembra::CUEdit& edit = Edit(field);
        edit.SetFocus();
        // Selecting everything first makes the typed characters replace the old text rather than
        // add to it.
        edit.SendMessage(EM_SETSEL, 0, -1);
        for (const char* c = text; *c; ++c) edit.SendMessage(WM_CHAR, (WPARAM)(BYTE)*c, 1);
    }
    // Choose the unit list's item with this unit code with the arrow keys, one notification per step.
    void ChooseUnit(SizeField field, int unit)
    {
        Tembra::CUComboBox& list = UnitList(field);
        list.SetFocus();
        // The last item whose data matches the code is the target; the assert stops the helper if
        // the list lacks that unit.
        int target = -1;
        for (int i = 0; i < list.GetCount(); ++i) {
            if ((int)list.GetItemData(i) == unit) target = i;
        }
        ASSERT_GE(target, 0);
        // Each arrow key moves the selection one item and sends its own change notification; the
        // step count bounds the loop at the list's length in case the selection stops moving.
        for (int step = 0; step < list.GetCount() && list.GetCurSel() != target; ++step)
            list.SendMessage(WM_KEYDOWN, list.GetCurSel() < target ? VK_DOWN : VK_UP, 1);
        EXPECT_EQ(list.GetCurSel(), target);
    }
    void Click(CWnd& button)
    {
        // Focus moves to the switch first, as a mouse click would move it, before the dialog gets
        // the click's command.
        button.SetFocus();
        SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED), (LPARAM)button.m_hWnd);
    }
    // OK is sent straight to the dialog without moving the focus, so the focus the action left is
    // what the dialog sees.
    void PressOK() { SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)m_btnOK.m_hWnd); }
    std::vector<std::string> Fields()
    {
        std::vector<std::string> texts;
        // Order of the returned texts: pixel width, pixel height, document width, document height,
        // resolution; every Texts list in the tests follows it.
        for (SizeField f : {kSizePixelWidth, kSizePixelHeight, kSizeDocWidth, kSizeDocHeight, kSizeResolution})
            texts.push_back((const char*)Edit(f).GetText());
        return texts;
    }
    void Shot(const char* name)
    {
        ShowWindow(SW_SHOW);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        // Pending paint messages are dispatched so that the controls have drawn themselves before
        // the window is saved.
        for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&msg);
        EXPECT_TRUE(SaveWindowShotAs(m_hWnd, ScreenshotPath(name).c_str()));
    }
    int ShownUnit(SizeField field)
    {
        Tembra::CUComboBox& list = UnitList(field);
        // -1 when the list has no selection, which no unit code matches.
        return list.GetCurSel() < 0 ? -1 : (int)list.GetItemData(list.GetCurSel());
    }
};

// Installs the recording sink for its lifetime and puts back whatever sink was there before, so
// boxes in other tests behave as before.
struct MessageBoxes
{
    MessageBoxes()
    {
        g_boxes.clear();
        m_previous = SetMessageBoxSink(&RecordBox);
    }
    ~MessageBoxes() { SetMessageBoxSink(m_previous); }
    MessageBoxSink m_previous;
};

using Texts = std::vector<std::string>;

}  // namespace

TEST(SizeDialog, OpensWithTheStartingValuesAndItsTexts)
{
    CTestSize dlg;
    ASSERT_TRUE(dlg.Make());
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_STREQ(caption, "Image Size");
    // 640 / 72 = 8.889 inches and 480 / 72 = 6.667 inches, shown to three decimals.
    EXPECT_EQ(dlg.Fields(), (Texts{"640", "480", "8.889", "6.667", "72"}));
    EXPECT_EQ(dlg.ShownUnit(kSizePixelWidth), TB_UNIT_PIXEL);
    EXPECT_EQ(dlg.ShownUnit(kSizeDocHeight), TB_UNIT_INCH);
    EXPECT_EQ(dlg.ShownUnit(kSizeResolution), kSizePerInch);
    EXPECT_EQ(dlg.UnitList(kSizePixelWidth).GetCount(), 2);
    EXPECT_EQ(dlg.UnitList(kSizeDocWidth).GetCount(), 3);
    CString item;
    dlg.UnitList(kSizeDocWidth).GetLBText(1, item);
    EXPECT_STREQ(item, TestApp().m_ini.GetString("String", "CM").c_str());
    EXPECT_EQ(dlg.m_chkConstrain.GetCheck(), 1);
    EXPECT_EQ(dlg.m_chkResample.GetCheck(), 1);
    EXPECT_TRUE(dlg.Edit(kSizePixelWidth).IsWindowEnabled());
    EXPECT_STREQ(dlg.m_grpPixelSize.GetText(), "Pixel Dimensions");
    EXPECT_STREQ(dlg.m_stResolution.GetText(), "Resolution:");
    EXPECT_EQ(dlg.m_grpDocSize.m_nGroupLine, 2);
    CString text;
    dlg.m_chkResample.GetWindowText(text);
    EXPECT_STREQ(text, "Resample image");
    dlg.m_btnCancel.GetWindowText(text);
    EXPECT_STREQ(text, "Cancel");
    EXPECT_EQ(dlg.Edit(kSizeDocWidth).GetInputType(), Tembra::CUEdit::kInputDecimal);
    EXPECT_EQ(dlg.Edit(kSizeDocWidth).m_nMaxLen, 10u);
    EXPECT_EQ(dlg.Edit(kSizeResolution).m_nMaxLen, 9u);
    EXPECT_FALSE(dlg.Edit(kSizeResolution).m_bAllowMinus);

    dlg.Shot("size-dialog.png");
    dlg.DestroyWindow();
}

TEST(SizeDialog, StartingValuesAreHeldToTheirRanges)
{
    CTestSize dlg;
    // A width of 0 is raised to 1 and a height of 40000 lowered to 30000; the resolution field
    // reads 1, and the document sizes follow as 1 / 1 = 1 and 30000 / 1 = 30000.
    ASSERT_TRUE(dlg.Make(0, 40000, 0.5f));
    EXPECT_EQ(dlg.Fields(), (Texts{"1", "30000", "1", "30000", "1"}));
    // Called again on the open dialog, every field shows the new values.
    dlg.SetImageInfo(100, 50, 300.0f);
    // 100 / 300 = 0.333 and 50 / 300 = 0.167 inches.
    EXPECT_EQ(dlg.Fields(), (Texts{"100", "50", "0.333", "0.167", "300"}));
    dlg.DestroyWindow();
}

// Every case starts from 640 x 480 at 72 dpi; the user's actions, then the fields and the result of OK.
TEST(SizeDialog, UserActionsAndWhatOkGives)
{
    struct Case
    {
        const char* why;
        std::function<void(CTestSize&)> act;
        Texts fields;
        unsigned width, height;
        float resolution;
    };
    // Worked figures: 320 keeps 640 : 480, so 240; 4 inches of 640 pixels gives 640 / 4 = 160 dpi
    // and 480 / 160 = 3 inches; 1281 and 961 sit just above 8.889 x 144 = 1280.016 and 6.667 x 144
    // = 960.048; 72 / 2.54 = 28.346, shown as 28.35, and 28.35 x 2.54 = 72.009, shown as 72.01;
    // 8.889 x 2.54 = 22.578 cm.
    const Case cases[] = {
        {"constrained width 320",
         [](CTestSize& d) { d.Type(kSizePixelWidth, "320"); },
         {"320", "240", "4.444", "3.333", "72"},
         320,
         240,
         72.0f},
        {"constrained height typed",
         [](CTestSize& d) { d.Type(kSizePixelHeight, "120"); },
         {"160", "120", "2.222", "1.667", "72"},
         160,
         120,
         72.0f},
        {"without constrain the height stays",
         [](CTestSize& d) {
             d.Click(d.m_chkConstrain);
             d.Type(kSizePixelWidth, "144");
         },
         {"144", "480", "2", "6.667", "72"},
         144,
         480,
         72.0f},
        {"a text that reaches a field without the focus moves nothing else",
         [](CTestSize& d) {
             // The resolution field holds the focus, so setting the width's text does not count as
             // the user's edit: the height and the document size keep their values.
             d.Edit(kSizeResolution).SetFocus();
             d.Edit(kSizePixelWidth).SetWindowText("100");
         },
         {"100", "480", "8.889", "6.667", "72"},
         100,
         480,
         72.0f},
        {"resample off: a document width of 4 inches gives 160 dpi and 3 inches",
         [](CTestSize& d) {
             d.Click(d.m_chkResample);
             d.Type(kSizeDocWidth, "4");
         },
         {"640", "480", "4", "3", "160"},
         640,
         480,
         160.0f},
        {"resample on: a new resolution keeps the document size",
         [](CTestSize& d) { d.Type(kSizeResolution, "144"); },
         {"1281", "961", "8.889", "6.667", "144"},
         1281,
         961,
         144.0f},
        {"percent and back",
         [](CTestSize& d) {
             // At 100 percent the field reads "100"; 50 percent of 640 x 480 then gives 320 x 240
             // once pixels are chosen again.
             d.ChooseUnit(kSizePixelWidth, kSizeUnitPercent);
             EXPECT_EQ(d.Fields()[0], "100");
             d.Type(kSizePixelWidth, "50");
             d.ChooseUnit(kSizePixelWidth, TB_UNIT_PIXEL);
         },
         {"320", "240", "4.444", "3.333", "72"},
         320,
         240,
         72.0f},
        {"72 per inch is 28.35 per centimetre, and back 72.01",
         [](CTestSize& d) {
             d.ChooseUnit(kSizeResolution, kSizePerCm);
             EXPECT_EQ(d.Fields()[4], "28.35");
             d.ChooseUnit(kSizeResolution, kSizePerInch);
         },
         {"640", "480", "8.889", "6.667", "72.01"},
         640,
         480,
         72.01f},
        {"OK with the resolution per centimetre gives it per inch",
         [](CTestSize& d) { d.ChooseUnit(kSizeResolution, kSizePerCm); },
         {"640", "480", "8.889", "6.667", "28.35"},
         640,
         480,
         72.009f},
        {"inch to centimetre",
         [](CTestSize& d) { d.ChooseUnit(kSizeDocWidth, TB_UNIT_CM); },
         {"640", "480", "22.578", "6.667", "72"},
         640,
         480,
         72.0f},
        {"ticking constrain again resets every field",
         [](CTestSize& d) {
             d.Click(d.m_chkConstrain);
             d.Type(kSizePixelWidth, "100");
             d.ChooseUnit(kSizeDocHeight, TB_UNIT_MM);
             // Ticking constrain again puts back the starting values and the inch unit, undoing
             // both the typed width and the unit chosen.
             d.Click(d.m_chkConstrain);
             EXPECT_EQ(d.ShownUnit(kSizeDocHeight), TB_UNIT_INCH);
         },
         {"640", "480", "8.889", "6.667", "72"},
         640,
         480,
         72.0f},
    };
    // A fresh dialog for each case, so no case inherits the switches or units of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CTestSize dlg;
        ASSERT_TRUE(dlg.Make());
        c.act(dlg);
        EXPECT_EQ(dlg.Fields(), c.fields);
        dlg.PressOK();
        EXPECT_EQ(dlg.m_ends, std::vector<int>{IDOK});
        unsigned w, h;
        float r;
        dlg.GetResult(w, h, r);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_FLOAT_EQ(r, c.resolution);
        dlg.DestroyWindow();
    }
}

TEST(SizeDialog, ResampleOffFixesThePixelSize)
{
    CTestSize dlg;
    ASSERT_TRUE(dlg.Make());
    dlg.Click(dlg.m_chkConstrain);
    dlg.Type(kSizePixelWidth, "100");
    // With resample off, the pixel fields, their unit lists and constrain are disabled; only the
    // resolution and document size can change.
    dlg.Click(dlg.m_chkResample);  // resets every field and forces constrain on
    EXPECT_EQ(dlg.Fields(), (Texts{"640", "480", "8.889", "6.667", "72"}));
    EXPECT_EQ(dlg.m_chkResample.GetCheck(), 0);
    EXPECT_EQ(dlg.m_chkConstrain.GetCheck(), 1);
    for (CWnd* control :
         {(CWnd*)&dlg.Edit(kSizePixelWidth), (CWnd*)&dlg.Edit(kSizePixelHeight), (CWnd*)&dlg.UnitList(kSizePixelWidth),
          (CWnd*)&dlg.UnitList(kSizePixelHeight), (CWnd*)&dlg.m_chkConstrain})
        EXPECT_FALSE(control->IsWindowEnabled());
    dlg.Type(kSizeResolution, "300");  // the pixels stay, the document size follows
    // 640 / 300 = 2.133 and 480 / 300 = 1.6 inches.
    EXPECT_EQ(dlg.Fields(), (Texts{"640", "480", "2.133", "1.6", "300"}));
    dlg.Shot("size-dialog-fixed-pixels.png");
    dlg.Click(dlg.m_chkResample);
    EXPECT_TRUE(dlg.Edit(kSizePixelWidth).IsWindowEnabled());
    EXPECT_TRUE(dlg.m_chkConstrain.IsWindowEnabled());
    dlg.DestroyWindow();
}

TEST(SizeDialog, RefusedOkShowsTheRangeMessage)
{
    struct Case
    {
        const char* why;
        std::function<void(CTestSize&)> act;
        SizeField field;
        const char* message;
    };
    // The percentage range follows from the pixel limits: 1 / 640 = 0.156 percent and 30000 / 640
    // = 4687.5 percent.
    const Case cases[] = {
        {"width 0", [](CTestSize& d) { d.Type(kSizePixelWidth, "0"); }, kSizePixelWidth,
         "Enter a whole number of pixels from 1 to 30000."},
        {"fractional height",
         [](CTestSize& d) {
             d.Click(d.m_chkConstrain);
             d.Type(kSizePixelHeight, "100.5");
         },
         kSizePixelHeight, "Enter a whole number of pixels from 1 to 30000."},
        {"width in percent beyond the limit",
         [](CTestSize& d) {
             d.ChooseUnit(kSizePixelWidth, kSizeUnitPercent);
             d.Type(kSizePixelWidth, "5000");
         },
         kSizePixelWidth, "Enter a percentage from 0.156 to 4687.5."},
        {"resolution 0", [](CTestSize& d) { d.Type(kSizeResolution, "0"); }, kSizeResolution,
         "Enter a resolution from 0.001 to 30000."},
        {"resolution beyond the limit", [](CTestSize& d) { d.Type(kSizeResolution, "30001"); }, kSizeResolution,
         "Enter a resolution from 0.001 to 30000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MessageBoxes boxes;
        CTestSize dlg;
        ASSERT_TRUE(dlg.Make());
        c.act(dlg);
        // The focus leaves the field before OK, so that finding it back on the failing field shows
        // that the dialog moved it there.
        dlg.m_btnOK.SetFocus();
        dlg.PressOK();
        EXPECT_EQ(g_boxes, std::vector<std::string>{c.message});
        EXPECT_TRUE(dlg.m_ends.empty());  // the dialog stays open
        EXPECT_EQ(CWnd::GetFocus(), &dlg.Edit(c.field));
        int start = -1, end = -1;
        dlg.Edit(c.field).GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, dlg.Edit(c.field).GetWindowTextLength());
        unsigned w, h;
        float r;
        // A refused OK leaves the starting size as the result.
        dlg.GetResult(w, h, r);  // nothing taken
        EXPECT_EQ(w, 640u);
        EXPECT_EQ(h, 480u);
        dlg.DestroyWindow();
    }
}

TEST(SizeDialog, RunsModallyForTheCaller)
{
    // Typed keys reach the focused field through the dialog's own loop, then OK ends it.
    class CScripted : public CDlgSize
    {
    public:
        BOOL OnInitDialog() override
        {
            CDlgSize::OnInitDialog();
            GotoDlgCtrl(&m_edPixelWidth);
            // Posted, not sent: these wait in the queue until DoModal's own loop runs, then reach
            // the field in order (select all, then "3", "2", "0") before OK arrives.
            m_edPixelWidth.PostMessage(EM_SETSEL, 0, -1);
            for (const char c : std::string("320")) m_edPixelWidth.PostMessage(WM_CHAR, (WPARAM)c, 1);
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)m_btnOK.m_hWnd);
            // Returning FALSE keeps the focus that GotoDlgCtrl set; TRUE would let the dialog
            // place it on its first control.
            return FALSE;  // the focus is set
        }
    };
    CScripted dlg;
    dlg.SetImageInfo(640, 480, 72.0f);
    // 320 wide with constrain on gives 240 high, and the resolution stays at 72.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    unsigned w, h;
    float r;
    dlg.GetResult(w, h, r);
    EXPECT_EQ(w, 320u);
    EXPECT_EQ(h, 240u);
    EXPECT_EQ(r, 72.0f);
}
