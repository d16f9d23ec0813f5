/*
 * Both functions share the one InstalledObject slot for TQMain.
 */
#include "forms/view/MainFrameAccess.h"

#include "platform/services/InstalledObject.h"

TQMain* getMainFrame() {
    return InstalledObject<TQMain>::get();
}

TQMain* setMainFrame(TQMain* frame) {
    return InstalledObject<TQMain>::install(frame);
}
