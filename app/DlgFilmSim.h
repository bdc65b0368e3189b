// DlgFilmSim.h - CDlgFilmSim: the film page (template 157), the first option page of the single-image page
// and of the batch dialog. Its controls are its settings: whether a film is imitated, which one, exposure,
// chroma, sharpening and the film's options (Portrait for the colour film, Light Priority and Proof Black for
// the black-and-white one). GetSettings reads them for the film engine; ApplyFilm renders with them.
#pragma once
#include <afxcmn.h>

#include "FilmRender.h"
#include "OptionPage.h"
#include "UCheckBox.h"
#include "UComboBox.h"
#include "USlider.h"
#include "UStatic.h"

namespace Tembra {
class CUProgress;
}
class CTbImage;

class CDlgFilmSim : public COptionPage
{
public:
    explicit CDlgFilmSim(CWnd* parent = nullptr);
    ~CDlgFilmSim() override;

    // The engine's settings as the controls stand. A film list without a selection (or an id the engine does
    // not know) means no film: the picture is copied.
    FilmSettings GetSettings() const;
    // Renders src into dst by the page's settings, moving the bar (may be null) by share. FALSE when dst
    // cannot be made: the caller abandons its run.
    BOOL ApplyFilm(CTbImage& dst, CTbImage& src, Tembra::CUProgress* progress, int share);

    Tembra::CUStatic m_stPicture;           // 1165
    Tembra::CUSlider m_sliderSharpen;       // 1161, vertical: position 0 (top) strongest, 5 none
    Tembra::CUSlider m_sliderChroma;        // 1163, -10..10
    Tembra::CUCheckBox m_chkUse;            // 1101
    Tembra::CUSlider m_sliderExposure;      // 1081, -8..8
    Tembra::CUComboBox m_cbFilm;            // 1002, item data: the film id
    Tembra::CUCheckBox m_chkPortrait;       // 1013
    Tembra::CUCheckBox m_chkLightPriority;  // 1038
    Tembra::CUCheckBox m_chkProofBlack;     // 1037

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnFilmTypeChange();
    afx_msg void OnUse();
    DECLARE_MESSAGE_MAP()

private:
    void _SetupCheck(Tembra::CUCheckBox& check, const char* key);
};
