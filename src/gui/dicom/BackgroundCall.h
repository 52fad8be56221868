#pragma once

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

// Runs a blocking network call on a thread of its own and hands its result to `done` on the
// window thread, only while `context` lives: a dialog closed before the answer arrives never
// hears it. The thread ends by itself within the call's own time limits.
template <typename Result>
void runInBackground(QObject *context, std::function<Result()> work, std::function<void(const Result &)> done)
{
    auto result = std::make_shared<Result>();
    QThread *thread = QThread::create([work = std::move(work), result] { *result = work(); });
    QObject::connect(thread, &QThread::finished, context,
                     [result, done = std::move(done)] { done(*result); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
