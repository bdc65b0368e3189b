// DlgBatch.cpp - the batch dialog's window.
#include "DlgBatch.h"

#include "Resource.h"

CDlgBatch::CDlgBatch(CWnd* parent) : Tembra::CUDialog(IDD_BATCH, parent) {}

CDlgBatch::~CDlgBatch() {}
