// NoticeCheck.cpp - the notice exchange over the internet classes: a session made inside the handler, time
// limits on connecting, sending and receiving, the answer read to its end up to a cap, then the notice shown
// after the network handles are closed. The session is asynchronous: the network steps run in WinINet, and
// this thread waits for each together with the stop, so that a stop (or the exchange's own time limit) ends
// the exchange at once, whatever step it is in.
#include "NoticeCheck.h"

#include <afxinet.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "NoticeStop.h"
#include "UserShell.h"

namespace {

// What WinINet reports of the exchange's pending step, and the memory it reads from or writes into. It lives on
// the heap: an exchange that ends while a step is still pending (a stop, its time limit) leaves it behind on
// purpose, since WinINet may still complete that step into it after the exchange has gone.
struct stuPendingStep
{
    stuPendingStep() : hDone(::CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
    ~stuPendingStep()
    {
        if (hDone) ::CloseHandle(hDone);
    }
    stuPendingStep(const stuPendingStep&) = delete;
    stuPendingStep& operator=(const stuPendingStep&) = delete;

    HANDLE hDone;                   // auto-reset: a pending step has completed
    std::atomic<DWORD> dwError{0};  // its error; 0 for success
    std::string body;               // the request's body, sent from here
    char chunk[4096];               // the bytes of the last read
    DWORD dwRead = 0;               // and their number
};

// WinINet's report, on one of its own threads; the context is the exchange's stuPendingStep.
void CALLBACK OnInternetStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info, DWORD)
{
    if (status != INTERNET_STATUS_REQUEST_COMPLETE || !context || !info) return;
    stuPendingStep* step = reinterpret_cast<stuPendingStep*>(context);
    const INTERNET_ASYNC_RESULT* result = static_cast<const INTERNET_ASYNC_RESULT*>(info);
    step->dwError = result->dwResult ? 0 : (result->dwError ? result->dwError : ERROR_INTERNET_INTERNAL_ERROR);
    ::SetEvent(step->hDone);
}

enum StepEnd {
    kStepDone,  // the step has completed
    kStepCut,   // the stop or the deadline came first: the step is still pending
};

// A step whose call returned `started`: completed at once, or waited for with the stop until the deadline. A
// step that fails throws, as the internet classes do.
StepEnd FinishStep(BOOL started, stuPendingStep& step, HANDLE stop, ULONGLONG deadline, DWORD_PTR context)
{
    if (started) return kStepDone;
    const DWORD error = ::GetLastError();
    if (error != ERROR_IO_PENDING) AfxThrowInternetException(context, error);
    const HANDLE handles[2] = {step.hDone, stop};
    const ULONGLONG now = ::GetTickCount64();
    const DWORD wait = now < deadline ? (DWORD)std::min<ULONGLONG>(deadline - now, INFINITE - 1) : 0;
    if (::WaitForMultipleObjects(stop ? 2 : 1, handles, FALSE, wait) != WAIT_OBJECT_0) return kStepCut;
    if (step.dwError) AfxThrowInternetException(context, step.dwError);
    return kStepDone;
}

}  // namespace

CNoticeCheck::CNoticeCheck()
    : m_nPort(INTERNET_DEFAULT_HTTP_PORT), m_dwTimeout(10000), m_dwReadTime(30000), m_pStop(nullptr)
{
}

CString CNoticeCheck::FillBody(const char* bodyTemplate, const char* name, const char* version, const char* edition,
                               const char* language)
{
    CString body(bodyTemplate);
    body.Replace("{software}", CString(name) + " " + version);
    body.Replace("{version}", edition);
    body.Replace("{language}", language);
    return body;
}

void CNoticeCheck::ParseAnswer(CString& code, CString& text, const char* answer, size_t length)
{
    code.Empty();
    text.Empty();
    if (!answer) return;
    const size_t codeLength = length < 5 ? length : 5;
    for (size_t i = 0; i < codeLength; i++) code += answer[i];
    for (size_t i = 7; i < length; i++) {
        const unsigned char c = (unsigned char)answer[i];
        // A notice is plain text: no terminators, escapes or other control characters reach the box.
        if (c >= 0x20 ? c != 0x7F : c == '\t' || c == '\r' || c == '\n') text += (char)c;
    }
}

BOOL CNoticeCheck::_Exchange(DWORD& status, std::string& answer) const
{
    status = 0;
    answer.clear();
    const HANDLE stop = m_pStop ? m_pStop->GetEvent() : nullptr;
    std::unique_ptr<stuPendingStep> step(new stuPendingStep);
    if (!step->hDone || (m_pStop && m_pStop->IsStopped())) return FALSE;
    const DWORD_PTR context = reinterpret_cast<DWORD_PTR>(step.get());
    bool pending = false;  // a step cut short: WinINet keeps the step's memory
    BOOL exchanged = FALSE;
    try {
        // The time limits go on every handle: systems differ in which handle's options a request takes.
        const DWORD limits[] = {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                                INTERNET_OPTION_RECEIVE_TIMEOUT};
        CInternetSession session(m_strAgent, context, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr,
                                 INTERNET_FLAG_ASYNC);
        // The handles made from the session report to the callback it has when they are made.
        if (::InternetSetStatusCallbackA(session, &OnInternetStatus) == INTERNET_INVALID_STATUS_CALLBACK)
            AfxThrowInternetException(context);
        for (DWORD option : limits) session.SetOption(option, m_dwTimeout);
        std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(m_strServer, m_nPort, nullptr, nullptr));
        for (DWORD option : limits) connection->SetOption(option, m_dwTimeout);
        std::unique_ptr<CHttpFile> request(connection->OpenRequest("POST", m_strObject, m_strServer, context, nullptr,
                                                                   "HTTP/1.1", INTERNET_FLAG_EXISTING_CONNECT));
        for (DWORD option : limits) request->SetOption(option, m_dwTimeout);

        // The name lookup and the connection, the sending and the answer's headers, each within the time limit.
        const ULONGLONG requestDeadline = ::GetTickCount64() + 3ull * m_dwTimeout;
        step->body = (LPCSTR)m_strBody;
        const BOOL sent = ::HttpSendRequestA(*request, nullptr, 0, step->body.empty() ? nullptr : &step->body[0],
                                             (DWORD)step->body.size());
        pending = FinishStep(sent, *step, stop, requestDeadline, context) == kStepCut;
        if (!pending) {
            exchanged = TRUE;
            if (request->QueryInfoStatusCode(status) && status == HTTP_STATUS_OK) {
                // To the end of the answer, but no more than the cap and no longer than the read time.
                const ULONGLONG readDeadline = ::GetTickCount64() + m_dwReadTime;
                while (answer.size() < kMaxAnswer) {
                    const DWORD wanted = (DWORD)std::min(sizeof step->chunk, kMaxAnswer - answer.size());
                    step->dwRead = 0;
                    const BOOL read = ::InternetReadFile(*request, step->chunk, wanted, &step->dwRead);
                    pending = FinishStep(read, *step, stop, readDeadline, context) == kStepCut;
                    if (pending || step->dwRead == 0) break;
                    answer.append(step->chunk, step->dwRead);
                }
            }
        }
        // Leaving the scope closes the request, the connection and the session: a pending step is cancelled.
    } catch (CInternetException* e) {
        e->Delete();
        exchanged = FALSE;
    }
    if (pending) step.release();  // WinINet may still write into it
    // A stop ends the exchange as a failure, whatever was read; the read time only shortens the answer.
    if (!exchanged || (m_pStop && m_pStop->IsStopped())) {
        status = 0;
        answer.clear();
        return FALSE;
    }
    return TRUE;
}

void CNoticeCheck::_ShowNotice(const std::string& answer) const
{
    CString code, text;
    ParseAnswer(code, text, answer.data(), answer.size());
    if (code == "PL001") {
        UserMessageBox(nullptr, text, m_strCaption, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
    } else if (code == "PL002") {
        if (UserMessageBox(nullptr, text, m_strCaption, MB_YESNO | MB_ICONINFORMATION | MB_SYSTEMMODAL) == IDYES)
            OpenWebAddress(nullptr, m_strProductLink);
    }
}

BOOL CNoticeCheck::Run() const
{
    if (m_strServer.IsEmpty()) return TRUE;
    DWORD status = 0;
    std::string answer;
    if (!_Exchange(status, answer) || status != HTTP_STATUS_OK) return FALSE;
    if (m_pStop && m_pStop->IsStopped()) return FALSE;  // the program is ending: no notice now
    _ShowNotice(answer);
    return TRUE;
}
