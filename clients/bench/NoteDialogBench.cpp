// Opens the note dialog "Lägg till notering för klient" with the lists of a register of 100,000
// clients (their names and their person or organisation numbers, in the register's order, which is
// not the lists' own) and 200 staff members, and times it from its making until it is painted on
// the screen. Beside it, in turn, round by round: a plain Qt dialog of the same size with three
// plain QComboBoxes in the same places, the same texts sorted by QStringList::sort without regard
// to case and added with addItems. The
// names hold Å, Ä and Ö, which the note dialog's lists put after Z (the plain one does not). It
// also times the number list made as the database's read makes it, a number at a time in its order.
// Prints the medians of seven rounds, their ratio and the lowest and highest ratio of a round.
// Not a test: run it by hand in an optimised build; without a display it runs offscreen.
//     clients_note_dialog_bench [clients]      (100,000 by default)

#include "clients/DKontaktinfo.h"
#include "core/CTextList.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252.h"
#include "reports/CReportHost.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kStaff = 200;

struct Lists {
    CTextList names;
    CTextList numbers;
    CTextList staff;
};

// Names of people and firms as a register holds them: first names and surnames with Å, Ä and Ö,
// firms with "AB" and "HB", in an order of their own.
void makeLists(int clients, Lists& lists) {
    const char* first[] = {"Åsa",  "Örjan", "Ärla",  "Anna",  "Bengt",  "Cecilia", "David",
                           "Erik", "Frida", "Gösta", "Håkan", "Ingrid", "Jöns",    "Karin"};
    const char* last[] = {"Öberg",   "Åström", "Ängström", "Andersson", "Berg",    "Carlsson", "Ek",
                          "Forsman", "Gran",   "Holm",     "Lind",      "Nyström", "Sjöberg",  "Wallin"};
    std::mt19937 random(4711);
    for (int n = 0; n < clients; ++n) {
        std::string name = std::string(first[random() % 14]) + " " + last[random() % 14];
        if (n % 4 == 0) {
            name = std::string(last[random() % 14]) + "s Bygg " + (n % 8 == 0 ? "AB" : "HB");
        }
        name += " " + std::to_string(random() % 100000);
        lists.names.append(utf8ToCp1252(name));
        char number[16];
        std::snprintf(number, sizeof number, "%06d-%04d", static_cast<int>(random() % 1000000),
                      static_cast<int>(random() % 10000));
        lists.numbers.append(RWCString(number));
    }
    for (int n = 0; n < kStaff; ++n) {
        lists.staff.append(RWCString(("H" + std::to_string(random() % 1000)).c_str()));
    }
}

void waitPainted(QWidget& window) {
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
}

QSize noteSize;
std::vector<QRect> notePlaces;

double noteDialog(const Lists& lists) {
    QElapsedTimer clock;
    clock.start();
    CNoteDialogRequest request;
    request.staff = &lists.staff;
    request.personalNos = &lists.numbers;
    request.names = &lists.names;
    DKontaktinfo dialog(nullptr);
    dialog.setHandlaggareList(request.staff);
    dialog.setPersonalNoList(request.personalNos);
    dialog.setKlientList(request.names);
    dialog.setNoteringsdatum("2013-05-02");
    waitPainted(dialog);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    noteSize = dialog.size();
    notePlaces.clear();
    for (const int id :
         {int(DKontaktinfo::kHandlaggare), int(DKontaktinfo::kKlient), int(DKontaktinfo::kPersonalNo)}) {
        notePlaces.push_back(dialog.list(id)->geometry());
    }
    if (dialog.list(DKontaktinfo::kKlient)->entryCount() !=
        static_cast<int>(lists.names.list().entries()) + 1) {
        std::fprintf(stderr, "the client list lacks entries\n");
        std::exit(1);
    }
    return ms;
}

QStringList sortedTexts(const CTextList& list) {
    QStringList texts;
    texts.append(QString());
    for (const RWCString* text : list.list()) {
        texts.append(toQString(*text));
    }
    texts.sort(Qt::CaseInsensitive);
    return texts;
}

double plainDialog(const Lists& lists, QSize size, const std::vector<QRect>& places) {
    QElapsedTimer clock;
    clock.start();
    // Placed as the note dialog places its lists, at fixed places of a dialog of fixed size, so
    // that neither measures its entries for a layout.
    QDialog dialog;
    dialog.setFixedSize(size);
    int at = 0;
    for (const CTextList* list : {&lists.staff, &lists.names, &lists.numbers}) {
        auto* box = new QComboBox(&dialog);
        box->addItems(sortedTexts(*list));
        box->setCurrentIndex(0);
        box->setGeometry(places[at++]);
    }
    waitPainted(dialog);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    const int clients = argc > 1 ? std::atoi(argv[1]) : 100000;
    Lists lists;
    makeLists(clients, lists);
    std::vector<double> note, plain, ratios;
    for (int round = 0; round < kRounds; ++round) {
        note.push_back(noteDialog(lists));
        plain.push_back(plainDialog(lists, noteSize, notePlaces));
        ratios.push_back(note.back() / plain.back());
    }
    // The number list as the database's read makes it: the numbers in their order, each put in its
    // sorted place.
    std::vector<RWCString> ordered;
    for (const RWCString* number : lists.numbers.list()) {
        ordered.push_back(*number);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const RWCString& a, const RWCString& b) { return a.std() < b.std(); });
    QElapsedTimer read;
    read.start();
    CTextList numbers;
    for (const RWCString& number : ordered) {
        numbers.insertSorted(number, 0);
    }
    std::printf("number list of %d clients put in its order as the database reads it: %.0f ms\n", clients,
                static_cast<double>(read.nsecsElapsed()) / 1e6);
    std::printf("note dialog, %d clients: %.0f ms (median of %d)\n", clients, median(note), kRounds);
    std::printf("plain QComboBox dialog: %.0f ms\n", median(plain));
    std::printf("ratio of the medians %.2f (rounds %.2f to %.2f)\n", median(note) / median(plain),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
