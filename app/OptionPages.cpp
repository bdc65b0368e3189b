// OptionPages.cpp - making the option pages on a host and gathering their settings.
#include "OptionPages.h"

#include "DlgFilmFrame.h"
#include "DlgFilmMark.h"
#include "DlgFilmSim.h"
#include "Resource.h"

namespace {

// Makes `page` (new, with a null parent) a child of `host`; null, with the page deleted, when it cannot be made.
template <class TPage> TPage* MakePage(TPage* page, UINT templateId, CWnd* host, const CRect& area, BOOL show)
{
    if (!page->Create(templateId, host)) {
        delete page;
        return nullptr;
    }
    page->MoveWindow(&area, TRUE);
    page->ShowWindow(show ? SW_SHOW : SW_HIDE);
    return page;
}

CDlgFilmMark* NewMarkPage(int mode, CTbImage* reference)
{
    CDlgFilmMark* mark = new CDlgFilmMark(nullptr);
    mark->m_nMode = mode;
    mark->m_pImage = reference;
    return mark;
}

}  // namespace

OptionPageSet MakeOptionPages(CWnd* host, const CRect& area, CTbImage* reference)
{
    OptionPageSet pages;
    pages.pFilm = MakePage(new CDlgFilmSim(nullptr), IDD_FILM_SIM, host, area, TRUE);
    pages.pWatermark = MakePage(NewMarkPage(kMarkWatermark, reference), IDD_FILM_MARK, host, area, FALSE);
    pages.pSignature = MakePage(NewMarkPage(kMarkSignature, reference), IDD_FILM_MARK, host, area, FALSE);
    CDlgFilmFrame* frame = new CDlgFilmFrame(nullptr);
    frame->m_pImage = reference;
    pages.pFrame = MakePage(frame, IDD_FILM_FRAME, host, area, FALSE);
    return pages;
}

PipelineSettings GatherPipelineSettings(const CDlgFilmSim* film, const CDlgFilmMark* watermark,
                                        const CDlgFilmMark* signature, const CDlgFilmFrame* frame)
{
    PipelineSettings settings;
    if (film) settings.film = film->GetSettings();
    if (frame) settings.frame = frame->GetSettings();
    if (watermark) settings.watermark = watermark->GetSettings();
    if (signature) settings.signature = signature->GetSettings();
    return settings;
}
