/*
 * Runs a client chooser in which a choice in one of three lists is turned into a person number,
 * and that number into the key and the values of the other two lists. A choice passes from the
 * combo box signal to its handler, which resets the other lists, reads its own, asks the database
 * for the rest and shows the result. The program's own changes to the lists raise the same signal,
 * so they are made with filling_ set, which keeps the handlers out. chooseClient drives a whole
 * round: read the lists, fill the dialog, apply the preset, run it and hand back the key.
 */
#include "clients/DValjKlient.h"

#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "data/dialogs/DialogControls.h"
#include "db/CMyADODataBase.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"

#include <QStringList>

#include <algorithm>

DValjKlient::DValjKlient(QWidget* parent, CMyADODataBase* database)
    : CDialog(parent, withProgramLayouts(kResource)), database_(database) {
    bindText(kKeyField, &key_);
    bindChoice(kPersonalNoList, &personalNo_);
    bindChoice(kCustomNoList, &customNo_);
    bindChoice(kNameList, &name_);
    const std::pair<int, void (DValjKlient::*)()> lists[] = {
        {kPersonalNoList, &DValjKlient::onPersonalNoChosen},
        {kCustomNoList, &DValjKlient::onCustomNoChosen},
        {kNameList, &DValjKlient::onNameChosen}};
    for (const auto& [id, chosen] : lists) {
        if (auto* box = controlAs<zComboBox>(id)) {
            connect(box, &QComboBox::currentIndexChanged, this, [this, chosen = chosen] {
                if (!filling_) {
                    (this->*chosen)();
                }
            });
        }
    }
}

void DValjKlient::setKlientList(int which, const CTextList* list) {
    // A number outside 1 to 3 becomes id 0 and so finds no box.
    const int id = which == 1 ? kPersonalNoList : which == 2 ? kCustomNoList : which == 3 ? kNameList : 0;
    auto* box = id ? controlAs<zComboBox>(id) : nullptr;
    if (!box) {
        return;
    }
    // Clearing and refilling move the current index, which would otherwise start a handler and its
    // database look-ups.
    filling_ = true;
    box->clear();
    if (list) {
        QStringList entries;
        for (const RWCString* text : list->list()) {
            // Only names drop their empty texts; an empty number stays and stands beside the blank
            // entry added below.
            if (which != 3 || !text->isNull()) {
                entries.push_back(toQString(*text));
            }
        }
        // The list's own order, whatever order the caller's list has.
        zSortListTexts(entries);
        // Added after the sort so that it is index 0 for certain: clearOtherLists resets a list by
        // choosing that index.
        entries.prepend(QString());
        box->addItems(entries);
        box->setCurrentIndex(0);
    }
    filling_ = false;
}

void DValjKlient::setPersonalNo(const RWCString& text) {
    personalNo_ = text;
    showInList(kPersonalNoList, text);
}

void DValjKlient::setCustomNo(const RWCString& text) {
    customNo_ = text;
    showInList(kCustomNoList, text);
}

void DValjKlient::setName(const RWCString& text) {
    name_ = text;
    showInList(kNameList, text);
}

void DValjKlient::showValues() {
    filling_ = true;
    setField(kKeyField, key_);
    showInList(kPersonalNoList, personalNo_);
    showInList(kCustomNoList, customNo_);
    showInList(kNameList, name_);
    filling_ = false;
}

void DValjKlient::showInList(int id, const RWCString& value) {
    auto* box = controlAs<zComboBox>(id);
    if (!box || value.isNull()) {
        return;
    }
    // The former value is put back rather than false, because showValues calls this with the flag
    // already set and needs it to stay set for the lists that follow.
    const bool wasFilling = filling_;
    filling_ = true;
    const int exact = box->findText(toQString(value), Qt::MatchFixedString);
    if (exact >= 0) {
        box->setCurrentIndex(exact);
    } else {
        box->selectString(value);
    }
    filling_ = wasFilling;
}

void DValjKlient::choose(int id, int index) {
    if (auto* box = controlAs<zComboBox>(id)) {
        const bool wasFilling = filling_;
        filling_ = true;
        box->setCurrentIndex(index);
        filling_ = wasFilling;
    }
}

// An empty value asks nothing, and a database error is shown and then counts as an empty answer,
// so handlers can chain look-ups without checking each step.
RWCString DValjKlient::lookUp(RWCString (CMyADODataBase::*reader)(RWCString), const RWCString& value) {
    if (!database_ || value.isNull()) {
        return RWCString();
    }
    try {
        return (database_->*reader)(value);
    } catch (const _com_error& e) {
        database_->showComError(e, "DValjKlient");
        return RWCString();
    }
}

void DValjKlient::onPersonalNoChosen() {
    // Has to come before the new values are shown: showInList ignores an empty value, so a list
    // whose look-up found nothing would otherwise keep the previous client's entry.
    clearOtherLists(kPersonalNoList);
    personalNo_ = getXField(kPersonalNoList);
    customNo_ = lookUp(&CMyADODataBase::getCustomNoFromPersonalNo, personalNo_);
    name_ = lookUp(&CMyADODataBase::getNameFromPersonalNo, personalNo_);
    showChosenClient(kPersonalNoList);
}

void DValjKlient::onCustomNoChosen() {
    clearOtherLists(kCustomNoList);
    customNo_ = getXField(kCustomNoList);
    // The name is looked up by person number, so this result must be there first; an unknown
    // customer number leaves name and key empty too.
    personalNo_ = lookUp(&CMyADODataBase::getPersonalNoFromCustomNo, customNo_);
    name_ = lookUp(&CMyADODataBase::getNameFromPersonalNo, personalNo_);
    showChosenClient(kCustomNoList);
}

void DValjKlient::onNameChosen() {
    clearOtherLists(kNameList);
    name_ = getXField(kNameList);
    std::vector<RWCString> keys;
    if (database_ && !name_.isNull()) {
        try {
            // If this fails, keys stays empty and the name is handled like one that no client has:
            // the key becomes empty.
            keys = database_->getPersonalNosFromName(name_);
        } catch (const _com_error& e) {
            database_->showComError(e, "DValjKlient");
        }
    }
    // A name that several clients bear tells none of them: the user chooses by number instead.
    if (keys.size() > 1) {
        // The two number lists already stand on their blank entry; emptying the key as well keeps
        // the client chosen earlier from being returned under this name.
        personalNo_ = RWCString();
        customNo_ = RWCString();
        key_ = RWCString();
        setField(kKeyField, key_);
        showMessage("Flera klienter heter "_cp + name_ +
                        ". Välj klienten på personnummer eller kundnummer."_cp,
                    MB_ICONINFORMATION);
        return;
    }
    personalNo_ = keys.empty() ? RWCString() : keys.front();
    customNo_ = lookUp(&CMyADODataBase::getCustomNoFromPersonalNo, personalNo_);
    showChosenClient(kNameList);
}

void DValjKlient::clearOtherLists(int chosen) {
    for (int id : {kPersonalNoList, kCustomNoList, kNameList}) {
        if (id != chosen) {
            choose(id, 0);
        }
    }
}

void DValjKlient::showChosenClient(int chosen) {
    key_ = personalNo_;
    setField(kKeyField, key_);
    const std::pair<int, const RWCString*> lists[] = {
        {kPersonalNoList, &personalNo_}, {kCustomNoList, &customNo_}, {kNameList, &name_}};
    for (const auto& [id, value] : lists) {
        // The chosen list is left alone, since searching it by text could move the user's choice
        // to another entry with an equal text.
        if (id != chosen) {
            showInList(id, *value);
        }
    }
}

int DValjKlient::onOk() {
    storeData();
    return 1;
}

bool chooseClient(QWidget* parent, CMyADODataBase& database, const RWCString& preset, RWCString& key) {
    DValjKlient dialog(parent, &database);
    database.reportStatusText("Läser in listor. Var god dröj..."_cp);
    // The marked clients only when the settings say so.
    const int variant = database.makeSettings().getSettingVisaTidregistreringar();
    auto numbers = std::make_unique<CTextList>(), customNos = std::make_unique<CTextList>(),
         names = std::make_unique<CTextList>();
    CTextList* list = numbers.get();
    database.getOrgList(list, variant, 0);
    list = customNos.get();
    database.getCustomNoList(list, variant, 0);
    list = names.get();
    database.getNameList(list, variant, 0);
    database.reportStatusText(RWCString());
    // The lists must be filled before the preset is applied, because showing a value means finding
    // it among the entries.
    dialog.setKlientList(1, numbers.get());
    dialog.setKlientList(2, customNos.get());
    dialog.setKlientList(3, names.get());
    if (!preset.isNull()) {
        dialog.setPersonalNo(preset);
        dialog.showValues();
        // Called directly, as the preset was shown with the signal handlers held off. The handler
        // reads the number back from the list, so what counts is the entry the list shows, not the
        // preset text itself.
        dialog.onPersonalNoChosen();
    }
    // Leaving here keeps the caller's key as it was; it is written only after a confirmed run.
    if (dialog.runModal() != IDOK || !dialog.isConfirmed()) {
        return false;
    }
    dialog.onOk();
    key = dialog.getPersonalNo();
    return true;
}
