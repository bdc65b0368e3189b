// DemoDlg.h - the program's window until the real main dialog exists: a dialog captioned "Pellucine" that
// shows Sarnet's skinned label, group box, switch box and progress bar over a soft gradient of its own, and
// an owner-drawn "Close" button that draws itself.
#pragma once
#include "afxwin.h"

#include <vector>

#include "DemoButton.h"
#include "UProgress.h"
#include "UStatic.h"
#include "USwitchBox.h"

class CDemoDlg : public CDialog
{
public:
    CDemoDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // The skinned controls ask for the background under them so that their rounded edges blend into it.
    afx_msg LRESULT OnDrawParentBkgnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF _BackColour(int y, int height) const;

    std::vector<BYTE> m_template;  // the in-memory dialog template the dialog is made from
    Tembra::CUStatic m_title, m_note, m_group, m_progressLabel;
    Tembra::CUSwitchBox m_switch;
    Tembra::CUProgress m_progress;
    CDemoButton m_close;
};
