// LoopbackHttpServer.cpp - the test server: a listening socket on a port the system chooses, one thread
// serving its connections one after another.
#include "LoopbackHttpServer.h"

#include <stdlib.h>

namespace {

// WSAStartup runs when a static instance is first built, and the matching WSACleanup runs at
// program exit.
struct WinsockUse
{
    WinsockUse()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~WinsockUse() { WSACleanup(); }
};

// A TCP socket bound to 127.0.0.1 on a port the system chose, which `port` receives.
SOCKET BoundLoopbackSocket(int& port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed port asks the system for a free one, and getsockname reads back which port it
    // chose.
    bind(s, (sockaddr*)&addr, sizeof addr);
    int len = sizeof addr;
    getsockname(s, (sockaddr*)&addr, &len);
    port = ntohs(addr.sin_port);
    return s;
}

// The number of "Content-Length:" in the headers (any case), 0 without one.
size_t ContentLength(const std::string& headers)
{
    std::string lower = headers;
    for (char& c : lower) c = (char)tolower((unsigned char)c);
    // Searching with the leading CRLF matches only a header line. The 17 skips exactly that text
    // ("\r\n" plus "content-length:"). The lowercase copy has the same offsets, so the number is
    // read from the original headers.
    const size_t at = lower.find("\r\ncontent-length:");
    return at == std::string::npos ? 0 : (size_t)strtoul(headers.c_str() + at + 17, nullptr, 10);
}

}  // namespace

CLoopbackHttpServer::CLoopbackHttpServer(std::string reply, Send send)
    : m_reply(std::move(reply)), m_send(send), m_stop(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    // Winsock must be started before BoundLoopbackSocket creates the socket.
    static WinsockUse s_winsock;
    m_listen = BoundLoopbackSocket(m_port);
    listen(m_listen, 4);
    // The thread starts only after the socket listens, so its first accept has something to wait
    // on.
    m_thread = std::thread([this] { _Serve(); });
}

CLoopbackHttpServer::~CLoopbackHttpServer()
{
    // The event is set first, so a held _Answer returns without sending. Closing the socket then
    // makes accept fail, and _Serve ends.
    SetEvent(m_stop);
    closesocket(m_listen);  // ends the accept
    if (m_thread.joinable()) m_thread.join();
    CloseHandle(m_stop);
}

std::vector<std::string> CLoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requests;
}

int CLoopbackHttpServer::UnusedPort()
{
    static WinsockUse s_winsock;
    int port = 0;
    closesocket(BoundLoopbackSocket(port));
    return port;
}

void CLoopbackHttpServer::_Serve()
{
    for (;;) {
        SOCKET s = accept(m_listen, nullptr, nullptr);
        if (s == INVALID_SOCKET) return;
        _Answer(s);
        closesocket(s);
    }
}

void CLoopbackHttpServer::_Answer(SOCKET s)
{
    // A client that sends less than it announced ends the read after 10 s instead of blocking the
    // serving thread.
    DWORD timeout = 10000;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, (const char*)&timeout, sizeof timeout);
    std::string request;
    char buf[4096];
    for (;;) {
        const size_t end = request.find("\r\n\r\n");
        // The request is complete once the blank line has arrived plus the announced body. For
        // example, with the blank line at 40 and Content-Length 10, it needs 54 bytes.
        if (end != std::string::npos && request.size() >= end + 4 + ContentLength(request.substr(0, end + 2))) break;
        const int n = recv(s, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, (size_t)n);
    }
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_requests.push_back(request);
    }
    // When the stop event ends the hold, nothing is sent and Replied stays false. When the hold
    // runs out, the reply goes out.
    if (m_send == Send::kHeld && WaitForSingleObject(m_stop, kHoldMs) == WAIT_OBJECT_0) return;
    m_replied = true;
    send(s, m_reply.data(), (int)m_reply.size(), 0);
    // Shutting down the sending side marks the end of the reply for a client that reads until the
    // connection closes.
    shutdown(s, SD_SEND);
}
