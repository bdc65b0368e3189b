// InetTest.cpp - the HTTP client classes against a one-request server on the loopback address: a POST with its
// body, the status code and the answer; a refused connection raises CInternetException.
#include <winsock2.h>
#include <gtest/gtest.h>
#include "afxinet.h"
#include "afxsock.h"
#include <string.h>
#include <string>
#include <thread>

namespace {

// A TCP socket bound to 127.0.0.1 on a port the system chose; `port` receives that port.
SOCKET BoundLoopbackSocket(int& port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, (sockaddr*)&addr, sizeof addr);
    int len = sizeof addr;
    getsockname(s, (sockaddr*)&addr, &len);
    port = ntohs(addr.sin_port);
    return s;
}

// Accepts one connection on 127.0.0.1, keeps the request, answers with `reply`.
class OneShotServer
{
public:
    explicit OneShotServer(std::string reply) : m_reply(std::move(reply))
    {
        m_listen = BoundLoopbackSocket(port);
        listen(m_listen, 1);
        m_thread = std::thread([this] { Serve(); });
    }
    ~OneShotServer()
    {
        closesocket(m_listen);
        if (m_thread.joinable()) m_thread.join();
    }
    std::string request;
    int port = 0;

private:
    void Serve()
    {
        SOCKET s = accept(m_listen, nullptr, nullptr);
        if (s == INVALID_SOCKET) return;
        DWORD timeout = 10000;
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, (const char*)&timeout, sizeof timeout);
        char buf[4096];
        for (;;) {
            size_t end = request.find("\r\n\r\n");
            if (end != std::string::npos) {
                size_t cl = request.find("Content-Length: ");
                size_t want = cl == std::string::npos ? 0 : (size_t)atoi(request.c_str() + cl + 16);
                if (request.size() >= end + 4 + want) break;
            }
            int n = recv(s, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, n);
        }
        send(s, m_reply.data(), (int)m_reply.size(), 0);
        shutdown(s, SD_SEND);
        closesocket(s);
    }
    std::string m_reply;
    SOCKET m_listen;
    std::thread m_thread;
};

TEST(Internet, PostSendsTheBodyAndReadsStatusAndAnswer)
{
    ASSERT_TRUE(AfxSocketInit());
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nA1B2C");
    CInternetSession session("PellucineTest", 1, INTERNET_OPEN_TYPE_DIRECT);
    CHttpConnection* conn = session.GetHttpConnection("127.0.0.1", (INTERNET_PORT)server.port);
    CHttpFile* file = conn->OpenRequest("POST", "/notice.php", nullptr, 1, nullptr, "HTTP/1.1",
                                        INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_RELOAD);
    char body[] = "ver=1.00&lang=en-US";
    const char* headers = "Content-Type: application/x-www-form-urlencoded\r\n";
    EXPECT_TRUE(file->SendRequest(headers, (DWORD)strlen(headers), body, (DWORD)strlen(body)));
    DWORD status = 0;
    EXPECT_TRUE(file->QueryInfoStatusCode(status));
    EXPECT_EQ(status, 200u);
    std::string answer;
    char buf[16];
    for (UINT n; (n = file->Read(buf, sizeof buf)) > 0;) answer.append(buf, n);
    EXPECT_EQ(answer, "A1B2C");
    file->Close();
    delete file;
    delete conn;
    session.Close();

    EXPECT_EQ(server.request.rfind("POST /notice.php HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(server.request.find("\r\n\r\nver=1.00&lang=en-US"), std::string::npos);
}

TEST(Internet, RefusedConnectionThrowsInternetException)
{
    ASSERT_TRUE(AfxSocketInit());
    // A port that was free a moment ago: nothing listens there.
    int port = 0;
    closesocket(BoundLoopbackSocket(port));

    CInternetSession session("PellucineTest", 1, INTERNET_OPEN_TYPE_DIRECT);
    CHttpConnection* conn = session.GetHttpConnection("127.0.0.1", (INTERNET_PORT)port);
    CHttpFile* file = conn->OpenRequest(CHttpConnection::HTTP_VERB_POST, "/x");
    DWORD error = 0;
    try {
        file->SendRequest(nullptr, 0, (LPVOID) "a", 1);
    } catch (CInternetException* e) {
        error = e->m_dwError;
        char text[256];
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
        e->Delete();
    }
    EXPECT_NE(error, 0u);
    delete file;
    delete conn;

    // A message for a code the system has no text for still fits the caller's buffer.
    CInternetException unknown(0x7FFF0001);
    char small[64];
    memset(small, '#', sizeof small);
    EXPECT_TRUE(unknown.GetErrorMessage(small, 6));
    EXPECT_EQ(strlen(small), 5u);
    EXPECT_EQ(small[6], '#');
}

}  // namespace
