/*
 * Replaces one register window by another and hands each new one the command, printing and dialog
 * objects set so far, so those are set before a window is opened. Remaking goes straight through
 * open(), or by a posted call that runs from the event loop.
 */
#include "clients/CKlientlistaOpener.h"

#include "clients/KlientlistaTable1.h"
#include "clients/WKlientlista.h"
#include "platform/kit/qt/zMDIAppFrame.h"

#include <QTimer>

CKlientlistaOpener::CKlientlistaOpener(zMDIAppFrame* frame, CProgramSettings* settings, CDataBase* database)
    : frame_(frame), settings_(settings), database_(database), alive_(std::make_shared<bool>(true)) {}

CKlientlistaOpener::~CKlientlistaOpener() {
    *alive_ = false;
}

WKlientlista* CKlientlistaOpener::onKlientlista(int parameter) {
    // Set here and not in open(), so reopenKlientlista keeps the row.
    rememberedRow_ = 1;
    return open(parameter >= 2 && parameter <= 9 ? parameter : 1);
}

WKlientlista* CKlientlistaOpener::open(int tab) {
    if (current_) {
        current_->close();
    }
    auto* window = new WKlientlista(frame_, "Basuppgifter", settings_, database_, tab, this);
    window->setClientCommands(clientCommands_);
    window->setPrinting(printing_);
    window->setTabDialogs(tabDialogs_);
    window->grid()->halveRowHeadingWidth();
    window->grid()->setTabNumber(tab);
    current_ = window;
    return window;
}

void CKlientlistaOpener::reopenKlientlista(int tab) {
    open(tab);
}

void CKlientlistaOpener::postKlientlista(int tab) {
    // The lambda shares the flag, which outlives the opener's members.
    std::shared_ptr<bool> alive = alive_;
    QTimer::singleShot(0, frame_, [this, alive, tab] {
        if (*alive) {
            onKlientlista(tab);
        }
    });
}
