#pragma once
// The floating toolbox of a form window, "Verktygslåda": four tabs over a bar of image buttons
// that go to the first, previous, next or last page, copy or enclosure, edit the text of the
// focused field, switch full-screen mode and open the help. Each button sends one command to the
// main frame. The form window makes the toolbox when the toolbox is switched on, places it where
// the settings say and destroys it when it is switched off, storing its place and tab.

#include "core/CRegistry.h"
#include "platform/kit/qt/zBitmap.h"
#include "platform/kit/qt/zGeometry.h"
#include "platform/kit/zEvH.h"

#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>

class CProgramSettings;
class CToolButton;
class zTabCtrl;

// Where the toolbox sends its commands: the main frame, reached through the form window. Without
// one the toolbox sends them to the application's main frame itself.
class CToolPaletteTarget {
public:
    virtual ~CToolPaletteTarget() = default;
    // Carries out the command; its answer, 0 when nobody handled it.
    virtual std::int32_t sendToMainFrame(RequestRecord& command) = 0;
};

// The bar of the toolbox: three row labels and 23 buttons cut from the image strip, each shown on
// one tab only.
class CToolbarPalette : public QWidget {
public:
    // The bar owns the strip: 23 images of 16 x 16 side by side.
    CToolbarPalette(QWidget* parent, std::unique_ptr<zBitmap> strip);
    ~CToolbarPalette() override;

    // The children by id: labels 151-153, buttons 100-122; none for another id.
    QWidget* child(std::int32_t id) const;
    CToolButton* button(std::int32_t id) const;
    // The box of all children, shown or not: left and top the smallest, width and height one more
    // than the largest right and bottom less the smallest left and top (all 0 without children).
    struct Bounds {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    Bounds getChildBounds() const;
    // Shows the children of the tab (1 to 4) and hides the others.
    void showTab(std::int32_t tab);

private:
    std::unique_ptr<zBitmap> strip_;
    std::map<std::int32_t, QWidget*> children_;
};

class CToolPalette : public QWidget {
public:
    // The id of the tab control.
    static constexpr std::int32_t kTabControlId = 101;

    // Centred over the form window, which owns it; the commands go to `target` (not owned).
    explicit CToolPalette(QWidget* formWindow, CToolPaletteTarget* target = nullptr);
    ~CToolPalette() override;

    // Set by the form window before placeAndShow: the screen position (0 and 0: keep the present
    // one), the tab to select (1 to 4) and the command sent when the user closes the toolbox.
    std::int32_t placeX = 0;
    std::int32_t placeY = 0;
    std::int32_t currentTab = 1;
    std::int32_t closeCommand = 0;

    // Moves and sizes the toolbox for its bar and tabs, selects the current tab (1 for a tab of 0
    // or below) and shows it without taking the focus from the form.
    void placeAndShow();
    // The tab control's choice: the bar shows that tab's children.
    void showTab(std::int32_t tab);
    // The id of the selected tab; 0 when none is.
    std::int32_t selectedTab() const;
    // A button pressed: its command goes to the main frame, whose answer comes back; 0 for an id
    // that is no button of the toolbox.
    std::int32_t handleCommand(std::int32_t buttonId);
    // The command a button sends; 0 for none.
    static std::int32_t commandOfButton(std::int32_t buttonId);

    CToolbarPalette* toolbar() const { return toolbar_; }
    zTabCtrl* tabControl() const { return tabs_; }

protected:
    // The close box sends the close command to the main frame; the form window then destroys the
    // toolbox. The toolbox does not close itself.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::int32_t send(std::int32_t command);
    void layoutChildren();

    CToolPaletteTarget* target_;
    CToolbarPalette* toolbar_;
    zTabCtrl* tabs_;
};

// The settings keys the form window keeps the toolbox's place and tab under.
struct CToolboxKeys {
    RWCString x;
    RWCString y;
    RWCString tab;
    // huvudFonster\verktygsladaX, ...Y and ...Flik under the settings' year key.
    static CToolboxKeys of(const CProgramSettings& settings);
};
// The stored place and tab into the toolbox (0 for a missing key).
void readToolboxPlacement(CToolPalette& palette, CRegistry& registry, const CToolboxKeys& keys);
// The toolbox's place on the screen and its selected tab into the settings.
void storeToolboxPlacement(const CToolPalette& palette, CRegistry& registry, const CToolboxKeys& keys);
