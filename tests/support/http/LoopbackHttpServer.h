// LoopbackHttpServer.h - CLoopbackHttpServer: a small HTTP server on 127.0.0.1 for the tests of the HTTP
// clients. It answers every connection with one fixed reply, after an optional delay, and keeps each request
// as it arrived (request line, headers and body).
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CLoopbackHttpServer
{
public:
    explicit CLoopbackHttpServer(std::string reply, DWORD delayMs = 0);
    ~CLoopbackHttpServer();
    CLoopbackHttpServer(const CLoopbackHttpServer&) = delete;
    CLoopbackHttpServer& operator=(const CLoopbackHttpServer&) = delete;

    int Port() const { return m_port; }
    std::vector<std::string> Requests() const;

    // A loopback port on which nothing listens: one that was free a moment ago.
    static int UnusedPort();

private:
    void _Serve();
    void _Answer(SOCKET s);

    std::string m_reply;
    DWORD m_delayMs;
    int m_port = 0;
    SOCKET m_listen = INVALID_SOCKET;
    HANDLE m_stop;  // cuts a delay short when the server ends
    mutable std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};
