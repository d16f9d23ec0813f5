// The zoom box of the main toolbar: the stored zoom at start, the user's choice, the zoom commands
// of the form windows, and the zoom stored when the window goes.

#include "app/WMain.h"

#include "app/MainFrameResources.h"
#include "app/ZoomBox.h"
#include "core/CProgramSettings.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "framework/main/TQMainFormWindow.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zToolbar.h"

#include <QComboBox>

QComboBox* WMain::zoomBox() const {
    return mainToolbar_ ? mainToolbar_->comboBox(kZoomBoxId) : nullptr;
}

void WMain::selectZoomEntry(int index) {
    if (QComboBox* box = zoomBox(); box && index >= 0 && index < box->count()) {
        box->setCurrentIndex(index);
    }
}

std::int32_t WMain::applyZoomBox() {
    // Without a box the frame's own factor stands for the choice.
    const RWCString text =
        zoomBox() ? toRWCString(zoomBox()->currentText()) : RWCString(std::to_string(zoomX()));
    const CZoomFactors factors = zoomFactorsOfText(text);
    setZoomFactors(factors.x, factors.y);
    // The active form window is laid out again with the new factors.
    if (TQMainFormWindow* window = activeFormExterior()) {
        window->setZoom(factors.x, factors.y);
    }
    return 1;
}

std::int32_t WMain::setZoom(RequestRecord& command) {
    const std::int32_t answer = TQMain::setZoom(command);
    const int percent = zoomCommandPercent(command.id);
    if (answer == 0 && percent >= 0) {
        // The framework's zoom commands set the per-cent value in both factors.
        setZoomFactors(static_cast<float>(percent), static_cast<float>(percent));
    }
    if (zoomBox()) {
        selectZoomEntry(zoomCommandEntry(zoomX()));
    }
    applyZoomBox();
    return 1;
}

void WMain::storeZoom() {
    RWCString text;
    if (zoomBox()) {
        text = toRWCString(zoomBox()->currentText());
    } else {
        text = zoomX() == 0.0F ? RWCString("Bredd") : intToString(static_cast<int>(zoomX()));
    }
    const CZoomStored stored = zoomStoredValues(text, zoomX(), zoomY());
    CProgramSettings settings(kProgramYear);
    settings.setSettingZoomSkalFaktorX(stored.x);
    settings.setSettingZoomSkalFaktorY(stored.y);
}
