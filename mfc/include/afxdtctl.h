// afxdtctl.h - the date-time picker wrapper (CDateTimeCtrl) is declared with the other common controls.
#pragma once

#include "afxcmn.h"
