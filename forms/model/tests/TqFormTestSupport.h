#pragma once
// Fixtures of the scripting interface's tests: a small document built in memory (no page files), a
// main window that records the requests and messages it gets, and the recording services.

#include "forms/model/CFormCollection.h"
#include "forms/model/CMainWindowRequests.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CTqForm.h"
#include "forms/model/FieldTypes.h"

#include "ModelTestSupport.h"

#include <map>
#include <memory>
#include <vector>

namespace tqformtest {

// The main window as the scripting interface sees it. Like the page pane behind it, it answers
// 11012 with the enabled value that 11003 last set (0 for a field never set).
class FakeMainWindow : public CMainWindowRequests {
public:
    struct Posted {
        std::uint32_t message;
        std::int32_t first;
        std::int32_t second;
    };

    std::int32_t handleCommand(RequestRecord& request) override {
        requests.push_back(request);
        if (request.id == REQUEST_ENABLE_FIELD) {
            enabled[request.data] = request.extra;
            return 1;
        }
        if (request.id == REQUEST_IS_FIELD_ENABLED) {
            const auto it = enabled.find(request.data);
            return it == enabled.end() ? 0 : it->second;
        }
        return 0;
    }
    void postMessage(std::uint32_t message, std::int32_t first, std::int32_t second) override {
        posted.push_back({message, first, second});
    }
    const CPrivatePart* privatePart() const override { return client; }

    std::vector<RequestRecord> requests;
    std::vector<Posted> posted;
    std::map<std::int32_t, std::int32_t> enabled;
    const CPrivatePart* client = nullptr;
};

inline CFormItem& addForm(CFormCollection& c, std::int32_t formNo, std::int32_t copyNo,
                          std::int32_t enclNo = 0, std::int32_t serieNo = 1) {
    auto form = std::make_unique<CFormItem>();
    form->FormNo = formNo;
    form->MultNo = copyNo;
    form->EnclNoInternal = enclNo;
    form->SerieNo = serieNo;
    return c.appendForm(std::move(form));
}

inline CPageItem& addPage(CFormItem& form, std::int32_t pageKey) {
    auto page = std::make_unique<CPageItem>();
    page->PageNo = pageKey;
    return form.appendPage(std::move(page));
}

inline CFieldItem& addField(CPageItem& page, std::int32_t fieldNo, std::uint32_t type, double value = 0,
                            const RWCString& text = "") {
    return page.appendField(std::make_unique<CFieldItem>(fieldNo, value, text, type));
}

// Field numbers of the test page 305000 (form 305 has the key STATUSMOMS in the test catalogue).
enum TestField : std::int32_t {
    F_TEXT = 1,
    F_DOUBLE = 2,
    F_LONG = 3,
    F_TABLE = 4,
    F_CHECK = 5,
    F_DATE = 6,
    F_BARE_TABLE = 7, // a table field whose table is missing
    F_FLOAT = 8,
    F_CHECK2 = 9,
    F_CHECK3 = 10,
    F_AMOUNT = 12,
};

constexpr std::int32_t kForm = 305;
constexpr std::int32_t kPage = 305000;
constexpr std::int32_t id(std::int32_t fieldNo) {
    return kPage * 1000 + fieldNo;
}

// A document of form 305 in copies 1 and 2 (page 305000 with the test fields), a form object on
// copy 1, and a main window.
class TqFormFixture : public modeltest::ModelFixture {
protected:
    TqFormFixture() {
        for (std::int32_t copy : {1, 2}) {
            CPageItem& page = addPage(addForm(collection, kForm, copy, copy), kPage);
            addField(page, F_TEXT, TEXT_FIELD, 0, "abc");
            addField(page, F_DOUBLE, DOUBLE_FIELD, 1.5 * copy, "");
            addField(page, F_LONG, LONG_FIELD);
            addField(page, F_TABLE, TABLE_FIELD, 0, "3x1");
            addField(page, F_CHECK, CHECK_BOX);
            addField(page, F_DATE, DATE_FIELD);
            addField(page, F_BARE_TABLE, TABLE_FIELD, 0, "2x2").Table.reset();
            addField(page, F_FLOAT, FLOAT_FIELD);
            addField(page, F_CHECK2, CHECK_BOX);
            addField(page, F_CHECK3, CHECK_BOX);
            addField(page, F_AMOUNT, TEXT_FIELD);
        }
    }

    CFieldItem& field(std::int32_t fieldNo, std::int32_t copyNo = 1) {
        return *collection.findForm(kForm, copyNo)->findPage(kPage)->findField(fieldNo);
    }

    CFormCollection collection;
    CTqForm form{collection, kPage, 1};
    FakeMainWindow window;

private:
    CMainWindowRequestsScope windowScope_{window};
};

} // namespace tqformtest
