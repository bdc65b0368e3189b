// DlgBatch.h - CDlgBatch: the batch dialog (template 138), run modally by the main dialog's mode switch.
// So far it is its skinned window alone: the file list, the output settings and the effect pages are to come.
#pragma once
#include <afxwin.h>

#include "UDialog.h"

class CDlgBatch : public Tembra::CUDialog
{
public:
    explicit CDlgBatch(CWnd* parent = nullptr);
    ~CDlgBatch() override;
};
