// OleTest.cpp - clipboard transfer through OLE: two cached formats go on the clipboard, the plain clipboard API
// and COleDataObject both read them, and the clipboard owns (and finally deletes) the data source.
#include <gtest/gtest.h>
#include "afxole.h"
#include "DeletionTracked.h"
#include <string.h>

namespace {

HGLOBAL MakeGlobal(const void* data, size_t size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    memcpy(GlobalLock(h), data, size);
    GlobalUnlock(h);
    return h;
}

using CTrackedSource = CDeletionTracked<COleDataSource>;

TEST(OleClipboard, CachedFormatsAreReadBackAndTheClipboardOwnsTheSource)
{
    ASSERT_TRUE(AfxOleInit());
    const CLIPFORMAT cfBinary = (CLIPFORMAT)RegisterClipboardFormatA("BinaryData");
    const unsigned char bytes[] = {0, 1, 2, 0xFE, 0xFF};
    bool deleted = false;
    auto* source = new CTrackedSource(&deleted);
    source->CacheGlobalData(cfBinary, MakeGlobal(bytes, sizeof bytes));
    source->CacheGlobalData(CF_TEXT, MakeGlobal("00 01 02", 9));
    source->SetClipboard();

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(cfBinary));
    HANDLE hText = GetClipboardData(CF_TEXT);
    ASSERT_NE(hText, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(hText)), "00 01 02");
    GlobalUnlock(hText);
    CloseClipboard();

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(cfBinary));
    EXPECT_FALSE(data.IsDataAvailable(CF_DIB));
    HGLOBAL hBin = data.GetGlobalData(cfBinary);
    ASSERT_NE(hBin, nullptr);
    ASSERT_GE(GlobalSize(hBin), sizeof bytes);
    EXPECT_EQ(memcmp(GlobalLock(hBin), bytes, sizeof bytes), 0);
    GlobalUnlock(hBin);
    GlobalFree(hBin);
    data.Release();

    EXPECT_FALSE(deleted);
    OleSetClipboard(nullptr);  // the clipboard lets go: the source goes with its data
    EXPECT_TRUE(deleted);
    OleUninitialize();
}

}  // namespace
