/*
 * Converts text one unit at a time through the code page table, so lengths agree in both
 * directions. The exact conversion is built from the two plain ones.
 */
#include "platform/kit/qt/QtText.h"

#include "platform/rw/cp1252.h"

QString toQString(const RWCString& text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.length()));
    for (const char c : text.view()) {
        result.append(QChar(static_cast<char16_t>(cp1252ToUnicode(c))));
    }
    return result;
}

QString toQString(const char* text) {
    return toQString(RWCString(text));
}

RWCString toRWCString(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Walks UTF-16 units, so a character stored as a surrogate pair gives two bytes.
    for (const QChar c : text) {
        bytes.push_back(unicodeToCp1252(c.unicode()));
    }
    return RWCString(bytes);
}

std::optional<RWCString> toRWCStringExactly(const QString& text) {
    RWCString converted = toRWCString(text);
    // Comparing the round trip finds lost characters without mistaking a genuine "?" for one,
    // since that crosses back equal.
    if (toQString(converted) != text) {
        return std::nullopt;
    }
    return converted;
}

QString withoutMnemonics(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size()) {
            // Stepping past the mark copies the next character unexamined, so "A&&B" gives "A&B".
            ++i;
        }
        shown += text.at(i);
    }
    return shown;
}
