/*
 * Builds a bar in the constructor from the resource entry of the given name, and afterwards
 * answers for its buttons and lists by id. Each part becomes either a combo box, kept by control
 * id, or a button, kept by command id. Clicks leave as commandChosen, while list choices go to the
 * handler set with onComboChosen. Calls with an unknown id do nothing, or answer null or false.
 */
#include "platform/kit/qt/zToolbar.h"

#include "platform/kit/qt/QtText.h"

#include <QComboBox>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The menu text as a button's name: without the mnemonic and the trailing dots.
QString plainText(const QString& menuText) {
    QString text = withoutMnemonics(menuText);
    // "Spara som..." becomes "Spara som"; the final trim takes blanks that stood before the dots.
    while (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text.trimmed();
}

} // namespace

zToolbar::zToolbar(const QString& name, const zResources& resources, QWidget* parent) : QToolBar(parent) {
    setObjectName(name);
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // An unknown name leaves an empty bar that still has its object name and fixed position.
    const zToolbarInfo* info = resources.toolbar(name);
    if (!info) {
        return;
    }
    const QSize cellSize(info->cellWidth, info->cellHeight);
    setIconSize(cellSize);
    const QImage strip = resources.bitmap(info->bitmap);
    for (const zToolbarPart& part : info->parts) {
        if (part.kind == zToolbarPart::Combo) {
            auto* combo = new QComboBox(this);
            combo->setObjectName(u"combo%1"_s.arg(part.controlId));
            combo->addItems(resources.strings(part.stringId));
            combo->setCurrentIndex(0);
            combo->setAccessibleName(part.name);
            combo->setToolTip(part.name);
            combo->setEnabled(false);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            addWidget(combo);
            combos_[part.controlId] = combo;
            continue;
        }
        auto* button = new QToolButton(this);
        const int id = part.command;
        button->setObjectName(u"button%1"_s.arg(id));
        button->setAutoRaise(true);
        button->setIconSize(cellSize);
        button->setIcon(QIcon(cellOf(strip, part.cell, cellSize)));
        const zCommandInfo* command = resources.command(id);
        // The name comes from the part itself, else from the command's menu text, else from the
        // bare id, so that the tool tip and accessible name are not left empty for want of a part
        // name.
        const QString text = !part.name.isEmpty() ? part.name
                             : command            ? plainText(command->text)
                                                  : QString::number(id);
        button->setAccessibleName(text);
        button->setToolTip(text);
        if (resources.hasString(id)) {
            button->setStatusTip(resources.string(id));
        }
        button->setCheckable(part.toggle);
        button->setChecked(part.pressed);
        // Listens to clicked, which setChecked does not send, so setButtonPressed can follow the
        // program's state without issuing the command again.
        connect(button, &QToolButton::clicked, this, [this, id] { Q_EMIT commandChosen(id); });
        addWidget(button);
        buttons_[id] = button;
        order_.push_back(id);
    }
}

QPixmap zToolbar::cellOf(const QImage& strip, int cell, QSize cellSize) {
    // The cells lie side by side in one row: cell 2 of 16 by 15 cells starts at x = 32 and needs a
    // strip at least 48 wide and 15 high.
    const QRect area(cell * cellSize.width(), 0, cellSize.width(), cellSize.height());
    if (strip.isNull() || !strip.rect().contains(area)) {
        return QPixmap();
    }
    return QPixmap::fromImage(strip.copy(area));
}

QToolButton* zToolbar::button(int id) const {
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

std::vector<int> zToolbar::buttonIds() const {
    return order_;
}

void zToolbar::enableButton(int id, bool enabled) {
    if (QToolButton* b = button(id)) {
        b->setEnabled(enabled);
    }
}

bool zToolbar::isButtonEnabled(int id) const {
    const QToolButton* b = button(id);
    // Qt also answers false while the bar itself is disabled, whatever was set for the button.
    return b && b->isEnabled();
}

void zToolbar::setButtonPressed(int id, bool pressed) {
    if (QToolButton* b = button(id)) {
        // Has an effect on toggle buttons alone, as Qt ignores setChecked on a button that is not
        // checkable.
        b->setChecked(pressed);
    }
}

bool zToolbar::isButtonPressed(int id) const {
    const QToolButton* b = button(id);
    return b && b->isChecked();
}

QComboBox* zToolbar::comboBox(int controlId) const {
    const auto it = combos_.find(controlId);
    return it == combos_.end() ? nullptr : it->second;
}

void zToolbar::onComboChosen(int controlId, std::function<void(int, const QString&)> handler) {
    QComboBox* combo = comboBox(controlId);
    if (!combo) {
        return;
    }
    // Drops the handler set before, so that a second call replaces it; otherwise both would run on
    // a choice. The signal activated comes from the user's choices, not from setCurrentIndex.
    disconnect(combo, &QComboBox::activated, this, nullptr);
    connect(combo, &QComboBox::activated, this,
            [combo, handler = std::move(handler)](int index) { handler(index, combo->itemText(index)); });
    combo->setEnabled(true);
}
