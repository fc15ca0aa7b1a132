// Helpers for tests that run a wx application under an X server.
#pragma once

#include <functional>

#include <wx/string.h>

namespace TestSupport {

// Runs the event loop's pending work for about the given time.
void PumpEvents(int milliseconds = 50);

// Runs pending events until the condition holds or the time is up; returns
// whether the condition held.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 5000);

// Number of modal dialogs that were shown although no test expected one.
int UnexpectedModalCount();

}  // namespace TestSupport
