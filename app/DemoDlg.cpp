// DemoDlg.cpp - the program's stand-in window: an in-memory template with a static text, a group box holding
// a switch box, a progress bar and a button, each subclassed into Sarnet's skinned control; the button closes
// the dialog.
#include "DemoDlg.h"

#include "UIEngine.h"

using namespace Tembra;

namespace {

enum { IDC_TITLE = 1001, IDC_NOTE, IDC_GROUP, IDC_SWITCH, IDC_PROGRESS_LABEL, IDC_PROGRESS };

const WORD kButtonAtom = 0x0080, kStaticAtom = 0x0082;

// Builds a DLGTEMPLATE in memory: the header with its font, then each item aligned to a DWORD.
class CTemplateWriter
{
public:
    CTemplateWriter(std::vector<BYTE>& bytes, const char* caption, short cx, short cy) : m_bytes(bytes)
    {
        m_bytes.clear();
        const DLGTEMPLATE header = {
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 0, cx, cy};
        Add(&header, sizeof(header));
        Word(0);  // no menu
        Word(0);  // the dialog class
        Text(caption);
        Word(9);  // point size
        Text("Arial");
    }

    // atom: one of the predefined classes; otherwise className names a registered window class.
    void Item(WORD id, WORD atom, const char* className, const char* text, DWORD style, short x, short y, short cx,
              short cy)
    {
        while (m_bytes.size() % 4) m_bytes.push_back(0);
        const DLGITEMTEMPLATE item = {WS_CHILD | WS_VISIBLE | style, 0, x, y, cx, cy, id};
        Add(&item, sizeof(item));
        if (atom) {
            Word(0xFFFF);
            Word(atom);
        } else {
            Text(className);
        }
        Text(text);
        Word(0);  // no creation data
        ++reinterpret_cast<DLGTEMPLATE*>(m_bytes.data())->cdit;
    }

private:
    void Add(const void* p, size_t n) { m_bytes.insert(m_bytes.end(), (const BYTE*)p, (const BYTE*)p + n); }
    void Word(WORD w) { Add(&w, sizeof(w)); }
    void Text(const char* s)
    {
        for (; *s; ++s) Word((BYTE)*s);
        Word(0);
    }

    std::vector<BYTE>& m_bytes;
};

}  // namespace

CDemoDlg::CDemoDlg()
{
    CTemplateWriter t(m_template, "Pellucine", 230, 158);
    t.Item(IDC_TITLE, kStaticAtom, nullptr, "Welcome to Pellucine", SS_LEFT, 12, 10, 206, 10);
    t.Item(IDC_NOTE, kStaticAtom, nullptr,
           "The full workspace is on its way. Meanwhile, here are the skinned controls it is built from.", SS_LEFT, 12,
           24, 206, 18);
    t.Item(IDC_GROUP, kStaticAtom, nullptr, "Mode", SS_LEFT, 8, 50, 214, 40);
    t.Item(IDC_SWITCH, kButtonAtom, nullptr, "", BS_PUSHBUTTON | WS_TABSTOP, 18, 66, 194, 14);
    t.Item(IDC_PROGRESS_LABEL, kStaticAtom, nullptr, "Developing the preview", SS_LEFT, 12, 102, 206, 10);
    t.Item(IDC_PROGRESS, 0, PROGRESS_CLASSA, "", 0, 12, 116, 206, 12);
    t.Item(IDCANCEL, kButtonAtom, nullptr, "Close", BS_PUSHBUTTON | WS_TABSTOP, 168, 138, 50, 14);
    InitModalIndirect(reinterpret_cast<const DLGTEMPLATE*>(m_template.data()));
}

void CDemoDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_TITLE, m_title);
    DDX_Control(pDX, IDC_NOTE, m_note);
    DDX_Control(pDX, IDC_GROUP, m_group);
    DDX_Control(pDX, IDC_SWITCH, m_switch);
    DDX_Control(pDX, IDC_PROGRESS_LABEL, m_progressLabel);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDCANCEL, m_close);
}

BOOL CDemoDlg::OnInitDialog()
{
    CUDialog::OnInitDialog();
    m_title.SetFont(&GetUIEngine()->m_fontBold13);
    const COLORREF ink = RGB(0x20, 0x30, 0x48), white = RGB(255, 255, 255);
    for (CUStatic* label : {&m_title, &m_group, &m_progressLabel}) {
        label->SetTextColor(ink);
        label->SetTextShadow(TRUE, white);
    }
    m_note.SetTextColor(RGB(0x4A, 0x55, 0x66));
    m_group.SetGroupLine(2, RGB(0x99, 0xA8, 0xB4), white);
    for (const char* mode : {"Single image", "Batch", "Index photo"}) m_switch.InsertItem(-1, mode, nullptr, nullptr);
    m_switch.SetCurSel(0, FALSE);
    // The segments are drawn at the skin's own height, so that nothing in them is resampled.
    CRect box;
    m_switch.GetWindowRect(&box);
    ScreenToClient(&box);
    const int height = m_switch.CalcFixSize(FALSE).Height();
    m_switch.SetWindowPos(nullptr, box.left, box.top + (box.Height() - height) / 2, box.Width(), height,
                          SWP_NOZORDER | SWP_NOACTIVATE);
    m_progress.SetRange32(0, 100);
    m_progress.SetPos(62);
    m_close.SetType(4, 0, TRUE);
    return TRUE;
}
