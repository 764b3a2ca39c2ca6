#ifndef LORE_TEST_SIGNALFILELINES_H
#define LORE_TEST_SIGNALFILELINES_H

#include <QByteArrayList>
#include <QFile>
#include <QString>

namespace LoreTest {

// The data lines of a signal text file, as written: every line but blank and
// comment ones. Empty when the file cannot be read.
inline QByteArrayList signalFileDataLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QByteArrayList dataLines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            dataLines.append(line);
    }
    return dataLines;
}

} // namespace LoreTest

#endif // LORE_TEST_SIGNALFILELINES_H
