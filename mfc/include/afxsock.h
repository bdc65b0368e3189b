// afxsock.h - Windows sockets start-up for the program. Only the start-up is provided; socket classes are not.
#pragma once

#include "afxwin.h"

// Starts Windows sockets (version 2.2) once per process; the layer cleans up when the program ends. FALSE when
// the sockets cannot be started. lpwsaData, when given, receives the start-up information.
AFX_API BOOL AFXAPI AfxSocketInit(WSADATA* lpwsaData = nullptr);
