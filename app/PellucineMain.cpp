// PellucineMain.cpp - the program's application object for now: checks that the three modules agree on the
// image core's layout, hands the raw decoder to the image core, starts the UI engine, then shows the demo
// dialog until the real main dialog takes its place.
#include "afxwin.h"
#include "CameraRaw.h"
#include "DemoDlg.h"
#include "Sarnet.h"
#include "Tagwell.h"
#include "TbLayout.h"
#include "UIEngine.h"

namespace {

class CPellucineApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        if (!TbCheckLayout(Tembra::SarnetCoreLayout()) || !TbCheckLayout(Tembra::TagwellCoreLayout())) {
            AfxMessageBox("The program's modules do not match. Please reinstall Pellucine.", MB_ICONERROR);
            return FALSE;
        }
        CameraRaw_Register();  // the image core opens camera raw files through the decoder from now on
        if (!Tembra::GetUIEngine()->Initialize("en-US")) {
            AfxMessageBox("Initialize UIEngine Failed.", MB_ICONERROR);
            return FALSE;
        }
        CDemoDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;  // a dialog-based program ends when its dialog closes
    }
};

CPellucineApp theApp;

}  // namespace
