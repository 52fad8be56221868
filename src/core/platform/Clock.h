#pragma once

#include <QDateTime>

#include <functional>

// The time of the machine, as the backups, the recycle bin and the audit rows read it. Tests
// set a time of their own.
namespace Clock
{
QDateTime now();
// Test seam: the time `now()` answers from then on; an empty function gives the machine's
// time back.
void setTestClock(std::function<QDateTime()> clock);
} // namespace Clock
