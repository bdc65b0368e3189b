// WaitUntil.h - how the window tests wait for what they check: this thread's messages run until a state holds,
// for a bounded time, and a wait that runs out says what it waited for and what it saw. A state that another
// thread, another process, a timer or the system brings about is waited for so, never by a fixed sleep or a
// fixed number of message rounds.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoundedWait.h"

// The window with the keyboard focus, the active and the foreground windows and the mouse capture.
std::string InputState();

// Runs this thread's messages until `reached` holds, for at most `timeoutMs`. On time-out the result says
// "waited N ms for <what>; saw <seen()>".
testing::AssertionResult WaitUntil(const std::string& what, const std::function<bool()>& reached,
                                   const std::function<std::string()>& seen = InputState, DWORD timeoutMs = kWaitMs);
// The same without running this thread's messages, for a state that they must not disturb (a message another
// thread posts, left in the queue for the test to take).
testing::AssertionResult WaitUntilUnpumped(const std::string& what, const std::function<bool()>& reached,
                                           const std::function<std::string()>& seen = InputState,
                                           DWORD timeoutMs = kWaitMs);

// Runs `call` on this thread while the test holds back what it must not wait for (a worker's time-out, a user's
// answer, a hand-over): nothing lets that go while the call runs, so a call that returns did not wait for it,
// whatever the machine's speed. Should the call not have returned within `timeoutMs`, a watch lets it go with
// `release` (on a thread of its own, so that the call ends) and the result says the call waited for `what`.
testing::AssertionResult ReturnsWithoutWaitingFor(const std::string& what, const std::function<void()>& call,
                                                  const std::function<void()>& release, DWORD timeoutMs = kWaitMs);
