#pragma once

// Runs this very program again as a child process and reads back what the
// child measured, so that a benchmark can time what a user meets in a fresh
// process: nothing built, allocated or faulted in by earlier benchmarks.

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace LoreBench {

class ChildProcessRun
{
public:
    // The child gets `arguments` after the program's own path.
    explicit ChildProcessRun(const QStringList &arguments);

    // Runs the child to its end; false when it could not start, crashed,
    // ran past `timeoutMs` or wrote no reply (error() says which).
    bool run(int timeoutMs);
    QJsonObject reply() const { return m_reply; }
    QString error() const { return m_error; }

    // In the child: writes `reply` on standard output as the line run() reads.
    static void answer(const QJsonObject &reply);

private:
    QStringList m_arguments;
    QJsonObject m_reply;
    QString m_error;
};

} // namespace LoreBench
