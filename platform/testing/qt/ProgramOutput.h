#pragma once
// The standard output of a program the tests run (a PDF reader, say); none when it cannot be run
// or does not end well within half a minute.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

inline std::optional<QString> programOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
