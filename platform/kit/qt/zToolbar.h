#pragma once
// The kit's toolbar, built from a toolbar of the resource tables: buttons whose pictures are cells
// of an image strip and that send their command ids, and drop-down lists. Buttons start enabled;
// the frame greys the ones whose commands no handler answers. A list stays greyed until a handler
// for its choices is set.

#include "platform/kit/qt/zResources.h"

#include <QToolBar>

#include <functional>
#include <map>
#include <vector>

class QComboBox;
class QToolButton;

class zToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit zToolbar(const QString& name, const zResources& resources = kitResources(),
                      QWidget* parent = nullptr);

    // Buttons by command id.
    QToolButton* button(int id) const;
    std::vector<int> buttonIds() const;
    void enableButton(int id, bool enabled);
    bool isButtonEnabled(int id) const;
    void setButtonPressed(int id, bool pressed);
    bool isButtonPressed(int id) const;

    // Lists by control id.
    QComboBox* comboBox(int controlId) const;
    // Called with the entry's index and text when the user chooses an entry; enables the list.
    void onComboChosen(int controlId, std::function<void(int, const QString&)> handler);

    // Cell `cell` of an image strip whose cells are `cellSize` large; a null pixmap when the strip
    // does not reach that far.
    static QPixmap cellOf(const QImage& strip, int cell, QSize cellSize);

Q_SIGNALS:
    void commandChosen(int id);

private:
    std::map<int, QToolButton*> buttons_;
    std::vector<int> order_;
    std::map<int, QComboBox*> combos_;
};
