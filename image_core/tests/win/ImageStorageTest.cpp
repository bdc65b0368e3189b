// ImageStorageTest.cpp - DIB-section storage: the image's pixels are the bit array of a real DIB section,
// which is released with the image and replaced when the storage mode changes.
#include <gtest/gtest.h>
#include "TbImage.h"

TEST(ImageStorage, DibModeOwnsARealDibSection)
{
    CTbImage img;
    ASSERT_TRUE(img.Create(7, 5, 96.0, nullptr, TRUE));
    HBITMAP bmp = img.GetBitmap();
    ASSERT_NE(bmp, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(::GetObject(bmp, sizeof(ds), &ds), (int)sizeof(ds));
    EXPECT_EQ(ds.dsBm.bmBits, img.GetBits());
    EXPECT_EQ(ds.dsBm.bmWidth, 7);
    EXPECT_EQ(ds.dsBm.bmHeight, 5);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(ds.dsBmih.biHeight, 5);  // bottom-up

    ASSERT_TRUE(img.SetDIB(FALSE));  // the section is deleted once the pixels moved to the heap
    EXPECT_EQ(img.GetBitmap(), nullptr);
    EXPECT_EQ(::GetObject(bmp, sizeof(ds), &ds), 0);

    ASSERT_TRUE(img.SetDIB(TRUE));
    bmp = img.GetBitmap();
    ASSERT_NE(bmp, nullptr);
    img.Free();
    EXPECT_EQ(::GetObject(bmp, sizeof(ds), &ds), 0);
}

TEST(ImageStorage, FreshDibSectionIsZeroFilled)
{
    CTbImage img;
    ASSERT_TRUE(img.CreateEmpty(16, 16, 72.0, TRUE));
    const DWORD* p = (const DWORD*)img.GetBits();
    for (int i = 0; i < 256; ++i) ASSERT_EQ(p[i], 0u);
}
