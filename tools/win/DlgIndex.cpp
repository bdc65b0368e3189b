// DlgIndex.cpp - the index photo dialog's window.
#include "DlgIndex.h"

#include "Resource.h"

CDlgIndex::CDlgIndex(CWnd* parent) : Tembra::CUDialog(IDD_INDEX, parent) {}

CDlgIndex::~CDlgIndex() {}
