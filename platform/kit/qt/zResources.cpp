/*
 * Reads the five text tables that describe commands, menus, keys, strings and toolbars, and
 * answers lookups in them. A text is cut into lines of tokens, a Reader checks the tokens as they
 * are taken, and parse() picks its branch by file name; a wrong row throws a Fault, which becomes
 * false and a message. load() and loadText() parse into a scratch object that replaces this one on
 * success, so a failed reading leaves the old tables. References between tables are checked apart,
 * by crossReferenceFaults(). Bitmaps are read when first asked for, icons when first used.
 */
#include "platform/kit/qt/zResources.h"
#include "platform/kit/qt/QtFiles.h"
#include "platform/services/InstalledObject.h"

#include <QDir>
#include <QIconEngine>
#include <QPixmap>
#include <QSet>

#include <algorithm>
#include <optional>
#include <set>

using namespace Qt::StringLiterals;

QString bitmapFileName(int id) {
    return u"bitmap%1.bmp"_s.arg(id);
}

QString iconFileName(int id) {
    return u"icon%1.png"_s.arg(id);
}

namespace {

// The flag keeps "12" in quotes apart from the word 12: number() and word() refuse the first,
// quoted() the second.
struct Token {
    QString text;
    bool quoted = false;
};

// The number counts rows from 1, dropped ones too, so messages point at the right row. The indent
// is the count of leading blanks, and it nests the entries of menus.
struct Line {
    int number = 0;
    int indent = 0;
    std::vector<Token> tokens;
};

// Thrown from the tokenizer or while a row is read, and caught in parse(). The three parts are
// filled in by one arg() call, so a percent sign in a quoted token isn't taken for a place marker.
class Fault {
public:
    Fault(QString file, int line, QString what)
        : file_(std::move(file)), line_(line), what_(std::move(what)) {}
    QString message() const { return u"%1, rad %2: %3"_s.arg(file_, QString::number(line_), what_); }

private:
    QString file_;
    int line_;
    QString what_;
};

// The text of a quoted token with its ${name} variables replaced. A "${" without its "}" is kept
// as it stands.
QString expandVariables(const QString& file, int lineNumber, const QString& text,
                        const std::map<QString, QString>& variables) {
    qsizetype at = text.indexOf(u"${");
    if (at < 0) {
        return text;
    }
    QString expanded;
    qsizetype from = 0;
    while (at >= 0) {
        const qsizetype close = text.indexOf(u'}', at + 2);
        if (close < 0) {
            break;
        }
        const QString name = text.mid(at + 2, close - at - 2);
        const auto found = variables.find(name);
        // An unknown name stops the reading, so a forgotten setVariable() shows at load and not as
        // odd text in a menu.
        if (found == variables.end()) {
            throw Fault(file, lineNumber, u"okänd variabel ${%1}"_s.arg(name));
        }
        expanded += QStringView(text).mid(from, at - from);
        expanded += found->second;
        // The search goes on after the brace in the original text, so a value that itself holds
        // "${" is put in as it is and can't start a loop. With x standing for B, "a${x}c" is built
        // from "a", "B" and the rest "c".
        from = close + 1;
        at = text.indexOf(u"${", from);
    }
    expanded += QStringView(text).mid(from);
    return expanded;
}

// Whether a backslash at `at` escapes the character after it (a quote or a backslash).
bool escapeAt(QStringView text, qsizetype at) {
    // The length test comes before the look ahead, so a backslash at the end of the text stands
    // for itself, as does one before any other character: in C:\temp it is kept.
    return text[at] == u'\\' && at + 1 < text.size() && (text[at + 1] == u'"' || text[at + 1] == u'\\');
}

// Splits the text into lines of tokens: blanks separate tokens, "..." is one token (with \" and
// a doubled backslash inside), "#" outside quotes starts a comment. Empty and comment-only lines are dropped.
// The tables are read at every start, so a token is cut out of its row in one piece.
std::vector<Line> tokenize(const QString& file, const QString& text,
                           const std::map<QString, QString>& variables) {
    std::vector<Line> lines;
    const QStringView all(text);
    int number = 0;
    // The bound includes the size so that a last row without a newline is read too; the next start
    // is then set one past the size, which ends the loop. "a\nb" has size 3: the rows start at 0
    // and 2, and then comes 4.
    for (qsizetype rowStart = 0; rowStart <= all.size();) {
        qsizetype rowEnd = all.indexOf(u'\n', rowStart);
        const qsizetype next = rowEnd < 0 ? all.size() + 1 : rowEnd + 1;
        if (rowEnd < 0) {
            rowEnd = all.size();
        }
        QStringView row = all.mid(rowStart, rowEnd - rowStart);
        rowStart = next;
        ++number;
        // Files with Windows line ends leave a carriage return here, which would otherwise stick
        // to the row's last word.
        if (row.endsWith(u'\r')) {
            row.chop(1);
        }
        Line line;
        line.number = number;
        qsizetype i = 0;
        while (i < row.size() && row[i] == u' ') {
            ++i;
        }
        // Depth is counted in blanks, so a tab has no agreed width here. It is refused even on a
        // row that holds nothing else.
        if (i < row.size() && row[i] == u'\t') {
            throw Fault(file, line.number, u"tabbtecken i indraget; dra in med blanksteg"_s);
        }
        line.indent = static_cast<int>(i);
        while (i < row.size()) {
            const QChar c = row[i];
            if (c == u' ' || c == u'\t') {
                ++i;
            } else if (c == u'#') {
                break;
            } else if (c == u'"') {
                const qsizetype begin = ++i;
                bool closed = false;
                bool escaped = false;
                while (i < row.size()) {
                    // Both characters are passed at once, so an escaped quote doesn't close the
                    // text and the second of two backslashes doesn't escape what follows.
                    if (escapeAt(row, i)) {
                        escaped = true;
                        i += 2;
                    } else if (row[i] == u'"') {
                        closed = true;
                        break;
                    } else {
                        ++i;
                    }
                }
                if (!closed) {
                    throw Fault(file, line.number, u"texten saknar sitt avslutande citattecken"_s);
                }
                const QStringView inside = row.mid(begin, i - begin);
                ++i;
                QString unescaped;
                if (escaped) {
                    unescaped.reserve(inside.size());
                    for (qsizetype k = 0; k < inside.size(); ++k) {
                        if (escapeAt(inside, k)) {
                            ++k;
                        }
                        unescaped += inside[k];
                    }
                } else {
                    unescaped = inside.toString();
                }
                // Variables are replaced after the escapes, so quotes and backslashes in a value,
                // such as a path, come through untouched. Bare words aren't expanded.
                line.tokens.push_back(Token{expandVariables(file, line.number, unescaped, variables), true});
            } else {
                const qsizetype begin = i;
                // A quote ends a word, so 12"Fil" gives two tokens, but "#" doesn't: it starts a
                // comment just where a new token could begin, and a#b is one word.
                while (i < row.size() && row[i] != u' ' && row[i] != u'\t' && row[i] != u'"') {
                    ++i;
                }
                line.tokens.push_back(Token{row.mid(begin, i - begin).toString(), false});
            }
        }
        if (!line.tokens.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// A command's name: k, a capital letter, then letters and digits (kSkrivUt).
bool isCommandName(const QString& name) {
    // Letters are tested by range, not with QChar::isLetter(), which would let å and ö through.
    // The shortest name accepted is of the form kA.
    const auto letter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (name.size() < 2 || name[0] != u'k' || !(name[1] >= u'A' && name[1] <= u'Z')) {
        return false;
    }
    return std::all_of(name.begin() + 2, name.end(),
                       [&](QChar c) { return letter(c) || (c >= u'0' && c <= u'9'); });
}

// Gives the tokens of one row in the form the caller expects, and throws when they differ. It
// holds references, so the file name and the line must outlive it.
class Reader {
public:
    Reader(const QString& file, const Line& line) : file_(file), line_(line) {}

    Fault fault(const QString& what) const { return Fault(file_, line_.number, what); }

    std::size_t size() const { return line_.tokens.size(); }
    const Token& at(std::size_t i) const {
        if (i >= line_.tokens.size()) {
            throw fault(u"raden är för kort"_s);
        }
        return line_.tokens[i];
    }
    QString word(std::size_t i) const {
        const Token& t = at(i);
        if (t.quoted) {
            throw fault(u"väntade ett ord, inte en text inom citattecken: \"%1\""_s.arg(t.text));
        }
        return t.text;
    }
    QString quoted(std::size_t i) const {
        const Token& t = at(i);
        if (!t.quoted) {
            throw fault(u"väntade en text inom citattecken, inte %1"_s.arg(t.text));
        }
        return t.text;
    }
    // Ids use the default range, so 0 is refused; a toolbar's cell passes its own, 0 to 255.
    // toInt() fails on trailing letters as well as on an empty word.
    int number(std::size_t i, int low = 1, int high = 65535) const {
        bool ok = false;
        const QString text = word(i);
        const int value = text.toInt(&ok);
        if (!ok || value < low || value > high) {
            throw fault(
                u"%1 är inget tal mellan %2 och %3"_s.arg(text, QString::number(low), QString::number(high)));
        }
        return value;
    }
    // "-" reads as empty.
    QString optional(std::size_t i) const {
        const QString text = word(i);
        return text == u"-"_s ? QString() : text;
    }
    // Extra tokens are as wrong as missing ones; without this a stray word at the end of a row
    // would be dropped without a message.
    void expectEnd(std::size_t count) const {
        if (size() != count) {
            throw fault(
                u"väntade %1 delar på raden, fann %2"_s.arg(QString::number(count), QString::number(size())));
        }
    }

private:
    const QString& file_;
    const Line& line_;
};

QString fileKind(const QString& file) {
    return QFileInfo(file).fileName();
}

// Takes one key with its modifiers: Ctrl+P passes, while "Ctrl+K, Ctrl+C" has a count of 2 and is
// refused. The portable form doesn't depend on the language of the desktop.
QKeySequence parseKeys(const Reader& r, const QString& text) {
    const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (keys.count() != 1 || keys[0].key() == Qt::Key_unknown || keys[0].key() == 0) {
        throw r.fault(u"okänd tangent %1"_s.arg(text));
    }
    return keys;
}

// The ids each owner's rows stand for, to find a row that takes an id a row before it took: a row
// of one id is looked up by it, and the few rows that stand for a run of ids are searched.
class OwnedIds {
public:
    // Starts from the rows already loaded, so ids taken by an earlier text are known too.
    explicit OwnedIds(const std::vector<zCommandInfo>& rows) {
        for (const zCommandInfo& c : rows) {
            add(c);
        }
    }
    // Both ends of a run count: after 100-109 for an owner, 100 and 109 are taken for it, 110 is
    // not, and another owner may still use them all.
    bool taken(const QString& owner, int id) const {
        return singles_.contains({owner, id}) || std::any_of(runs_.begin(), runs_.end(), [&](const Run& run) {
                   return id >= run.first && id <= run.last && run.owners.contains(owner);
               });
    }
    void add(const zCommandInfo& c) {
        if (c.lastId == c.id) {
            for (const QString& owner : c.owners) {
                singles_.insert({owner, c.id});
            }
        } else {
            runs_.push_back({c.id, c.lastId, c.owners});
        }
    }

private:
    struct Run {
        int first;
        int last;
        QStringList owners;
    };
    QSet<std::pair<QString, int>> singles_;
    std::vector<Run> runs_;
};

} // namespace

// Values are put in while a text is parsed, so this must come before load() or loadText(); strings
// already read keep the old value.
void zResources::setVariable(const QString& name, const QString& value) {
    variables_[name] = value;
}

// All five files must read and parse; the first that fails ends the loading, and this object keeps
// what it had. The scratch object gets the variables, as parsing needs them, but none of the old
// tables, so rows dropped from a file disappear.
bool zResources::load(const QString& folder, QString* error) {
    zResources read;
    read.variables_ = variables_;
    for (const char* name : {kCommandsFile, kMenusFile, kAcceleratorsFile, kStringsFile, kToolbarsFile}) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(name));
        QString why;
        const std::optional<QByteArray> bytes = readRegularFile(path, &why);
        if (!bytes) {
            if (error) {
                *error = u"Resursfilen %1 kan inte läsas: %2"_s.arg(QDir::toNativeSeparators(path), why);
            }
            return false;
        }
        if (!read.parse(path, QString::fromUtf8(*bytes), error)) {
            return false;
        }
    }
    read.folder_ = folder;
    *this = std::move(read);
    return true;
}

// Adds to the tables instead of replacing them, as the scratch object starts as a copy. A menu,
// key table, string or toolbar that is already there is a fault, and then the copy is dropped and
// this object unchanged.
bool zResources::loadText(const QString& file, const QString& text, QString* error) {
    zResources read = *this;
    if (!read.parse(file, text, error)) {
        return false;
    }
    *this = std::move(read);
    return true;
}

// Writes straight into the members as rows are read, so a fault halfway leaves some rows in. That
// is why both callers run it on a scratch object.
bool zResources::parse(const QString& file, const QString& text, QString* error) {
    const QString kind = fileKind(file);
    try {
        const std::vector<Line> lines = tokenize(kind, text, variables_);
        if (kind == QLatin1StringView(kCommandsFile)) {
            std::set<QString> names;
            OwnedIds owned(routes_);
            // State rows wait until the whole file is read, so a state may name commands that come
            // further down. The pointers hold because lines isn't changed after tokenizing.
            std::vector<std::pair<const Line*, QStringList>> states;
            for (const Line& line : lines) {
                const Reader r(kind, line);
                if (r.word(0) == u"state"_s) {
                    if (r.size() < 3) {
                        throw r.fault(u"väntade state <namn> <kommandonamn>..."_s);
                    }
                    QStringList members;
                    for (std::size_t i = 1; i < r.size(); ++i) {
                        members << r.word(i);
                    }
                    states.emplace_back(&line, members);
                    continue;
                }
                // The parts are id, name, owners, handler, flags, shortcut, icon and text; "-"
                // stands for none in the four before the text.
                r.expectEnd(8);
                zCommandInfo c;
                const QStringList run = r.word(0).split(u'-');
                if (run.size() == 2) {
                    // The two halves of 100-109 become a small row of their own, so number()
                    // checks their range and its message still gives the real row. That row must
                    // stay alive as long as its Reader.
                    const Line first{line.number, line.indent, {Token{run[0], false}, Token{run[1], false}}};
                    const Reader bounds(kind, first);
                    c.id = bounds.number(0);
                    c.lastId = bounds.number(1);
                    if (c.lastId <= c.id) {
                        throw r.fault(u"%1 är ingen följd av id"_s.arg(r.word(0)));
                    }
                } else {
                    c.id = c.lastId = r.number(0);
                }
                c.name = r.word(1);
                if (!isCommandName(c.name)) {
                    throw r.fault(u"namnet %1 ska skrivas k och versal (kSkrivUt)"_s.arg(c.name));
                }
                if (!names.insert(c.name).second) {
                    throw r.fault(u"namnet %1 finns redan"_s.arg(c.name));
                }
                c.owners = r.word(2).split(u',', Qt::SkipEmptyParts);
                const QString handler = r.optional(3);
                // With a colon the part lists handlers by owner, as in A:open,B:close; without one
                // the single name serves all the row's owners.
                if (handler.contains(u':')) {
                    for (const QString& pair : handler.split(u',', Qt::SkipEmptyParts)) {
                        const QStringList parts = pair.split(u':');
                        // The size is tested first, so parts[1] exists when it is read. An owner
                        // outside the row, or one given twice, is a fault.
                        if (parts.size() != 2 || parts[1].isEmpty() || !c.owners.contains(parts[0]) ||
                            !c.handlers.emplace(parts[0], parts[1]).second) {
                            throw r.fault(u"%1 är ingen hanterare för radens ägare"_s.arg(pair));
                        }
                    }
                } else {
                    c.handler = handler;
                }
                const QString flags = r.optional(4);
                for (const QString& flag : flags.split(u',', Qt::SkipEmptyParts)) {
                    if (flag == u"check"_s) {
                        c.checkable = true;
                    } else if (flag == u"checked"_s) {
                        c.checkable = c.checked = true;
                    } else if (flag == u"noform-child"_s) {
                        c.childWithoutForm = true;
                    } else if (flag == u"noform-done"_s) {
                        c.doneWithoutForm = true;
                    } else {
                        throw r.fault(u"okänd flagga %1"_s.arg(flag));
                    }
                }
                c.shortcutText = r.optional(5);
                c.icon = r.optional(6);
                c.text = r.quoted(7);
                for (const QString& owner : c.owners) {
                    if (owned.taken(owner, c.id) || owned.taken(owner, c.lastId)) {
                        throw r.fault(u"kommandot %1 finns redan för %2"_s.arg(r.word(0), owner));
                    }
                }
                // A run of the main window's ids is bound by the code that puts its items in the
                // menus (the recent documents); the table's menus name single ids.
                if (c.owners.contains(QString::fromUtf8(kMainCommandOwner)) && c.lastId == c.id) {
                    if (!commands_.emplace(c.id, c).second) {
                        throw r.fault(u"kommandot %1 finns redan"_s.arg(c.id));
                    }
                    mainHandlerIds_[c.handler].push_back(c.id);
                }
                // Done after the test of owners, so that an owner written twice in the row doesn't
                // clash with itself, and before the row is moved away.
                owned.add(c);
                routes_.push_back(std::move(c));
            }
            for (const auto& [line, members] : states) {
                const Reader r(kind, *line);
                // Indexing makes an empty list for a new state. A state row has at least one
                // command, so a list that isn't empty means the name was used before.
                std::vector<int>& ids = states_[members.front()];
                if (!ids.empty()) {
                    throw r.fault(u"tillståndet %1 finns redan"_s.arg(members.front()));
                }
                for (qsizetype i = 1; i < members.size(); ++i) {
                    const auto row = std::find_if(routes_.begin(), routes_.end(), [&](const zCommandInfo& c) {
                        return c.name == members[i];
                    });
                    if (row == routes_.end() || row->lastId != row->id) {
                        throw r.fault(
                            u"okänt kommando %1 i tillståndet %2"_s.arg(members[i], members.front()));
                    }
                    ids.push_back(row->id);
                }
            }
            // Every window binds its handlers by name as it is made: their ids are listed once.
            handlerIds_.clear();
            // Rebuilt from all rows, since routes_ also holds those of earlier texts; adding to
            // the old lists would give their ids twice. A run of 100-102 puts in three ids.
            for (const zCommandInfo& c : routes_) {
                for (qsizetype k = 0; k < c.owners.size(); ++k) {
                    const QString& owner = c.owners[k];
                    if (c.owners.indexOf(owner) != k) {
                        continue;
                    }
                    std::vector<int>& ids = handlerIds_[owner][c.handlerOf(owner)];
                    for (int id = c.id; id <= c.lastId; ++id) {
                        ids.push_back(id);
                    }
                }
            }
        } else if (kind == QLatin1StringView(kMenusFile)) {
            std::vector<std::pair<int, zMenuEntry*>> open; // (indent, entry whose entries follow)
            for (const Line& line : lines) {
                const Reader r(kind, line);
                if (r.word(0) == u"menu"_s) {
                    r.expectEnd(2);
                    const int id = r.number(1);
                    auto [it, added] = menus_.emplace(id, zMenuEntry{zMenuEntry::Popup, 0, QString(), {}});
                    if (!added) {
                        throw r.fault(u"menyn %1 finns redan"_s.arg(id));
                    }
                    open.assign(1, {line.indent, &it->second});
                    continue;
                }
                // An entry belongs to the nearest menu or popup above it with a smaller indent.
                // With the menu at 0, a popup at 2 and its items at 4, a row at 2 closes the popup
                // and joins the menu.
                while (!open.empty() && line.indent <= open.back().first) {
                    open.pop_back();
                }
                if (open.empty()) {
                    throw r.fault(u"raden hör inte till någon meny"_s);
                }
                zMenuEntry entry;
                if (r.word(0) == u"popup"_s) {
                    r.expectEnd(2);
                    entry.kind = zMenuEntry::Popup;
                    entry.title = r.quoted(1);
                } else if (r.word(0) == u"separator"_s) {
                    r.expectEnd(1);
                    entry.kind = zMenuEntry::Separator;
                } else {
                    r.expectEnd(1);
                    entry.command = r.number(0);
                }
                // Growing this list may move its entries, but the pointers on the stack stay good:
                // a popup in the same list was taken off when its sibling's row was met, and the
                // others lie in lists further up, which aren't touched.
                auto& siblings = open.back().second->entries;
                siblings.push_back(std::move(entry));
                if (siblings.back().kind == zMenuEntry::Popup) {
                    open.emplace_back(line.indent, &siblings.back());
                }
            }
        } else if (kind == QLatin1StringView(kAcceleratorsFile)) {
            std::vector<zAccelerator>* table = nullptr;
            std::set<QString> keysOfTable;
            for (const Line& line : lines) {
                const Reader r(kind, line);
                if (r.word(0) == u"table"_s) {
                    r.expectEnd(2);
                    const int id = r.number(1);
                    auto [it, added] = accelerators_.emplace(id, std::vector<zAccelerator>());
                    if (!added) {
                        throw r.fault(u"tangenttabellen %1 finns redan"_s.arg(id));
                    }
                    table = &it->second;
                    keysOfTable.clear();
                    continue;
                }
                if (!table) {
                    throw r.fault(u"raden hör inte till någon tangenttabell"_s);
                }
                r.expectEnd(3);
                zAccelerator a;
                a.keys = parseKeys(r, r.word(0));
                a.command = r.number(1);
                const QString route = r.word(2);
                if (route == u"menu"_s) {
                    a.route = zKeyRoute::Menu;
                } else if (route == u"frame"_s) {
                    a.route = zKeyRoute::Frame;
                } else if (route == u"child"_s) {
                    a.route = zKeyRoute::Child;
                } else {
                    throw r.fault(u"okänd väg %1 (menu, frame eller child)"_s.arg(route));
                }
                // Keys are compared in the form Qt writes them, so ctrl+p and Ctrl+P count as the
                // same key.
                if (!keysOfTable.insert(a.keys.toString(QKeySequence::PortableText)).second) {
                    throw r.fault(u"tangenten %1 finns redan i tabellen"_s.arg(r.word(0)));
                }
                table->push_back(a);
            }
        } else if (kind == QLatin1StringView(kStringsFile)) {
            QStringList* last = nullptr;
            for (const Line& line : lines) {
                const Reader r(kind, line);
                std::size_t first = 0;
                // A row that begins with an id starts a string; one that begins with a quoted text
                // goes on with the string above it.
                if (!r.at(0).quoted) {
                    const int id = r.number(0);
                    auto [it, added] = strings_.emplace(id, QStringList());
                    if (!added) {
                        throw r.fault(u"strängen %1 finns redan"_s.arg(id));
                    }
                    last = &it->second;
                    first = 1;
                    if (r.size() < 2) {
                        throw r.fault(u"strängen %1 saknar text"_s.arg(id));
                    }
                } else if (!last) {
                    throw r.fault(u"texten hör inte till någon sträng"_s);
                }
                // Each text becomes its own item: 7 "A" "B" gives two, which strings() returns
                // apart and string() joins with a newline.
                for (std::size_t i = first; i < r.size(); ++i) {
                    last->push_back(r.quoted(i));
                }
            }
        } else if (kind == QLatin1StringView(kToolbarsFile)) {
            zToolbarInfo* bar = nullptr;
            for (const Line& line : lines) {
                const Reader r(kind, line);
                const QString what = r.word(0);
                if (what == u"toolbar"_s) {
                    r.expectEnd(6);
                    zToolbarInfo info;
                    info.name = r.word(1);
                    if (r.word(2) != u"bitmap"_s || r.word(4) != u"cell"_s) {
                        throw r.fault(u"väntade toolbar <namn> bitmap <id> cell <bredd>x<höjd>"_s);
                    }
                    info.bitmap = r.number(3);
                    const QStringList size = r.word(5).split(u'x');
                    bool okW = false;
                    bool okH = false;
                    // value() gives an empty text when a part is missing and toInt() fails on it,
                    // so "16" reaches the test below without a read past the list.
                    info.cellWidth = size.value(0).toInt(&okW);
                    info.cellHeight = size.value(1).toInt(&okH);
                    if (size.size() != 2 || !okW || !okH || info.cellWidth < 1 || info.cellHeight < 1 ||
                        info.cellWidth > 256 || info.cellHeight > 256) {
                        throw r.fault(u"cellstorleken %1 ska skrivas <bredd>x<höjd>"_s.arg(r.word(5)));
                    }
                    auto [it, added] = toolbars_.emplace(info.name, info);
                    if (!added) {
                        throw r.fault(u"verktygsraden %1 finns redan"_s.arg(info.name));
                    }
                    bar = &it->second;
                    continue;
                }
                if (!bar) {
                    throw r.fault(u"raden hör inte till någon verktygsrad"_s);
                }
                zToolbarPart part;
                if (what == u"button"_s) {
                    part.kind = zToolbarPart::Button;
                    part.command = r.number(1);
                    part.cell = r.number(2, 0, 255);
                    // After command and cell the flags and the name may come in any order, so
                    // whether pressed has its toggle can be told when the row is done.
                    for (std::size_t i = 3; i < r.size(); ++i) {
                        if (r.at(i).quoted) {
                            part.name = r.quoted(i);
                            continue;
                        }
                        const QString flag = r.word(i);
                        if (flag == u"toggle"_s) {
                            part.toggle = true;
                        } else if (flag == u"pressed"_s) {
                            part.pressed = true;
                        } else {
                            throw r.fault(u"okänd flagga %1"_s.arg(flag));
                        }
                    }
                    if (part.pressed && !part.toggle) {
                        throw r.fault(u"bara en växlande knapp (toggle) kan vara intryckt"_s);
                    }
                } else if (what == u"combo"_s) {
                    r.expectEnd(4);
                    part.kind = zToolbarPart::Combo;
                    part.controlId = r.number(1);
                    part.stringId = r.number(2);
                    part.name = r.quoted(3);
                } else {
                    throw r.fault(u"okänd del %1 (button eller combo)"_s.arg(what));
                }
                bar->parts.push_back(part);
            }
        } else {
            throw Fault(kind, 0, u"okänd resursfil"_s);
        }
    } catch (const Fault& fault) {
        if (error) {
            *error = fault.message();
        }
        return false;
    }
    return true;
}

// Finds the main window's single ids; its runs and the other windows' commands are reached through
// route(). The pointer is good until a later load replaces the tables.
const zCommandInfo* zResources::command(int id) const {
    const auto it = commands_.find(id);
    return it == commands_.end() ? nullptr : &it->second;
}

std::vector<int> zResources::commandsOfHandler(const QString& name) const {
    const auto ids = mainHandlerIds_.find(name);
    return ids == mainHandlerIds_.end() ? std::vector<int>() : ids->second;
}

// When the row gives handlers by owner, an owner without one gets an empty name, not a common
// handler. With A:open for owners A and B, A gets open and B nothing.
QString zCommandInfo::handlerOf(const QString& owner) const {
    if (!owners.contains(owner)) {
        return {};
    }
    const auto it = handlers.find(owner);
    return it != handlers.end() ? it->second : handlers.empty() ? handler : QString();
}

const zCommandInfo* zResources::route(const QString& owner, int id) const {
    for (const zCommandInfo& c : routes_) {
        if (id >= c.id && id <= c.lastId && c.owners.contains(owner)) {
            return &c;
        }
    }
    return nullptr;
}

std::vector<int> zResources::commandsOfHandler(const QString& owner, const QString& name) const {
    const auto ofOwner = handlerIds_.find(owner);
    if (ofOwner == handlerIds_.end()) {
        return {};
    }
    const auto ids = ofOwner->second.find(name);
    return ids == ofOwner->second.end() ? std::vector<int>() : ids->second;
}

const std::vector<int>* zResources::state(const QString& name) const {
    const auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

const zMenuEntry* zResources::menu(int id) const {
    const auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : &it->second;
}

const std::vector<zAccelerator>* zResources::accelerators(int table) const {
    const auto it = accelerators_.find(table);
    return it == accelerators_.end() ? nullptr : &it->second;
}

QString zResources::string(int id) const {
    const auto it = strings_.find(id);
    return it == strings_.end() ? QString() : it->second.join(u'\n');
}

QStringList zResources::strings(int id) const {
    const auto it = strings_.find(id);
    return it == strings_.end() ? QStringList() : it->second;
}

const zToolbarInfo* zResources::toolbar(const QString& name) const {
    const auto it = toolbars_.find(name);
    return it == toolbars_.end() ? nullptr : &it->second;
}

// The result is kept even when it is null, so a missing or unreadable file is tried once. Without
// a folder nothing is read: an empty QDir path would mean the current directory.
QImage zResources::bitmap(int id) const {
    auto it = bitmaps_.find(id);
    if (it == bitmaps_.end()) {
        QImage image;
        if (!folder_.isEmpty()) {
            image = readImageFile(QDir(folder_).filePath(bitmapFileName(id)));
        }
        it = bitmaps_.emplace(id, image).first;
    }
    return it->second;
}

namespace {

// An icon read from its file the first time it is drawn or asked about. Most of the icons made
// while the program starts (its menu items', its windows') are not drawn until later, if at all.
class FileIconEngine : public QIconEngine {
public:
    explicit FileIconEngine(QString file) : file_(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        icon().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Its file is there: not null until a reading says otherwise, so that setting it as a window's
    // icon does not read it.
    bool isNull() override { return read_ && read_->isNull(); }
    QString key() const override { return QStringLiteral("zFileIcon"); }
    // The copy takes along what has been read, so it doesn't read the file again; an unread one
    // reads for itself. The caller owns it.
    QIconEngine* clone() const override { return new FileIconEngine(*this); }

private:
    // An empty optional means not read yet, a null icon that the reading failed; the second is
    // kept, so a bad file isn't tried again at each drawing.
    QIcon& icon() {
        if (!read_) {
            const QImage image = readImageFile(file_);
            read_ = image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
        }
        return *read_;
    }

    QString file_;
    std::optional<QIcon> read_;
};

} // namespace

QIcon zResources::icon(int id) const {
    // The file is looked for now but read later, so a missing one gives a null icon at once. QIcon
    // owns the engine.
    const QString file = QDir(folder_).filePath(iconFileName(id));
    return folder_.isEmpty() || !QFileInfo::exists(file) ? QIcon() : QIcon(new FileIconEngine(file));
}

// Collects the faults it finds instead of stopping at the first. The rows point into other tables,
// so run it when all are loaded; parse() sees one file at a time and can't do this.
QStringList zResources::crossReferenceFaults() const {
    QStringList faults;
    // A lambda has no name for itself, so it is handed in as self to go down into popups. The
    // menu's own root entry isn't tested, just what lies below it.
    const auto checkMenu = [&](const auto& self, int menuId, const zMenuEntry& entry) -> void {
        for (const zMenuEntry& e : entry.entries) {
            if (e.kind == zMenuEntry::Item && !command(e.command)) {
                faults << u"Menyn %1 har kommandot %2, som inte finns i kommandotabellen"_s.arg(menuId).arg(
                    e.command);
            }
            self(self, menuId, e);
        }
    };
    for (const auto& [id, m] : menus_) {
        checkMenu(checkMenu, id, m);
    }
    for (const auto& [id, table] : accelerators_) {
        for (const zAccelerator& a : table) {
            if (a.route == zKeyRoute::Menu && !command(a.command)) {
                faults << u"Tangenten %1 i tabell %2 går till menykommandot %3, som inte finns"_s.arg(
                    a.keys.toString(QKeySequence::PortableText), QString::number(id),
                    QString::number(a.command));
            }
        }
    }
    for (const auto& [name, bar] : toolbars_) {
        // Two buttons may show the same cell when they run the same command; with different
        // commands the user couldn't tell them apart by the picture.
        std::map<int, int> cells; // cell -> command
        for (const zToolbarPart& part : bar.parts) {
            if (part.kind == zToolbarPart::Combo) {
                if (!hasString(part.stringId)) {
                    faults << u"Verktygsraden %1 har en lista med strängen %2, som inte finns"_s.arg(name)
                                  .arg(part.stringId);
                }
                continue;
            }
            const zCommandInfo* c = command(part.command);
            if (!c) {
                faults << u"Verktygsraden %1 har kommandot %2, som inte finns"_s.arg(name).arg(part.command);
            } else if (c->icon.isEmpty()) {
                faults << u"Kommandot %1 på verktygsraden %2 saknar bild"_s.arg(part.command).arg(name);
            }
            const auto [it, added] = cells.emplace(part.cell, part.command);
            if (!added && it->second != part.command) {
                faults << u"Verktygsraden %1 visar cell %2 för två kommandon"_s.arg(name).arg(part.cell);
            }
        }
    }
    return faults;
}

// Callers get a reference in any case: the static empty object stands in when none is installed.
// The installed object isn't copied, so it has to outlive its use.
const zResources& kitResources() {
    static const zResources empty;
    const zResources* installed = InstalledObject<const zResources>::get();
    return installed ? *installed : empty;
}

const zResources* setKitResources(const zResources* resources) {
    return InstalledObject<const zResources>::install(resources);
}
