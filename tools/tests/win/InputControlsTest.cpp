// InputControlsTest.cpp - the EXIF editor's masked inputs under Wine, driven by messages: each input mode typed
// key by key (WM_CHAR; into the combo box's edit field through the message loop's PreTranslateMessage walk),
// pasted by every route and cut or deleted by every key and message, with accepted and refused text; numbers
// read back and shown; and the combo box's selection history with the notifications its parent sees.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "EditInput.h"
#include "InputComboBox.h"
#include "InputEdit.h"

namespace {

const UINT kEditId = 101, kComboId = 102;

// A hidden parent holding one masked edit and one editable masked combo, counting the combo's selection changes.
class CInputParent : public CWnd
{
public:
    int m_selChanges = 0;

protected:
    afx_msg void OnSelChange() { ++m_selChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInputParent, CWnd)
    ON_CBN_SELCHANGE(kComboId, OnSelChange)
END_MESSAGE_MAP()

struct stuInputs
{
    CInputParent parent;
    CInputEdit edit;
    CInputComboBox combo;
    explicit stuInputs(DWORD comboStyle = CBS_DROPDOWN | CBS_AUTOHSCROLL)
    {
        EXPECT_TRUE(
            parent.CreateEx(0, AfxRegisterWndClass(0), "inputs", WS_POPUP, CRect(20, 20, 320, 220), nullptr, 0));
        EXPECT_TRUE(
            edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(5, 5, 200, 25), &parent, kEditId));
        EXPECT_TRUE(
            combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | comboStyle, CRect(5, 40, 200, 200), &parent, kComboId));
    }
    ~stuInputs() { parent.DestroyWindow(); }
    HWND ComboEdit()
    {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof(info);
        ::GetComboBoxInfo(combo.m_hWnd, &info);
        return info.hwndItem;
    }
};

// Runs what is queued as a modal loop does: PreTranslateMessage from the target window up, then dispatch.
void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (AfxPreTranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Types the keys at the end of the edit's text (the edit: WM_CHAR to it; the combo: posted to its edit field).
void Type(HWND target, const std::string& keys, bool posted)
{
    for (unsigned char key : keys) {
        const int end = ::GetWindowTextLengthA(target);
        ::SendMessageA(target, EM_SETSEL, end, end);
        if (posted) {
            ::PostMessageA(target, WM_CHAR, key, 1);
            Pump();
        } else {
            ::SendMessageA(target, WM_CHAR, key, 1);
        }
    }
}

std::string TextOf(HWND wnd)
{
    char text[256] = "";
    ::GetWindowTextA(wnd, text, sizeof(text));
    return text;
}

bool PutOnClipboard(const std::string& text)
{
    if (!::OpenClipboard(nullptr)) return false;
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    const bool ok = ::SetClipboardData(CF_TEXT, block) != nullptr;
    ::CloseClipboard();
    return ok;
}

struct stuMode
{
    int mode, maxLength, decimals;
    BOOL negatives;
};

}  // namespace

// Every mode typed key by key into both controls: what each keeps of the keys.
TEST(InputControls, TypedKeysFollowTheMode)
{
    const struct
    {
        stuMode mode;
        const char* keys;
        const char* kept;
    } cases[] = {
        {{2, 65535, 2, TRUE}, "-12.34", "-12.34"},
        {{2, 65535, 2, TRUE}, "-12.345", "-12.34"},  // a third decimal
        {{2, 65535, 2, TRUE}, "1.2.3", "1.23"},      // a second point
        {{2, 65535, 2, TRUE}, "-1-", "-1"},          // a second "-"
        {{2, 65535, 2, TRUE}, "1-x", "1"},           // "-" after a digit; a letter
        {{2, 65535, 0, FALSE}, "12.5", "125"},       // no point at all
        {{2, 65535, 0, FALSE}, "-7", "7"},           // no sign
        {{2, 5, 2, TRUE}, "123456", "12345"},        // the maximum length
        {{4, 9, 4, FALSE}, "1/1000", "1/1000"},
        {{4, 9, 4, FALSE}, "1/10000", "1/1000"},  // a fifth denominator digit
        {{4, 9, 4, FALSE}, "1.5/2", "1.52"},      // a point and a slash
        {{4, 9, 4, FALSE}, "1//2", "1/2"},        // a second slash
        {{4, 6, 2, TRUE}, "-1.33", "-1.33"},
        {{4, 6, 0, TRUE}, "1/3", "13"},  // no separator without decimals
        {{3, 0, 0, TRUE}, "2004:05:12 10:20:30", "2004:05:12 10:20:30"},
        {{3, 0, 0, TRUE}, "2004:05:12 10:20:301", "2004:05:12 10:20:30"},  // a twentieth character
        {{3, 0, 0, TRUE}, "20a04-x", "2004-"},                             // letters
        {{1, 5, 0, TRUE}, "abcdef", "abcde"},
        {{0, 5, 0, TRUE}, "a-/.x:yz", "a-/.x:yz"},  // mode 0 lets everything through
        {{7, 2, 0, TRUE}, "abc", "abc"},            // an unknown mode behaves like 0
    };
    stuInputs inputs;
    HWND comboEdit = inputs.ComboEdit();
    ASSERT_NE(comboEdit, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " in mode " + std::to_string(c.mode.mode));
        inputs.edit.SetWindowText("");
        inputs.combo.SetText("");
        inputs.edit.SetInputMode(c.mode.mode, c.mode.maxLength, c.mode.decimals, c.mode.negatives);
        inputs.combo.SetInputMode(c.mode.mode, c.mode.maxLength, c.mode.decimals, c.mode.negatives);
        Type(inputs.edit.m_hWnd, c.keys, false);
        Type(comboEdit, c.keys, true);
        EXPECT_EQ(TextOf(inputs.edit.m_hWnd), c.kept) << "edit";
        EXPECT_EQ(TextOf(inputs.combo.m_hWnd), c.kept) << "combo";
    }
}

// Typing over a selection is judged on the text it leaves; backspace always works; a text the program sets is
// not judged.
TEST(InputControls, SelectionBackspaceAndProgramText)
{
    stuInputs inputs;
    inputs.edit.SetInputMode(1, 5, 0, TRUE);
    inputs.combo.SetInputMode(1, 5, 0, TRUE);
    HWND comboEdit = inputs.ComboEdit();
    for (HWND target : {inputs.edit.m_hWnd, comboEdit}) {
        const bool posted = target == comboEdit;
        SCOPED_TRACE(posted ? "combo" : "edit");
        auto typeOver = [&](int from, int to, char key) {
            ::SendMessageA(target, EM_SETSEL, from, to);
            if (posted) {
                ::PostMessageA(target, WM_CHAR, (unsigned char)key, 1);
                Pump();
            } else {
                ::SendMessageA(target, WM_CHAR, (unsigned char)key, 1);
            }
        };
        ::SetWindowTextA(target, "abcde");
        typeOver(1, 2, 'X');
        EXPECT_EQ(TextOf(target), "aXcde") << "over a selection the length stays 5";
        typeOver(5, 5, 'Y');
        EXPECT_EQ(TextOf(target), "aXcde") << "a sixth character";
        typeOver(5, 5, '\b');
        EXPECT_EQ(TextOf(target), "aXcd") << "backspace at full length";
        ::SetWindowTextA(target, "way too long");
        EXPECT_EQ(TextOf(target), "way too long") << "the program's text";
    }
}

// Pastes are judged like typing, whichever way the user pastes (WM_PASTE, Ctrl+V, Shift+Insert, the context
// menu) or the text replaces the selection (EM_REPLACESEL): the pasted text must be of the mode's characters and
// leave an accepted text, else the field keeps what it showed.
TEST(InputControls, PastesByEveryRouteFollowTheMode)
{
    const struct
    {
        stuMode mode;
        const char* before;
        const char* pasted;
        const char* after;
    } cases[] = {
        {{2, 5, 0, FALSE}, "", "4x9", ""},  // the ISO field: a letter
        {{2, 5, 0, FALSE}, "", "49", "49"},
        {{2, 5, 0, FALSE}, "1", "2345", "12345"},
        {{2, 5, 0, FALSE}, "1", "23456", "1"},  // six digits
        {{2, 65535, 2, TRUE}, "", "12.5", "12.5"},
        {{2, 65535, 2, TRUE}, "", "abc", ""},
        {{2, 65535, 2, TRUE}, "7", "1/250", "7"},
        {{2, 65535, 2, TRUE}, "1.2", "34", "1.2"},  // a third decimal
        {{4, 9, 4, FALSE}, "", "1/250", "1/250"},
        {{4, 9, 4, FALSE}, "", "1/25000", ""},
        {{1, 5, 0, TRUE}, "abc", "de", "abcde"},
        {{1, 5, 0, TRUE}, "abc", "def", "abc"},
        {{3, 0, 0, TRUE}, "", "2004:05:12 10:20:30", "2004:05:12 10:20:30"},
        {{3, 0, 0, TRUE}, "", "May 12", ""},
        {{0, 5, 0, TRUE}, "x", "anything at all", "xanything at all"},
    };
    stuInputs inputs;
    inputs.parent.ShowWindow(SW_SHOWNOACTIVATE);  // the context menu needs a shown owner
    HWND comboEdit = inputs.ComboEdit();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pasted) + " in mode " + std::to_string(c.mode.mode));
        ASSERT_TRUE(PutOnClipboard(c.pasted));
        inputs.edit.SetInputMode(c.mode.mode, c.mode.maxLength, c.mode.decimals, c.mode.negatives);
        inputs.combo.SetInputMode(c.mode.mode, c.mode.maxLength, c.mode.decimals, c.mode.negatives);
        for (HWND target : {inputs.edit.m_hWnd, comboEdit}) {
            const char* field = target == comboEdit ? "combo" : "edit";
            const int end = (int)strlen(c.before);
            for (int route = kPasteMessage; route <= kPasteContextMenu + 1; route++) {
                ::SetWindowTextA(target, c.before);
                ::SetFocus(target);
                ::SendMessageA(target, EM_SETSEL, end, end);
                const bool replace = route > kPasteContextMenu;
                if (replace) ::SendMessageA(target, EM_REPLACESEL, TRUE, (LPARAM)c.pasted);
                else PasteInto(target, (PasteRoute)route);
                EXPECT_EQ(TextOf(target), c.after)
                    << field << " by " << (replace ? "EM_REPLACESEL" : kPasteRouteNames[route]);
            }
        }
    }
}

// Cutting, clearing and deleting (Delete, Shift+Delete, Backspace) go through the same check: they never break
// an accepted text, and a text the program set may be shortened.
TEST(InputControls, DeletionsByEveryRouteGoThroughTheMode)
{
    const struct
    {
        const char* what;
        std::vector<int> held;
        UINT message;
        WPARAM key;
    } routes[] = {{"WM_CUT", {}, WM_CUT, 0},
                  {"WM_CLEAR", {}, WM_CLEAR, 0},
                  {"Delete", {}, WM_KEYDOWN, VK_DELETE},
                  {"Shift+Delete", {VK_SHIFT}, WM_KEYDOWN, VK_DELETE},
                  {"Backspace", {}, WM_CHAR, VK_BACK}};
    const struct
    {
        stuMode mode;
        const char* before;
        int start, end;
        const char* after;
    } cases[] = {
        {{2, 65535, 2, TRUE}, "-12.5", 3, 4, "-125"},
        {{4, 9, 4, FALSE}, "1/250", 1, 2, "1250"},
        {{3, 0, 0, TRUE}, "2004:05:12", 4, 5, "200405:12"},
        {{1, 5, 0, TRUE}, "way too long", 3, 7, "way long"},  // the program's text, shortened
    };
    stuInputs inputs;
    HWND comboEdit = inputs.ComboEdit();
    for (const auto& c : cases) {
        inputs.edit.SetInputMode(c.mode.mode, c.mode.maxLength, c.mode.decimals, c.mode.negatives);
        inputs.combo.SetInputMode(c.mode.mode, c.mode.maxLength, c.mode.decimals, c.mode.negatives);
        for (HWND target : {inputs.edit.m_hWnd, comboEdit}) {
            for (const auto& r : routes) {
                ::SetWindowTextA(target, c.before);
                ::SendMessageA(target, EM_SETSEL, c.start, c.end);
                {
                    CHeldKeys held(r.held);
                    ::SendMessageA(target, r.message, r.key, 0);
                }
                EXPECT_EQ(TextOf(target), c.after)
                    << c.before << " by " << r.what << " in the " << (target == comboEdit ? "combo" : "edit");
            }
        }
    }
}

// A key sent to a combo's edit field as the keyboard sends it (Alt held for WM_SYSKEYDOWN).
void Key(HWND edit, UINT message, WPARAM key)
{
    const LPARAM alt = message == WM_SYSKEYDOWN ? (1 << 29) : 0;
    ::SendMessageA(edit, message, key, 1 | alt);
    ::SendMessageA(edit, message == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP, key, 0xC0000001 | alt);
    Pump();
}

// A click on an entry of the combo's dropped list.
void ClickEntry(HWND combo, int index)
{
    ::SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    ::GetComboBoxInfo(combo, &info);
    RECT item = {};
    ::SendMessageA(info.hwndList, LB_GETITEMRECT, index, (LPARAM)&item);
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageA(info.hwndList, WM_MOUSEMOVE, 0, at);
    ::SendMessageA(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(info.hwndList, WM_LBUTTONUP, 0, at);
    Pump();
}

// An entry the user picks from the list (by keys or by a click) or the program selects is the combo box's own
// text, not typing: the masked combo shows it as a plain combo box beside it does, also where the mask would not
// let it be typed (the exposure bias field's mask has no "+"), and reads it as its number. The entries around
// "0" on both sides hold a "+".
TEST(InputControls, ListEntriesPickedByKeysOrTheProgramStand)
{
    const char* const entries[] = {"+0.33", "0", "+0.67", "+1", "+1.33"};
    const UINT kPlainId = 103;
    stuInputs inputs;
    inputs.parent.ShowWindow(SW_SHOWNOACTIVATE);  // a list drops only from a shown combo box
    CComboBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                             CRect(210, 40, 295, 200), &inputs.parent, kPlainId));
    inputs.combo.SetInputMode(kInputFraction, 6, 2, TRUE);
    for (const char* entry : entries) {
        inputs.combo.AddString(entry);
        plain.AddString(entry);
    }
    const struct
    {
        const char* name;
        int from;  // the entry selected (and shown) before
        std::function<void(HWND combo, HWND edit)> pick;
        const char* shown;  // what the plain combo box shows afterwards
    } routes[] = {
        {"Down", 1, [](HWND, HWND edit) { Key(edit, WM_KEYDOWN, VK_DOWN); }, "+0.67"},
        {"Up", 1, [](HWND, HWND edit) { Key(edit, WM_KEYDOWN, VK_UP); }, "+0.33"},
        {"Page Down", 1, [](HWND, HWND edit) { Key(edit, WM_KEYDOWN, VK_NEXT); }, "+1.33"},
        {"Page Up", 4, [](HWND, HWND edit) { Key(edit, WM_KEYDOWN, VK_PRIOR); }, "+0.33"},
        {"Home, End (the caret's keys)", 1,
         [](HWND, HWND edit) {
             Key(edit, WM_KEYDOWN, VK_HOME);
             Key(edit, WM_KEYDOWN, VK_END);
         },
         "0"},
        {"F4, Down, Enter", 1,
         [](HWND, HWND edit) {
             Key(edit, WM_KEYDOWN, VK_F4);
             Key(edit, WM_KEYDOWN, VK_DOWN);
             Key(edit, WM_KEYDOWN, VK_RETURN);
         },
         "+0.67"},
        {"Alt+Down, Up, Enter", 1,
         [](HWND, HWND edit) {
             Key(edit, WM_SYSKEYDOWN, VK_DOWN);
             Key(edit, WM_KEYDOWN, VK_UP);
             Key(edit, WM_KEYDOWN, VK_RETURN);
         },
         "+0.33"},
        {"CB_SETCURSEL", 1, [](HWND combo, HWND) { ::SendMessageA(combo, CB_SETCURSEL, 3, 0); }, "+1"},
        {"a click in the dropped list", 1, [](HWND combo, HWND) { ClickEntry(combo, 4); }, "+1.33"},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        std::string shown[2];
        for (int masked = 0; masked < 2; ++masked) {
            CComboBox& combo = masked ? (CComboBox&)inputs.combo : plain;
            COMBOBOXINFO info = {};
            info.cbSize = sizeof(info);
            ::GetComboBoxInfo(combo.m_hWnd, &info);
            combo.SetCurSel(r.from);
            ::SetFocus(info.hwndItem);
            Pump();
            r.pick(combo.m_hWnd, info.hwndItem);
            shown[masked] = TextOf(combo.m_hWnd);
            ::SendMessageA(combo.m_hWnd, CB_SHOWDROPDOWN, FALSE, 0);
        }
        EXPECT_EQ(shown[0], r.shown) << "the plain combo box";
        EXPECT_EQ(shown[1], shown[0]) << "the masked combo box";
    }
    inputs.combo.SetCurSel(1);
    ::SetFocus(inputs.ComboEdit());
    Key(inputs.ComboEdit(), WM_KEYDOWN, VK_DOWN);
    EXPECT_DOUBLE_EQ(inputs.combo.GetDouble(), 0.67);
    // Typing goes through the mask as before: the "+" is refused, a digit over the selection taken.
    Type(inputs.ComboEdit(), "+", true);
    EXPECT_EQ(TextOf(inputs.combo.m_hWnd), "+0.67");
    ::SendMessageA(inputs.ComboEdit(), EM_SETSEL, 0, -1);
    ::PostMessageA(inputs.ComboEdit(), WM_CHAR, '2', 1);
    Pump();
    EXPECT_EQ(TextOf(inputs.combo.m_hWnd), "2");
}

// Texts read as numbers (a fraction only in mode 4) and numbers shown without trailing zeros.
TEST(InputControls, NumbersReadAndShown)
{
    stuInputs inputs;
    const struct
    {
        int mode;
        const char* text;
        double value;
    } reads[] = {{4, "1/250", 0.004}, {4, "1/0", 0.0},   {4, "0/5", 0.0},   {4, "-1/3", -1.0 / 3.0},
                 {4, "2.5", 2.5},     {2, "1/250", 1.0}, {2, "72.5", 72.5}, {0, "abc", 0.0}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.text);
        inputs.edit.SetInputMode(r.mode, 65535, 4, TRUE);
        inputs.combo.SetInputMode(r.mode, 65535, 4, TRUE);
        inputs.edit.SetWindowText(r.text);
        inputs.combo.SetText(r.text);
        EXPECT_DOUBLE_EQ(inputs.edit.GetValue(), r.value);
        EXPECT_DOUBLE_EQ(inputs.combo.GetDouble(), r.value);
    }
    inputs.combo.SetText("200 ISO");
    EXPECT_EQ(inputs.combo.GetInt(), 200);
    const struct
    {
        double value;
        int decimals;
        const char* shown;
    } shows[] = {{72.0, 2, "72"},   {2.5, 2, "2.5"},    {0.0, 2, "0"},        {100.0, 0, "100"},
                 {300.0, 2, "300"}, {0.126, 2, "0.13"}, {-3.25, -1, "-3.25"}, {1234.5678, 3, "1234.568"}};
    for (const auto& s : shows) {
        inputs.edit.SetValue(s.value, s.decimals);
        EXPECT_EQ(TextOf(inputs.edit.m_hWnd), s.shown) << s.value << " with " << s.decimals;
    }
}

// The parent hears of a selection change only when the selection changed; the history follows.
TEST(InputControls, SelectionChangeReachesTheParentOnlyWhenItChanged)
{
    stuInputs inputs(CBS_DROPDOWNLIST);
    CInputComboBox& combo = inputs.combo;
    for (const char* item : {"zero", "one", "two"}) combo.AddString(item);
    EXPECT_EQ(combo.GetLastSel(), -1);
    // What the list does when the user picks an entry: it selects it, then tells the parent.
    auto pick = [&](int index) {
        ::SendMessageA(combo.m_hWnd, CB_SETCURSEL, index, 0);
        inputs.parent.SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELCHANGE), (LPARAM)combo.m_hWnd);
    };
    pick(1);
    EXPECT_EQ(inputs.parent.m_selChanges, 1);
    EXPECT_EQ(combo.GetPrevSel(), -1);
    EXPECT_EQ(combo.GetLastSel(), 1);
    pick(1);
    EXPECT_EQ(inputs.parent.m_selChanges, 1) << "the same entry again";
    pick(2);
    EXPECT_EQ(inputs.parent.m_selChanges, 2);
    EXPECT_EQ(combo.GetPrevSel(), 1);
    EXPECT_EQ(combo.GetLastSel(), 2);

    EXPECT_EQ(combo.SetCurSel(0), 0);
    EXPECT_EQ(combo.GetPrevSel(), 2);
    EXPECT_EQ(combo.GetLastSel(), 0);
    EXPECT_EQ(inputs.parent.m_selChanges, 2) << "the program's selection sends nothing";
    EXPECT_EQ(combo.SetCurSel(0), 0);
    EXPECT_EQ(combo.GetPrevSel(), 2) << "unchanged selection, unchanged history";

    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetPrevSel(), 0);
    EXPECT_EQ(combo.GetLastSel(), -1);

    // A new window starts without history.
    combo.AddString("again");
    combo.SetCurSel(0);
    combo.DestroyWindow();
    EXPECT_EQ(combo.GetPrevSel(), -1);
    EXPECT_EQ(combo.GetLastSel(), -1);
}
