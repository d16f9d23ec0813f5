#include "platform/kit/qt/zSwedishQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

struct SwedishText {
    std::string_view english;
    const char* swedish; // UTF-8
};

// The texts of Qt's folder, file and print dialogs that the Swedish translation Debian ships with
// Qt 6 leaves in English, by Qt's own source text, sorted.
constexpr SwedishText kGaps[] = {
    {"&Choose", "&Välj"},
    {"&Name:", "&Namn:"},
    {"&New Folder", "&Ny mapp"},
    {"&Open", "&Öppna"},
    {"&Options <<", "&Alternativ <<"},
    {"&Options >>", "&Alternativ >>"},
    {"&Print", "&Skriv ut"},
    {"&Save", "&Spara"},
    {"All Pages", "Alla sidor"},
    {"Cancel", "Avbryt"},
    {"Color", "Färg"},
    {"Color Mode", "Färgläge"},
    {"Computer", "Dator"},
    {"Copies:", "Kopior:"},
    {"Current Page", "Aktuell sida"},
    {"Double Sided Printing", "Dubbelsidig utskrift"},
    {"Even Pages", "Jämna sidor"},
    {"Folder", "Mapp"},
    {"Grayscale", "Gråskala"},
    {"Local file", "Lokal fil"},
    {"Location:", "Plats:"},
    {"Long side binding", "Bindning längs långsidan"},
    {"Look in:", "Leta i:"},
    {"Odd Pages", "Udda sidor"},
    {"Off", "Av"},
    {"Open", "Öppna"},
    {"Options", "Alternativ"},
    {"Output &file:", "Till &fil:"},
    {"Output Settings", "Utskriftsinställningar"},
    {"P&roperties", "&Egenskaper"},
    {"Page Set:", "Sidurval:"},
    {"Pages", "Sidor"},
    {"Preview", "Förhandsgranska"},
    {"Print to File (PDF)", "Skriv ut till fil (PDF)"},
    {"Reverse", "Omvänd ordning"},
    {"Save", "Spara"},
    {"Short side binding", "Bindning längs kortsidan"},
    {"Show ", "Visa "},
    {"Type:", "Typ:"},
    {"Write PDF file", "Skriv till PDF-fil"},
};

static_assert(std::is_sorted(std::begin(kGaps), std::end(kGaps),
                             [](const SwedishText& a, const SwedishText& b) {
                                 return a.english < b.english;
                             }));

// Answers the texts of the table whatever their context; Qt asks it only for what the translations
// installed after it do not have.
class GapTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override {
        if (!sourceText) {
            return QString();
        }
        const std::string_view english(sourceText);
        const auto* it =
            std::lower_bound(std::begin(kGaps), std::end(kGaps), english,
                             [](const SwedishText& t, std::string_view e) { return t.english < e; });
        return it != std::end(kGaps) && it->english == english ? QString::fromUtf8(it->swedish) : QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

zSwedishQtTexts::zSwedishQtTexts() : gaps_(std::make_unique<GapTranslator>()) {
    // Translators are asked last installed first: Qt's own translation before the gaps.
    QCoreApplication::installTranslator(gaps_.get());
    // Qt's own catalogue, or the older one that holds all of Qt's texts: Debian ships the second
    // for Swedish.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    for (const QString& catalogue : {QStringLiteral("qtbase"), QStringLiteral("qt")}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(swedish, catalogue, QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator.get())) {
            qt_ = std::move(translator);
            break;
        }
    }
}

// Each translator leaves the application as it goes, Qt's first.
zSwedishQtTexts::~zSwedishQtTexts() {
    qt_.reset();
    gaps_.reset();
}
