/*
 * Creates an MDI child window captioned with the title converted to Qt text.
 */
#include "forms/view/CResourceChildFrame.h"

#include "platform/kit/qt/QtText.h"
#include "platform/rw/RWCString.h"

CResourceChildFrame::CResourceChildFrame(QWidget* parent, const RWCString& title) : QMdiSubWindow(parent) {
    setWindowTitle(toQString(title));
}
