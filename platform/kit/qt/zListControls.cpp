#include "platform/kit/qt/zListControls.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zAccessible.h"

#include <QLineEdit>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

namespace {

// A character's place in the order of sorted lists: letters without regard to case, Å Ä Ö after Z
// (and Æ Ø as Ä Ö), other accented letters with their plain letter.
int orderKeyOf(QChar c) {
    const char16_t u = c.toUpper().unicode();
    switch (u) {
    case u'Å':
        return 0x10000 + 1;
    case u'Ä':
    case u'Æ':
        return 0x10000 + 2;
    case u'Ö':
    case u'Ø':
        return 0x10000 + 3;
    default:
        break;
    }
    const QString plain = QString(QChar(u)).normalized(QString::NormalizationForm_D);
    return plain.isEmpty() ? u : plain.at(0).unicode();
}

// The letters of the Latin alphabets, by far the most of what a list holds, are looked up: the
// decomposition of a letter is the slow part of its key.
constexpr char16_t kLookedUp = 0x250;

int orderKey(QChar c) {
    static const std::array<int, kLookedUp> keys = [] {
        std::array<int, kLookedUp> table{};
        for (char16_t u = 0; u < kLookedUp; ++u) {
            table[u] = orderKeyOf(QChar(u));
        }
        return table;
    }();
    return c.unicode() < kLookedUp ? keys[c.unicode()] : orderKeyOf(c);
}

// A text's keys, one a character: two texts compare as their keys do, the shorter first when one
// begins the other.
std::u32string keysOf(const QString& text) {
    std::u32string keys(static_cast<std::size_t>(text.size()), U'\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        keys[static_cast<std::size_t>(i)] = static_cast<char32_t>(orderKey(text.at(i)));
    }
    return keys;
}

// The indices of the texts in their sorted order, texts of one place in the order given.
std::vector<int> sortedOrder(const QStringList& texts) {
    std::vector<std::u32string> keys;
    keys.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        keys.push_back(keysOf(text));
    }
    std::vector<int> order(static_cast<std::size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    return order;
}

// The place after every entry that does not sort after the text (the entries are in order).
template <class List> int sortedPlace(const List& list, int count, const QString& text) {
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (zCompareListTexts(list.itemText(middle), text) <= 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

// Puts `texts` into a list whose entries are in order, each in the place addString gives it: the
// texts sorted once, then each run of them that goes between the same two entries inserted in one
// call, the last run first so that the places of the runs before it stay. Answers where the first
// text given went: its place among the entries before, moved on by the texts sorted before it.
template <class List, class Insert>
int insertSorted(const List& list, int count, const QStringList& texts, const Insert& insert) {
    const std::vector<int> order = sortedOrder(texts);
    std::vector<int> places(order.size());
    int firstAt = -1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        places[k] = sortedPlace(list, count, texts.at(order[k]));
        if (order[k] == 0) {
            firstAt = places[k] + static_cast<int>(k);
        }
    }
    std::size_t end = order.size();
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && places[begin - 1] == places[end - 1]) {
            --begin;
        }
        QStringList run;
        run.reserve(static_cast<qsizetype>(end - begin));
        for (std::size_t k = begin; k < end; ++k) {
            run.append(texts.at(order[k]));
        }
        insert(places[end - 1], run);
        end = begin;
    }
    return firstAt;
}

struct ComboTexts {
    const QComboBox& box;
    QString itemText(int i) const { return box.itemText(i); }
};

struct ListTexts {
    const QListWidget& list;
    QString itemText(int i) const { return list.item(i)->text(); }
};

template <class List> int firstBeginningWith(const List& list, int count, const QString& text) {
    for (int i = 0; i < count; ++i) {
        if (list.itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return -1;
}

} // namespace

int zCompareListTexts(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int ka = orderKey(a.at(i));
        const int kb = orderKey(b.at(i));
        if (ka != kb) {
            return ka < kb ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void zSortListTexts(QStringList& texts) {
    const std::vector<int> order = sortedOrder(texts);
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const int i : order) {
        sorted.append(texts.at(i));
    }
    texts = std::move(sorted);
}

QStringList zQStringsOf(const std::vector<RWCString>& texts) {
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(texts.size()));
    for (const RWCString& text : texts) {
        entries.append(toQString(text));
    }
    return entries;
}

zComboBox::zComboBox(QWidget* parent, const zControlLayout& layout) : QComboBox(parent), zControl(layout) {
    zInstallAccessibility();
    setEditable(layout.kind == zControlKind::DropDown);
    setMaxVisibleItems(6);
    setInsertPolicy(QComboBox::NoInsert);
    if (isEditable() && layout.limit > 0) {
        lineEdit()->setMaxLength(layout.limit);
    }
}

int zComboBox::addString(const RWCString& text) {
    const QString entry = toQString(text);
    const int place = hasStyle(zStyle::Sorted) ? sortedPlace(ComboTexts{*this}, count(), entry) : count();
    insertItem(place, entry);
    return place;
}

void zComboBox::addStrings(const std::vector<RWCString>& texts) {
    if (texts.empty()) {
        return;
    }
    const bool wasEmpty = count() == 0;
    const QStringList entries = zQStringsOf(texts);
    if (!hasStyle(zStyle::Sorted)) {
        insertItems(count(), entries);
        return;
    }
    const int firstAt = insertSorted(ComboTexts{*this}, count(), entries,
                                     [this](int place, const QStringList& run) { insertItems(place, run); });
    // An empty list chooses the first entry added to it, wherever the later ones go.
    if (wasEmpty && currentIndex() >= 0) {
        setCurrentIndex(firstAt);
    }
}

void zComboBox::setStrings(const std::vector<RWCString>& texts) {
    clear();
    addStrings(texts);
}

RWCString zComboBox::entryText(int index) const {
    return index >= 0 && index < count() ? toRWCString(itemText(index)) : RWCString();
}

int zComboBox::selectString(const RWCString& text) {
    const int index = text.isNull() ? -1 : firstBeginningWith(ComboTexts{*this}, count(), toQString(text));
    if (index >= 0) {
        setCurrentIndex(index);
    }
    return index;
}

RWCString zComboBox::text() const {
    return toRWCString(currentText());
}

void zComboBox::setText(const RWCString& text) {
    if (isEditable()) {
        setEditText(toQString(text));
    } else {
        selectString(text);
    }
}

void zComboBox::load() {
    if (storage_) {
        setText(*storage_);
    }
}

bool zComboBox::store() {
    if (storage_) {
        *storage_ = text();
    }
    return true;
}

RWCString zComboBox::selectedText() const {
    return isEditable() ? toRWCString(lineEdit()->selectedText()) : RWCString();
}

void zComboBox::replaceSelection(const RWCString& text) {
    if (isEditable()) {
        lineEdit()->insert(toQString(text));
    }
}

void zComboBox::cut() {
    if (isEditable()) {
        lineEdit()->cut();
    }
}

void zComboBox::copy() {
    if (isEditable()) {
        lineEdit()->copy();
    }
}

void zComboBox::paste() {
    if (isEditable()) {
        lineEdit()->paste();
    }
}

zListBox::zListBox(QWidget* parent, const zControlLayout& layout) : QListWidget(parent), zControl(layout) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

int zListBox::addString(const RWCString& text) {
    const QString entry = toQString(text);
    const int place = hasStyle(zStyle::Sorted) ? sortedPlace(ListTexts{*this}, count(), entry) : count();
    insertItem(place, entry);
    return place;
}

void zListBox::addStrings(const std::vector<RWCString>& texts) {
    if (texts.empty()) {
        return;
    }
    const QStringList entries = zQStringsOf(texts);
    if (!hasStyle(zStyle::Sorted)) {
        insertItems(count(), entries);
        return;
    }
    insertSorted(ListTexts{*this}, count(), entries,
                 [this](int place, const QStringList& run) { insertItems(place, run); });
}

void zListBox::setStrings(const std::vector<RWCString>& texts) {
    clear();
    addStrings(texts);
}

RWCString zListBox::entryText(int index) const {
    return index >= 0 && index < count() ? toRWCString(item(index)->text()) : RWCString();
}

int zListBox::selectString(const RWCString& text) {
    const int index = text.isNull() ? -1 : firstBeginningWith(ListTexts{*this}, count(), toQString(text));
    if (index >= 0) {
        setCurrentRow(index);
    }
    return index;
}

RWCString zListBox::text() const {
    return entryText(currentRow());
}

void zListBox::load() {
    if (storage_) {
        selectString(*storage_);
    }
}

bool zListBox::store() {
    if (storage_) {
        *storage_ = text();
    }
    return true;
}
