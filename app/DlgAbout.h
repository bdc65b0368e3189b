// DlgAbout.h - CDlgAbout: the modal About dialog of the main window: the maker's logo, the product title, a
// version line, an information text and a legal notice line, with OK, Home Page (the maker's site) and Update
// (the product's page). Every text comes from section "DlgAbout" of the language file.
#pragma once
#include <afxwin.h>

#include "UButton.h"
#include "UDialog.h"
#include "UEdit.h"
#include "UImgButton.h"
#include "UStatic.h"

class CDlgAbout : public Tembra::CUDialog
{
public:
    explicit CDlgAbout(CWnd* parent = nullptr);
    ~CDlgAbout() override;

    static constexpr int kButtonHeight = 23;  // OK, Home Page and Update, at any screen resolution

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnUpdate();
    afx_msg void OnHomePage();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    Tembra::CUStatic m_stTitle;
    Tembra::CUButton m_btnUpdate;
    Tembra::CUButton m_btnHomePage;
    Tembra::CUImgButton m_btnLegal;  // the legal notice line (no click action)
    Tembra::CUEdit m_edInfo;         // the information text
    Tembra::CUStatic m_stVersion;
    Tembra::CUStatic m_stLogo;
    Tembra::CUButton m_btnOK;
};
