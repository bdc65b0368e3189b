// OptionPage.h - COptionPage: what the film, frame and mark pages share: a plain child dialog that keeps its
// settings in its controls, never closes on Enter or Esc, paints a 23-row band (0xFAEDE6) with a one-row line
// (0xC39351) over the page colour 0xF0F0F0, colours its labels and answers the skinned controls' background
// requests itself. ExcludeVisibleChildren is the clipping every page of the program paints its background with.
#pragma once
#include <afxwin.h>

#include <initializer_list>

#include "Sarnet.h"

class CTbImage;
namespace Tembra {
class CUButton;
class CUComboBox;
class CUEdit;
class CUImgButton;
}  // namespace Tembra

// Clips the visible children of `parent` out of `dc`, but for those whose ids are in `paintedOver`.
void ExcludeVisibleChildren(CWnd& parent, CDC& dc, std::initializer_list<UINT> paintedOver = {});

// Answers a skinned control's background request (WM_UI_DRAWPARENTBKGND) with one flat colour: a DC filled, or
// a picture filled opaque. 1 when answered.
LRESULT AnswerBkgndRequest(const RECT* rect, const Tembra::stuUIBkgndRequest* request, COLORREF colour);

class COptionPage : public CDialog
{
public:
    COptionPage(UINT templateId, CWnd* parent);
    ~COptionPage() override;

    static constexpr COLORREF kPageColour = 0xF0F0F0;
    static constexpr COLORREF kBandColour = 0xFAEDE6;
    static constexpr COLORREF kLineColour = 0xC39351;
    static constexpr int kBandHeight = 23;  // the band's rows; the line is the row below

protected:
    void OnOK() override {}  // Enter and Esc never close a page
    void OnCancel() override {}
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The ids of children that the band and page colour are painted over (group boxes); none by default.
    virtual std::initializer_list<UINT> _PaintedOverChildren() const { return {}; }
    // Enables or disables every child but the one that switches the page on (its use check box).
    void _EnableAllBut(UINT keepId, BOOL enable);
    // A text of the page's language section: part -1 the whole value, n its n-th part.
    CString _Text(const char* key, int part = -1) const;
    // A check box's or radio button's caption and tooltip, the button then fitted to them (align: CalcFixSize's).
    void _SetupCheck(Tembra::CUImgButton& check, const CString& text, const CString& tooltip, int align);
    // A flat button showing only an icon from the program folder (none when the file is missing), with a tooltip.
    void _SetupIconButton(Tembra::CUButton& button, const char* file, const CString& tooltip);

    // The four length units into a list ("String" texts, item data the LengthUnit), pixels selected.
    void _FillUnitList(Tembra::CUComboBox& list);
    static int _SelectedUnit(const Tembra::CUComboBox& list);  // pixels when nothing is selected
    static void _SelectUnit(Tembra::CUComboBox& list, int unit);
    // After the user chose another unit in list: each edit's number goes from the unit chosen before to the new
    // one at the resolution of image (72 dpi when null), whole pixels or 3 decimals.
    static void _ConvertUnits(const Tembra::CUComboBox& list, std::initializer_list<Tembra::CUEdit*> edits,
                              const CTbImage* image);
    // An opacity typed above 100 becomes 100.
    static void _LimitOpacity(Tembra::CUEdit& edit);
    // An opacity edit's number as the renderers take it: 0..100.
    static int _OpacityOf(const Tembra::CUEdit& edit);

    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    // The answer to a background request: what the page paints under the rectangle (band, line, page colour).
    LRESULT _OnDrawParentBkgnd(const RECT* rect, const Tembra::stuUIBkgndRequest* request);

    const char* m_pszSection;  // the language section of the page's texts
    CBrush m_brBkgnd;
    COLORREF m_clrBkgnd;
};
