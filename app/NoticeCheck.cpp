// NoticeCheck.cpp - the notice exchange over the internet classes: a session made inside the handler, time
// limits on connecting, sending and receiving, the answer read to its end up to a cap, then the notice shown
// after the network handles are closed.
#include "NoticeCheck.h"

#include <afxinet.h>

#include <memory>

#include "UserShell.h"

CNoticeCheck::CNoticeCheck() : m_nPort(INTERNET_DEFAULT_HTTP_PORT), m_dwTimeout(10000), m_dwReadTime(30000) {}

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
    try {
        // The time limits go on every handle: systems differ in which handle's options a request takes.
        const DWORD limits[] = {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                                INTERNET_OPTION_RECEIVE_TIMEOUT};
        CInternetSession session(m_strAgent, 1, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        for (DWORD option : limits) session.SetOption(option, m_dwTimeout);
        std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(m_strServer, m_nPort, nullptr, nullptr));
        for (DWORD option : limits) connection->SetOption(option, m_dwTimeout);
        std::unique_ptr<CHttpFile> request(connection->OpenRequest("POST", m_strObject, m_strServer, 1, nullptr,
                                                                   "HTTP/1.1", INTERNET_FLAG_EXISTING_CONNECT));
        for (DWORD option : limits) request->SetOption(option, m_dwTimeout);
        CString body = m_strBody;
        request->SendRequest(nullptr, 0, body.GetBuffer(), (DWORD)body.GetLength());
        body.ReleaseBuffer();
        if (!request->QueryInfoStatusCode(status) || status != HTTP_STATUS_OK) return TRUE;

        // To the end of the answer, but no more than the cap and no longer than the read time.
        const ULONGLONG deadline = GetTickCount64() + m_dwReadTime;
        char chunk[4096];
        while (answer.size() < kMaxAnswer && GetTickCount64() < deadline) {
            const UINT wanted = (UINT)std::min(sizeof chunk, kMaxAnswer - answer.size());
            const UINT got = request->Read(chunk, wanted);
            if (got == 0) break;
            answer.append(chunk, got);
        }
        return TRUE;
    } catch (CInternetException* e) {
        e->Delete();
        status = 0;
        answer.clear();
        return FALSE;
    }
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
    _ShowNotice(answer);
    return TRUE;
}
