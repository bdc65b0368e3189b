// LoopbackHttpServer.h - CLoopbackHttpServer: a small HTTP server on 127.0.0.1 for the tests of the HTTP
// clients. It answers every connection with one fixed reply, at once or held back, and keeps each request as it
// arrived (request line, headers and body).
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CLoopbackHttpServer
{
public:
    // kHeld: a reply goes out only when the server ends, or kHoldMs after its request should nothing end the server
    // before. A client that returns while Replied() is still false ended its exchange without the answer (its stop
    // or its own time limit did), however fast or slow the machine is.
    enum class Send { kAtOnce, kHeld };
    static const DWORD kHoldMs = 60000;

    explicit CLoopbackHttpServer(std::string reply, Send send = Send::kAtOnce);
    ~CLoopbackHttpServer();
    CLoopbackHttpServer(const CLoopbackHttpServer&) = delete;
    CLoopbackHttpServer& operator=(const CLoopbackHttpServer&) = delete;

    int Port() const { return m_port; }
    std::vector<std::string> Requests() const;
    // Whether a reply has been sent.
    bool Replied() const { return m_replied.load(); }

    // A loopback port on which nothing listens: one that was free a moment ago.
    static int UnusedPort();

private:
    void _Serve();
    void _Answer(SOCKET s);

    std::string m_reply;
    Send m_send;
    int m_port = 0;
    SOCKET m_listen = INVALID_SOCKET;
    HANDLE m_stop;  // ends a held reply's hold when the server ends
    std::atomic<bool> m_replied{false};
    mutable std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};
