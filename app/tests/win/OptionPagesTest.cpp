// OptionPagesTest.cpp - the single-image page's four option pages in the main window: each on the tab sheet's
// page area in the order of its tabs, watermark and signature in their modes and converting at the
// photograph's resolution, only the active tab's page shown, and the settings the page gathers from them for
// a run: film, frame, watermark and signature rendered into the photograph, pictured in the main window.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DlgFilm.h"
#include "DlgFilmFrame.h"
#include "DlgFilmMark.h"
#include "DlgFilmSim.h"
#include "FilmProgressBar.h"
#include "FrameRender.h"
#include "MarkRender.h"
#include "PellucineDlg.h"
#include "ProcessPipeline.h"
#include "Resource.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"
#include "TestApp.h"
#include "TestFolder.h"
#include "TestWindows.h"
#include "UImgView.h"
#include "WindowShot.h"

namespace {

// The program's main window with its single-image page, run modelessly (no worker: the page comes at once).
class CMainWindow : public CPellucineDlg
{
public:
    BOOL Make() { return Create(IDD_PELLUCINE_DIALOG, nullptr); }
    void EndDialog(int) override {}
    CDlgFilm* Page() const { return static_cast<CDlgFilm*>(m_pPage.load()); }
};

// A photograph of w x h: a sky-to-sea gradient with a sun, so that frame and marks stand out.
void MakePhotograph(CTbImage& photo, int w, int h)
{
    ASSERT_TRUE(photo.CreateFilled(w, h, 72.0, 0xFF000000, TRUE));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int dx = x - w * 2 / 3, dy = y - h / 3;
            const bool sun = dx * dx + dy * dy < (h / 8) * (h / 8);
            const BYTE r = (BYTE)(sun ? 250 : 40 + 120 * y / h), g = (BYTE)(sun ? 220 : 90 + 80 * y / h);
            const BYTE b = (BYTE)(sun ? 120 : 200 - 60 * y / h);
            photo.SetPixelRaw(x, h - 1 - y, 0xFF000000u | (DWORD)r << 16 | (DWORD)g << 8 | b);
        }
}

}  // namespace

class OptionPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(TestApp().m_pWorkerThread.load(), nullptr);
        ASSERT_TRUE(m_main.Make());
        m_main.SetWindowPos(nullptr, 0, 0, 1000, 700, SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_TRUE(m_main.Page());
        m_page = m_main.Page();
    }
    void TearDown() override { m_main.DestroyWindow(); }

    void Click(CWnd& page, CWnd& button)
    {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED), (LPARAM)button.m_hWnd);
    }

    CMainWindow m_main;
    CDlgFilm* m_page = nullptr;
    CTestDir m_dir;
};

TEST_F(OptionPages, AreTheTabsOfTheSheet)
{
    ASSERT_TRUE(m_page->m_pDlgFilmSim && m_page->m_pDlgWatermark && m_page->m_pDlgSignature && m_page->m_pDlgFrame);
    EXPECT_EQ(m_page->m_pDlgWatermark->m_nMode, kMarkWatermark);
    EXPECT_EQ(m_page->m_pDlgSignature->m_nMode, kMarkSignature);
    EXPECT_FALSE(m_page->m_pDlgWatermark->GetSettings().bText);
    EXPECT_TRUE(m_page->m_pDlgSignature->GetSettings().bText);
    // The pages convert lengths at the photograph's resolution.
    EXPECT_EQ(m_page->m_pDlgFrame->m_pImage, &m_page->m_imgSource);
    EXPECT_EQ(m_page->m_pDlgWatermark->m_pImage, &m_page->m_imgSource);
    EXPECT_EQ(m_page->m_pDlgSignature->m_pImage, &m_page->m_imgSource);

    CRect sheet;
    m_page->m_tabSheet.GetSheetRect(&sheet);
    m_page->m_tabSheet.ClientToScreen(&sheet);
    CDialog* const pages[4] = {m_page->m_pDlgFilmSim, m_page->m_pDlgWatermark, m_page->m_pDlgSignature,
                               m_page->m_pDlgFrame};
    for (CDialog* page : pages) {
        CRect rc;
        page->GetWindowRect(&rc);
        EXPECT_EQ(rc, sheet);
        EXPECT_EQ(page->GetParent(), m_page);
    }
    NMHDR change = {m_page->m_tabSheet.m_hWnd, IDC_FILM_TABS, TCN_SELCHANGE};
    for (int tab : {0, 1, 2, 3, 0}) {
        m_page->m_tabSheet.m_nActive = tab;
        m_page->SendMessage(WM_NOTIFY, IDC_FILM_TABS, (LPARAM)&change);
        for (int i = 0; i < 4; i++) EXPECT_EQ(pages[i]->IsWindowVisible() != FALSE, i == tab) << tab << " " << i;
    }
}

TEST_F(OptionPages, GiveTheRunFilmFrameWatermarkAndSignature)
{
    CTbImage photo;
    MakePhotograph(photo, 420, 280);
    const std::string path = m_dir.Path("sunset.png");
    ASSERT_TRUE(SaveImageFile(path.c_str(), &photo, 0, (ImageFormat)0));
    ASSERT_TRUE(m_page->OpenImageFile(path.c_str()));

    // Without a change every page but the film is off.
    PipelineSettings settings = m_page->GetPipelineSettings();
    EXPECT_TRUE(settings.film.bUse);
    EXPECT_FALSE(settings.frame.bUse || settings.watermark.bUse || settings.signature.bUse);

    // The film off; a white-on-black frame; a picture watermark at half strength, keyed; a white signature.
    CDlgFilmSim& film = *m_page->m_pDlgFilmSim;
    Click(film, film.m_chkUse);
    CDlgFilmFrame& frame = *m_page->m_pDlgFrame;
    FrameSettings frameSettings = frame.GetSettings();
    SetFrameTemplet(frameSettings, kTempletWhiteOnBlack);
    frameSettings.bUse = TRUE;
    frame.SetSettings(frameSettings);
    CDlgFilmMark& watermark = *m_page->m_pDlgWatermark;
    Click(watermark, watermark.m_chkUse);
    MakePhotograph(watermark.m_imgMark, 60, 40);
    watermark.m_edOpacity.SetText("50");
    CDlgFilmMark& signature = *m_page->m_pDlgSignature;
    MarkSettings signed_ = signature.GetSettings();
    signed_.bUse = TRUE;
    signed_.strText = "Pellucine  <ImageSize/>";
    signed_.clrText = 0xFFFFFF;
    signed_.font.lHeight = -22;
    signed_.font.lWeight = 700;
    signature.SetSettings(signed_);

    settings = m_page->GetPipelineSettings();
    EXPECT_FALSE(settings.film.bUse);
    EXPECT_TRUE(settings.frame.bUse);
    EXPECT_EQ(settings.frame.clrUnderlay, 0x000000u);
    EXPECT_TRUE(settings.watermark.bUse && !settings.watermark.bText);
    EXPECT_EQ(settings.watermark.nOpacity, 50);
    EXPECT_TRUE(SamePixels(settings.watermark.imgMark, watermark.m_imgMark));
    EXPECT_TRUE(settings.signature.bUse && settings.signature.bText);
    EXPECT_EQ(settings.signature.strText, signed_.strText);
    EXPECT_EQ(settings.signature.pMacros.get(), &signature.GetMacroTable());

    // The run renders what the renderers render one after the other.
    CProcessPipeline pipeline;
    CFilmProgressBar bar(&m_page->m_progress);
    ASSERT_EQ(pipeline.ProcessImage(m_page->m_imgSource, settings, nullptr, nullptr, bar.Get()), kPipelineDone);
    CTbImage expected = m_page->m_imgSource;
    RECT margins;
    ASSERT_TRUE(RenderFrame(expected, settings.frame, &margins));
    ASSERT_TRUE(RenderMark(expected, settings.watermark, nullptr, nullptr));
    ASSERT_TRUE(RenderMark(expected, settings.signature, nullptr, nullptr));
    EXPECT_TRUE(SamePixels(pipeline.GetResult(), expected));
    EXPECT_EQ(CRect(pipeline.GetPhotoRect()), CRect(17, 17, 17, 32));
    EXPECT_EQ(pipeline.GetResult().GetWidth(), 420 + 34);

    // The result in the after view, as Apply shows it, and the main window pictured.
    pipeline.SwapResult(m_page->m_imgResult);
    m_page->m_pViewAfter->SetImage(&m_page->m_imgResult);
    m_page->m_tabSheet.m_nActive = 2;
    NMHDR change = {m_page->m_tabSheet.m_hWnd, IDC_FILM_TABS, TCN_SELCHANGE};
    m_page->SendMessage(WM_NOTIFY, IDC_FILM_TABS, (LPARAM)&change);
    m_main.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    const CTbImage shot = CaptureWindowDC(m_main.m_hWnd);
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(SaveShot(shot, ScreenshotPath("framed-photo.png").c_str()));
}
