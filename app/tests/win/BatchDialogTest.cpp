// BatchDialogTest.cpp - the batch dialog and the batch-run dialog driven by messages: the controls, pages and
// layout; Add (refused files told), the preview (upright by the EXIF orientation) and its caption (with the
// file's own resolution), Remove and Delete; the output folder refused when empty or relative; Begin Process
// through Start to the log on a folder of fixtures; Stop, a close during a run, a run whose report of its end is
// lost, and Start without a processor. It saves build/screenshots/batch.png, batch-watermark.png and
// batchrun.png.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "BatchPaths.h"
#include "DlgBatch.h"
#include "DlgBatchProcess.h"
#include "DlgFilmFrame.h"
#include "DlgFilmMark.h"
#include "DlgFilmSim.h"
#include "Exif.h"
#include "OrientationFixture.h"
#include "PhotoOpen.h"
#include "ProcessPipeline.h"
#include "Resource.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"
#include "TestApp.h"
#include "TestFolder.h"
#include "TestWindows.h"
#include "UserShell.h"
#include "WindowShot.h"

namespace {

class CTestBatch : public CDlgBatch
{
public:
    BOOL Make() { return Create(IDD_BATCH, nullptr); }
};

class CTestBatchRun : public CDlgBatchProcess
{
public:
    BOOL Make() { return Create(IDD_BATCH_PROCESS, nullptr); }
};

CString TextOf(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

CRect RectIn(CWnd& wnd, CWnd& parent)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    return rc;
}

void Click(CWnd& dlg, CWnd& button)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED), (LPARAM)button.m_hWnd);
}

std::string Ini(const char* section, const char* key)
{
    return TestApp().m_ini.GetString(section, key, "");
}

// A photograph file of the size and resolution.
std::string WritePicture(const CTestDir& dir, const char* name, int width, int height, double dpi, ImageFormat format)
{
    CTbImage picture;
    MakePicture(picture, width, height, false, dpi);
    const std::string path = dir.Path(name);
    EXPECT_TRUE(SaveImageFile(path.c_str(), &picture, format == TB_FORMAT_JPEG ? 90 : 0, format));
    return path;
}

// What the open-files and folder dialogs answer while a test runs.
std::vector<std::string> g_chosenFiles;
std::string g_chosenFolder;
std::string g_folderStart;

class CDialogSinks
{
public:
    CDialogSinks()
    {
        SetOpenFilesDialogSink(
            [](std::vector<std::string>& paths, DWORD*, const char*, HWND, const char*, DWORD flags) {
                EXPECT_TRUE(flags & OFN_ALLOWMULTISELECT);
                paths.insert(paths.end(), g_chosenFiles.begin(), g_chosenFiles.end());
                return g_chosenFiles.empty() ? 0 : 1;
            });
        SetFolderDialogSink([](std::string& path, const char*, const char* start, UINT flags, HWND) {
            EXPECT_EQ(flags, 0x41u);
            g_folderStart = start ? start : "";
            path = g_chosenFolder;
            return g_chosenFolder.empty() ? 0 : 1;
        });
    }
    ~CDialogSinks()
    {
        SetOpenFilesDialogSink(nullptr);
        SetFolderDialogSink(nullptr);
        g_chosenFiles.clear();
        g_chosenFolder.clear();
    }
};

void AddFiles(CTestBatch& dlg, const std::vector<std::string>& files)
{
    g_chosenFiles = files;
    Click(dlg, dlg.m_btnAdd);
    g_chosenFiles.clear();
}

// Selects and focuses one row as a click does (the others lose the selection).
void SelectRow(CTestBatch& dlg, int row)
{
    dlg.m_listFiles.SetItemState(-1, 0, LVIS_SELECTED);
    dlg.m_listFiles.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Runs steps on the batch-run dialog while it is modal: a thread timer finds it and gives it to each step in turn
// until the step says it is done; the last step ends the dialog or waits for it to end.
struct stuRunDriver
{
    std::vector<std::function<bool(CDlgBatchProcess&)>> steps;
    size_t next = 0;
    bool found = false;
    ULONGLONG started = 0;
};
stuRunDriver* g_driver = nullptr;

void CALLBACK DriveRunDialog(HWND, UINT, UINT_PTR, DWORD)
{
    if (!g_driver || g_driver->next >= g_driver->steps.size()) return;
    HWND wnd = FindTopWindow(Ini("DlgBatchProcess", "DlgTitle").c_str(), GetCurrentProcessId());
    CDlgBatchProcess* dlg = wnd ? dynamic_cast<CDlgBatchProcess*>(CWnd::FromHandlePermanent(wnd)) : nullptr;
    if (!dlg) return;
    g_driver->found = true;
    if (g_driver->steps[g_driver->next](*dlg)) ++g_driver->next;
}

// Runs `modal` (what opens the run dialog and returns when it has ended) with the driver giving the dialog its
// steps.
void DriveWhile(stuRunDriver& driver, const std::function<void()>& modal)
{
    g_driver = &driver;
    driver.started = GetTickCount64();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, DriveRunDialog);
    modal();
    ::KillTimer(nullptr, timer);
    g_driver = nullptr;
}

// A last step that waits for the run dialog to end by itself: one still open when the wait runs out is ended, and
// the test fails saying what it waited for.
std::function<bool(CDlgBatchProcess&)> WaitForTheEnd(const char* what)
{
    return [what](CDlgBatchProcess& run) {
        const ULONGLONG waited = GetTickCount64() - g_driver->started;
        if (waited < kWaitMs) return false;
        ADD_FAILURE() << "waited " << waited << " ms for " << what << "; the run dialog is still open"
                      << (run.IsRunning() ? ", its run going" : ", its run over");
        run.EndDialog(IDABORT);
        return true;
    };
}

// Begin Process with the driver on the run dialog, which the steps end.
void BeginProcess(CTestBatch& dlg, stuRunDriver& driver)
{
    driver.steps.push_back(WaitForTheEnd("the steps to end the run dialog"));
    DriveWhile(driver, [&] { Click(dlg, dlg.m_btnBegin); });
}

bool OutputsComplete(const std::string& folder, size_t expected)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(JoinFolder(folder, "*").c_str(), &data);
    size_t pictures = 0;
    bool complete = true;
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            CTbImageLoader loader;
            if (loader.Open(JoinFolder(folder, data.cFileName).c_str(), 0, 0)) ++pictures;
            else complete = false;  // a partial or temporary file
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    return complete && (expected == (size_t)-1 || pictures == expected);
}

// Which option dialog Option opens ("jpeg", "tiff" or ""): a thread timer finds it among this thread's windows
// and cancels it.
std::string g_optionOpened;

BOOL CALLBACK CancelOptionDialog(HWND wnd, LPARAM)
{
    CWnd* window = ::IsWindowVisible(wnd) ? CWnd::FromHandlePermanent(wnd) : nullptr;
    const char* kind = dynamic_cast<Tembra::CUDlgSaveJpegOpt*>(window)   ? "jpeg"
                       : dynamic_cast<Tembra::CUDlgSaveTiffOpt*>(window) ? "tiff"
                                                                         : nullptr;
    if (!kind) return TRUE;
    g_optionOpened = kind;
    ((CDialog*)window)->EndDialog(IDCANCEL);
    return FALSE;
}

void CALLBACK CancelOptionDialogs(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), CancelOptionDialog, 0);
}

std::string OptionDialogOpened(CTestBatch& dlg)
{
    g_optionOpened.clear();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, CancelOptionDialogs);
    Click(dlg, dlg.m_btnOption);
    ::KillTimer(nullptr, timer);
    return g_optionOpened;
}

}  // namespace

class BatchDialog : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dlg.Make()); }
    void TearDown() override
    {
        if (::IsWindow(m_dlg.m_hWnd)) m_dlg.DestroyWindow();
    }
    CTestBatch m_dlg;
    CDialogSinks m_sinks;
};

TEST_F(BatchDialog, SetsUpItsControlsPagesAndOutputChoices)
{
    EXPECT_STREQ(TextOf(m_dlg), Ini("DlgBatch", "DlgTitle").c_str());
    ASSERT_EQ(m_dlg.m_listFiles.GetHeaderCtrl()->GetItemCount(), 3);
    EXPECT_EQ(m_dlg.m_listFiles.GetColumnWidth(0), 180);
    EXPECT_EQ(m_dlg.m_listFiles.GetColumnWidth(1), 400);
    EXPECT_EQ(m_dlg.m_listFiles.GetColumnWidth(2), 40);
    EXPECT_EQ(m_dlg.m_listFiles.GetImageList(LVSIL_SMALL)->GetImageCount(), 7);
    EXPECT_EQ(m_dlg.m_listFiles.GetExtendedStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
              (DWORD)(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
    EXPECT_EQ(m_dlg.m_tabSheet.GetPageCount(), 4);
    EXPECT_EQ(m_dlg.m_tabSheet.GetActiveIndex(), 0);
    EXPECT_STREQ(TextOf(m_dlg.m_edtFolder), "");
    EXPECT_STREQ(TextOf(m_dlg.m_edtPrefix), Ini("DlgBatch", "PrefixChar").c_str());
    EXPECT_TRUE(m_dlg.m_viewPreview.GetExStyle() & WS_EX_STATICEDGE);

    // The four pages sit on the sheet's page area and follow the tabs; the mark and frame pages convert their
    // lengths at the empty reference picture's resolution.
    const std::array<CWnd*, 4> pages = {m_dlg.m_pPageFilm, m_dlg.m_pPageWatermark, m_dlg.m_pPageSignature,
                                        m_dlg.m_pPageFrame};
    CRect sheet;
    m_dlg.m_tabSheet.GetSheetRect(&sheet);
    m_dlg.m_tabSheet.MapWindowPoints(&m_dlg, &sheet);
    for (CWnd* page : pages) {
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(RectIn(*page, m_dlg), sheet);
    }
    EXPECT_EQ(m_dlg.m_pPageWatermark->m_nMode, kMarkWatermark);
    EXPECT_EQ(m_dlg.m_pPageSignature->m_nMode, kMarkSignature);
    for (CTbImage* reference :
         {m_dlg.m_pPageWatermark->m_pImage, m_dlg.m_pPageSignature->m_pImage, m_dlg.m_pPageFrame->m_pImage})
        EXPECT_EQ(reference, &m_dlg.m_imgReference);
    for (int tab : {0, 2, 1, 3, 0}) {
        m_dlg.m_tabSheet.SetActivePage(tab);
        NMHDR change = {m_dlg.m_tabSheet.m_hWnd, IDC_BATCH_TABS, TCN_SELCHANGE};
        m_dlg.SendMessage(WM_NOTIFY, IDC_BATCH_TABS, (LPARAM)&change);
        for (int i = 0; i < 4; ++i) EXPECT_EQ((pages[i]->GetStyle() & WS_VISIBLE) != 0, i == tab) << tab << " " << i;
    }

    // The format list: JPEG and TIFF have options, PNG and BMP none; each reaches the run's settings.
    ASSERT_EQ(m_dlg.m_cbFormat.GetCount(), 4);
    EXPECT_EQ(m_dlg.m_cbFormat.GetCurSel(), 0);
    const ImageFormat formats[] = {TB_FORMAT_JPEG, TB_FORMAT_TIFF, TB_FORMAT_PNG, TB_FORMAT_BMP};
    struct Key
    {
        UINT key;
        int item;  // selected after it
    };
    for (const Key& k :
         {Key{VK_DOWN, 1}, Key{VK_DOWN, 2}, Key{VK_DOWN, 3}, Key{VK_UP, 2}, Key{VK_UP, 1}, Key{VK_UP, 0}}) {
        m_dlg.m_cbFormat.SendMessage(WM_KEYDOWN, k.key, 0);
        m_dlg.m_cbFormat.SendMessage(WM_KEYUP, k.key, 0xC0000000);
        ASSERT_EQ(m_dlg.m_cbFormat.GetCurSel(), k.item);
        EXPECT_EQ(m_dlg.m_btnOption.IsWindowEnabled() != 0, k.item < 2) << k.item;
        EXPECT_EQ(m_dlg.BuildSettings().save.nFormat, formats[k.item]) << k.item;
    }

    // Option runs the format's option dialog; what the user confirmed in them goes into the run's copy.
    for (int item : {0, 1}) {
        m_dlg.m_cbFormat.SetCurSel(item);
        EXPECT_EQ(OptionDialogOpened(m_dlg), item == 0 ? "jpeg" : "tiff") << item;
    }
    m_dlg.m_dlgJpegOpt.m_nQuality = 40;
    m_dlg.m_dlgJpegOpt.m_bSaveExif = FALSE;
    m_dlg.m_dlgTiffOpt.m_nCompression = Tembra::CUDlgSaveTiffOpt::kNoCompression;
    m_dlg.m_dlgTiffOpt.m_bSaveExif = TRUE;
    // The EXIF choice is the chosen format's own: the JPEG dialog's for JPEG, the TIFF dialog's for TIFF.
    for (int item : {0, 1}) {
        m_dlg.m_cbFormat.SetCurSel(item);
        const ImageSaveOptions save = m_dlg.BuildSettings().save;
        EXPECT_EQ(save.nJpegQuality, 40);
        EXPECT_EQ(save.bSaveExif, item == 1) << item;
        EXPECT_EQ(save.nTiffCompression, 1);
        EXPECT_EQ(save.strSoftware, (const char*)TestApp().m_strName);
    }

    // The four pages' settings, the folder and the prefix go into the run's copy.
    m_dlg.m_pPageFilm->m_chkUse.SetCheck(BST_CHECKED);
    m_dlg.m_pPageFilm->m_sliderChroma.SetPos(6);
    FrameSettings frame;
    frame.bUse = TRUE;
    frame.adUnderlay[3] = 40;
    m_dlg.m_pPageFrame->SetSettings(frame);
    MarkSettings watermark(kMarkWatermark), signature(kMarkSignature);
    watermark.bUse = signature.bUse = TRUE;
    watermark.bText = signature.bText = TRUE;
    watermark.strText = "PL";
    signature.strText = "Signed";
    m_dlg.m_pPageWatermark->SetSettings(watermark);
    m_dlg.m_pPageSignature->SetSettings(signature);
    m_dlg.m_edtFolder.SetWindowText("C:\\out");
    m_dlg.m_edtPrefix.SetWindowText("x_");
    const BatchSettings settings = m_dlg.BuildSettings();
    EXPECT_EQ(settings.pipeline.film.nChroma, m_dlg.m_pPageFilm->GetSettings().nChroma);
    EXPECT_EQ(settings.pipeline.film.nChroma, 6);
    EXPECT_TRUE(settings.pipeline.frame.bUse);
    EXPECT_EQ(settings.pipeline.frame.adUnderlay[3], 40);
    EXPECT_TRUE(settings.pipeline.watermark.bUse && settings.pipeline.signature.bUse);
    EXPECT_EQ(settings.pipeline.watermark.strText, "PL");
    EXPECT_EQ(settings.pipeline.signature.strText, "Signed");
    EXPECT_EQ(settings.strFolder, "C:\\out");
    EXPECT_EQ(settings.strPrefix, "x_");
    EXPECT_EQ(settings.texts.strDone, Ini("DlgBatchProcess", "LogDone"));
    EXPECT_EQ(settings.texts.strKept, Ini("DlgBatchProcess", "LogKept"));

    // Browse starts at the edit's folder; a cancelled picker leaves the edit as it was.
    g_chosenFolder = "D:\\processed";
    Click(m_dlg, m_dlg.m_btnBrowse);
    EXPECT_EQ(g_folderStart, "C:\\out");
    EXPECT_STREQ(TextOf(m_dlg.m_edtFolder), "D:\\processed");
    g_chosenFolder.clear();
    Click(m_dlg, m_dlg.m_btnBrowse);
    EXPECT_STREQ(TextOf(m_dlg.m_edtFolder), "D:\\processed");

    // Enter does not close the dialog.
    m_dlg.ShowWindow(SW_SHOW);
    m_dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(m_dlg.IsWindowVisible());
}

TEST_F(BatchDialog, LaysOutItsControlsAtAnySize)
{
    MINMAXINFO info = {};
    m_dlg.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&info);
    EXPECT_EQ(info.ptMinTrackSize.x, 794);
    EXPECT_EQ(info.ptMinTrackSize.y, 556);

    for (const CSize size : {CSize(900, 600), CSize(1200, 800)}) {
        m_dlg.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        CRect client;
        m_dlg.GetClientRect(&client);
        const int cx = client.Width(), cy = client.Height();
        const CRect list = RectIn(m_dlg.m_listFiles, m_dlg), add = RectIn(m_dlg.m_btnAdd, m_dlg);
        const CRect group = RectIn(m_dlg.m_stOutput, m_dlg), begin = RectIn(m_dlg.m_btnBegin, m_dlg);
        const CRect sheet = RectIn(m_dlg.m_tabSheet, m_dlg), preview = RectIn(m_dlg.m_viewPreview, m_dlg);
        const CRect caption = RectIn(m_dlg.m_edtCaption, m_dlg);
        EXPECT_EQ(list.TopLeft(), CPoint(5, 5));
        EXPECT_EQ(list.bottom, cy - 5);  // full height
        EXPECT_EQ(add.left, list.Width() + 10);
        EXPECT_EQ(RectIn(m_dlg.m_btnRemoveAll, m_dlg).top, 2 * add.Height() + 15);
        EXPECT_EQ(group.right, cx - 5);  // top right
        EXPECT_EQ(group.top, 5);
        EXPECT_EQ(begin.top, group.bottom + 40);  // centred under the group
        EXPECT_LE(abs((begin.left + begin.right) - (group.left + group.right)), 1);
        EXPECT_EQ(sheet.left, add.left);  // along the bottom
        EXPECT_EQ(sheet.right, cx - 5);
        EXPECT_EQ(sheet.bottom, cy - 5);
        EXPECT_EQ(preview.left, add.right + 5);
        EXPECT_EQ(preview.right, group.left - 5);
        EXPECT_EQ(caption.bottom, sheet.top - 5);
        EXPECT_EQ(caption.Width(), preview.Width());
        CRect pages;
        m_dlg.m_tabSheet.GetSheetRect(&pages);
        m_dlg.m_tabSheet.MapWindowPoints(&m_dlg, &pages);
        EXPECT_EQ(RectIn(*m_dlg.m_pPageFilm, m_dlg), pages);
        const CRect folder = RectIn(m_dlg.m_edtFolder, m_dlg), browse = RectIn(m_dlg.m_btnBrowse, m_dlg);
        EXPECT_EQ(browse.left, folder.right + 5);
        EXPECT_EQ(browse.top, folder.top);
        EXPECT_GT(folder.left, group.left);
        EXPECT_LT(browse.right, group.right);
    }
}

TEST_F(BatchDialog, AddsPreviewsAndRemovesFiles)
{
    CTestDir dir;
    const std::string a = WritePicture(dir, "a.jpg", 60, 40, 300, TB_FORMAT_JPEG);
    const std::string b = WritePicture(dir, "b.tif", 30, 20, 71.5, TB_FORMAT_TIFF);
    const std::string c = WritePicture(dir, "c.png", 20, 20, 72, TB_FORMAT_PNG);
    const std::string notes = dir.Path("notes.txt");
    WriteBytes(notes, Bytes{'h', 'i'});

    CMessageBoxRecorder boxes;
    AddFiles(m_dlg, {a, notes, b, c, a});
    // The refused file is told, with its path; the same file may come twice.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, Ini("Message", "SkipUnknowImage") + notes);
    EXPECT_TRUE(boxes.Boxes()[0].type & MB_ICONINFORMATION);
    ASSERT_EQ(m_dlg.m_listFiles.GetItemCount(), 4);
    EXPECT_STREQ(m_dlg.m_listFiles.GetItemText(0, 0), "a.jpg");
    EXPECT_STREQ(m_dlg.m_listFiles.GetItemText(0, 1), (dir.Folder() + "\\").c_str());
    EXPECT_STREQ(m_dlg.m_listFiles.GetItemText(0, 2), "JPG");
    EXPECT_STREQ(m_dlg.m_listFiles.GetItemText(1, 2), "TIF");
    EXPECT_STREQ(m_dlg.GetRowPath(1), b.c_str());
    const int icons[] = {0, 1, 5, 0};
    for (int row = 0; row < 4; ++row) {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ASSERT_TRUE(m_dlg.m_listFiles.GetItem(&item));
        EXPECT_EQ(item.iImage, icons[row]) << row;
    }
    EXPECT_EQ(m_dlg.BuildSettings().files, (std::vector<std::string>{a, b, c, a}));

    // A selected row is previewed with its name, size and resolution.
    SelectRow(m_dlg, 0);
    ASSERT_TRUE(m_dlg.m_pPicture != nullptr);
    EXPECT_EQ(m_dlg.m_viewPreview.GetImage(), m_dlg.m_pPicture->GetImage());
    EXPECT_STREQ(TextOf(m_dlg.m_edtCaption), "a.jpg -- 60 x 40, 300dpi");
    SelectRow(m_dlg, 1);
    EXPECT_STREQ(TextOf(m_dlg.m_edtCaption), "b.tif -- 30 x 20, 71.5dpi");
    m_dlg.ShowWindow(SW_SHOW);
    m_dlg.SetWindowPos(nullptr, 0, 0, 1000, 640, SWP_NOMOVE | SWP_NOZORDER);
    m_dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    PumpMessages();
    EXPECT_TRUE(SaveWindowShotAs(m_dlg.m_hWnd, ScreenshotPath("batch.png").c_str()));
    // The watermark page on the same sheet.
    m_dlg.m_tabSheet.SetActivePage(1);
    NMHDR change = {m_dlg.m_tabSheet.m_hWnd, IDC_BATCH_TABS, TCN_SELCHANGE};
    m_dlg.SendMessage(WM_NOTIFY, IDC_BATCH_TABS, (LPARAM)&change);
    m_dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    PumpMessages();
    EXPECT_TRUE(SaveWindowShotAs(m_dlg.m_hWnd, ScreenshotPath("batch-watermark.png").c_str()));

    // A file deleted meanwhile leaves the preview as it was, silently.
    ASSERT_TRUE(DeleteFileA(c.c_str()));
    SelectRow(m_dlg, 2);
    EXPECT_STREQ(TextOf(m_dlg.m_edtCaption), "b.tif -- 30 x 20, 71.5dpi");
    EXPECT_EQ(boxes.Boxes().size(), 1u);

    // Removing the previewed row while others remain keeps the preview; Delete removes every selected row.
    SelectRow(m_dlg, 1);
    Click(m_dlg, m_dlg.m_btnRemove);
    EXPECT_EQ(m_dlg.m_listFiles.GetItemCount(), 3);
    EXPECT_STREQ(TextOf(m_dlg.m_edtCaption), "b.tif -- 30 x 20, 71.5dpi");
    m_dlg.m_listFiles.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    m_dlg.m_listFiles.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    NMLVKEYDOWN key = {{m_dlg.m_listFiles.m_hWnd, IDC_BATCH_LIST, LVN_KEYDOWN}, VK_DELETE, 0};
    m_dlg.SendMessage(WM_NOTIFY, IDC_BATCH_LIST, (LPARAM)&key);
    ASSERT_EQ(m_dlg.m_listFiles.GetItemCount(), 1);
    EXPECT_STREQ(m_dlg.m_listFiles.GetItemText(0, 0), "c.png");
    EXPECT_TRUE(m_dlg.m_pPicture != nullptr);
    // The last row removed clears the preview and its caption; Remove All too.
    SelectRow(m_dlg, 0);
    Click(m_dlg, m_dlg.m_btnRemove);
    EXPECT_EQ(m_dlg.m_listFiles.GetItemCount(), 0);
    EXPECT_TRUE(m_dlg.m_pPicture == nullptr);
    EXPECT_EQ(m_dlg.m_viewPreview.GetImage(), nullptr);
    EXPECT_STREQ(TextOf(m_dlg.m_edtCaption), "");
    AddFiles(m_dlg, {a, b});
    SelectRow(m_dlg, 0);
    EXPECT_TRUE(m_dlg.m_pPicture != nullptr);
    Click(m_dlg, m_dlg.m_btnRemoveAll);
    EXPECT_EQ(m_dlg.m_listFiles.GetItemCount(), 0);
    EXPECT_TRUE(m_dlg.m_pPicture == nullptr);
    EXPECT_STREQ(TextOf(m_dlg.m_edtCaption), "");
}

// The preview shows a photograph upright by its EXIF orientation, as the run will process it.
TEST_F(BatchDialog, PreviewShowsPhotographsUpright)
{
    CExifLibraryScope library;
    CTestDir dir;
    std::vector<std::string> files;
    for (int orientation = 1; orientation <= 8; orientation++) {
        files.push_back(dir.Path("o" + std::to_string(orientation) + ".jpg"));
        ASSERT_TRUE(WriteOrientedJpeg(files.back(), orientation));
    }
    AddFiles(m_dlg, files);
    for (int row = 0; row < 8; row++) {
        SCOPED_TRACE(files[(size_t)row]);
        SelectRow(m_dlg, row);
        ASSERT_TRUE(m_dlg.m_pPicture != nullptr);
        EXPECT_EQ(m_dlg.m_viewPreview.GetImage(), m_dlg.m_pPicture->GetImage());
        EXPECT_TRUE(UprightBlocks(*m_dlg.m_pPicture->GetImage(), 40));
        const std::string caption = (LPCSTR)TextOf(m_dlg.m_edtCaption);
        EXPECT_EQ(caption.rfind("o" + std::to_string(row + 1) + ".jpg -- 24 x 16, ", 0), 0u) << caption;
    }
}

// The preview's caption gives the resolution the file holds, read as the single-image page reads it: a JPEG's
// from its EXIF (inches or centimetres), whatever its JFIF header says.
TEST_F(BatchDialog, PreviewShowsTheResolutionTheFileHolds)
{
    CTestDir dir;
    const struct
    {
        const char* name;
        unsigned resolution, unit;  // EXIF XResolution and ResolutionUnit
        int density;                // JFIF
        const char* shown;
    } cases[] = {
        {"jfif-and-exif-180.jpg", 180, 2, 180, "180dpi"},
        {"exif-300.jpg", 300, 2, 72, "300dpi"},
        {"exif-118-per-cm.jpg", 118, 3, 96, "299.72dpi"},
    };
    std::vector<std::string> files;
    for (const auto& c : cases) {
        files.push_back(dir.Path(c.name));
        WriteBytes(files.back(), JpegWithExif(
                                     dir,
                                     [&](TiffBuilder& t, int ifd0) {
                                         t.Rational(ifd0, 282, {{(int32_t)c.resolution, 1}});
                                         t.Rational(ifd0, 283, {{(int32_t)c.resolution, 1}});
                                         t.Short(ifd0, 296, {c.unit});
                                     },
                                     c.density));
    }
    AddFiles(m_dlg, files);
    for (int row = 0; row < (int)files.size(); row++) {
        SelectRow(m_dlg, row);
        EXPECT_EQ((LPCSTR)TextOf(m_dlg.m_edtCaption), std::string(cases[row].name) + " -- 8 x 6, " + cases[row].shown);
    }
}

TEST_F(BatchDialog, RefusesAnEmptyOrRelativeOutputFolder)
{
    struct Case
    {
        const char* folder;
        const char* message;
    };
    for (const Case& c : {Case{"", "BatchFolderEmpty"}, Case{"   ", "BatchFolderEmpty"},
                          Case{"processed", "BatchFolderRelative"}, Case{"..\\out", "BatchFolderRelative"},
                          Case{"C:out", "BatchFolderRelative"}, Case{"\\out", "BatchFolderRelative"}}) {
        m_dlg.m_edtFolder.SetWindowText(c.folder);
        CMessageBoxRecorder boxes;
        stuRunDriver driver;
        BeginProcess(m_dlg, driver);
        EXPECT_FALSE(driver.found) << c.folder;  // no run dialog
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Ini("Message", c.message)}) << c.folder;
    }
}

TEST_F(BatchDialog, RunsFromBeginProcessToTheLog)
{
    CTestDir sources, output;
    const std::vector<std::string> files = {WritePicture(sources, "one.jpg", 64, 48, 300, TB_FORMAT_JPEG),
                                            WritePicture(sources, "two.png", 40, 30, 96, TB_FORMAT_PNG),
                                            WritePicture(sources, "three.tif", 32, 32, 72, TB_FORMAT_TIFF)};
    AddFiles(m_dlg, files);
    AddFiles(m_dlg, {files[0]});  // twice: the second output is numbered
    m_dlg.m_edtFolder.SetWindowText(output.Folder().c_str());
    m_dlg.m_pPageFilm->m_chkUse.SetCheck(BST_CHECKED);
    FrameSettings frame;
    frame.bUse = TRUE;
    m_dlg.m_pPageFrame->SetSettings(frame);
    const PipelineSettings pipeline = m_dlg.BuildSettings().pipeline;

    CString log;
    BatchSummary summary;
    bool idleWithLog = false, centred = false;
    stuRunDriver driver;
    driver.steps = {
        [](CDlgBatchProcess& run) {
            // Idle, the log out of sight until a run ends.
            EXPECT_FALSE(run.m_edtLog.IsWindowVisible());
            EXPECT_FALSE(run.m_btnStop.IsWindowEnabled());
            Click(run, run.m_btnStart);
            EXPECT_FALSE(run.m_btnStart.IsWindowEnabled());
            return true;
        },
        [&](CDlgBatchProcess& run) {
            if (run.IsRunning()) return false;
            log = TextOf(run.m_edtLog);
            summary = run.GetSummary();
            CRect client, logRect = RectIn(run.m_edtLog, run);
            run.GetClientRect(&client);
            idleWithLog = run.m_btnStart.IsWindowEnabled() && !run.m_btnStop.IsWindowEnabled() &&
                          run.m_chkViewLog.GetCheck() == BST_CHECKED && run.m_edtLog.IsWindowVisible() &&
                          client.bottom == logRect.bottom + RectIn(run.m_btnStart, run).top;
            CRect window, owner;
            run.GetWindowRect(&window);
            run.GetOwner()->GetWindowRect(&owner);
            centred = abs(window.CenterPoint().x - owner.CenterPoint().x) <= 1 &&
                      abs(window.CenterPoint().y - owner.CenterPoint().y) <= 1;
            run.RedrawWindow(nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
            EXPECT_TRUE(SaveWindowShotAs(run.m_hWnd, ScreenshotPath("batchrun.png").c_str()));
            // Unchecking View Log ends the window below the box, by the margin above the Start button.
            Click(run, run.m_chkViewLog);
            EXPECT_EQ(run.m_chkViewLog.GetCheck(), BST_UNCHECKED);
            run.GetClientRect(&client);
            EXPECT_EQ(client.bottom, RectIn(run.m_chkViewLog, run).bottom + RectIn(run.m_btnStart, run).top);
            EXPECT_FALSE(run.m_edtLog.IsWindowVisible());
            run.SendMessage(WM_COMMAND, IDCANCEL, 0);
            return true;
        },
    };
    m_dlg.SetWindowPos(nullptr, 40, 40, 1000, 640, SWP_NOZORDER);
    m_dlg.ShowWindow(SW_SHOW);
    BeginProcess(m_dlg, driver);
    ASSERT_EQ(driver.next, 2u);

    EXPECT_TRUE(idleWithLog);
    EXPECT_TRUE(centred);
    EXPECT_EQ(summary.nDone, 4);
    EXPECT_FALSE(summary.bStopped);
    const std::string prefix = Ini("DlgBatch", "PrefixChar");
    const std::string out[] = {
        JoinFolder(output.Folder(), prefix + "one.jpg"), JoinFolder(output.Folder(), prefix + "two.jpg"),
        JoinFolder(output.Folder(), prefix + "three.jpg"), JoinFolder(output.Folder(), prefix + "one (2).jpg")};
    CString expected;
    for (int i = 0; i < 4; ++i) {
        CString line;
        line.Format(Ini("DlgBatchProcess", "LogDone").c_str(), files[i % 3].c_str(), out[i].c_str());
        expected += line + "\r\n";
    }
    CString last;
    last.Format(Ini("DlgBatchProcess", "LogSummary").c_str(), 4, 0, 0, 0);
    expected += last + "\r\n";
    EXPECT_STREQ(log, expected);
    EXPECT_TRUE(OutputsComplete(output.Folder(), 4));
    // Each output is the single-image pipeline's picture for the pages' settings (framed: larger).
    for (int i = 0; i < 4; ++i) {
        CTbImage source, expectedPicture;
        Tembra::CExif exif;
        stuTbImageMetadata metadata;
        MarkFileInfo file;
        CProcessPipeline single;
        ASSERT_TRUE(OpenPhotograph(files[i % 3].c_str(), source, exif, metadata, file));
        ASSERT_EQ(single.ProcessImage(source, pipeline, &file, &exif, nullptr), kPipelineDone);
        CTbImageLoader saved;
        ASSERT_TRUE(saved.Open(out[i].c_str(), 0, 0)) << out[i];
        EXPECT_EQ(saved.GetWidth(), single.GetResult().GetWidth()) << out[i];
        EXPECT_EQ(saved.GetHeight(), single.GetResult().GetHeight()) << out[i];
        EXPECT_GT(saved.GetHeight(), source.GetHeight()) << out[i];
    }
}

TEST(BatchRunDialog, StopsAndClosesOnlyThroughTheRunsEnd)
{
    CTestDir sources, output;
    std::vector<std::string> files;
    CTbImage picture;
    MakePicture(picture, 900, 700, false, 72);
    for (int i = 0; i < 24; ++i) {
        files.push_back(sources.Path("p" + std::to_string(i) + ".png"));
        ASSERT_TRUE(SaveImageFile(files.back().c_str(), &picture, 0, TB_FORMAT_PNG));
    }
    BatchSettings settings;
    settings.files = files;
    settings.strFolder = output.Folder();
    settings.nWorkers = 1;
    settings.pipeline.film.bUse = TRUE;

    CMessageBoxRecorder boxes;
    CTestBatchRun run;
    ASSERT_TRUE(run.Make());
    // Without a processor Start does nothing and says nothing.
    Click(run, run.m_btnStart);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(boxes.Boxes().empty());

    // Stop: the button turns off at once, a second press finds it off, the run ends by itself.
    run.SetProcessor(std::unique_ptr<CBatchProcessor>(new CBatchProcessor(settings)));
    Click(run, run.m_btnStart);
    ASSERT_TRUE(run.IsRunning());
    EXPECT_TRUE(run.m_btnStop.IsWindowEnabled());
    Click(run, run.m_btnStop);
    EXPECT_FALSE(run.m_btnStop.IsWindowEnabled());
    Click(run, run.m_btnStop);
    // A forged end report is ignored while the run goes on.
    run.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BATCHRUN_EXITTHREAD, 0), (LPARAM)run.m_btnExitThread.m_hWnd);
    ASSERT_TRUE(WaitUntil("the stopped run to end", [&] { return !run.IsRunning(); }));
    EXPECT_TRUE(run.GetSummary().bStopped);
    EXPECT_GT(run.GetSummary().nNotProcessed, 0);
    EXPECT_TRUE(run.m_btnStart.IsWindowEnabled());
    EXPECT_EQ(run.m_hStopEvent, nullptr);
    EXPECT_TRUE(OutputsComplete(output.Folder(), (size_t)run.GetSummary().nDone));
    run.DestroyWindow();

    // A close request during a run stops it; the modal dialog ends only when the run has ended.
    CDlgBatchProcess modal;
    modal.SetProcessor(std::unique_ptr<CBatchProcessor>(new CBatchProcessor(settings)));
    bool stillOpen = false;
    stuRunDriver driver;
    driver.steps = {[&](CDlgBatchProcess& dlg) {
                        Click(dlg, dlg.m_btnStart);
                        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
                        dlg.SendMessage(WM_CLOSE);
                        stillOpen = ::IsWindowVisible(dlg.m_hWnd) && dlg.IsRunning() &&
                                    !dlg.m_btnStart.IsWindowEnabled() && !dlg.m_btnStop.IsWindowEnabled();
                        return true;
                    },
                    WaitForTheEnd("the stopped run to end the dialog")};
    DriveWhile(driver, [&] { EXPECT_EQ(modal.DoModal(), IDCANCEL); });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(modal.IsRunning());
    EXPECT_TRUE(modal.GetSummary().bStopped);
    EXPECT_TRUE(OutputsComplete(output.Folder(), (size_t)-1));
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace {

// A batch-run dialog whose run loses its report of the end (a post to a full queue, for instance).
class CLostEndBatchRun : public CDlgBatchProcess
{
public:
    BOOL Make() { return Create(IDD_BATCH_PROCESS, nullptr); }

protected:
    BOOL _PostRunEnd() override { return FALSE; }
};

}  // namespace

TEST(BatchRunDialog, SeesTheEndOfARunWhoseReportIsLost)
{
    CTestDir sources, output;
    BatchSettings settings;
    for (int i = 0; i < 3; ++i)
        settings.files.push_back(
            WritePicture(sources, ("p" + std::to_string(i) + ".png").c_str(), 60, 40, 72, TB_FORMAT_PNG));
    settings.strFolder = output.Folder();
    CMessageBoxRecorder boxes;

    // A run that ends by itself: the dialog is idle again with the log shown.
    CLostEndBatchRun run;
    ASSERT_TRUE(run.Make());
    run.SetProcessor(std::unique_ptr<CBatchProcessor>(new CBatchProcessor(settings)));
    Click(run, run.m_btnStart);
    ASSERT_TRUE(run.IsRunning());
    ASSERT_TRUE(WaitUntil("the dialog to see the end of its run", [&] { return !run.IsRunning(); }));
    EXPECT_EQ(run.GetSummary().nDone, 3);
    EXPECT_TRUE(run.m_btnStart.IsWindowEnabled());
    EXPECT_FALSE(run.m_btnStop.IsWindowEnabled());
    EXPECT_EQ(run.m_hStopEvent, nullptr);
    EXPECT_EQ(run.m_chkViewLog.GetCheck(), BST_CHECKED);
    EXPECT_TRUE(run.m_edtLog.GetStyle() & WS_VISIBLE);
    run.DestroyWindow();

    // Closed during a run: the modal dialog ends when the run has ended.
    CLostEndBatchRun modal;
    modal.SetProcessor(std::unique_ptr<CBatchProcessor>(new CBatchProcessor(settings)));
    stuRunDriver driver;
    driver.steps = {[](CDlgBatchProcess& dlg) {
                        Click(dlg, dlg.m_btnStart);
                        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
                        return true;
                    },
                    WaitForTheEnd("the dialog to see the end of its run")};
    DriveWhile(driver, [&] { EXPECT_EQ(modal.DoModal(), IDCANCEL); });
    EXPECT_FALSE(modal.IsRunning());
    EXPECT_TRUE(boxes.Boxes().empty());
}
