/*
 * Collects a search text and the field to search, and closes through confirm() from either button,
 * leaving searchAgain_ to tell a new search from a continued one.
 */
#include "clients/DSok.h"

#include "forms/view/DialogLayouts.h"

DSok::DSok(QWidget* parent) : zFormDialog(parent, withProgramLayouts(kResource)) {
    bindText(kSearchText, &searchText_);
    bindRadioGroup(kCustomNo, &searchField_);
    showData();
    onButton(IDOK, [this](int) {
        searchAgain_ = 0;
        confirm();
        return 1;
    });
    onButton(kSearchAgain, [this](int) {
        searchAgain_ = 1;
        confirm();
        return 1;
    });
}

void DSok::setSearchMode(int mode) {
    searchField_ = mode == 0 ? kName : mode == 1 ? kPersonalNo : kCustomNo;
    showData();
}

int DSok::getSearchMode() {
    // The bound variable may lag behind the radio buttons, so their state is fetched first.
    storeData();
    switch (searchField_) {
    case kName:
        return 0;
    case kPersonalNo:
        return 1;
    default:
        return 2;
    }
}

void DSok::setSearchText(const RWCString& text) {
    searchText_ = text;
    showData();
}
