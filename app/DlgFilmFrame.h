// DlgFilmFrame.h - CDlgFilmFrame: the frame page (template 170), an option page of the single-image page and of
// the batch dialog. Its controls are its settings: an underlay around the photograph (four widths in a unit,
// a colour or a picture stretched over it) and a border (four widths in a unit, a colour, an opacity, around
// the photograph or over its edges), with two ready-made templets.
//
// Hosting: construct with a null parent, set m_pImage, Create(IDD_FILM_FRAME, host), MoveWindow onto the
// host's page area and show or hide it with the host's tab; DestroyWindow and delete at the end. GetSettings
// reads the frame renderer's settings from the controls (on the user-interface thread: a run renders from its
// copy), SetSettings puts settings into them.
#pragma once
#include <array>

#include "FrameSettings.h"
#include "OptionPage.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UColorSelBtn.h"
#include "UComboBox.h"
#include "UEdit.h"
#include "UImgButton.h"
#include "UStatic.h"

class CTbImage;

class CDlgFilmFrame : public COptionPage
{
public:
    explicit CDlgFilmFrame(CWnd* parent = nullptr);
    ~CDlgFilmFrame() override;

    FrameSettings GetSettings() const;
    // The templet list keeps its selection; the page is switched on or off by settings.bUse.
    void SetSettings(const FrameSettings& settings);
    // Frames image by the page's settings; margins (may be null) get the widths around the photograph, all 0
    // when the frame is off. An image whose framed canvas cannot be made stays as it was.
    void ApplyFrame(CTbImage& image, RECT* margins);

    // The picture whose resolution converts the widths between units (72 dpi when null); not owned.
    CTbImage* m_pImage;

    Tembra::CUStatic m_stBorderLine;           // 1188
    Tembra::CUStatic m_stUnderlayLine;         // 1187
    Tembra::CUImgButton m_btnUnderlayEqual;    // 1116, check type
    Tembra::CUImgButton m_btnBorderEqual;      // 1123, check type
    Tembra::CUStatic m_grpUnderlay;            // 1167
    Tembra::CUStatic m_grpBorder;              // 1168
    Tembra::CUComboBox m_cbTemplet;            // 1046: white on black, black on white
    Tembra::CUColorSelBtn m_btnBorderColor;    // 1122
    Tembra::CUEdit m_edUnderlayTop;            // 1068
    Tembra::CUEdit m_edUnderlayRight;          // 1074
    Tembra::CUEdit m_edUnderlayLeft;           // 1078
    Tembra::CUEdit m_edBackFile;               // 1070
    Tembra::CUEdit m_edUnderlayBottom;         // 1077
    Tembra::CUEdit m_edBorderTop;              // 1069
    Tembra::CUEdit m_edBorderRight;            // 1075
    Tembra::CUEdit m_edOpacity;                // 1073, percent
    Tembra::CUEdit m_edBorderLeft;             // 1080
    Tembra::CUEdit m_edBorderBottom;           // 1079
    Tembra::CUComboBox m_cbBorderUnit;         // 1081, item data: the LengthUnit
    Tembra::CUComboBox m_cbUnderlayUnit;       // 1076, item data: the LengthUnit
    Tembra::CUCheckBox m_chkBackImage;         // 1121
    Tembra::CUCheckBox m_chkInner;             // 1118
    Tembra::CUButton m_btnBrowse;              // 1120
    Tembra::CUColorSelBtn m_btnUnderlayColor;  // 1115
    Tembra::CUCheckBox m_chkUse;               // 1111

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    std::initializer_list<UINT> _PaintedOverChildren() const override;

    afx_msg void OnUse();
    afx_msg void OnOpacityKillFocus();
    afx_msg void OnUnderlayTopChange();
    afx_msg void OnUnderlayLeftChange();
    afx_msg void OnUnderlayBottomChange();
    afx_msg void OnUnderlayRightChange();
    afx_msg void OnBorderTopChange();
    afx_msg void OnBorderBottomChange();
    afx_msg void OnBorderLeftChange();
    afx_msg void OnBorderRightChange();
    afx_msg void OnBrowse();
    afx_msg void OnUnderlayUnitChange();
    afx_msg void OnBorderUnitChange();
    afx_msg void OnTempletChange();
    afx_msg void OnBorderEqually();
    afx_msg void OnUnderlayEqually();
    DECLARE_MESSAGE_MAP()

private:
    // A group's four edits in FrameSide order (left, top, right, bottom).
    std::array<Tembra::CUEdit*, 4> _UnderlayEdits();
    std::array<Tembra::CUEdit*, 4> _BorderEdits();
    // Typing into one of a group's edits while its Equally button is checked copies the text to the other
    // three (only the focused edit copies, so the copies do not cascade).
    void _OnMarginChange(Tembra::CUEdit& edit, const std::array<Tembra::CUEdit*, 4>& group,
                         const Tembra::CUImgButton& equally);
    void _OnEqually(const std::array<Tembra::CUEdit*, 4>& group, const Tembra::CUImgButton& equally);
    void _OnUnitChange(Tembra::CUComboBox& units, const std::array<Tembra::CUEdit*, 4>& group);
    void _SetupEqually(Tembra::CUImgButton& button, CTbImage& strip);
};
