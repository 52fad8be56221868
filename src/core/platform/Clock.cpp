/*
 * Serves the time behind one mutex, which is held while the test clock runs, so that function must
 * not call Clock itself.
 */
#include "core/platform/Clock.h"

#include <QMutex>

namespace
{
QMutex guard;
std::function<QDateTime()> testClock;
} // namespace

QDateTime Clock::now()
{
    const QMutexLocker lock(&guard);
    return testClock ? testClock() : QDateTime::currentDateTime();
}

void Clock::setTestClock(std::function<QDateTime()> clock)
{
    const QMutexLocker lock(&guard);
    testClock = std::move(clock);
}
