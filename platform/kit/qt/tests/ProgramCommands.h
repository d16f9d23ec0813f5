#pragma once
// The program's command table, installed as the kit's tables for the lifetime of a fixture: the
// child windows bind their commands by name from it when they are made.

#include "platform/kit/qt/zResources.h"

#include <QFile>

#include <algorithm>
#include <initializer_list>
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
// handlers (its own and its parts') are `bound`: an id of a row of the owner that names a handler
// the window did not bind, or an id the window answers that no such row gives it. One line each;
// empty when all is well.
inline QStringList routeFaults(const zResources& resources, const QString& owner,
                               std::initializer_list<const zCommandHandlers*> bound) {
    QStringList faults;
    for (int id = 0; id <= 0xFFFF; ++id) {
        const zCommandInfo* row = resources.route(owner, id);
        const bool named = row && !row->handlerOf(owner).isEmpty();
        const bool isBound = std::any_of(bound.begin(), bound.end(), [id](const zCommandHandlers* handlers) {
            return handlers->isBound(id);
        });
        if (named != isBound) {
            faults << (named ? QStringLiteral("%1 (%2): its handler is not bound").arg(id).arg(row->name)
                             : QStringLiteral("%1: answered with no row of the table").arg(id));
        }
    }
    return faults;
}
