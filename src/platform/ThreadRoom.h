#pragma once
// Whether the system lets this process start threads now. Where the user
// may run only a few processes (a limit of processes, which counts every
// thread), a thread that Qt or a library starts may fail to start, and the
// work handed to it never runs: a wait for ever, or a crash in code that
// goes on as if it ran. Work that needs threads asks first.
#include <QString>

namespace kv {

// True when `count` more threads can run at the same time: starts them,
// each waiting until all have started, and ends them again.
bool ThreadsCanStart(int count);

// What the program says when it cannot start the threads it needs.
inline const QString kNoThreadsMessage =
    QStringLiteral("このコンピューターで同時に動かせる処理の数が上限に達しているため、Korvanta を起動できませんでした。"
                   "ほかのプログラムを終了してから、もう一度起動してください。");

}  // namespace kv
