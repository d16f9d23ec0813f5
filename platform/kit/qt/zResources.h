#pragma once
// The program's resource tables, read from their text sources (UTF-8): the command table, the
// menus, the key tables, the string table and the toolbars, and the image strips made from the
// icons at build time. The one reader of those files: the program reads them at start, the build
// checks them with the same code. The formats are described at the head of each file in data/ui.

#include "platform/kit/qt/zCommand.h"
#include "platform/services/InstallScope.h"

#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// The owner of the main window's menus, toolbar and keys in the command table.
inline constexpr const char* kMainCommandOwner = "main";

// One row of the command table.
struct zCommandInfo {
    int id = 0;
    // The last id of a row that stands for a run of ids (`id` when it stands for one).
    int lastId = 0;
    // The command's name in the code (cmd::kSkrivUt).
    QString name;
    // The windows that answer the command (main: the main window's menus).
    QStringList owners;
    // The member that answers the command: for every owner of the row, or, where the owners
    // answer it with members of their own, owner by owner (`handlers`); empty when none is named.
    QString handler;
    std::map<QString, QString> handlers;
    bool checkable = false;
    bool checked = false;
    // How the frame routes the command while no form window is active: to the active child
    // (childWithoutForm), or answered as done (doneWithoutForm).
    bool childWithoutForm = false;
    bool doneWithoutForm = false;
    // What the menu shows beside the text; empty for nothing.
    QString shortcutText;
    // The role of the command's picture (the base name of its icon source); empty for none.
    QString icon;
    QString text;

    // The member of `owner` that answers the command; empty when the owner names none.
    QString handlerOf(const QString& owner) const;
};

// An entry of a menu: an item (a command id), a submenu with its entries, or a separator.
struct zMenuEntry {
    enum Kind { Item, Popup, Separator };
    Kind kind = Item;
    int command = 0;
    QString title;
    std::vector<zMenuEntry> entries;
};

// How a key of a key table reaches its command.
enum class zKeyRoute {
    // As the command's menu item: bound handler first, nothing while the item is greyed.
    Menu,
    // Straight to the frame's command handler.
    Frame,
    // Only inside the windows that take the table's child keys.
    Child,
};

struct zAccelerator {
    QKeySequence keys;
    int command = 0;
    zKeyRoute route = zKeyRoute::Menu;
};

// A part of a toolbar: a button sending a command, or a drop-down list.
struct zToolbarPart {
    enum Kind { Button, Combo };
    Kind kind = Button;
    // Button: the command and the cell of its picture.
    int command = 0;
    int cell = 0;
    bool toggle = false;
    bool pressed = false;
    // Combo: its control id, the string that holds its entries, its name for screen readers.
    // A button's own name, when its command's menu text alone does not say what it does.
    int controlId = 0;
    int stringId = 0;
    QString name;
};

struct zToolbarInfo {
    QString name;
    int bitmap = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<zToolbarPart> parts;
};

// The source files of the tables, in a resource folder.
inline constexpr const char* kCommandsFile = "commands.txt";
inline constexpr const char* kMenusFile = "menus.txt";
inline constexpr const char* kAcceleratorsFile = "accelerators.txt";
inline constexpr const char* kStringsFile = "strings.txt";
inline constexpr const char* kToolbarsFile = "toolbars.txt";
// The file names of image strip `id` and of icon `id` in a resource folder.
QString bitmapFileName(int id);
QString iconFileName(int id);

class zResources {
public:
    // Texts put in place of ${name} in the tables' texts (the program year, say). Set before
    // reading.
    void setVariable(const QString& name, const QString& value);

    // Reads every table of the folder (image strips are read when first asked for). On a fault
    // false, with the file, line and fault in `error` (Swedish, for the user), and the tables
    // stay as they were.
    bool load(const QString& folder, QString* error);
    // Reads one table from its text; `file` names it in fault messages and says which table it is
    // (one of the k...File names). The folder stays as it was.
    bool loadText(const QString& file, const QString& text, QString* error);
    const QString& folder() const { return folder_; }

    // The commands of the main window's menus, toolbar and keys (owner main).
    const zCommandInfo* command(int id) const;
    const std::map<int, zCommandInfo>& commands() const { return commands_; }
    // The ids of the main window's commands whose handler is `name`, in the table's order.
    std::vector<int> commandsOfHandler(const QString& name) const;
    // Every row of the table, of every owner, in the table's order.
    const std::vector<zCommandInfo>& routes() const { return routes_; }
    // The row of `owner` whose ids hold `id`; null when the owner has none.
    const zCommandInfo* route(const QString& owner, int id) const;
    // The ids of `owner`'s commands whose handler is `name`, runs spelt out, in the table's order.
    std::vector<int> commandsOfHandler(const QString& owner, const QString& name) const;
    // The ids of the named state (an enable set), in the table's order; null when there is none.
    const std::vector<int>* state(const QString& name) const;

    const zMenuEntry* menu(int id) const;
    const std::map<int, zMenuEntry>& menus() const { return menus_; }

    const std::vector<zAccelerator>* accelerators(int table) const;
    const std::map<int, std::vector<zAccelerator>>& acceleratorTables() const { return accelerators_; }

    bool hasString(int id) const { return strings_.count(id) != 0; }
    // The string's text (a list's entries joined by line breaks); empty when there is none.
    QString string(int id) const;
    // The entries of a list string (one entry for a plain string; none when there is none).
    QStringList strings(int id) const;
    const std::map<int, QStringList>& stringTable() const { return strings_; }

    const zToolbarInfo* toolbar(const QString& name) const;
    const std::map<QString, zToolbarInfo>& toolbars() const { return toolbars_; }

    // Image strip `id` from the folder; a null image when it is missing.
    QImage bitmap(int id) const;
    // Icon `id` from the folder; a null icon when it is missing.
    QIcon icon(int id) const;

    // Faults between tables: a menu item, key or button naming a command the table does not have,
    // a list box naming a missing string. One line each; empty when all is well.
    QStringList crossReferenceFaults() const;

private:
    bool parse(const QString& file, const QString& text, QString* error);

    QString folder_;
    std::map<QString, QString> variables_;
    std::map<int, zCommandInfo> commands_;
    // Of the main window's commands, the ids of each handler name, in the table's order.
    std::map<QString, std::vector<int>> mainHandlerIds_;
    std::vector<zCommandInfo> routes_;
    // Of each owner, the ids of each handler name, runs spelt out, in the table's order.
    std::map<QString, std::map<QString, std::vector<int>>> handlerIds_;
    std::map<QString, std::vector<int>> states_;
    std::map<int, zMenuEntry> menus_;
    std::map<int, std::vector<zAccelerator>> accelerators_;
    std::map<int, QStringList> strings_;
    std::map<QString, zToolbarInfo> toolbars_;
    mutable std::map<int, QImage> bitmaps_;
};

// Binds each member of the table to every id that the command table gives its name for `owner`;
// answers the names the table does not have for the owner (none when all is well).
template <class T>
QStringList bindCommandHandlers(zCommandHandlers& handlers, const zResources& resources, const QString& owner,
                                T* object, std::initializer_list<zHandlerEntry<T>> table) {
    QStringList missing;
    for (const zHandlerEntry<T>& entry : table) {
        const std::vector<int> ids = resources.commandsOfHandler(owner, QString::fromUtf8(entry.name));
        if (ids.empty()) {
            missing << QString::fromUtf8(entry.name);
        }
        for (const int id : ids) {
            handlers.bind(id,
                          [object, member = entry.member](RequestRecord& e) { return (object->*member)(e); });
        }
    }
    return missing;
}

// The tables the kit's windows are built from: those of the running application (zApp), or an
// empty set before there is one.
const zResources& kitResources();
// Installs `resources` (not owned; null for the empty set) and returns the ones it replaces.
const zResources* setKitResources(const zResources* resources);

class zResourcesScope : public InstallScope<const zResources, &setKitResources> {
public:
    using InstallScope::InstallScope;
};
