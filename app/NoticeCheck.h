// NoticeCheck.h - CNoticeCheck: one exchange with the notice server. It POSTs the filled-in body template to
// the server's request object and reads the answer, a five-character code and a text: "PL001" shows the
// text, "PL002" shows it and offers to open the product page, any other code shows nothing.
#pragma once
#include <afxwin.h>
#include <wininet.h>

#include <string>

class CNoticeStop;

class CNoticeCheck
{
public:
    CNoticeCheck();

    // The body template with "{software}" -> name + " " + version, "{version}" -> edition and "{language}" ->
    // language code, every occurrence, in that order.
    static CString FillBody(const char* bodyTemplate, const char* name, const char* version, const char* edition,
                            const char* language);
    // Splits an answer into its code (characters 1 to 5) and its text (from character 8 on; characters 6 and 7
    // separate them). The text keeps tabs and line breaks but no other control character.
    static void ParseAnswer(CString& code, CString& text, const char* answer, size_t length);

    // Runs the exchange and shows the notice: 1 when the server answered with HTTP status 200, whatever the
    // answer held; 0 for another status, for every network failure and for an exchange that m_pStop ended (no
    // notice is shown then). No server means no check: 1 at once.
    BOOL Run() const;

    CString m_strServer;       // host name, also sent as the Referer
    CString m_strObject;       // the request's object (its path on the server)
    CString m_strBody;         // the filled-in body
    CString m_strAgent;        // the software name, the request's User-Agent
    CString m_strProductLink;  // the product page a "PL002" notice offers
    CString m_strCaption;      // caption of the notice boxes
    INTERNET_PORT m_nPort;     // INTERNET_DEFAULT_HTTP_PORT
    DWORD m_dwTimeout;         // milliseconds allowed to connect, to send and to each receive
    DWORD m_dwReadTime;        // milliseconds allowed for reading the whole answer
    CNoticeStop* m_pStop;      // lets another thread end the exchange; null for none

    static constexpr size_t kMaxAnswer = 16384;  // bytes of an answer that are read; the rest is not

private:
    // The exchange itself; the network handles are closed when it returns. FALSE on a network failure.
    BOOL _Exchange(DWORD& status, std::string& answer) const;
    void _ShowNotice(const std::string& answer) const;
};
