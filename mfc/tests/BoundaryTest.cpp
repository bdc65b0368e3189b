// BoundaryTest.cpp - the exception boundary: what each kind of exception reports, that the failure step comes
// before the report, that a caught CException is deleted, and that a call that returns reports nothing; and the
// wait cursor counted on the application object.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DeletionTracked.h"

namespace {

// Logs every report, and the tests log their failure steps into the same list, to show the order.
class CRecordingApp : public CWinApp
{
public:
    std::vector<std::string> log;
    std::vector<const MSG*> msgs;
    void ReportException(LPCSTR lpszText, const MSG* pMsg) override
    {
        log.push_back(std::string("report: ") + lpszText);
        msgs.push_back(pMsg);
    }
};

const AfxBoundaryTexts kTexts = {"no text of its own", "unknown"};

TEST(ExceptionBoundary, EachKindOfExceptionStopsThereWithItsText)
{
    bool plainDeleted = false, messageDeleted = false;
    struct Case
    {
        const char* why;
        std::function<void()> call;
        const char* reported;  // null: nothing thrown, nothing reported
        bool* deleted;         // the thrown CException's flag
    };
    const Case cases[] = {
        {"returns normally", [] {}, nullptr, nullptr},
        {"a CException with a message", [&] { throw new CDeletionTracked<CNotSupportedException>(&messageDeleted); },
         "An unsupported operation was attempted.", &messageDeleted},
        {"a CException without one", [&] { throw new CDeletionTracked<CException>(&plainDeleted); },
         "no text of its own", &plainDeleted},
        {"a std::exception", [] { throw std::runtime_error("disk full"); }, "disk full", nullptr},
        {"anything else", [] { throw 42; }, "unknown", nullptr},
    };
    MSG msg = {};
    for (const Case& c : cases) {
        CRecordingApp app;
        ASSERT_EQ(AfxGetApp(), &app);
        const BOOL ok = AfxCallAtBoundary(kTexts, &msg, c.call, [&] { app.log.push_back("failed"); });
        if (!c.reported) {
            EXPECT_TRUE(ok) << c.why;
            EXPECT_TRUE(app.log.empty()) << c.why;
            continue;
        }
        EXPECT_FALSE(ok) << c.why;
        const std::vector<std::string> expected = {"failed", std::string("report: ") + c.reported};
        EXPECT_EQ(app.log, expected) << c.why;
        EXPECT_EQ(app.msgs, std::vector<const MSG*>{&msg}) << c.why;
        if (c.deleted) {
            EXPECT_TRUE(*c.deleted) << c.why;
        }
    }
}

TEST(ExceptionBoundary, WithoutAFailureStepOrAnApplicationObject)
{
    {
        CRecordingApp app;
        EXPECT_FALSE(AfxCallAtBoundary(kTexts, nullptr, [] { throw 1; }));
        EXPECT_EQ(app.log, std::vector<std::string>{"report: unknown"});
        EXPECT_TRUE(AfxCallAtBoundary(kTexts, nullptr, [] {}));
        EXPECT_EQ(app.log.size(), 1u);
    }
    // No application object: the report goes to the debug output, and the exception still stops here.
    ASSERT_EQ(AfxGetApp(), nullptr);
    EXPECT_FALSE(AfxCallAtBoundary(kTexts, nullptr, [] { throw std::runtime_error("no one to tell"); }));
}

}  // namespace

TEST(WaitCursor, CountsNestedScopesOnTheApplicationObject)
{
    CRecordingApp app;
    {
        CWaitCursor outer;
        EXPECT_EQ(app.m_nWaitCursorCount, 1);
        {
            CWaitCursor inner;
            EXPECT_EQ(app.m_nWaitCursorCount, 2);
            inner.Restore();
            EXPECT_EQ(app.m_nWaitCursorCount, 2);
        }
        EXPECT_EQ(app.m_nWaitCursorCount, 1);
    }
    EXPECT_EQ(app.m_nWaitCursorCount, 0);
}
