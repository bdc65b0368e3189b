// DemoDlg.h - the program's window until the real main dialog exists: a skinned dialog captioned "Pellucine"
// that shows Sarnet's label, group box, switch box, progress bar and an Aqua "Close" button.
#pragma once
#include "afxwin.h"

#include <vector>

#include "UButton.h"
#include "UDialog.h"
#include "UProgress.h"
#include "UStatic.h"
#include "USwitchBox.h"

class CDemoDlg : public Tembra::CUDialog
{
public:
    CDemoDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    std::vector<BYTE> m_template;  // the in-memory dialog template the dialog is made from
    Tembra::CUStatic m_title, m_note, m_group, m_progressLabel;
    Tembra::CUSwitchBox m_switch;
    Tembra::CUProgress m_progress;
    Tembra::CUButton m_close;
};
