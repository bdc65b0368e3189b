// IndexPrintRender.cpp - CIndexPrint::Render, the dialog's way in: the pictures are the rows of its file list,
// the text is drawn with GDI and the skinned progress bar follows the work.
#include <afxcmn.h>

#include "IndexGdiText.h"
#include "IndexPrint.h"
#include "UProgress.h"

namespace {

class CBarProgress : public CIndexProgress
{
public:
    explicit CBarProgress(Tembra::CUProgress* bar) : m_bar(bar) {}
    void SetRange32(int lower, int upper) override { m_bar->SetRange32(lower, upper); }
    void SetPos(int pos) override { m_bar->SetPos(pos); }
    void SetStep(int step) override { m_bar->SetStep(step); }
    void StepIt() override { m_bar->StepIt(); }

private:
    Tembra::CUProgress* m_bar;
};

}  // namespace

int CIndexPrint::Render(int templet, float dpi, const CString& title, const CString& signature, const CString& content,
                        int fitMode, int startNumber, CTbImage* logo, CListCtrl* fileList, Tembra::CUProgress* progress)
{
    std::vector<IndexPicture> pictures;
    const int n = fileList ? fileList->GetItemCount() : 0;
    for (int i = 0; i < n; i++) {
        const CString folder = fileList->GetItemText(i, 2), name = fileList->GetItemText(i, 1);
        pictures.push_back({(LPCSTR)fileList->GetItemText(i, 0), std::string((LPCSTR)folder) + (LPCSTR)name});
    }
    CIndexGdiText text;
    CBarProgress bar(progress);
    return RenderSheet(templet, dpi, (LPCSTR)title, (LPCSTR)signature, (LPCSTR)content, fitMode, startNumber, logo,
                       pictures, text, progress ? &bar : nullptr);
}
