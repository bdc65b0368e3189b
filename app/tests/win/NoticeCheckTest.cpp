// NoticeCheckTest.cpp - the notice check: the body template, the answer's parts, and whole exchanges with a
// server on the loopback address (the request on the wire, each kind of answer, failures, time limits, a stop
// from another thread), with the message boxes and the shell taken by sinks.
#include <winsock2.h>
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <thread>
#include <vector>

#include "LoopbackHttpServer.h"
#include "NoticeCheck.h"
#include "NoticeStop.h"
#include "UserShell.h"
#include "WaitUntil.h"

namespace {

// One message box as the sink received it: its text, its caption (empty when none was given) and
// its type flags unchanged.
struct ShownBox
{
    std::string text, caption;
    UINT type;
};
// One request to the shell as the sink received it: the target and the show command.
struct ShellOpen
{
    std::string target;
    int show;
};

// What reached the user and the shell during one test, and what the user answers.
struct Sinks
{
    // Static so that the captureless lambdas given to the sinks can reach them; every Sinks object
    // clears them, so each test or case makes its own.
    static std::vector<ShownBox> boxes;
    static std::vector<ShellOpen> opens;
    static int answer;

    // Clears the records, sets the user's answer back to IDOK and installs both sinks for the life
    // of this object.
    Sinks()
    {
        boxes.clear();
        opens.clear();
        answer = IDOK;
        // The box returns whatever answer holds when it is shown, so a case may set the answer
        // after construction.
        SetMessageBoxSink([](HWND, const char* text, const char* caption, UINT type) {
            boxes.push_back({text, caption ? caption : "", type});
            return answer;
        });
        // Every shell request is recorded and reported as a success.
        SetShellOpenSink([](HWND, const char* target, int show) {
            opens.push_back({target, show});
            return TRUE;
        });
    }
    // Passing null takes both sinks away again.
    ~Sinks()
    {
        SetMessageBoxSink(nullptr);
        SetShellOpenSink(nullptr);
    }
};
std::vector<ShownBox> Sinks::boxes;
std::vector<ShellOpen> Sinks::opens;
int Sinks::answer;

// A complete 200 reply whose Content-Length is the exact body size; for the body "PL001" it
// carries Content-Length: 5.
std::string Ok(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A check aimed at the loopback address on the given port, its body filled from the template, so
// it sends "sw=Pellucine 1.0&ed=Standard&lang=en-US".
CNoticeCheck CheckOf(int port)
{
    CNoticeCheck check;
    check.m_strServer = "127.0.0.1";
    check.m_strObject = "/pellucine/notice";
    check.m_strBody =
        CNoticeCheck::FillBody("sw={software}&ed={version}&lang={language}", "Pellucine", "1.0", "Standard", "en-US");
    check.m_strAgent = "Pellucine";
    check.m_strProductLink = "https://pellucine.example.org/pellucine/";
    check.m_strCaption = "Pellucine";
    check.m_nPort = (INTERNET_PORT)port;
    return check;
}

// The key starts with CRLF, so the request line can never match; the value runs to the next CRLF,
// and an absent header reads "(none)".
std::string Header(const std::string& request, const char* name)
{
    const std::string key = std::string("\r\n") + name + ": ";
    const size_t at = request.find(key);
    if (at == std::string::npos) return "(none)";
    return request.substr(at + key.size(), request.find("\r\n", at + key.size()) - at - key.size());
}

}  // namespace

// Each case fills the template with the same four values: {software} takes the name and version
// joined by a space, {version} takes the edition, a placeholder may repeat, and an unknown one
// stays as typed.
TEST(NoticeCheck, FillsTheBodyTemplate)
{
    struct Case
    {
        const char* tmpl;
        const char* body;
    };
    const Case cases[] = {
        {"plain=1", "plain=1"},
        {"s={software}&v={version}&l={language}", "s=Pellucine 1.0&v=Standard&l=en-US"},
        {"{language}{language}", "en-USen-US"},
        {"{version}", "Standard"},  // the edition, not the version
        {"", ""},
        {"{unknown}", "{unknown}"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CNoticeCheck::FillBody(c.tmpl, "Pellucine", "1.0", "Standard", "en-US"), c.body) << c.tmpl;
}

TEST(NoticeCheck, SplitsAnAnswerIntoCodeAndPlainText)
{
    struct Case
    {
        std::string answer, code, text;
    };
    // The code is at most the first five characters and the next two are skipped whatever they
    // are, as the "xx" case shows; in the text, control bytes other than CR, LF and tab are
    // dropped, while bytes above 127 stay. The length 18 is given so that the embedded NUL is
    // kept.
    const Case cases[] = {
        {"PL001\r\nHello", "PL001", "Hello"},
        {"PL001", "PL001", ""},
        {"PL002\r\n", "PL002", ""},
        {"PL0", "PL0", ""},
        {"", "", ""},
        {"PL001xxLine 1\r\nLine 2\tend", "PL001", "Line 1\r\nLine 2\tend"},
        {std::string("PL001\r\nA\x1b[2J\x07"
                     "B\0C\x7F"
                     "D",
                     18),
         "PL001", "A[2JBCD"},
        {"PL001\r\n\xC3\xA9t\xC3\xA9", "PL001", "\xC3\xA9t\xC3\xA9"},  // bytes above 127 are text
    };
    for (const Case& c : cases) {
        CString code, text;
        CNoticeCheck::ParseAnswer(code, text, c.answer.data(), c.answer.size());
        EXPECT_STREQ(code, c.code.c_str());
        EXPECT_STREQ(text, c.text.c_str());
    }
}

TEST(NoticeCheck, SendsOnePostWithTheAgentTheServerAsRefererAndTheFilledBody)
{
    Sinks sinks;
    // The reply carries a code that none of the cases acts on, so only the request is examined
    // here.
    CLoopbackHttpServer server(Ok("XX000"));
    EXPECT_EQ(CheckOf(server.Port()).Run(), TRUE);
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& r = requests[0];
    EXPECT_EQ(r.substr(0, r.find("\r\n")), "POST /pellucine/notice HTTP/1.1");
    EXPECT_EQ(Header(r, "Host"), "127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(Header(r, "User-Agent"), "Pellucine");
    EXPECT_EQ(Header(r, "Referer"), "127.0.0.1");
    // The check sends its body without a Content-Type header.
    EXPECT_EQ(Header(r, "Content-Type"), "(none)");
    EXPECT_EQ(r.substr(r.find("\r\n\r\n") + 4), "sw=Pellucine 1.0&ed=Standard&lang=en-US");
    EXPECT_TRUE(sinks.boxes.empty());
}

TEST(NoticeCheck, ActsOnEachKindOfAnswer)
{
    // With the seven characters of "PL001\r\n" in front, the reply is longer than the cap, so the
    // text shown is the cap less seven characters; a cap of 100 would show 93 letters.
    const std::string longText(CNoticeCheck::kMaxAnswer, 'a');
    struct Case
    {
        const char* what;
        std::string reply;
        int userAnswer;
        BOOL result;
        std::vector<ShownBox> boxes;
        std::vector<std::string> opens;
    };
    // Every box the check shows is informational and system-modal.
    const UINT info = MB_ICONINFORMATION | MB_SYSTEMMODAL;
    const Case cases[] = {
        {"a notice",
         Ok("PL001\r\nA new version is out."),
         IDOK,
         TRUE,
         {{"A new version is out.", "Pellucine", MB_OK | info}},
         {}},
        {"an empty notice", Ok("PL001"), IDOK, TRUE, {{"", "Pellucine", MB_OK | info}}, {}},
        {"an offer taken",
         Ok("PL002\r\nVersion 2 is out. Open its page?"),
         IDYES,
         TRUE,
         {{"Version 2 is out. Open its page?", "Pellucine", MB_YESNO | info}},
         {"https://pellucine.example.org/pellucine/"}},
        {"an offer declined",
         Ok("PL002\r\nVersion 2 is out."),
         IDNO,
         TRUE,
         {{"Version 2 is out.", "Pellucine", MB_YESNO | info}},
         {}},
        {"another code", Ok("PL003\r\nSomething else"), IDOK, TRUE, {}, {}},
        {"no answer text", Ok(""), IDOK, TRUE, {}, {}},
        {"an answer without its length",
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nPL001\r\nTo the end",
         IDOK,
         TRUE,
         {{"To the end", "Pellucine", MB_OK | info}},
         {}},
        {"an answer over the cap",
         Ok("PL001\r\n" + longText),
         IDOK,
         TRUE,
         {{longText.substr(0, CNoticeCheck::kMaxAnswer - 7), "Pellucine", MB_OK | info}},
         {}},
        {"a server error",
         "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 12\r\n\r\nPL001\r\nError",
         IDOK,
         FALSE,
         {},
         {}},
    };
    // A fresh set of sinks and a fresh server for each case, so that no box or request carries
    // over from the case before.
    for (const Case& c : cases) {
        Sinks sinks;
        sinks.answer = c.userAnswer;
        CLoopbackHttpServer server(c.reply);
        EXPECT_EQ(CheckOf(server.Port()).Run(), c.result) << c.what;
        ASSERT_EQ(sinks.boxes.size(), c.boxes.size()) << c.what;
        for (size_t i = 0; i < c.boxes.size(); i++) {
            EXPECT_EQ(sinks.boxes[i].text, c.boxes[i].text) << c.what;
            EXPECT_EQ(sinks.boxes[i].caption, c.boxes[i].caption) << c.what;
            EXPECT_EQ(sinks.boxes[i].type, c.boxes[i].type) << c.what;
        }
        ASSERT_EQ(sinks.opens.size(), c.opens.size()) << c.what;
        for (size_t i = 0; i < c.opens.size(); i++) {
            EXPECT_EQ(sinks.opens[i].target, c.opens[i]) << c.what;
            EXPECT_EQ(sinks.opens[i].show, SW_SHOWNORMAL) << c.what;
        }
    }
}

TEST(NoticeCheck, FailsQuietlyWithoutAServerAndWithinItsTimeLimit)
{
    Sinks sinks;
    // Nothing listens.
    EXPECT_EQ(CheckOf(CLoopbackHttpServer::UnusedPort()).Run(), FALSE);

    // A server that takes the request and holds its answer back: only the receive limit can end the exchange.
    CLoopbackHttpServer slow(Ok("PL001\r\nToo late"), CLoopbackHttpServer::Send::kHeld);
    // A one-second limit: Run has to give up before the held answer is sent, which Replied
    // confirms.
    CNoticeCheck check = CheckOf(slow.Port());
    check.m_dwTimeout = 1000;
    EXPECT_EQ(check.Run(), FALSE);
    EXPECT_FALSE(slow.Replied()) << "the exchange waited for the server's answer instead of its time limit";

    // No server configured: no check and nothing sent.
    CNoticeCheck none = CheckOf(slow.Port());
    none.m_strServer = "";
    EXPECT_EQ(none.Run(), TRUE);
    EXPECT_EQ(slow.Requests().size(), 1u);
    EXPECT_TRUE(sinks.boxes.empty());
}

TEST(UserShell, OpensOnlyWebAddressesAndShowsThemNormally)
{
    Sinks sinks;
    struct Case
    {
        const char* address;
        BOOL opened;
    };
    // Only http and https with something after the scheme are opened, and the scheme is matched
    // without regard to case; local paths, file and mailto addresses, empty text and null are all
    // refused.
    const Case cases[] = {
        {"https://pellucine.example.org/", TRUE},
        {"HTTP://example.org", TRUE},
        {"http://", FALSE},
        {"file:///C:/Windows/notepad.exe", FALSE},
        {"C:\\Windows\\notepad.exe", FALSE},
        {"mailto:someone@example.org", FALSE},
        {"", FALSE},
        {nullptr, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenWebAddress(nullptr, c.address), c.opened) << (c.address ? c.address : "null");
    // Only the two web addresses reach the shell, the upper-case one passed on unchanged.
    ASSERT_EQ(sinks.opens.size(), 2u);
    EXPECT_EQ(sinks.opens[1].target, "HTTP://example.org");
    EXPECT_EQ(sinks.opens[1].show, SW_SHOWNORMAL);

    // A document path is handed to the shell as it stands and shown normally; an empty path is
    // refused.
    EXPECT_TRUE(OpenDocument(nullptr, "C:\\help\\Pellucine-en-US.html"));
    EXPECT_EQ(sinks.opens.back().show, SW_SHOWNORMAL);
    EXPECT_FALSE(OpenDocument(nullptr, ""));
}

TEST(NoticeCheck, AStopEndsTheExchangeAtOnceAndShowsNothing)
{
    Sinks sinks;
    // The server takes the request and holds its answer back, and the exchange's own time limits lie far beyond
    // the server's hold: only the stop can end the exchange while the server holds its answer.
    CLoopbackHttpServer server(Ok("PL001\r\nToo late"), CLoopbackHttpServer::Send::kHeld);
    CNoticeStop stop;
    CNoticeCheck check = CheckOf(server.Port());
    check.m_pStop = &stop;
    // Both limits lie ten times beyond the server's hold, so neither can end the exchange before
    // the stop does.
    check.m_dwTimeout = check.m_dwReadTime = 10 * CLoopbackHttpServer::kHoldMs;
    // This starts as a failure and only the stopper thread sets it; it is read after the join.
    testing::AssertionResult requested = testing::AssertionFailure();
    std::thread stopper([&] {
        // The stop is sent only after the server has recorded the request, so it lands while the
        // answer is held back.
        requested = WaitUntilUnpumped("the check's request", [&] { return !server.Requests().empty(); });
        stop.Stop();
    });
    EXPECT_EQ(check.Run(), FALSE);
    EXPECT_FALSE(server.Replied()) << "the exchange went on after the stop until the server answered";
    // The thread is joined before requested is read.
    stopper.join();
    EXPECT_TRUE(requested);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(sinks.boxes.empty());

    // Once stopped, no exchange starts.
    EXPECT_EQ(check.Run(), FALSE);
    EXPECT_EQ(server.Requests().size(), 1u);
}
