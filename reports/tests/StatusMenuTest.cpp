// The status-report menu (form 812): each link opens its report, the monthly calendar of the firm
// routines' client among them, with one request to the main window.

#include "ReportTestSupport.h"

#include "reports/status/CSTATUSRAPPORTER_1.h"

#include "forms/model/CMainWindowRequests.h"

namespace {

using namespace reporttest;

TEST(StatusMenu, EachLinkShowsItsReportOnce) {
    CReportDocument document;
    document.add(812);
    CSTATUSRAPPORTER_1 menu(document.collection, 812000, 1);
    const std::pair<std::int32_t, std::int32_t> links[] = {
        {812000010, 811000010}, {812000020, 813000690}, {812000030, 132000001},
        {812000060, 137000001}, {812000070, 136000690}, {812000080, 820000025},
    };
    for (const auto& [link, target] : links) {
        document.window.posted.clear();
        EXPECT_EQ(menu.fieldClicked(link, 0, 0), 1) << link;
        EXPECT_EQ(document.window.posted,
                  (std::vector<CRecordingMainWindow::Posted>{{MESSAGE_SHOW_FIELD, 1, target}}))
            << link;
    }
    document.window.posted.clear();
    EXPECT_EQ(menu.fieldClicked(812000040, 0, 0), 0);
    EXPECT_TRUE(document.window.posted.empty());
}

} // namespace
