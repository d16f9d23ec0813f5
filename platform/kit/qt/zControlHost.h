#pragma once
// The controls of one surface (a dialog, a notebook page, a resource window): built from a
// layout in creation order with their ids, kinds and styles, found by id, bound to the members of
// the window that owns them, and loaded and stored together. The tab order is the creation order
// of the controls that are tab stops.
//
// A window declares its controls in its layout and binds its members in its constructor:
//
//     DSok::DSok(QWidget* parent) : zFormDialog(parent, 697) {
//         bindText(108, &searchText_);
//         bindRadioGroup(161, &searchField_);
//         onButton(129, [this](int) { searchAgain_ = 1; confirm(); return 1; });
//     }

#include "platform/kit/qt/zControl.h"
#include "platform/kit/qt/zDialogUnits.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;
class zRadioGroup;

class zControlHost {
public:
    zControlHost(const zControlHost&) = delete;
    zControlHost& operator=(const zControlHost&) = delete;
    virtual ~zControlHost();

    // The resource id of the layout the controls came from (0 without one).
    int resourceId() const { return resourceId_; }
    const zDialogUnits& units() const { return units_; }
    QWidget* surface() const { return surface_; }

    // Every control in creation order.
    const std::vector<zControl*>& controls() const { return controls_; }
    // The first control with the id, or none.
    zControl* control(int id) const;
    zControl* controlNamed(const std::string& name) const;
    template <class T> T* controlAs(int id) const { return dynamic_cast<T*>(control(id)); }
    // The control of this surface that a widget belongs to, or none.
    zControl* controlOf(QWidget* widget) const;
    // The radio group of a radio button.
    zRadioGroup* radioGroupOf(int id) const;
    // A control made by the program joins the surface, after the others in the order.
    void addControl(zControl* control);

    // Binding: the control shows the member and stores into it. Each answers false, after a
    // message, when the surface has no control of that id and kind.
    bool bindText(int id, RWCString* storage, const RWCString& picture = RWCString());
    bool bindNumber(int id, double* storage, const RWCString& picture = RWCString());
    bool bindCheck(int id, int* storage);
    // The group of the radio button with the id holds the id of its chosen button.
    bool bindRadioGroup(int id, int* storage);
    // A combo box or list box holds the text of its chosen entry.
    bool bindChoice(int id, RWCString* storage);

    // Every control shows its storage.
    void showData();
    // Every control stores its content. At the first that does not fit the storing stops, that
    // control gets the focus with the characters that do not fit selected, and the answer is false.
    bool storeData();

    // The help topic of the surface (its layout's, unless the program set another) and the id of
    // its button "Hjälp" (0: none), which opens that topic whatever handler the button has.
    int helpTopic() const { return helpTopic_; }
    void setHelpTopic(int topic) { helpTopic_ = topic; }
    int helpButtonId() const { return helpButton_; }
    // Shows the surface's topic; false without one.
    bool showHelpTopic() const;

    // A handler for presses of a button; it answers nonzero when it has handled the press, so that
    // the window's own handling of the button does not follow.
    void onButton(int id, std::function<int(int id)> handler);

protected:
    explicit zControlHost(QWidget* surface);
    // Sets the surface's font and size and creates the layout's controls on it.
    void buildControls(const zDialogLayout& layout);
    // A button of the surface was pressed.
    virtual void buttonPressed(int id);
    // The button's handler, when it has one; 0 when none handled the press.
    int runButtonHandler(int id);

private:
    zControl* createControl(const zControlLayout& layout);
    // Gives the control at the index of the layout (the layout's controls start at `first` of the
    // surface's) the name a screen reader reads: the label a person sees beside it (see
    // controlLabel), unless it shows a text of its own.
    void nameControl(const zDialogLayout& layout, std::size_t first, std::size_t index, zControl* control);
    void hookButton(zControl* control);
    void reportMissing(const char* operation, int id) const;

    QWidget* surface_;
    int resourceId_ = 0;
    int helpTopic_ = 0;
    int helpButton_ = 0;
    zDialogUnits units_;
    std::vector<zControl*> controls_;
    std::vector<std::unique_ptr<zRadioGroup>> radioGroups_;
    std::map<int, std::function<int(int)>> handlers_;
};
