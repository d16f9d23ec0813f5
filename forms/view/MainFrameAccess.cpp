#include "forms/view/MainFrameAccess.h"

namespace {

TQMain* mainFrame = nullptr;

} // namespace

TQMain* getMainFrame() {
    return mainFrame;
}

TQMain* setMainFrame(TQMain* frame) {
    TQMain* previous = mainFrame;
    mainFrame = frame;
    return previous;
}
