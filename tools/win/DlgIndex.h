// DlgIndex.h - CDlgIndex: the index photo dialog (template 154), run modally by the main dialog's mode switch.
// So far it is its skinned window alone: the picture list, the templets and the sheet preview are to come.
#pragma once
#include <afxwin.h>

#include "UDialog.h"

class CDlgIndex : public Tembra::CUDialog
{
public:
    explicit CDlgIndex(CWnd* parent = nullptr);
    ~CDlgIndex() override;
};
