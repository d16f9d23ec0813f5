// Every client dialog builds from its layout with every control its code binds, hides or fills:
// the kit reports no missing control and no layout that does not read.

#include "ClientDialogTestSupport.h"

#include "clients/DFoljebrevsalternativ.h"
#include "clients/DInfoOmVerksamheten.h"
#include "clients/DKontaktinfo.h"
#include "clients/DMomsperiod.h"
#include "clients/DUppdrag.h"
#include "clients/LetterChoiceDialogs.h"
#include "clients/NameDialogs.h"
#include "clients/ReminderDialogs.h"
#include "clients/VisitAndCompanyDialogs.h"

using namespace dialogtest;

namespace {

using ClientDialogLayouts = DialogOnlyTest;

template <class D, class... Args> void build(const char* caption, Args&&... args) {
    D dialog(nullptr, std::forward<Args>(args)...);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(caption));
    EXPECT_FALSE(dialog.controls().empty()) << caption;
}

} // namespace

TEST_F(ClientDialogLayouts, EveryDialogHasTheControlsItsCodeUses) {
    build<DInfoOmVerksamheten>("Info om verksamheten");
    build<DKontaktinfo>("Lägg till notering för klient");
    build<DUppdrag>("Uppdrag", nullptr, nullptr);
    build<DMomsperiod>("Ange momstyp och period");
    build<DInternExternUppdragsbrev>("Välj typ av uppdragsbrev");
    build<DValjexterntuppdragsbrev>("Välj externt uppdragsbrev");
    build<DValjReko>("Välj typ av uppdragsbrev");
    build<DAllmannaVillkor>("Välj allmänt villkor");
    build<DFoljebrevsalternativ>("Följebrevsalternativ");
    build<DPaminnKund>("Påminnelser för kund:");
    build<DAngemallNamn>("Ange ett mallnamn");
    build<DChecklistaNamn>("Ange ett namn");
    build<DArendetext>("Infoga en beskrivning");
    build<DTabortRekoMall>("Välj mall att ta bort");
    build<DTaBortBrev>("Välj brev att ta bort");
    build<DAndranamn>("Ändra namn");
    build<DBesokstid>("Besökstid");
    build<DNyFaabFtg>("Nytt företag");
    EXPECT_EQ(boxTexts(), std::vector<RWCString>{});
    // The reminder texts are read as the dialog is built: without a database it says so, and only that.
    build<DPaminnelser>("Infoga rubrik");
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains("getPaminnelseTexter"));
}

// The one layout given in full: the controls stand where the business description places them.
TEST_F(ClientDialogLayouts, TheBusinessDescriptionIsLaidOutInDialogUnits) {
    DInfoOmVerksamheten d(nullptr);
    const zDialogUnits& units = d.units();
    const struct {
        int id, x, y, cx, cy;
    } places[] = {{394, 63, 11, 136, 12},  {395, 238, 11, 64, 12},  {386, 30, 41, 323, 45},
                  {387, 71, 90, 282, 12},  {388, 31, 114, 323, 46}, {390, 176, 223, 91, 12},
                  {393, 31, 282, 323, 46}, {341, 217, 338, 63, 22}};
    for (const auto& p : places) {
        EXPECT_EQ(d.control(p.id)->widget()->geometry(), units.toPixels(p.x, p.y, p.cx, p.cy)) << p.id;
    }
    EXPECT_EQ(d.size(), QSize(units.toPixelsX(378), units.toPixelsY(369)));
}
