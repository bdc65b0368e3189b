// CommonDialogTest.cpp - colour and font dialogs attached to their object: the derived OnInitDialog runs after
// the system has built the dialog, and OK/Cancel still reach the system, which ends the dialog with its result.
#include <gtest/gtest.h>
#include "afxdlgs.h"

namespace {

const int kColorCombo = 1139;  // the font dialog's colour list

class CSelfClosingFontDialog : public CFontDialog
{
public:
    using CFontDialog::CFontDialog;
    bool comboSeenInInit = false;
    bool ranInit = false;
    BOOL OnInitDialog() override
    {
        CFontDialog::OnInitDialog();
        ranInit = true;
        comboSeenInInit = ::GetDlgItem(m_hWnd, kColorCombo) != nullptr;
        PostMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
};

class CSelfClosingColorDialog : public CColorDialog
{
public:
    using CColorDialog::CColorDialog;
    bool ranInit = false;
    BOOL OnInitDialog() override
    {
        CColorDialog::OnInitDialog();
        ranInit = true;
        PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
};

TEST(CommonDialogs, FontDialogRunsTheDerivedInitAfterTheSystemsAndCancels)
{
    LOGFONTA lf = {};
    lf.lfHeight = -12;
    lstrcpyA(lf.lfFaceName, "Arial");
    CSelfClosingFontDialog dlg(&lf, CF_TTONLY | CF_EFFECTS | CF_SCREENFONTS);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.ranInit);
    EXPECT_TRUE(dlg.comboSeenInInit);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(CommonDialogs, ColorDialogOkKeepsTheInitialColour)
{
    CSelfClosingColorDialog dlg(RGB(10, 20, 30), CC_RGBINIT | CC_FULLOPEN);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.ranInit);
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(CommonDialogs, FileDialogFilterAndMultiSelectPaths)
{
    CFileDialog dlg(TRUE, "jpg", nullptr, OFN_ALLOWMULTISELECT, "JPEG (*.jpg)|*.jpg|All|*.*||");
    const char* filter = dlg.m_ofn.lpstrFilter;
    EXPECT_STREQ(filter, "JPEG (*.jpg)");
    filter += strlen(filter) + 1;
    EXPECT_STREQ(filter, "*.jpg");
    // The buffer as the system fills it for two chosen files: folder, then names.
    memcpy(dlg.m_ofn.lpstrFile, "C:\\pics\0a.jpg\0b.png\0\0", 21);
    POSITION pos = dlg.GetStartPosition();
    EXPECT_EQ(dlg.GetNextPathName(pos), "C:\\pics\\a.jpg");
    EXPECT_EQ(dlg.GetNextPathName(pos), "C:\\pics\\b.png");
    EXPECT_EQ(pos, nullptr);
    dlg.m_ofn.nFileOffset = 8;  // as the system sets it: the first name follows the folder's end
    pos = dlg.GetStartPosition();
    EXPECT_EQ(dlg.GetNextPathName(pos), "C:\\pics\\a.jpg");
    EXPECT_EQ(dlg.GetNextPathName(pos), "C:\\pics\\b.png");
    // One file chosen over a longer initial name: the name's offset points into the path, and the rest of the
    // old name after the path's end is not a second file.
    memcpy(dlg.m_ofn.lpstrFile, "C:\\x.jpg\0default_name.jpg\0", 27);
    dlg.m_ofn.nFileOffset = 3;
    pos = dlg.GetStartPosition();
    EXPECT_EQ(dlg.GetNextPathName(pos), "C:\\x.jpg");
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(dlg.GetPathName(), "C:\\x.jpg");
    dlg.m_ofn.nFileOffset = 0;
    memcpy(dlg.m_ofn.lpstrFile, "C:\\pics\\one.jpg\0\0", 17);
    EXPECT_EQ(dlg.GetPathName(), "C:\\pics\\one.jpg");
    EXPECT_EQ(dlg.GetFileName(), "one.jpg");
    EXPECT_EQ(dlg.GetFileExt(), "jpg");
    EXPECT_EQ(dlg.GetFileTitle(), "one");
}

}  // namespace
