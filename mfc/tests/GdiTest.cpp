// GdiTest.cpp - device contexts and drawing helpers: a window's OnPaint through CPaintDC read back from the
// screen, solid fills and 3-D frames, and the drag rectangle that erases itself when drawn again.
#include <gtest/gtest.h>
#include "afxwin.h"
#include "WindowCapture.h"

namespace {

class CPaintedWnd : public CWnd
{
protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(0, 0, 255));
        dc.Draw3dRect(CRect(10, 10, 30, 30), RGB(255, 255, 255), RGB(0, 0, 0));
        CPen pen(PS_SOLID, 1, RGB(0, 255, 0));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(0, 50);
        dc.LineTo(60, 50);
        dc.SelectObject(old);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(Gdi, WhatAWindowPaintsCanBeCaptured)
{
    CPaintedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 40, 40, 64, 64, nullptr, nullptr));
    CapturedImage img = CaptureClient(wnd.m_hWnd);
    ASSERT_EQ(img.width, 64);
    EXPECT_EQ(img.At(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(img.At(10, 10), RGB(255, 255, 255));  // top-left edge of the frame
    EXPECT_EQ(img.At(29, 29), RGB(0, 0, 0));        // bottom-right edge
    EXPECT_EQ(img.At(20, 20), RGB(0, 0, 255));      // inside, untouched
    EXPECT_EQ(img.At(30, 50), RGB(0, 255, 0));
    wnd.DestroyWindow();
}

// A white 100 x 100 memory DC.
class DragRect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = 100;
        bi.bmiHeader.biHeight = -100;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bmp.Attach(CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        old = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 100, 100, RGB(255, 255, 255));
    }
    void TearDown() override { dc.SelectObject(old); }
    int ChangedPixels()
    {
        int n = 0;
        for (int y = 0; y < 100; y++)
            for (int x = 0; x < 100; x++) n += dc.GetPixel(x, y) != RGB(255, 255, 255);
        return n;
    }
    CDC dc;
    CBitmap bmp;
    CBitmap* old = nullptr;
};

TEST_F(DragRect, MovesAndErasesWithoutLeavingTraces)
{
    CSize thick(3, 3);
    CRect first(10, 10, 50, 40), second(30, 20, 80, 70);
    dc.DrawDragRect(first, thick, nullptr, thick);
    EXPECT_GT(ChangedPixels(), 0);
    int onTopEdge = 0;
    for (int x = 10; x < 50; x++) onTopEdge += dc.GetPixel(x, 11) != RGB(255, 255, 255);
    EXPECT_GE(onTopEdge, 15);                            // half of the halftone pattern's pixels are inverted
    EXPECT_EQ(dc.GetPixel(25, 25), RGB(255, 255, 255));  // inside the frame
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 255, 255));    // outside

    dc.DrawDragRect(second, thick, first, thick);  // move: the old frame goes, the new one appears
    for (int x = 10; x < 30; x++) EXPECT_EQ(dc.GetPixel(x, 12), RGB(255, 255, 255)) << x;

    dc.DrawDragRect(CRect(0, 0, 0, 0), CSize(0, 0), second, thick);  // remove
    EXPECT_EQ(ChangedPixels(), 0);
}

}  // namespace
