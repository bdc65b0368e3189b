// ProgressTest.cpp - CUProgress: range and position rules, the filled part drawn from flat-colour skins,
// the size variants, and a position set from another thread painted by the window's own thread.
#include <gtest/gtest.h>

#include <afxcmn.h>

#include "UProgress.h"
#include "UiTestWindows.h"

using Tembra::CUProgress;

namespace {

const DWORD kCap = 0xFF101010, kEmpty = 0xFFE0E0E0, kFull = 0xFF2060C0;

// Flat skins: cell 0 (caps, and its stretched column) dark, cell 1 the empty colour, cell 2 the full one.
void UseFlatSkins()
{
    CUProgress::sm_imgPrgL = FlatStrip(16, 16, {kCap, kEmpty, kFull});
    CUProgress::sm_imgPrgS = FlatStrip(10, 10, {kCap, kEmpty, kFull});
}

struct Bar
{
    CTestParent parent;
    CUProgress bar;
    explicit Bar(int height)
    {
        UseFlatSkins();
        parent.CreateTop();
        bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 114, 10 + height), &parent, 7);
        bar.UpdateWindow();
    }
    // The back buffer holds what the bar painted last.
    DWORD At(int x, int y) { return PixelAt(bar.m_imgBack, x, y); }
    void Paint()
    {
        bar.Invalidate(FALSE);
        bar.UpdateWindow();
    }
};

DWORD WINAPI SetPosTo80(LPVOID bar)
{
    ((CUProgress*)bar)->SetPos(80);
    return 0;
}

}  // namespace

TEST(Progress, RangeAndPositionRules)
{
    Bar b(20);
    CUProgress& p = b.bar;
    struct Step
    {
        const char* what;
        int result, pos, lower, upper;
    };
    std::vector<Step> log;
    log.push_back({"SetPos 150", p.SetPos(150), p.GetPos(), 0, 100});
    log.push_back({"SetPos -5", p.SetPos(-5), p.GetPos(), 0, 100});
    log.push_back({"SetPos 40", p.SetPos(40), p.GetPos(), 0, 100});
    log.push_back({"OffsetPos 70", p.OffsetPos(70), p.GetPos(), 0, 100});
    p.SetRange32(10, 5);
    log.push_back({"SetRange32 10 5", 0, p.GetPos(), 5, 5});
    const Step expected[] = {
        {"SetPos 150", 0, 100, 0, 100},    {"SetPos -5", 100, 0, 0, 100},   {"SetPos 40", 0, 40, 0, 100},
        {"OffsetPos 70", 40, 100, 0, 100}, {"SetRange32 10 5", 0, 5, 5, 5},
    };
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].result, expected[i].result) << expected[i].what;
        EXPECT_EQ(log[i].pos, expected[i].pos) << expected[i].what;
    }
    int lower, upper;
    p.GetRange(lower, upper);
    EXPECT_EQ(lower, 5);
    EXPECT_EQ(upper, 5);
    b.Paint();  // an empty range draws an empty bar (no division by zero)
    EXPECT_EQ(b.At(30, 5), kEmpty);

    p.SetRange(0, 100);
    p.SetPos(20);
    EXPECT_EQ(p.SetStep(-3), 10);
    EXPECT_EQ(p.StepIt(), 20);
    EXPECT_EQ(p.GetPos(), 20);
    p.SetStep(30);
    p.StepIt();
    EXPECT_EQ(p.GetPos(), 50);
}

TEST(Progress, FilledPartFollowsThePosition)
{
    Bar b(20);  // client 104 wide: insets of 2 leave 100 pixels
    b.bar.SetRange32(50, 150);
    b.bar.SetPos(100);
    b.Paint();
    EXPECT_EQ(b.At(0, 5), kCap);
    EXPECT_EQ(b.At(103, 5), kCap);
    EXPECT_EQ(b.At(2, 5), kFull);
    EXPECT_EQ(b.At(51, 5), kFull);
    EXPECT_EQ(b.At(52, 5), kEmpty);
    EXPECT_EQ(b.At(101, 5), kEmpty);
    b.bar.SetPos(150);
    EXPECT_EQ(b.At(101, 5), kFull);  // drawn at once on this thread
}

TEST(Progress, HeightChoosesTheVariant)
{
    Bar small(12), large(13);
    CRect rc;
    small.bar.GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), 12);
    large.bar.GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), 20);
    small.bar.SetPos(100);
    EXPECT_EQ(small.At(1, 3), kFull);  // inset 1
    EXPECT_EQ(small.At(0, 3), kCap);

    CUProgress windowless;
    windowless.SetIndeterminate(TRUE);
    EXPECT_FALSE(windowless.GetIndeterminate());
    large.bar.SetIndeterminate(TRUE);
    EXPECT_TRUE(large.bar.GetIndeterminate());
    large.bar.SetIndeterminate(FALSE);
}

// A worker sets the position while this thread waits without handling messages: the worker must not
// need this thread (no painting, no background request from it); the bar shows the position once this
// thread paints.
TEST(Progress, WorkerThreadOnlyStoresThePosition)
{
    Bar b(20);
    b.Paint();
    EXPECT_EQ(b.At(50, 5), kEmpty);
    HANDLE worker = ::CreateThread(nullptr, 0, SetPosTo80, &b.bar, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(::WaitForSingleObject(worker, 20000), WAIT_OBJECT_0);
    ::CloseHandle(worker);
    EXPECT_EQ(b.bar.GetPos(), 80);
    EXPECT_EQ(b.At(50, 5), kEmpty);  // not painted by the worker
    PumpMessages();
    EXPECT_EQ(b.At(50, 5), kFull);
}
