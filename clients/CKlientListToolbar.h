#pragma once
// The client register's toolbar: seventeen buttons at their places along the window's top, each
// with its picture from the register's image strip and a tool tip, calling the window's operation
// for its button id (the ids are the buttons' own, not commands: 13107 is "new client" here).

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>

class CToolButton;
class zBitmap;
class zResources;

class CKlientListToolbar : public QWidget {
public:
    struct Button {
        int id;
        int x;
        int pictureX;
        const char* picture; // the icon source's base name
    };
    static constexpr int kHeight = 27;
    static const std::array<Button, 17>& buttons();

    // `clicked` gets the id of the button the user clicks; the tool tips are the strings of the
    // buttons' ids.
    CKlientListToolbar(QWidget* window, std::function<void(int)> clicked, const zResources& resources);
    ~CKlientListToolbar() override;

    CToolButton* button(int id) const;
    void enableButton(int id, bool enabled);
    // The strip of the buttons' pictures, 16 x 16 each at its picture x.
    const zBitmap& strip() const { return *strip_; }

private:
    std::unique_ptr<zBitmap> strip_;
    std::map<int, CToolButton*> buttons_;
};
