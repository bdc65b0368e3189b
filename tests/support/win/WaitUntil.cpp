// WaitUntil.cpp - the bounded waits of the window tests and the window state their failures show.
#include "WaitUntil.h"

#include <atomic>
#include <thread>

// Names the windows that hold focus, activation, the foreground and the mouse capture, for failure
// messages.
std::string InputState()
{
    return "focus " + WindowName(::GetFocus()) + ", active " + WindowName(::GetActiveWindow()) + ", foreground " +
           WindowName(::GetForegroundWindow()) + ", capture " + WindowName(::GetCapture());
}

namespace {

// pump is passed on to PollUntil; a failure reports the milliseconds waited and what seen()
// returns, or "-" when no seen is given.
testing::AssertionResult Wait(bool pump, const std::string& what, const std::function<bool()>& reached,
                              const std::function<std::string()>& seen, DWORD timeoutMs)
{
    const ULONGLONG start = ::GetTickCount64();
    if (PollUntil(reached, timeoutMs, pump)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waited " << ::GetTickCount64() - start << " ms for " << what << "; saw "
                                       << (seen ? seen() : std::string("-"));
}

}  // namespace

testing::AssertionResult WaitUntil(const std::string& what, const std::function<bool()>& reached,
                                   const std::function<std::string()>& seen, DWORD timeoutMs)
{
    return Wait(true, what, reached, seen, timeoutMs);
}

testing::AssertionResult WaitUntilUnpumped(const std::string& what, const std::function<bool()>& reached,
                                           const std::function<std::string()>& seen, DWORD timeoutMs)
{
    return Wait(false, what, reached, seen, timeoutMs);
}

// Runs call on this thread while a watcher thread waits on an event; if call has not returned
// within timeoutMs, the watcher sets letGo and runs release to unblock it, and the result is a
// failure.
testing::AssertionResult ReturnsWithoutWaitingFor(const std::string& what, const std::function<void()>& call,
                                                  const std::function<void()>& release, DWORD timeoutMs)
{
    // Manual reset, so an event set before the watcher starts waiting still counts as returned.
    const HANDLE returned = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!returned) return testing::AssertionFailure() << "no event for the watch over a call";
    std::atomic<bool> letGo{false};
    const ULONGLONG start = ::GetTickCount64();
    std::thread watch([&] {
        // The call returned in time, so release is never run.
        if (::WaitForSingleObject(returned, timeoutMs) == WAIT_OBJECT_0) return;
        letGo = true;
        release();
    });
    call();
    ::SetEvent(returned);
    // Joined before the handle closes and before letGo is read, since the watcher may still be
    // waiting on the event or running release.
    watch.join();
    ::CloseHandle(returned);
    if (!letGo) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the call waited for " << what << ": it had not returned after " << timeoutMs
                                       << " ms, and returned " << ::GetTickCount64() - start
                                       << " ms after its start, once the test let that go";
}
