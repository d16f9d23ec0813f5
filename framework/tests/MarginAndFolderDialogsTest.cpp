// The margin and folder settings: which margins are shown and stored, their limits, the
// administrator's lock of the data folder, and a folder that the engine refuses.

#include "framework/dialogs/MarginAndFolderDialogs.h"
#include "framework/dialogs/FrameToolsInterfaces.h"
#include "framework/tests/DialogTestFixture.h"

#include "platform/kit/qt/QtText.h"
#include "platform/rw/cp1252Literal.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using dialogtest::whenModal;

class MarginAndFolderDialogs : public dialogtest::SettingsDialogFixture {};

const SettingKey kKeys[] = {
    keys::kUtskriftTopMarginalNormal,         keys::kUtskriftTopMarginalRSV,
    keys::kUtskriftTopMarginalRSVLang,        keys::kUtskriftVansterMarginalNormalUdda,
    keys::kUtskriftVansterMarginalNormalJamn, keys::kUtskriftVansterMarginalRSVUdda,
    keys::kUtskriftVansterMarginalRSVJamn};

// The options dialog's groups: white paper and the Tax Agency's forms, not the extended main form,
// whose setting is neither shown nor written. The arrows and the arrow keys stop at -99 and 99; a
// field left empty stores 0.
TEST_F(MarginAndFolderDialogs, MarginsOfTheGroupsShown) {
    for (int i = 0; i < 7; ++i) {
        writeInt(kKeys[i], 10 + i);
    }
    whenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<DMarginalinstallningar*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->caption(), RWCString("Marginalinställningar"_cp));
        for (int id : {324, 325, 327, 328, 329, 330}) {
            EXPECT_TRUE(dialog->control(id)->widget()->isVisible()) << id;
        }
        EXPECT_FALSE(dialog->control(326)->widget()->isVisible());
        EXPECT_FALSE(dialog->control(2003)->widget()->isVisible());
        EXPECT_EQ(dialog->control(324)->text(), RWCString("10"));

        QWidget* top = dialog->control(324)->widget();
        QTest::keyClick(top, Qt::Key_Up);
        EXPECT_EQ(dialog->control(324)->text(), RWCString("11"));
        auto* left = dynamic_cast<QLineEdit*>(dialog->control(327));
        left->setText(QStringLiteral("98"));
        QTest::keyClick(left, Qt::Key_Up);
        QTest::keyClick(left, Qt::Key_Up);
        EXPECT_EQ(dialog->control(327)->text(), RWCString("99"));
        dynamic_cast<QLineEdit*>(dialog->control(328))->setText(QStringLiteral("-99"));
        QTest::keyClick(dialog->control(328)->widget(), Qt::Key_Down);
        EXPECT_EQ(dialog->control(328)->text(), RWCString("-99"));
        dynamic_cast<QLineEdit*>(dialog->control(329))->clear();
        dialog->press(IDOK);
    });
    runMarginalinstallningarDialog(nullptr, settings(), nullptr, 1033, 1, 1, 0);
    EXPECT_EQ(readInt(kKeys[0]), 11);
    EXPECT_EQ(readInt(kKeys[1]), 11);
    EXPECT_EQ(readInt(kKeys[2]), 12) << "the extended main form's margin is left alone";
    EXPECT_EQ(readInt(kKeys[3]), 99);
    EXPECT_EQ(readInt(kKeys[4]), -99);
    EXPECT_EQ(readInt(kKeys[5]), 0);
    EXPECT_EQ(readInt(kKeys[6]), 16);

    whenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<DMarginalinstallningar*>(modal);
        QTest::keyClick(dialog->control(324)->widget(), Qt::Key_Up);
        dialog->press(IDCANCEL);
    });
    runMarginalinstallningarDialog(nullptr, settings(), nullptr, 1033, 1, 1, 0);
    EXPECT_EQ(readInt(kKeys[0]), 11) << "Avbryt writes nothing";
}

// The engine's checks: a folder that does not exist or is the program's own is refused with a
// warning; a usable one is stored.
class CheckingEngine : public CDataFolderEngine {
public:
    explicit CheckingEngine(CProgramSettings& settings) : settings_(settings) {}
    int checkDocumentFolder(const RWCString& folder) override {
        checked.push_back(folder);
        return usable(folder);
    }
    int setDocumentFolder(const RWCString& folder) override {
        set.push_back(folder);
        if (!usable(folder)) {
            return 0;
        }
        settings_.setSettingMapparData(folder);
        return 1;
    }
    std::vector<RWCString> checked, set;

private:
    static int usable(const RWCString& folder) {
        return !folder.isNull() && std::filesystem::is_directory(folder.std()) ? 1 : 0;
    }
    CProgramSettings& settings_;
};

// The folder from the setting, the subfolder switch with it; the present folder is checked before
// the dialog shows. A refused folder keeps the dialog open; OK with a usable one stores both.
TEST_F(MarginAndFolderDialogs, FolderIsStoredOnlyWhenUsable) {
    CheckingEngine engine(settings());
    const RWCString data(home.data);
    std::filesystem::create_directories(home.data);
    settings().setSettingMapparData(data);
    whenModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<DMappinstallningar*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(engine.checked, std::vector<RWCString>{data}) << "checked before it shows";
        EXPECT_EQ(dialog->control(2000)->text(), RWCString("Mapp för &klientfil"_cp));
        EXPECT_EQ(dialog->control(324)->text(), data);
        auto* field = dynamic_cast<QLineEdit*>(dialog->control(324));
        field->setText(QStringLiteral("/finns/inte"));
        dialog->press(IDOK);
        EXPECT_TRUE(dialog->isVisible()) << "a refused folder keeps the dialog open";
        field->setText(toQString(data + "/klienter"));
        std::filesystem::create_directories((data + "/klienter").std());
        dialog->controlAs<QAbstractButton>(387)->setChecked(true);
        dialog->press(IDOK);
    });
    EXPECT_EQ(runMappinstallningarDialog(nullptr, engine, settings(), nullptr, 1019, "&klientfil"), 1);
    EXPECT_EQ(engine.set, (std::vector<RWCString>{"/finns/inte", data + "/klienter"}));
    EXPECT_EQ(settings().getSettingMapparData(), data + "/klienter");
    EXPECT_EQ(readInt(keys::kMapparSokUnderMappar), 1);
}

// Avbryt writes neither setting, also after Bläddra chose another folder.
TEST_F(MarginAndFolderDialogs, CancelAfterBrowsingWritesNothing) {
    CheckingEngine engine(settings());
    settings().setSettingMapparData(RWCString(home.root));
    recorder.answerFolder("/annan");
    whenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<DMappinstallningar*>(modal);
        dialog->press(397);
        EXPECT_EQ(dialog->control(324)->text(), RWCString("/annan"));
        dialog->controlAs<QAbstractButton>(387)->setChecked(true);
        dialog->press(IDCANCEL);
    });
    EXPECT_EQ(runMappinstallningarDialog(nullptr, engine, settings(), nullptr, 1019, "&klientfil"), 0);
    ASSERT_EQ(recorder.folderRequests.size(), 1u);
    EXPECT_EQ(recorder.folderRequests[0].title, RWCString("Bläddra"_cp));
    EXPECT_EQ(recorder.folderRequests[0].initialFolder, RWCString(home.root));
    EXPECT_TRUE(engine.set.empty());
    EXPECT_EQ(settings().getSettingMapparData(), RWCString(home.root));
    EXPECT_EQ(readInt(keys::kMapparSokUnderMappar), 0);
}

// The administrator's key: "0" greys the folder and Bläddra, and OK stores the folder as it was;
// "1", another value or no key leave them usable.
TEST_F(MarginAndFolderDialogs, AdministratorLocksTheFolder) {
    struct Case {
        const char* value; // null: no key
        bool enabled;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"1", true}, Case{"0", false}, Case{"ja", true}}) {
        if (c.value) {
            settings().setSharedSettingString(keys::kZada2013IsAdminEnableDataMappRV, c.value);
        }
        DMappinstallningar dialog(nullptr, settings(), "&klientfil");
        EXPECT_EQ(dialog.control(324)->isEnabled(), c.enabled) << (c.value ? c.value : "none");
        EXPECT_EQ(dialog.control(397)->isEnabled(), c.enabled) << (c.value ? c.value : "none");
        EXPECT_TRUE(dialog.control(387)->isEnabled());
        EXPECT_TRUE(dialog.control(IDOK)->isEnabled());
    }

    settings().setSharedSettingString(keys::kZada2013IsAdminEnableDataMappRV, "0");
    std::filesystem::create_directories(home.data);
    settings().setSettingMapparData(RWCString(home.data));
    CheckingEngine engine(settings());
    whenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<DMappinstallningar*>(modal);
        dynamic_cast<QLineEdit*>(dialog->control(324))->setText(QStringLiteral("/tmp"));
        dialog->press(IDOK);
    });
    EXPECT_EQ(runMappinstallningarDialog(nullptr, engine, settings(), nullptr, 1019, "&klientfil"), 1);
    EXPECT_EQ(engine.set, std::vector<RWCString>{RWCString(home.data)});
}

} // namespace
