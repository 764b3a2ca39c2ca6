/*
 * Starts the running executable a second time with the given arguments and takes a JSON object
 * from its standard output. The parent calls run() and then reads the stored reply or error, while
 * the child calls answer(); the two sides meet in the mark that opens the reply's line.
 */
#include "childprocessrun.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>

#include <cstdio>

namespace LoreBench {

namespace {

// Marks the reply among whatever else the child prints.
const QByteArray replyMark = "child reply: ";

} // namespace

ChildProcessRun::ChildProcessRun(const QStringList &arguments)
    : m_arguments(arguments)
{
}

bool ChildProcessRun::run(int timeoutMs)
{
    QProcess child;
    // The child's warnings go where the benchmark's own go.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), m_arguments);
    if (!child.waitForStarted()) {
        m_error = QStringLiteral("the child did not start: ") + child.errorString();
        return false;
    }
    if (!child.waitForFinished(timeoutMs)) {
        // The second wait lets the killed process end before `child` is destroyed.
        child.kill();
        child.waitForFinished();
        m_error = QStringLiteral("the child ran past %1 ms").arg(timeoutMs);
        return false;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        m_error = QStringLiteral("the child failed with exit code %1").arg(child.exitCode());
        return false;
    }
    // If several lines carry the mark, the last one counts. A marked line that holds no JSON
    // object gives an empty reply, which is treated below as none.
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(replyMark))
            m_reply = QJsonDocument::fromJson(line.mid(replyMark.size())).object();
    }
    if (m_reply.isEmpty()) {
        m_error = QStringLiteral("the child wrote no reply");
        return false;
    }
    return true;
}

void ChildProcessRun::answer(const QJsonObject &reply)
{
    // Compact JSON contains no line breaks, so the reply survives the split into lines in run().
    const QByteArray line = replyMark + QJsonDocument(reply).toJson(QJsonDocument::Compact);
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

} // namespace LoreBench
