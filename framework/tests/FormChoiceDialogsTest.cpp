// The dialogs that pick or name a form of the document: the copy choice, the go-to dialog, the new
// enclosure number and the form to create.

#include "framework/dialogs/FormChoiceDialogs.h"
#include "framework/tests/DialogTestFixture.h"

#include "forms/model/CFormCollection.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "reports/FormCatalogue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using dialogtest::whenModal;

void addForm(CFormCollection& collection, int formNo, int copy, int enclNo = 0) {
    auto form = std::make_unique<CFormItem>();
    form->FormNo = formNo;
    form->MultNo = copy;
    form->EnclNoInternal = enclNo;
    form->SerieNo = 1;
    collection.appendForm(std::move(form));
}

class FormChoiceDialogs : public dialogtest::DialogFixture {
protected:
    FormChoiceDialogs() {
        CFormModelEnvironment env;
        env.formNoToString = &formNoToString;
        environment_.emplace(env);
    }

    CFormCollection collection;

private:
    std::optional<CFormModelEnvironmentScope> environment_;
};

TEST_F(FormChoiceDialogs, FirstFreeCopy) {
    struct Case {
        std::vector<RWCString> listed; // highest first, as the dialog lists them
        int free;
    };
    const Case cases[] = {{{"4", "2", "1"}, 3}, {{"3", "2", "1"}, 4}, {{"3", "2"}, 1}, {{}, 1}, {{"1"}, 2}};
    for (const Case& c : cases) {
        DExemplar dialog(nullptr);
        dialog.setCopies(c.listed);
        EXPECT_EQ(dialog.firstFreeCopy(), c.free) << c.listed.size();
    }
}

// No dialog for a form without copies or one that may have only one copy: copy 1.
TEST_F(FormChoiceDialogs, CopyOneWithoutAskingWhenThereIsNoChoice) {
    bool asked = false;
    whenModal([&](QWidget* modal) { asked = modal != nullptr; });
    EXPECT_EQ(runExemplarDialog(nullptr, 145, collection, 1), 1);
    addForm(collection, 180, 1);
    addForm(collection, 180, 2);
    EXPECT_EQ(runExemplarDialog(nullptr, 180, collection, 1), 1);
    QTest::qWait(1);
    EXPECT_FALSE(asked);
}

// The copies from the highest down, the highest selected; the list's arrows step through them and
// OK takes the selected one; Ny takes the first free copy and is greyed when a new copy is not
// allowed; a double click chooses at once; Avbryt answers 0. A single copy is still asked for.
TEST_F(FormChoiceDialogs, ChoosingACopy) {
    for (int copy : {1, 2, 5}) {
        addForm(collection, 145, copy);
    }
    whenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<DExemplar*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->caption(), RWCString("Val av exemplar"));
        auto* list = dialog->controlAs<zListBox>(382);
        ASSERT_EQ(list->entryCount(), 3);
        EXPECT_EQ(list->text(), RWCString("5"));
        list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(list->text(), RWCString("5")) << "not past the first";
        list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(list->text(), RWCString("2"));
        EXPECT_TRUE(dialog->control(354)->isEnabled());
        dialog->press(IDOK);
    });
    EXPECT_EQ(runExemplarDialog(nullptr, 145, collection, 1), 2);

    whenModal([](QWidget* modal) { dynamic_cast<DExemplar*>(modal)->press(354); });
    EXPECT_EQ(runExemplarDialog(nullptr, 145, collection, 1), 3);

    whenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<DExemplar*>(modal);
        EXPECT_FALSE(dialog->control(354)->isEnabled());
        auto* list = dialog->controlAs<zListBox>(382);
        Q_EMIT list->itemDoubleClicked(list->item(2));
    });
    EXPECT_EQ(runExemplarDialog(nullptr, 145, collection, 0), 1);

    whenModal([](QWidget* modal) { dynamic_cast<DExemplar*>(modal)->press(IDCANCEL); });
    EXPECT_EQ(runExemplarDialog(nullptr, 145, collection, 1), 0);

    addForm(collection, 140, 1);
    bool asked = false;
    whenModal([&](QWidget* modal) {
        asked = modal != nullptr;
        dynamic_cast<DExemplar*>(modal)->press(IDOK);
    });
    EXPECT_EQ(runExemplarDialog(nullptr, 140, collection, 1), 1);
    EXPECT_TRUE(asked);
}

// The go-to dialog lists the enclosures of serie 1 by their entry texts, in the list's order, and
// hands back whatever was typed, also a text that is not in the list.
TEST_F(FormChoiceDialogs, GoToTakesTypedOrPickedText) {
    addForm(collection, 145, 1, 1);
    addForm(collection, 140, 1, 2);
    addForm(collection, 140, 2, 3);
    RWCString entered = "gammalt";
    whenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<DSidhanteraren*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->caption(), RWCString("Gå till blankett, blankettsida"_cp));
        EXPECT_EQ(dialog->control(2010)->text(),
                  RWCString("För att gå till sida 1 blankett 2600, skriv 2600-1"_cp));
        auto* combo = dialog->controlAs<zComboBox>(380);
        ASSERT_EQ(combo->entryCount(), 3);
        EXPECT_EQ(combo->entryText(0), RWCString("ADRESSLISTA"));
        EXPECT_EQ(combo->entryText(1), RWCString("Nr2-TELEFONLISTA"));
        EXPECT_EQ(combo->entryText(2), RWCString("TELEFONLISTA"));
        EXPECT_EQ(combo->text(), RWCString("ADRESSLISTA"));
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("2604-3"));
        dialog->press(IDOK);
    });
    EXPECT_EQ(runSidhanterarenDialog(nullptr, "", "För att gå till sida 1 blankett 2600, skriv 2600-1"_cp,
                                     "För att gå till exemplar 2 av 2604, skriv Nr2-2604"_cp, nullptr, 1027,
                                     collection, entered),
              1);
    EXPECT_EQ(entered, RWCString("2604-3"));

    whenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<DSidhanteraren*>(modal);
        EXPECT_EQ(dialog->caption(), RWCString("Egen rubrik"));
        dialog->press(IDCANCEL);
    });
    EXPECT_EQ(runSidhanterarenDialog(nullptr, "Egen rubrik", "", "", nullptr, 0, collection, entered), 0);
    EXPECT_EQ(entered, RWCString());
}

// The document's main form, which has no page to go to, is not offered, also when it is the only
// form of the serie: the field then starts empty.
TEST_F(FormChoiceDialogs, GoToLeavesOutTheMainForm) {
    struct Case {
        std::vector<int> forms; // serie 1, by enclosure number from 1
        std::vector<RWCString> entries;
    };
    const Case cases[] = {{{300}, {}}, {{191, 300}, {"EGEN"}}, {{300, 145, 295}, {"ADRESSLISTA", "FAX"}}};
    for (const Case& c : cases) {
        CFormCollection forms;
        for (std::size_t i = 0; i < c.forms.size(); ++i) {
            addForm(forms, c.forms[i], 1, static_cast<int>(i) + 1);
        }
        DSidhanteraren dialog(nullptr);
        dialog.showEntries(forms);
        auto* combo = dialog.controlAs<zComboBox>(380);
        ASSERT_TRUE(combo);
        std::vector<RWCString> listed;
        for (int i = 0; i < combo->entryCount(); ++i) {
            listed.push_back(combo->entryText(i));
        }
        EXPECT_EQ(listed, c.entries) << c.forms.size();
        EXPECT_EQ(dialog.getEnteredText(), c.entries.empty() ? RWCString() : c.entries.front());
    }
}

// The current number cannot be edited and the cursor starts in the new one, which takes three
// digits at most; Hjälp shows the caller's topic.
TEST_F(FormChoiceDialogs, NewEnclosureNumber) {
    DAndrabilagenummer dialog(nullptr);
    dialog.setCurrentNumber(4);
    ASSERT_TRUE(dialogtest::showActive(dialog));
    EXPECT_FALSE(dialog.control(324)->isEnabled());
    EXPECT_EQ(dialog.control(324)->text(), RWCString("4"));
    EXPECT_EQ(dialogtest::focusedId(dialog), 325);
    QTest::keyClicks(dialog.control(325)->widget(), QStringLiteral("1234"));
    EXPECT_EQ(dialog.control(325)->text(), RWCString("123"));
    dialog.press(353);
    EXPECT_TRUE(recorder.openedDocuments.empty()) << "no help without a help object";
    dialog.press(IDOK);
    EXPECT_TRUE(dialog.isConfirmed());
    EXPECT_EQ(dialog.newNumber(), 123);
    EXPECT_EQ(dialog.currentNumber(), 4);
}

// More than 20 characters cannot be typed; the preset text is shown and comes back after OK.
TEST_F(FormChoiceDialogs, NewFormTakesTwentyCharacters) {
    DSkapaNyBlankett dialog(nullptr);
    dialog.setExampleLine1("Exempel 1");
    dialog.setEnteredText("ADRESS");
    EXPECT_EQ(dialog.control(324)->text(), RWCString("ADRESS"));
    EXPECT_EQ(dialog.control(2010)->text(), RWCString("Exempel 1"));
    dialog.show();
    QTest::keyClicks(dialog.control(324)->widget(), QStringLiteral("LISTA-123456789012345"));
    dialog.press(IDOK);
    EXPECT_EQ(dialog.getEnteredText(), RWCString("ADRESSLISTA-12345678"));
}

} // namespace
