#include "platform/kit/qt/zAccessible.h"

#include "platform/kit/qt/zListControls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// A combo box as the screen reader meets it: its name is its label (the accessible name the
// layout gave it, or its buddy's text), its value the chosen entry; its children are the list of
// entries and, when it has one, its line; pressing it opens the list.
class zAccessibleComboBox : public QAccessibleWidget {
public:
    explicit zAccessibleComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text()
                                                                : combo()->currentText();
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(combo()->view());
        }
        if (index == 1 && combo()->lineEdit()) {
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) {
            return -1;
        }
        if (child->object() == combo()->view()) {
            return 0;
        }
        if (combo()->lineEdit() && child->object() == combo()->lineEdit()) {
            return 1;
        }
        return -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(object()); }
};

QAccessibleInterface* kitAccessible(const QString& className, QObject* object) {
    if (object && object->isWidgetType() && className == QLatin1StringView("zComboBox")) {
        return new zAccessibleComboBox(static_cast<zComboBox*>(object));
    }
    return nullptr;
}

} // namespace

void zInstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(kitAccessible);
        return true;
    }();
    static_cast<void>(installed);
}
