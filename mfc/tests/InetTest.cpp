// InetTest.cpp - the HTTP client classes against a one-request server on the loopback address: a POST with its
// body, the status code and the answer; a refused connection raises CInternetException.
#include <winsock2.h>
#include <gtest/gtest.h>
#include "afxinet.h"
#include "afxsock.h"
#include <string.h>
#include <string>

#include "LoopbackHttpServer.h"

namespace {

TEST(Internet, PostSendsTheBodyAndReadsStatusAndAnswer)
{
    ASSERT_TRUE(AfxSocketInit());
    CLoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nA1B2C");
    CInternetSession session("PellucineTest", 1, INTERNET_OPEN_TYPE_DIRECT);
    CHttpConnection* conn = session.GetHttpConnection("127.0.0.1", (INTERNET_PORT)server.Port());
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

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("POST /notice.php HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(requests[0].find("\r\n\r\nver=1.00&lang=en-US"), std::string::npos);
}

TEST(Internet, RefusedConnectionThrowsInternetException)
{
    ASSERT_TRUE(AfxSocketInit());
    // A port that was free a moment ago: nothing listens there.
    const int port = CLoopbackHttpServer::UnusedPort();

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

namespace {

TEST(Internet, ARequestsReceiveTimeOutEndsTheWaitForASilentServer)
{
    ASSERT_TRUE(AfxSocketInit());
    // The server holds its reply back: only the request's own time-out can end the wait while it does.
    CLoopbackHttpServer silent("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nA", CLoopbackHttpServer::Send::kHeld);
    CInternetSession session("PellucineTest", 1, INTERNET_OPEN_TYPE_DIRECT);
    CHttpConnection* conn = session.GetHttpConnection("127.0.0.1", (INTERNET_PORT)silent.Port());
    EXPECT_TRUE(conn->SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, 1000));
    CHttpFile* file = conn->OpenRequest("POST", "/slow");
    EXPECT_TRUE(file->SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, 1000));
    DWORD error = 0;
    try {
        file->SendRequest(nullptr, 0, (LPVOID) "a", 1);
    } catch (CInternetException* e) {
        error = e->m_dwError;
        e->Delete();
    }
    EXPECT_NE(error, 0u);  // a time-out, or (Wine) the aborted connection
    EXPECT_FALSE(silent.Replied()) << "the request waited for the server's answer instead of its time-out";
    delete file;
    delete conn;
}

}  // namespace
