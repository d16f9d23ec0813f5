#pragma once
// The page pane's fixtures: a program folder of the test's own (with the installed pages of the
// build copied in, or pages written from records), a page of the model with its field-value table,
// a pane set up on it, a controller whose answers the test sets, and a short text form of the
// recording display's calls.

#include "forms/view/CFormInterior.h"

#include "forms/model/CFormControl.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"
#include "forms/model/PageFiles.h"

#include "platform/kit/qt/tests/ProgramCommands.h"
#include "platform/kit/qt/zRecordingDisplay.h"
#include "platform/rw/RWFile.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace panetest {

namespace fs = std::filesystem;

inline fs::path installedPages() {
    return KELMO_BUILD_SHARE;
}

// A field of a test page: its control record in few words.
struct Field {
    std::int32_t no;
    std::uint32_t type;
    std::int32_t x1, y1, x2, y2;
    std::int32_t enabled = 0;
    std::int32_t length = 10;
    std::int32_t showLength = 10;
    RWCString text = RWCString();
};

inline CControlData record(const Field& f) {
    return CControlData(f.x1, f.y1, f.x2, f.y2, f.type, f.text, f.enabled, f.length, f.showLength, f.no);
}

// The program folder of one test, set as the form model's for the test's life, with a recorder
// that answers every message box.
class PaneEnvironment {
public:
    PaneEnvironment() : temp_("pane"), servicesScope_(services) {
        CFormModelEnvironment environment;
        environment.programFolder = temp_.path();
        environment.caption = "rovantak";
        scope_ = std::make_unique<CFormModelEnvironmentScope>(environment);
    }

    const fs::path& folder() const { return temp_.path(); }
    RWCString folderText() const { return utf8ToCp1252(temp_.path().string()); }

    void copyInstalledPage(std::int32_t pageKey) {
        for (const char* ext : {".ctl", ".gra"}) {
            const std::string name = std::to_string(pageKey) + ext;
            fs::copy_file(installedPages() / name, folder() / name, fs::copy_options::overwrite_existing);
        }
    }
    void writeControls(std::int32_t pageKey, const std::vector<Field>& fields) {
        RWFile file(pageFileRWName(PAGE_CONTROLS, pageKey), "wb");
        for (const Field& f : fields) {
            writeControlData(file, record(f));
        }
    }
    void writeGraphics(std::int32_t pageKey, const std::vector<CGraphicItem>& items) {
        RWFile file(pageFileRWName(PAGE_GRAPHICS, pageKey), "wb");
        for (const CGraphicItem& item : items) {
            writeGraphicItem(file, item);
        }
    }
    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream out(folder() / name, std::ios::binary);
        out << bytes;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(folder() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    CRecordingServices services;
    // The pane binds its commands from the program's table.
    ProgramCommandsScope commands;

private:
    CTempFolder temp_;
    CServicesScope servicesScope_;
    std::unique_ptr<CFormModelEnvironmentScope> scope_;
};

// A controller whose answers the test sets: flags by field number and code, texts by field number.
class TestController : public CFormControl {
public:
    explicit TestController(std::int32_t pageKey) : CFormControl(pageKey, 1) {}
    std::int32_t fieldFlagRequest(std::int32_t fieldId, std::int32_t code) override {
        const auto it = flags.find({fieldId % 1000, code});
        return it == flags.end() ? 0 : it->second;
    }
    std::int32_t getFieldText(std::int32_t fieldId, RWCString* text) override {
        const auto it = texts.find(fieldId % 1000);
        if (it != texts.end() && text) {
            *text = it->second;
        }
        return 1;
    }
    std::int32_t recalculate() override { return ++recalculations; }

    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> flags;
    std::map<std::int32_t, RWCString> texts;
    int recalculations = 0;
};

// A page of the model and a pane set up on it at a zoom, in a window of the given size (not shown).
class PaneOnPage {
public:
    explicit PaneOnPage(std::int32_t pageKey, float zoomX = 1.0f, float zoomY = 1.0f, int width = 800,
                        int height = 1100)
        : page(pageKey, 0) {
        page.collectFieldValues(values);
        pane.resize(width, height);
        pane.setUp(values, pageKey, 1, 0, zoomX, zoomY, &modified, 1, 1);
    }

    void setText(std::int32_t field, const RWCString& text) {
        if (CFieldItem* item = page.findField(field)) {
            item->Text = text;
        }
    }
    void setNumber(std::int32_t field, double value) {
        if (CFieldItem* item = page.findField(field)) {
            item->Value = value;
        }
    }
    // Builds the page for the display and draws it once there; the display stays current.
    void build(zDisplay& display) {
        pane.pushDisplay(display);
        pane.prepareDisplay();
    }
    void paint(zDisplay& display) {
        build(display);
        pane.draw(nullptr);
    }

    CPageItem page;
    CFieldValueTable values;
    std::int32_t modified = 0;
    CFormInterior pane;
};

inline std::string hex(zColor c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

// One drawing call in a line: the operation, its numbers, its text (UTF-8) and the state it drew
// with that the call uses: the font and text colour of a text, the pen of a line, the pen and brush
// of a figure, the brush of a fill.
inline std::string describe(const zRecordedCall& call) {
    std::string line = zRecordingDisplay::describe(call);
    if (!call.text.isNull()) {
        line = line.substr(0, line.size() - call.text.length()) + "\"" + cp1252ToUtf8(call.text) + "\"";
    }
    auto pen = [&] {
        return " pen " + std::to_string(static_cast<int>(call.pen.style)) + "/" +
               std::to_string(call.pen.width) + " " + hex(call.pen.color);
    };
    auto brush = [&] {
        return call.brush.style == zBrushStyle::Hollow ? std::string(" hollow")
                                                       : " brush " + hex(call.brush.color);
    };
    switch (call.op) {
    case zDisplayOp::TextOut:
        line += " " + call.font.face.std() + " " + std::to_string(call.font.height) + " " +
                std::to_string(call.font.weight) + (call.font.underline ? " u" : "") +
                (call.font.escapement ? " esc" + std::to_string(call.font.escapement) : "") + " " +
                hex(call.textColor);
        break;
    case zDisplayOp::Polyline:
        line += pen();
        break;
    case zDisplayOp::Rectangle:
    case zDisplayOp::RoundRect:
    case zDisplayOp::Ellipse:
    case zDisplayOp::Polygon:
    case zDisplayOp::Pie:
        line += pen() + brush();
        break;
    case zDisplayOp::FillRect:
        line += brush();
        break;
    default:
        break;
    }
    return line;
}

inline std::vector<std::string> drawings(const zRecordingDisplay& display) {
    std::vector<std::string> lines;
    for (const zRecordedCall& call : display.calls()) {
        if (call.isDrawing()) {
            lines.push_back(describe(call));
        }
    }
    return lines;
}

// The texts drawn, in order.
inline std::vector<std::string> texts(const zRecordingDisplay& display) {
    std::vector<std::string> result;
    for (const zRecordedCall& call : display.calls()) {
        if (call.op == zDisplayOp::TextOut) {
            result.push_back(cp1252ToUtf8(call.text));
        }
    }
    return result;
}

// The first call that drew this text, or none.
inline const zRecordedCall* textCall(const zRecordingDisplay& display, const RWCString& text) {
    for (const zRecordedCall& call : display.calls()) {
        if (call.op == zDisplayOp::TextOut && call.text == text) {
            return &call;
        }
    }
    return nullptr;
}

inline std::size_t countOf(const zRecordingDisplay& display, zDisplayOp op) {
    std::size_t n = 0;
    for (const zRecordedCall& call : display.calls()) {
        n += call.op == op ? 1 : 0;
    }
    return n;
}

// The lines compared with the recording kept in tests/data/golden/<file>, line by line; with
// KELMO_UPDATE_GOLDEN set the recording is written anew instead, the header as its first line.
inline void compareWithGolden(const std::vector<std::string>& lines, const std::string& file,
                              const std::string& header) {
    const fs::path path = fs::path(KELMO_TEST_DATA) / "golden" / file;
    if (std::getenv("KELMO_UPDATE_GOLDEN")) {
        fs::create_directories(path.parent_path());
        std::ofstream out(path);
        out << "# " << header << "\n";
        for (const std::string& line : lines) {
            out << line << "\n";
        }
        return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no golden recording " << path << "; make it with KELMO_UPDATE_GOLDEN=1";
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("#")) {
            expected.push_back(line);
        }
    }
    for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
        const std::string got = i < lines.size() ? lines[i] : "(nothing)";
        const std::string want = i < expected.size() ? expected[i] : "(nothing)";
        ASSERT_EQ(got, want) << file << ", drawing " << i + 1 << " of " << expected.size();
    }
}

} // namespace panetest
