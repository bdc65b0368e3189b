// OptionPages.h - what the hosts of the four option pages (the single-image page and the batch dialog) share:
// making the pages on the host's tab sheet, and gathering their settings for a run.
#pragma once
#include <afxwin.h>

#include "ProcessPipeline.h"

class CDlgFilmSim;
class CDlgFilmMark;
class CDlgFilmFrame;
class CTbImage;

// The pages in the order of their tabs; null for a page that could not be made.
struct OptionPageSet
{
    CDlgFilmSim* pFilm = nullptr;
    CDlgFilmMark* pWatermark = nullptr;  // mark mode kMarkWatermark
    CDlgFilmMark* pSignature = nullptr;  // mark mode kMarkSignature
    CDlgFilmFrame* pFrame = nullptr;
};

// Makes the four pages children of `host` from their templates, placed on `area` (the host's client coordinates),
// the film page shown and the others hidden. The mark and frame pages convert their lengths at the resolution of
// `reference` (72 dpi when null or empty). The host owns the pages from then on: it destroys and deletes them.
OptionPageSet MakeOptionPages(CWnd* host, const CRect& area, CTbImage* reference);

// The pages' settings as a run gets them (a page that is not made gives its defaults). On the user-interface
// thread: the pages read their controls.
PipelineSettings GatherPipelineSettings(const CDlgFilmSim* film, const CDlgFilmMark* watermark,
                                        const CDlgFilmMark* signature, const CDlgFilmFrame* frame);
