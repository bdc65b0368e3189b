// DlgFilmMark.h - CDlgFilmMark: the mark page (template 156), used twice as an option page of the single-image
// page and of the batch dialog: for the watermark (mode 0) and for the signature (mode 1). Its controls are its
// settings: a text (with its font, colour and macro tags) or a picture (with a colour key), one of nine
// anchors with two offsets in a unit, and an opacity.
//
// Hosting: construct with a null parent, set m_nMode and m_pImage, Create(IDD_FILM_MARK, host), MoveWindow
// onto the host's page area and show or hide it with the host's tab; DestroyWindow and delete at the end.
// GetSettings reads the mark renderer's settings from the controls (on the user-interface thread: a run
// renders from its copy, which shares the page's macro table), SetSettings puts settings into them.
//
// The font dialog is reached through a replaceable chooser (SetFontChooser), the picture file through the
// program's open-file dialog seam (UserShell.h).
#pragma once
#include <afxwin.h>

#include <memory>

#include "MarkMacros.h"
#include "MarkSettings.h"
#include "OptionPage.h"
#include "TbImage.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UColorSelBtn.h"
#include "UComboBox.h"
#include "UEdit.h"
#include "URadioButton.h"
#include "UStatic.h"

namespace Tembra {
class CExif;
class CUImgView;
}  // namespace Tembra

class CDlgFilmMark : public COptionPage
{
public:
    explicit CDlgFilmMark(CWnd* parent = nullptr);
    ~CDlgFilmMark() override;

    MarkSettings GetSettings() const;
    void SetSettings(const MarkSettings& settings);
    // Stamps the page's mark onto dst; file and exif feed the text's macros (either may be null).
    void ApplyMark(CTbImage& dst, const MarkFileInfo* file, Tembra::CExif* exif);

    // The font dialog: TRUE with font and colour changed when the user chose, FALSE when cancelled.
    typedef BOOL (*FontChooser)(CWnd* owner, LOGFONTA& font, COLORREF& colour);
    // Test seam: returns the chooser it replaces; null puts the font dialog back.
    static FontChooser SetFontChooser(FontChooser chooser);

    // The tag of a macro menu command into the text at its caret (FALSE for a command outside the table).
    BOOL InsertMacro(UINT command);
    // The clipboard's picture becomes the picture mark; FALSE, with nothing changed, when there is none.
    BOOL PasteMarkImage();
    // The picture file at path becomes the picture mark; FALSE, with nothing changed, when it cannot be read.
    BOOL LoadMarkImage(const CString& path);
    // The macros of the text, in menu order; built when the page is made.
    const CMacroTable& GetMacroTable() const { return *m_pMacros; }
    // The macro popup; null until the macro button was first clicked.
    HMENU GetMacroMenu() const { return m_menuMacro[0].GetSafeHmenu(); }

    int m_nMode;                 // MarkMode; set by the host before Create
    CTbImage* m_pImage;          // the host's picture whose resolution converts the offsets (72 dpi when null)
    Tembra::CUImgView* m_pView;  // owned: the picture mark's preview over the text's place
    CTbImage m_imgMark;          // the picture mark, with its colour key
    CFont m_font;                // the text's font

    Tembra::CUStatic m_grpLocation;       // 1166
    Tembra::CUComboBox m_cbUnit;          // 1127, item data: the LengthUnit
    Tembra::CUButton m_btnClear;          // 1010, image mode
    Tembra::CUButton m_btnMacro;          // 1077, text mode
    Tembra::CURadioButton m_rdoImage;     // 1090
    Tembra::CURadioButton m_rdoText;      // 1089
    Tembra::CUEdit m_edOpacity;           // 1072, percent
    Tembra::CUCheckBox m_chkUse;          // 1093
    Tembra::CUButton m_btnLoad;           // 1074, image mode
    Tembra::CUButton m_btnFont;           // 1071, text mode
    Tembra::CUComboBox m_cbAlignV;        // 1076: top, middle, bottom
    Tembra::CUColorSelBtn m_btnColorKey;  // 1055, image mode
    Tembra::CUComboBox m_cbAlignH;        // 1075: left, centre, right
    Tembra::CUEdit m_edOffsetY;           // 1069
    Tembra::CUEdit m_edOffsetX;           // 1068
    Tembra::CUEdit m_edText;              // 1070; its text colour is the mark's colour

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;  // the preview's Paste
    std::initializer_list<UINT> _PaintedOverChildren() const override;

    afx_msg void OnUseMark();
    afx_msg void ShowTextMode();
    afx_msg void ShowImageMode();
    afx_msg void OnChooseFont();
    afx_msg void ShowMacroMenu();
    afx_msg void OnLoadImage();
    afx_msg void OnClear();
    afx_msg void OnColorKey();
    afx_msg void OnOpacityKillFocus();
    afx_msg void OnUnitChange();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void _ShowMode(BOOL text);
    // The text's font and colour; the edit's background turns black for a white text.
    void _SetTextFont(const LOGFONTA& font, COLORREF colour);
    void _BuildMacroMenu();
    void _ShowMarkImage();

    std::shared_ptr<CMacroTable> m_pMacros;
    CMenu m_menuMacro[5];  // the popup, then the submenus of IFD0, Exif, GPS and Interoperability
};
