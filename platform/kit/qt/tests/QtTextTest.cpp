#include "platform/kit/qt/QtText.h"

#include <gtest/gtest.h>

// Every byte crosses to Qt and back unchanged, and the bytes where CP1252 and Latin-1 differ become
// their CP1252 characters.
TEST(QtText, EveryByteRoundTrips) {
    for (int b = 1; b < 256; ++b) {
        const char bytes[2] = {static_cast<char>(b), 0};
        const RWCString text(bytes);
        EXPECT_EQ(toRWCString(toQString(text)), text) << b;
    }
    EXPECT_EQ(toQString(RWCString("\x80\x96\xE5\xE4\xF6\xC5\xC4\xD6")), QStringLiteral("€–åäöÅÄÖ"));
    EXPECT_EQ(toRWCString(QStringLiteral("Ω")), RWCString("?"));
}

// Only a text that crosses back unchanged is taken exactly: "Ωmega" and "?mega" must not meet.
TEST(QtText, AnExactCrossingRefusesWhatCP1252CannotHold) {
    EXPECT_EQ(toRWCStringExactly(QStringLiteral("/hem/Åsa/€ och ?.rtf")),
              toRWCString(QStringLiteral("/hem/Åsa/€ och ?.rtf")));
    for (const QString& lost :
         {QStringLiteral("Ωmega.rtf"), QStringLiteral("a\uFFFDb"), QStringLiteral("x\U0001F600")}) {
        EXPECT_FALSE(toRWCStringExactly(lost)) << lost.toStdString();
    }
}

// Labels, toolbar names and screen-reader names show a text without its mnemonic marks.
TEST(QtText, MnemonicMarksGoAndADoubledAmpersandIsOne) {
    const struct {
        const char16_t* marked;
        const char16_t* shown;
    } cases[] = {
        {u"&Arkiv", u"Arkiv"},
        {u"Spara && stäng", u"Spara & stäng"},
        {u"&&&Ny", u"&Ny"},
        {u"R&&&D", u"R&D"},
        {u"Slut &", u"Slut &"},
        {u"", u""},
        {u"Inga märken", u"Inga märken"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withoutMnemonics(QString::fromUtf16(c.marked)), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.marked).toStdString();
    }
}
