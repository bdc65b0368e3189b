// ApplyThreadTest.cpp - Apply's thread object, driven by messages to a stand-in page that owns it as the
// single-image page does: a second Apply while a run goes on is refused, the result is the pipeline's own and
// replaces the shown picture only when the page's thread takes the completion message, a picture that cannot
// be made is reported, and a run still going when the page ends is stopped. (The page's own part, disabled
// while a run goes on, is in the page's tests.)
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "ApplyThread.h"
#include "FrameRender.h"
#include "TbTestFiles.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "UProgress.h"

namespace {

const UINT kApplyCommand = 1005;

// The page's part of Apply: the Apply command starts a run over m_imgSource, the completion message takes the
// result into m_imgResult (what the after view would show) and moves the bar to 100.
class CStandInPage : public CTestDialog
{
public:
    BOOL Make()
    {
        return CTestDialog::Make(WS_POPUP | DS_CONTROL, 0, 200, 40) &&
               m_progress.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 205, 17), this, 1016);
    }

    CTbImage m_imgSource, m_imgResult;
    PipelineSettings m_settings;
    Tembra::CUProgress m_progress;
    std::vector<ApplyStart> m_starts;
    std::vector<PipelineResult> m_results;
    CApplyThread m_apply;  // ends first: a run never outlives what it reads

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) != kApplyCommand) return CTestDialog::OnCommand(wParam, lParam);
        MarkFileInfo file;
        file.strPath = "C:\\photos\\shot.jpg";
        m_starts.push_back(m_apply.Start(m_hWnd, m_imgSource, m_settings, file, nullptr, &m_progress));
        return TRUE;
    }
    afx_msg LRESULT OnApplyDone(WPARAM wParam, LPARAM)
    {
        PipelineResult result;
        if (!m_apply.Finish(wParam, m_imgResult, &result)) return 0;
        m_results.push_back(result);
        if (result == kPipelineDone) m_progress.SetPos(100);
        return 0;
    }
    afx_msg void OnDestroy()
    {
        m_apply.Stop();
        CTestDialog::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStandInPage, CTestDialog)
    ON_MESSAGE(UM_APPLYDONE, &CStandInPage::OnApplyDone)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void Apply(CStandInPage& page)
{
    page.SendMessage(WM_COMMAND, MAKEWPARAM(kApplyCommand, BN_CLICKED), 0);
}

bool WaitForCompletion(CStandInPage& page)
{
    return WaitForPostedMessage(page.m_hWnd, UM_APPLYDONE);
}

CTbImage Photo(int width, int height)
{
    CTbImage photo;
    MakePicture(photo, width, height, false, 300.0);
    return photo;
}

// A colour film with chroma and sharpening, and a frame: the settings the pages would have handed over.
PipelineSettings FakeSettings()
{
    PipelineSettings s;
    s.film.nChroma = 4;
    s.film.nExposure = 2;
    s.film.nSharpen = 1;
    s.frame.bUse = TRUE;
    return s;
}

}  // namespace

TEST(ApplyThread, RunsOnItsThreadAndHandsTheResultOverOnThePagesThread)
{
    TestApp();
    CStandInPage page;
    ASSERT_TRUE(page.Make());
    page.m_imgSource = Photo(320, 200);
    page.m_settings = FakeSettings();
    page.m_imgResult.CreateFilled(7, 7, 72.0, 0xFF00FF00, TRUE);  // the after view's picture from before

    Apply(page);
    ASSERT_EQ(page.m_starts, std::vector<ApplyStart>{kApplyStarted});
    EXPECT_TRUE(page.m_apply.IsRunning());
    Apply(page);  // a second click while the run goes on
    EXPECT_EQ(page.m_starts.back(), kApplyBusy);

    ASSERT_TRUE(WaitForCompletion(page));
    // The run is over, but until the page's thread takes the message the shown picture is untouched.
    EXPECT_EQ(page.m_imgResult.GetWidth(), 7);
    EXPECT_EQ(page.m_progress.GetPos(), kProgressSignature);
    PumpMessages();
    ASSERT_EQ(page.m_results, std::vector<PipelineResult>{kPipelineDone});
    EXPECT_FALSE(page.m_apply.IsRunning());
    EXPECT_EQ(page.m_progress.GetPos(), 100);

    // The result is what the pipeline makes of the photograph with these settings.
    CProcessPipeline reference;
    MarkFileInfo file;
    ASSERT_EQ(reference.ProcessImage(page.m_imgSource, page.m_settings, &file, nullptr, nullptr), kPipelineDone);
    EXPECT_TRUE(SamePixels(page.m_imgResult, reference.GetResult()));
    EXPECT_EQ(page.m_imgResult.GetResolution(), 300.0);
    const RECT margins = page.m_apply.GetPhotoRect();
    EXPECT_EQ(margins.left, reference.GetPhotoRect().left);
    EXPECT_GT(margins.left, 0);

    // A second run: again disabled, again the pipeline's result.
    page.m_settings.film.nChroma = -6;
    Apply(page);
    EXPECT_EQ(page.m_starts.back(), kApplyStarted);
    ASSERT_TRUE(WaitForCompletion(page));
    PumpMessages();
    ASSERT_EQ(page.m_results.size(), 2u);
    EXPECT_EQ(page.m_results.back(), kPipelineDone);
    ASSERT_EQ(reference.ProcessImage(page.m_imgSource, page.m_settings, &file, nullptr, nullptr), kPipelineDone);
    EXPECT_TRUE(SamePixels(page.m_imgResult, reference.GetResult()));
    page.DestroyWindow();
}

TEST(ApplyThread, APictureThatCannotBeMadeIsReported)
{
    TestApp();
    CStandInPage page;
    ASSERT_TRUE(page.Make());
    page.m_imgSource = Photo(64, 48);
    page.m_imgResult.CreateFilled(7, 7, 72.0, 0xFF00FF00, TRUE);
    page.m_settings.frame.bUse = TRUE;
    for (double& margin : page.m_settings.frame.adUnderlay) margin = kMaxFrameMargin;  // far beyond any buffer

    Apply(page);
    ASSERT_TRUE(WaitForCompletion(page));
    PumpMessages();
    ASSERT_EQ(page.m_results, std::vector<PipelineResult>{kPipelineNoMemory});
    EXPECT_EQ(page.m_imgResult.GetWidth(), 7);  // the shown picture stays as it was
    EXPECT_EQ(PixelAt(page.m_imgResult, 3, 3), 0xFF00FF00u);
    page.DestroyWindow();
}

TEST(ApplyThread, StopEndsARunAndDropsItsLateMessage)
{
    TestApp();
    CStandInPage page;
    ASSERT_TRUE(page.Make());
    page.m_imgSource = Photo(1600, 1200);
    page.m_settings = FakeSettings();
    Apply(page);
    ASSERT_TRUE(page.m_apply.IsRunning());
    page.m_apply.Stop();  // the page's end: the thread is waited for
    EXPECT_FALSE(page.m_apply.IsRunning());
    PumpMessages();  // the run's own message comes too late and is dropped
    EXPECT_TRUE(page.m_results.empty());
    EXPECT_TRUE(page.m_imgResult.IsEmpty());

    // A run is still going when the page and its thread object go away.
    Apply(page);
    page.DestroyWindow();
}
