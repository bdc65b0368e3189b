// UProgress.h - CUProgress: the library's progress bar, painted entirely from "progress_l.png" (20 pixels
// high) or "progress_s.png" (12 pixels) over the parent's background, with an optional moving-stripe
// (indeterminate) mode. Its range, position and step are its own; the native control's are never used.
// Any thread may set the position; only the thread that owns the window paints it.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include "SarnetApi.h"
#include "TbImage.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUProgress : public CUSkinInit<CProgressCtrl>
{
public:
    CUProgress();
    virtual ~CUProgress();

    // Each returns the previous position; the position is kept within the range.
    int SetPos(int pos);
    int OffsetPos(int delta);
    int StepIt();
    int SetStep(int step);  // a negative step is stored as 0; returns the previous step
    int GetPos() const { return m_nPos; }
    void GetRange(int& lower, int& upper) const;
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);  // upper below lower makes lower = upper
    void SetIndeterminate(BOOL on);         // nothing without a window
    BOOL GetIndeterminate() const { return m_bIndeterminate; }

    static CTbImage sm_imgPrgL;
    static CTbImage sm_imgPrgS;

protected:
    virtual void PreSubclassWindow();

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void _SetDefaults();
    int _Clamp(int pos) const;
    void _Redraw();
    void _Draw(CDC& dc);

public:
    int m_nLower;
    int m_nUpper;
    int m_nPos;
    int m_nStep;
    CTbImage m_imgBack;
    BOOL m_bIndeterminate;
    int m_nPhase;
};

}  // namespace Tembra
