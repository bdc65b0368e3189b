// HexEditTest.cpp - CUHexEditEx by messages: layout, caret moves and selections by keys and mouse, typing,
// copy and paste in the raw and the text format (with a pasted block that claims more than it holds),
// scrolling a buffer larger than the window (bars, wheel, keys, auto-scroll while selecting), the context
// menu, fonts, and the self-made object of "TembraHexEditEx_SC"; the painted columns by their colours.
#include <gtest/gtest.h>

#include <afxole.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "EditInput.h"
#include "UHexEditEx.h"
#include "UHexText.h"
#include "UIEngine.h"
#include "UiTestWindows.h"

using Tembra::CUHexEditEx;

namespace {

const UINT kNone = CUHexEditEx::kNone;

class CTestHexEdit : public CUHexEditEx
{
public:
    using CUHexEditEx::_BuildContextMenu;
    using CUHexEditEx::PreTranslateMessage;
    int m_extended = 0;

protected:
    void OnExtendContextMenu(CMenu& menu) override
    {
        ++m_extended;
        menu.AppendMenu(MF_STRING, 999, "Extra");
    }
};

std::vector<BYTE> Counting(size_t n)
{
    std::vector<BYTE> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = (BYTE)i;
    return v;
}

struct Hex
{
    CTestMouseButton button;  // held unless a test lets it go
    CTestParent parent;
    CTestHexEdit hex;
    explicit Hex(DWORD style = ES_MULTILINE, int width = 420, int height = 200)
    {
        parent.CreateTop(width + 40, height + 40);
        EXPECT_TRUE(hex.Create("", WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 10 + width, 10 + height), &parent, 21));
        hex.SetFocus();
    }
    ~Hex()
    {
        if (parent.GetSafeHwnd()) parent.DestroyWindow();
    }
    // Bytes 0, 1, 2, ... (wrapping at 256), laid out and painted.
    void Load(size_t n)
    {
        const std::vector<BYTE> data = Counting(n);
        hex.SetData(data.data(), (UINT)n, true);
        Shot();
    }
    void Key(UINT vk, std::initializer_list<int> held = {})
    {
        CHeldKeys keys(held);
        hex.SendMessage(WM_KEYDOWN, vk, 0);
    }
    void Type(const char* text)
    {
        for (; *text; ++text) hex.SendMessage(WM_CHAR, (BYTE)*text, 0);
    }
    // The middle of a byte's first or second hex digit, in client coordinates.
    CPoint Digit(UINT address, bool second)
    {
        const UINT n = hex.m_nRowBytes;
        const int row = (int)(address / n) - (int)hex.m_nScrollY, col = (int)(address % n);
        const int x =
            hex.m_rcData.left + hex.m_nHexX - hex.m_nScrollX + (3 * col + (second ? 1 : 0)) * hex.m_nCharWidth;
        return CPoint(x + 1, hex.m_rcData.top + row * hex.m_nCharHeight + hex.m_nCharHeight / 2);
    }
    int EnChanges() const
    {
        int n = 0;
        for (const auto& c : parent.m_commands) n += c.id == 21 && c.code == EN_CHANGE;
        return n;
    }
    void Caret(UINT address, bool high) const
    {
        EXPECT_EQ(hex.m_nCurrentAddress, address);
        EXPECT_EQ(hex.m_bHighNibble, high);
    }
    void Selection(UINT start, UINT end) const
    {
        UINT s, e;
        hex.GetSelection(s, e);
        EXPECT_EQ(s, start);
        EXPECT_EQ(e, end);
    }
    CTbImage Shot()
    {
        hex.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages();
        return CaptureWindow(hex.m_hWnd);
    }
};

void PutOnClipboard(UINT format, const std::vector<BYTE>& bytes)
{
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(format, block);
    ::CloseClipboard();
}

std::string FromClipboard(UINT format)
{
    std::string out;
    if (!::OpenClipboard(nullptr)) return out;
    if (HGLOBAL block = ::GetClipboardData(format)) {
        const char* p = (const char*)::GlobalLock(block);
        if (p) out.assign(p, ::GlobalSize(block));
        ::GlobalUnlock(block);
    }
    ::CloseClipboard();
    return out;
}

std::vector<BYTE> RawBlock(UINT count, std::vector<BYTE> bytes)
{
    bytes.insert(bytes.begin(), {(BYTE)count, (BYTE)(count >> 8), (BYTE)(count >> 16), (BYTE)(count >> 24)});
    return bytes;
}

UINT BinaryFormat()
{
    return ::RegisterClipboardFormatA("BinaryData");
}

}  // namespace

TEST(HexText, RowsAddressesAndClipboardText)
{
    const BYTE bytes[] = {0x00, 0x1F, 0x20, 0x41, 0xFF};
    EXPECT_EQ(Tembra::HexBytesText(bytes, 5), "00 1F 20 41 FF");
    EXPECT_EQ(Tembra::AsciiBytesText(bytes, 4), ".. A");
    EXPECT_EQ(Tembra::HexAddressText(0x10, 8), "00000010");
    EXPECT_EQ(Tembra::HexAddressText(0x12345, 2), "12345");
    const std::vector<BYTE> data = Counting(256);
    EXPECT_EQ(Tembra::HexClipboardText(data.data(), 0x41, 0x42, 16), "41 42\n");
    // Short selections are copied as they stand, even across a row's end; longer ones keep their columns.
    EXPECT_EQ(Tembra::HexClipboardText(data.data(), 14, 17, 16), "0E 0F\n10 11\n");
    EXPECT_EQ(Tembra::HexClipboardText(data.data(), 14, 32, 16),
              std::string(14 * 3, ' ') + "0E 0F\n" + Tembra::HexBytesText(&data[16], 16) + "\n20\n");
    // A "BinaryData" count is trusted only as far as the block holds bytes.
    const std::vector<BYTE> honest = RawBlock(3, {1, 2, 3}), greedy = RawBlock(0xFFFFFFFF, {1, 2});
    EXPECT_EQ(Tembra::BinaryBlockCount(honest.data(), honest.size()), 3u);
    EXPECT_EQ(Tembra::BinaryBlockCount(greedy.data(), greedy.size()), 2u);
    EXPECT_EQ(Tembra::BinaryBlockCount(greedy.data(), 3), 0u);
}

TEST(HexEdit, WindowClassesAndLayout)
{
    const HINSTANCE instance = Tembra::GetUIEngine()->GetInstance();
    WNDCLASSA wc;
    ASSERT_TRUE(::GetClassInfoA(instance, "TembraHexEditEx", &wc));
    EXPECT_EQ(wc.style, (UINT)(CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    ASSERT_TRUE(::GetClassInfoA(instance, "TembraHexEditEx_SC", &wc));

    // 20 bytes, 16 per row, 8-digit addresses: two rows, at 00000000 and 00000010.
    Hex h(ES_MULTILINE, 560);
    const std::vector<BYTE> data = Counting(20);
    h.hex.SetData(data.data(), 20, true);
    h.hex.SetShowAddress(true, true);
    const CTbImage shot = h.Shot();
    EXPECT_EQ(h.hex.m_nRowBytes, 16u);
    EXPECT_EQ(h.hex.m_nScrollYMax, 0u);
    EXPECT_EQ(CRect(h.hex.m_rcData), CRect(5, 5, 555, 195));
    const int cw = h.hex.m_nCharWidth;
    EXPECT_EQ(h.hex.m_nAddressWidth, 8 * cw + 5);
    EXPECT_EQ(h.hex.m_nHexX, 8 * cw + 5);
    EXPECT_EQ(h.hex.m_nHexWidth, 47 * cw + 5);
    EXPECT_FALSE(h.hex.GetStyle() & (WS_VSCROLL | WS_HSCROLL));
    // The columns' grounds where no digit is drawn: the margins and the rows below the data.
    const int top = h.hex.m_rcData.top, hexLeft = 5 + h.hex.m_nHexX;
    EXPECT_EQ(Rgb(PixelAt(shot, 2, 2)), ArgbOf(0xF2E2D5));                  // outside the data
    EXPECT_EQ(Rgb(PixelAt(shot, hexLeft - 2, top + 3)), ArgbOf(0xF2E2D5));  // address margin
    EXPECT_EQ(Rgb(PixelAt(shot, hexLeft + 10, top + 4 * h.hex.m_nCharHeight + 3)), ArgbOf(0xFFFFFF));  // no data
    EXPECT_EQ(Rgb(PixelAt(shot, hexLeft + 47 * cw + 2, top + 3)), ArgbOf(0xFFFFFF));                   // hex margin

    // With the ASCII column and auto-fit, as many bytes as fit the width.
    h.hex.SetShowAscii(true, false);
    h.hex.SetBytesPerRow(16, true, true);
    h.Shot();
    const int w = 550 - h.hex.m_nAddressWidth, n = (int)h.hex.m_nRowBytes;
    EXPECT_LE((4 * n - 1) * cw + 5, w);
    EXPECT_GT((4 * n + 3) * cw + 5, w);
    EXPECT_EQ(h.hex.m_nAsciiX, h.hex.m_nHexX + (3 * n - 1) * cw + 5);
}

TEST(HexEdit, SingleLineModeHasOneRowAndScrollsAcross)
{
    Hex h(0, 200, 30);
    h.Load(100);
    EXPECT_EQ(h.hex.m_nRowBytes, 100u);
    EXPECT_EQ(CRect(h.hex.m_rcData), CRect(0, 0, 200, 30));
    EXPECT_GT(h.hex.m_nScrollXMax, 0u);
    EXPECT_FALSE(h.hex.GetStyle() & (WS_VSCROLL | WS_HSCROLL));
    h.hex.SetScrollPositionY(3, true);
    EXPECT_EQ(h.hex.m_nScrollY, 0u);
    h.Key(VK_END);
    h.Caret(99, false);
    const CPoint last = h.Digit(99, true);
    EXPECT_LE(last.x - 1 + h.hex.m_nCharWidth, 200);  // the last digit's right edge
    EXPECT_GT(h.hex.m_nScrollX, 0);
    h.Key(VK_HOME);
    EXPECT_EQ(h.hex.m_nScrollX, 0);
}

TEST(HexEdit, CaretMovesAndKeyboardSelections)
{
    Hex h;
    h.Load(400);
    const UINT n = h.hex.m_nRowBytes;
    ASSERT_EQ(n, 16u);
    const UINT page = (h.hex.m_nVisibleRows - 1) * n;
    struct Case
    {
        UINT from;
        bool fromHigh;
        UINT key;
        UINT to;
        bool toHigh;
    } cases[] = {
        {5, true, VK_RIGHT, 5, false},        {5, false, VK_RIGHT, 6, true},       {5, true, VK_LEFT, 4, false},
        {5, false, VK_LEFT, 5, true},         {0, true, VK_LEFT, 0, true},         {399, false, VK_RIGHT, 399, false},
        {5, false, VK_DOWN, 21, false},       {21, true, VK_UP, 5, true},          {3, true, VK_UP, 0, true},
        {390, false, VK_DOWN, 399, false},    {50, true, VK_END, 399, false},      {50, false, VK_HOME, 0, true},
        {2, false, VK_NEXT, 2 + page, false}, {2 + page, true, VK_PRIOR, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " from " << c.from);
        h.hex.SetEditCaretPos(c.from, c.fromHigh);
        h.Key(c.key);
        h.Caret(c.to, c.toHigh);
        EXPECT_FALSE(h.hex.IsSelection());
    }

    // Shift+Right three times from address 2, first digit: 2..3 selected, the caret on 3's second digit.
    h.hex.SetEditCaretPos(2, true);
    for (int i = 0; i < 3; ++i) h.Key(VK_RIGHT, {VK_SHIFT});
    h.Selection(2, 3);
    h.Caret(3, false);
    // Backwards past the anchor: the range is ordered.
    h.Key(VK_UP, {VK_SHIFT});
    h.Selection(0, 2);
    // A move without Shift drops it.
    h.Key(VK_RIGHT);
    EXPECT_FALSE(h.hex.IsSelection());
    EXPECT_EQ(h.hex.m_nSelAnchor, kNone);

    // The control wants every key; Tab moves the focus on to the next tab stop of its parent.
    EXPECT_EQ(h.hex.SendMessage(WM_GETDLGCODE), (LRESULT)DLGC_WANTALLKEYS);
    CButton next;
    next.Create("Next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 8, 8), &h.parent, 22);
    h.Key(VK_TAB);
    EXPECT_EQ(::GetFocus(), next.m_hWnd);
    h.hex.SetFocus();

    // Ctrl+A through PreTranslateMessage.
    CHeldKeys ctrl({VK_CONTROL});
    MSG msg = {h.hex.m_hWnd, WM_KEYDOWN, 'A', 0};
    EXPECT_TRUE(h.hex.PreTranslateMessage(&msg));
    h.Selection(0, 399);
    msg.wParam = 'B';
    EXPECT_FALSE(h.hex.PreTranslateMessage(&msg));
}

TEST(HexEdit, SelectionSettersAndData)
{
    Hex h;
    std::vector<BYTE> data = Counting(10);
    h.hex.SetData(data.data(), 10, false);
    data[0] = 0x77;  // the control has its own copy
    EXPECT_EQ(h.hex.GetDataPtr()[0], 0);
    BYTE out[4] = {};
    EXPECT_EQ(h.hex.GetData(out, 4), 10u);
    EXPECT_EQ(out[3], 3);

    h.hex.SetSelection(7, 50, false, false);  // beyond the end: the last byte; not reordered
    h.Selection(7, 9);
    h.hex.SetSelection(8, 2, false, false);
    h.Selection(8, 2);
    h.hex.SetHighlighted(kNone, 4, false, false);
    EXPECT_FALSE(h.hex.IsHighlighted());
    h.hex.SetHighlighted(3, 5, false, false);
    UINT a, b;
    EXPECT_TRUE(h.hex.GetHighlighted(a, b));
    EXPECT_EQ(a, 3u);

    // Direct data are edited in place; new data drop selection and highlight and put the caret at 0.
    h.hex.SetEditCaretPos(4, false);
    h.hex.SetDirectDataPtr(data.data(), 10, true);
    EXPECT_FALSE(h.hex.IsSelection());
    EXPECT_FALSE(h.hex.IsHighlighted());
    h.Caret(0, true);
    h.Type("1f");
    EXPECT_EQ(data[0], 0x1F);
    h.hex.Release();
    EXPECT_EQ(h.hex.GetDataSize(), 0u);
    EXPECT_EQ(data[1], 1);  // not freed: still the caller's
}

TEST(HexEdit, TypingHexDigits)
{
    Hex h;
    const std::vector<BYTE> data(4, 0);
    h.hex.SetData(data.data(), 4, true);
    h.Type("a5");
    EXPECT_EQ(h.hex.GetDataPtr()[0], 0xA5);
    h.Caret(1, true);
    EXPECT_EQ(h.EnChanges(), 2);
    // Other characters, backspace and codes above 255 change nothing.
    h.Type("g z.");
    h.hex.SendMessage(WM_CHAR, VK_BACK);
    h.hex.SendMessage(WM_CHAR, 0x141);
    EXPECT_EQ(h.hex.GetDataPtr()[1], 0);
    h.Caret(1, true);
    EXPECT_EQ(h.EnChanges(), 2);
    // Upper case, and the last byte's low nibble leaves the caret there.
    h.Type("C3B");
    h.Type("E7F");
    EXPECT_EQ(h.hex.GetDataPtr()[1], 0xC3);
    EXPECT_EQ(h.hex.GetDataPtr()[2], 0xBE);
    EXPECT_EQ(h.hex.GetDataPtr()[3], 0x7F);
    h.Caret(3, false);
    // Read-only: refused.
    h.hex.SetReadonly(true, true);
    h.hex.SetEditCaretPos(0, true);
    h.Type("0");
    EXPECT_EQ(h.hex.GetDataPtr()[0], 0xA5);
    EXPECT_EQ(h.EnChanges(), 8);
}

TEST(HexEdit, MouseSelectsAndDoubleClickTakesTheHighlight)
{
    Hex h;
    h.Load(100);
    bool high = true;
    EXPECT_EQ(h.hex.GetAddressFromPoint(h.Digit(5, true), high), 5u);
    EXPECT_FALSE(high);
    EXPECT_EQ(h.hex.GetAddressFromPoint(CPoint(400, 190), high), 99u);  // beyond the data: the last byte

    // Down on byte 2, a small move (within the drag rectangle), then a drag to byte 20.
    const CPoint down = h.Digit(2, false);
    h.hex.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    h.Caret(2, true);
    EXPECT_EQ(::GetCapture(), h.hex.m_hWnd);
    h.hex.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(down.x + 1, down.y));
    EXPECT_FALSE(h.hex.IsSelection());
    const CPoint to = h.Digit(20, true);
    h.hex.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    h.Selection(2, 20);
    h.Caret(20, false);
    h.hex.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    EXPECT_EQ(::GetCapture(), nullptr);
    // Back before the anchor.
    h.hex.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    const CPoint back = h.Digit(1, false);
    h.hex.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(back.x, back.y));
    h.Selection(1, 20);
    h.hex.SendMessage(WM_LBUTTONUP, 0, 0);

    h.hex.SetHighlighted(40, 30, false, true);
    const CPoint in = h.Digit(33, false);
    h.hex.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(in.x, in.y));
    h.Selection(30, 40);
    const CPoint out = h.Digit(50, false);
    h.hex.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(out.x, out.y));
    h.Selection(50, 50);
}

TEST(HexEdit, CopyAndPasteRoundTrip)
{
    ASSERT_TRUE(AfxOleInit());
    Hex h;
    std::vector<BYTE> data = Counting(256);
    h.hex.SetData(data.data(), 256, true);
    h.Shot();
    // Nothing selected: nothing copied.
    PutOnClipboard(CF_TEXT, {'x', 0});
    h.hex.SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(FromClipboard(BinaryFormat()), "");

    h.hex.SetSelection(0x42, 0x41, false, true);
    h.hex.SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_STREQ(FromClipboard(CF_TEXT).c_str(), "41 42\n");
    EXPECT_EQ(FromClipboard(BinaryFormat()), std::string("\x02\x00\x00\x00\x41\x42", 6));

    // Into another control, at its caret, by Ctrl+V.
    Hex other;
    const std::vector<BYTE> zeros(8, 0);
    other.hex.SetData(zeros.data(), 8, true);
    other.hex.SetEditCaretPos(5, true);
    {
        CHeldKeys ctrl({VK_CONTROL});
        MSG msg = {other.hex.m_hWnd, WM_KEYDOWN, 'V', 0};
        EXPECT_TRUE(other.hex.PreTranslateMessage(&msg));
    }
    EXPECT_EQ(other.hex.GetDataPtr()[5], 0x41);
    EXPECT_EQ(other.hex.GetDataPtr()[6], 0x42);
    other.Selection(5, 6);
    other.Caret(6, false);
    EXPECT_EQ(other.EnChanges(), 1);

    // A selection pastes at its start; ten bytes three before the end write only three.
    PutOnClipboard(BinaryFormat(), RawBlock(10, Counting(10)));
    other.hex.SetEditCaretPos(0, true);
    other.hex.SetSelection(7, 5, false, false);
    other.hex.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(std::vector<BYTE>(other.hex.GetDataPtr() + 4, other.hex.GetDataPtr() + 8),
              std::vector<BYTE>({0, 0, 1, 2}));
    other.Selection(5, 7);
    EXPECT_EQ(other.EnChanges(), 2);

    // Text cannot be pasted, and a read-only control pastes nothing.
    PutOnClipboard(CF_TEXT, {'4', '1', 0});
    other.hex.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    PutOnClipboard(BinaryFormat(), RawBlock(1, {0xEE}));
    other.hex.SetReadonly(true, false);
    other.hex.SetEditCaretPos(0, true);
    other.hex.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(other.hex.GetDataPtr()[0], 0);
    EXPECT_EQ(other.EnChanges(), 2);
}

TEST(HexEdit, PastedBlockIsTrustedOnlyAsFarAsItReaches)
{
    ASSERT_TRUE(AfxOleInit());
    Hex h;
    const std::vector<BYTE> zeros(64, 0);
    h.hex.SetData(zeros.data(), 64, true);
    // Claims a thousand bytes, holds five.
    PutOnClipboard(BinaryFormat(), RawBlock(1000, {1, 2, 3, 4, 5}));
    h.hex.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    const BYTE* p = h.hex.GetDataPtr();
    EXPECT_EQ(std::vector<BYTE>(p, p + 6), std::vector<BYTE>({1, 2, 3, 4, 5, 0}));
    h.Selection(0, 4);
    // Shorter than its count field: nothing.
    PutOnClipboard(BinaryFormat(), {9, 9});
    h.hex.SetEditCaretPos(10, true);
    h.hex.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(p[10], 0);
    EXPECT_EQ(h.EnChanges(), 1);
}

TEST(HexEdit, ContextMenuItems)
{
    ASSERT_TRUE(AfxOleInit());
    Hex h;
    const std::vector<BYTE> data = Counting(8);
    h.hex.SetData(data.data(), 8, true);
    PutOnClipboard(CF_TEXT, {'x', 0});
    struct Case
    {
        bool selection, readOnly, binaryOnClipboard;
        bool copyEnabled, pasteEnabled;
    } cases[] = {
        {false, false, false, false, false},
        {true, false, true, true, true},
        {true, true, true, true, false},  // read-only: still copies, never pastes
        {false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.selection << c.readOnly << c.binaryOnClipboard);
        h.hex.SetSelection(c.selection ? 1 : kNone, c.selection ? 2 : kNone, false, false);
        h.hex.SetReadonly(c.readOnly, false);
        if (c.binaryOnClipboard) PutOnClipboard(BinaryFormat(), RawBlock(1, {7}));
        else PutOnClipboard(CF_TEXT, {'x', 0});
        CMenu menu;
        h.hex._BuildContextMenu(menu);
        ASSERT_EQ(menu.GetMenuItemCount(), 3u);
        EXPECT_EQ(menu.GetMenuItemID(0), (UINT)ID_EDIT_COPY);
        EXPECT_EQ(menu.GetMenuItemID(1), (UINT)ID_EDIT_PASTE);
        EXPECT_EQ(!(menu.GetMenuState(ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED), c.copyEnabled);
        EXPECT_EQ(!(menu.GetMenuState(ID_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED), c.pasteEnabled);
        char text[40] = "";
        menu.GetMenuString(0, text, sizeof(text), MF_BYPOSITION);
        EXPECT_STREQ(text, "&Copy");  // from the engine's language file
    }
    EXPECT_EQ(h.hex.m_extended, 4);
}

TEST(HexEdit, ScrollingABufferLargerThanTheWindow)
{
    Hex h;
    h.Load(4096);
    const UINT rows = 4096 / 16, full = h.hex.m_nFullRows;
    ASSERT_GT(full, 3u);
    EXPECT_EQ(h.hex.m_nScrollYMax, rows - full);
    ASSERT_TRUE(h.hex.GetStyle() & WS_VSCROLL);
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    h.hex.GetScrollInfo(SB_VERT, &si);
    EXPECT_EQ(si.nMax, (int)rows - 1);
    EXPECT_EQ(si.nPage, full);

    h.hex.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(h.hex.m_nScrollY, 1u);
    h.hex.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(h.hex.m_nScrollY, 1 + full);
    EXPECT_EQ(h.hex.GetScrollPos(SB_VERT), (int)(1 + full));
    h.hex.SendMessage(WM_VSCROLL, SB_PAGEUP);
    h.hex.SendMessage(WM_VSCROLL, SB_LINEUP);
    h.hex.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(h.hex.m_nScrollY, 0u);
    h.hex.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(-2 * WHEEL_DELTA)), 0);
    EXPECT_EQ(h.hex.m_nScrollY, 2u);
    h.hex.SetScrollPositionY(100000, true);
    EXPECT_EQ(h.hex.m_nScrollY, rows - full);

    // Keys keep the caret in view: Down from the last full row scrolls one row; End goes to the bottom.
    h.hex.SetScrollPositionY(0, true);
    h.hex.SetEditCaretPos((full - 1) * 16, true);
    h.Key(VK_DOWN);
    EXPECT_EQ(h.hex.m_nScrollY, 1u);
    h.Key(VK_END);
    EXPECT_EQ(h.hex.m_nScrollY, rows - full);
    h.Key(VK_HOME);
    EXPECT_EQ(h.hex.m_nScrollY, 0u);
    // A caret scrolled out of view has no caret shown.
    h.hex.SetScrollPositionY(10, true);
    EXPECT_FALSE(h.hex.m_bCaretExists);
    h.hex.SetScrollPositionY(0, true);
    EXPECT_TRUE(h.hex.m_bCaretExists);
}

TEST(HexEdit, SelectingBeyondTheAreaScrollsOnATimer)
{
    Hex h;
    h.Load(4096);
    const CPoint down = h.Digit(16, false);
    h.hex.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    const int bottom = h.hex.m_rcData.bottom;
    // One pixel below: the slowest speed, a row every 8 ticks.
    h.hex.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(down.x, bottom));
    EXPECT_TRUE(h.hex.m_bRepeatTimer);
    EXPECT_EQ(h.hex.m_nRepeatSpeed, 7);
    for (int i = 0; i < 7; ++i) h.hex.SendMessage(WM_TIMER, 1024);
    EXPECT_EQ(h.hex.m_nScrollY, 0u);
    h.hex.SendMessage(WM_TIMER, 1024);
    EXPECT_EQ(h.hex.m_nScrollY, 1u);
    UINT start, end;
    h.hex.GetSelection(start, end);
    EXPECT_EQ(start, 16u);
    EXPECT_EQ(end / 16, h.hex.m_nVisibleRows);  // the row under the point, one lower now
    // Far below: the fastest, a row every other tick, from the next tick on.
    h.hex.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(down.x, bottom + 40));
    EXPECT_EQ(h.hex.m_nRepeatSpeed, 1);
    const UINT before = h.hex.m_nScrollY;
    for (int i = 0; i < 4; ++i) h.hex.SendMessage(WM_TIMER, 1024);
    EXPECT_EQ(h.hex.m_nScrollY, before + 2);
    // Above the area: upwards; back inside: the timer stops; the button up ends it all.
    h.hex.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(down.x, h.hex.m_rcData.top - 12));
    EXPECT_EQ(h.hex.m_nRepeatStep, -1);
    EXPECT_EQ(h.hex.m_nRepeatSpeed, 5);
    h.hex.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    EXPECT_FALSE(h.hex.m_bRepeatTimer);
    h.hex.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(down.x, bottom + 5));
    h.hex.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(down.x, bottom + 5));
    EXPECT_FALSE(h.hex.m_bRepeatTimer);
}

// However the selecting press ends without its release reaching the editor, the auto-scroll stops: later
// ticks neither scroll nor change the selection.
TEST(HexEdit, AutoScrollStopsWhenThePressLostItsRelease)
{
    for (const LostReleaseCase& c : kLostReleases) {
        Hex h;
        h.Load(4096);
        CTestParent other;
        other.CreateTop(100, 100);
        const CPoint down = h.Digit(16, false);
        h.hex.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
        h.hex.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(down.x, h.hex.m_rcData.bottom + 40));
        h.hex.SendMessage(WM_TIMER, 1024);
        h.hex.SendMessage(WM_TIMER, 1024);
        ASSERT_EQ(h.hex.m_nScrollY, 1u) << c.name;  // scrolling while the press lasts
        LoseRelease(c.way, other, h.button);
        UINT start = 0, end = 0;
        h.hex.GetSelection(start, end);
        for (int i = 0; i < 20; ++i) h.hex.SendMessage(WM_TIMER, 1024);
        EXPECT_EQ(h.hex.m_nScrollY, 1u) << c.name;
        UINT start2 = 0, end2 = 0;
        h.hex.GetSelection(start2, end2);
        EXPECT_EQ(start2, start) << c.name;
        EXPECT_EQ(end2, end) << c.name;
        EXPECT_FALSE(h.hex.m_bRepeatTimer) << c.name;
        EXPECT_NE(::GetCapture(), h.hex.m_hWnd) << c.name;
        ::ReleaseCapture();
        other.DestroyWindow();
    }
}

TEST(HexEdit, PaintsSelectionAndHighlightInTheirColours)
{
    Hex h;
    const std::vector<BYTE> data = Counting(64);
    h.hex.SetData(data.data(), 64, true);
    h.hex.SetSelectedFocusCol(RGB(255, 255, 255), RGB(0x10, 0x60, 0xC0), false);
    h.hex.SetSelection(1, 2, false, false);
    h.hex.SetHighlighted(20, 37, false, false);
    const CTbImage shot = h.Shot();
    const int cw = h.hex.m_nCharWidth, ch = h.hex.m_nCharHeight, left = h.hex.m_rcData.left + h.hex.m_nHexX;
    const int top = h.hex.m_rcData.top;
    // The space between the two selected bytes holds no ink: the selection's ground.
    EXPECT_EQ(Rgb(PixelAt(shot, left + 5 * cw + cw / 2, top + ch / 2)), ArgbOf(RGB(0x10, 0x60, 0xC0)));
    // The highlight: its ground between bytes 21 and 22, its outline 2 pixels left of byte 20.
    EXPECT_EQ(Rgb(PixelAt(shot, left + (3 * 5 + 2) * cw + cw / 2, top + ch + ch / 2)), ArgbOf(0xD25A00));
    EXPECT_EQ(Rgb(PixelAt(shot, left + 3 * 4 * cw - 2, top + ch + ch / 2)), ArgbOf(0xFFFF00));
    // Without the focus a multi-line control shows the selection in the no-focus colours.
    h.parent.SetFocus();
    const CTbImage unfocused = h.Shot();
    EXPECT_EQ(Rgb(PixelAt(unfocused, left + 5 * cw + cw / 2, top + ch / 2)), ArgbOf(::GetSysColor(COLOR_BTNFACE)));
}

TEST(HexEdit, AcceptsOnlyFixedPitchFonts)
{
    Hex h;
    LOGFONTA before = {}, after = {};
    ::GetObjectA((HFONT)h.hex.SendMessage(WM_GETFONT), sizeof(before), &before);
    CFont arial;
    arial.CreateFont(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                     PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    h.hex.SendMessage(WM_SETFONT, (WPARAM)arial.GetSafeHandle(), TRUE);
    ::GetObjectA((HFONT)h.hex.SendMessage(WM_GETFONT), sizeof(after), &after);
    EXPECT_EQ(after.lfHeight, before.lfHeight);
    h.hex.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(ANSI_FIXED_FONT), TRUE);
    ::GetObjectA((HFONT)h.hex.SendMessage(WM_GETFONT), sizeof(after), &after);
    LOGFONTA fixed = {};
    ::GetObjectA(::GetStockObject(ANSI_FIXED_FONT), sizeof(fixed), &fixed);
    EXPECT_STREQ(after.lfFaceName, fixed.lfFaceName);
}

TEST(HexEdit, TemplateClassMakesItsOwnObject)
{
    CTestParent owner;
    owner.CreateTop();
    CTestTemplate t("Hex", 200, 100, WS_CHILD | WS_VISIBLE | DS_SETFONT);
    t.Control(300, 0, "TembraHexEditEx_SC", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 5, 5, 150, 80);
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), &owner));
    CWnd* item = CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, 300));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsKindOf(RUNTIME_CLASS(CUHexEditEx)));
    CUHexEditEx* hex = static_cast<CUHexEditEx*>(item);
    EXPECT_TRUE(hex->m_bAutoDelete);
    const BYTE bytes[3] = {1, 2, 3};
    hex->SetData(bytes, 3, true);
    hex->SetFocus();
    hex->SendMessage(WM_CHAR, 'f');
    EXPECT_EQ(hex->GetDataPtr()[0], 0xF1);
    const HWND wnd = hex->m_hWnd;
    dlg.DestroyWindow();  // the object deletes itself with its window
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd), nullptr);
    owner.DestroyWindow();

    // Dynamic creation as the runtime class offers it.
    CObject* made = RUNTIME_CLASS(CUHexEditEx)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CUHexEditEx)));
    delete made;
}
