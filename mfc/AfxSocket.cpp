// AfxSocket.cpp - Windows sockets start-up for the program (the clean-up runs when the layer's program ends).
#include "AfxState.h"
#include "afxsock.h"
#include <mutex>

namespace {

std::mutex g_lock;
bool g_started = false;
WSADATA g_data;

}  // namespace

BOOL AFXAPI AfxSocketInit(WSADATA* lpwsaData)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!g_started) {
        if (::WSAStartup(MAKEWORD(2, 2), &g_data) != 0) return FALSE;
        g_started = true;
    }
    if (lpwsaData) *lpwsaData = g_data;
    return TRUE;
}

void AfxSocketTerm()
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_started) ::WSACleanup();
    g_started = false;
}
