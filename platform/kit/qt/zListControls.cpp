#include "platform/kit/qt/zListControls.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zAccessible.h"

#include <QLineEdit>

namespace {

// A character's place in the order of sorted lists: letters without regard to case, Å Ä Ö after Z
// (and Æ Ø as Ä Ö), other accented letters with their plain letter.
int orderKey(QChar c) {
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

template <class List> int sortedPlace(const List& list, int count, const QString& text) {
    int place = 0;
    while (place < count && zCompareListTexts(list.itemText(place), text) <= 0) {
        ++place;
    }
    return place;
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
