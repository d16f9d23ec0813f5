#pragma once
// The program's command table, installed as the kit's tables for the lifetime of a fixture: the
// child windows bind their commands by name from it when they are made.

#include "platform/kit/qt/zResources.h"

#include <QFile>

#include <stdexcept>

class ProgramCommandsScope {
public:
    ProgramCommandsScope() : scope_(load(resources_)) {}
    const zResources& resources() const { return resources_; }

private:
    static const zResources& load(zResources& resources) {
        QFile file(QStringLiteral(KELMO_PROGRAM_COMMANDS));
        QString error;
        if (!file.open(QIODevice::ReadOnly) ||
            !resources.loadText(QString::fromUtf8(kCommandsFile), QString::fromUtf8(file.readAll()),
                                &error)) {
            throw std::runtime_error("the program's command table does not read: " + error.toStdString());
        }
        return resources;
    }

    zResources resources_;
    zResourcesScope scope_;
};

// What keeps the command table from being the one route of `owner`'s commands in a window whose
// handlers are `bound`: an id of a row of the owner that names a handler the window did not bind,
// or an id the window answers that no such row gives it. One line each; empty when all is well.
inline QStringList routeFaults(const zResources& resources, const QString& owner,
                               const zCommandHandlers& bound, int lowestId = 0, int highestId = 0xFFFF) {
    QStringList faults;
    for (int id = lowestId; id <= highestId; ++id) {
        const zCommandInfo* row = resources.route(owner, id);
        const bool named = row && !row->handlerOf(owner).isEmpty();
        if (named != bound.isBound(id)) {
            faults << (named ? QStringLiteral("%1 (%2): its handler is not bound").arg(id).arg(row->name)
                             : QStringLiteral("%1: answered with no row of the table").arg(id));
        }
    }
    return faults;
}
