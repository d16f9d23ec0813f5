#pragma once
// The page that the demonstration and the benchmark paint: page 0 of form 180, the status sheet of
// one client, with the values the sheet shows for a client in two programs. The page files are
// copied from the program folder of the build into a folder of the run's own, beside a picture for
// the "open the file" fields.

#include "forms/model/CPageItem.h"
#include "forms/model/FormModelEnvironment.h"
#include "forms/model/PageFiles.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace sample {

inline std::filesystem::path buildProgramFolder() {
    if (const char* folder = std::getenv("KELMO_PROGRAM_FOLDER")) {
        return folder;
    }
    return KELMO_BUILD_SHARE;
}

// A folder of the run with the page files of the forms and the picture "open.bmp".
inline std::filesystem::path makeProgramFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    for (const char* name : {"180000.ctl", "180000.gra", "998000.ctl", "998000.gra"}) {
        fs::copy_file(buildProgramFolder() / name, folder / name, fs::copy_options::overwrite_existing);
    }
    QImage open(18, 14, QImage::Format_RGB32);
    open.fill(Qt::white);
    {
        QPainter p(&open);
        p.setPen(QColor(120, 90, 0));
        p.setBrush(QColor(250, 200, 60));
        p.drawRect(1, 4, 15, 8);
        p.drawRect(1, 2, 6, 2);
    }
    open.save(QString::fromStdString((folder / "open.bmp").string()), "BMP");
    return folder;
}

inline void setText(CPageItem& page, int field, const RWCString& text) {
    if (CFieldItem* item = page.findField(field)) {
        item->Text = text;
    }
}

// The values of one client, as the status sheet writes them.
inline void fillForm180(CPageItem& page, const std::filesystem::path& folder) {
    setText(page, 400, "Status för Åkessons Bygg AB, 556677-8899 – alla program"_cp);
    setText(page, 401, "Ändra"_cp);
    setText(page, 11, "556677-8899");
    setText(page, 2, "Åkessons Bygg AB"_cp);
    setText(page, 3, "Östra Ågatan 12"_cp);
    setText(page, 4, "753 22");
    setText(page, 5, "Uppsala");
    setText(page, 6, "Sverige");
    setText(page, 9, "1001");
    setText(page, 7, "018-12 34 56");
    setText(page, 8, "018-65 43 21");
    setText(page, 10, "Ensamstående"_cp);
    setText(page, 12, "ake@akessonsbygg.se");
    setText(page, 15,
            "Kunden vill ha bokslutet före årsskiftet. Räkenskaperna lämnas in i början "
            "av januari; påminn om kvitton för förbättringsutgifter."_cp);
    setText(page, 18, "/data/akesson.dek");
    setText(page, 19, utf8ToCp1252((folder / "open.bmp").string()));
    setText(page, 20, "20130110");
    setText(page, 21, "20130215");
    setText(page, 22, "20130320");
    setText(page, 23, "20130101-20131231");
    setText(page, 24, "ÅL"_cp);
    setText(page, 402, "Ändra"_cp);
    setText(page, 38, "Ingen fil kan hittas eller är upprättad"_cp);
    setText(page, 58, "/data/akesson.bok");
    setText(page, 59, utf8ToCp1252((folder / "open.bmp").string()));
    setText(page, 60, "20130301");
    setText(page, 63, "20130101-20131231");
    setText(page, 64, "BK");
    setText(page, 409, "Ändra"_cp);
    setText(page, 110, "X");
    setText(page, 115, "20130212");
    setText(page, 215, "Moms januari, inlämnad i tid"_cp);
    setText(page, 117, "20130412");
    setText(page, 126, "20140112");
    setText(page, 226, "Sista perioden – kontrollera årsbeloppen"_cp);
}

// The start page as its form class writes it: white bold links in format blocks.
inline void fillForm998(CPageItem& page) {
    auto styled = [](const char* text, int height) {
        return "¤ Arial##"_cp + RWCString(std::to_string(height)) +
               "##16777215##0##700##0##0##0##leftUp##0##" + utf8ToCp1252(text);
    };
    setText(page, 1, styled("Ny klient", 120));
    setText(page, 2, styled("Öppna klientförteckning", 120));
    setText(page, 3, styled("Öppna specifik klient", 120));
    setText(page, 33, styled("Se filmen Söka anstånd", 120));
    for (const int field : {11, 12, 13}) {
        setText(page, field, styled("\xe2\x80\xa2", 120));
    }
    setText(page, 602, styled("Version 2013.1", 100));
    setText(page, 902, styled("support@dizoro.se", 100));
    setText(page, 901, styled("www.dizoro.se", 100));
}

} // namespace sample
