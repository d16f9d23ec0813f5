/*
 * Checks the header that tells which program and versions a document was saved with, and whether
 * this program may open it. A header is read from a stream and then compared with the program's
 * own header by checkCompatibility, which sets the flags and the message on the document's side.
 * Until that call the flags hold their starting values. One test covers CSaveValueRec, a separate
 * small record.
 */
#include "forms/model/CPublicPart.h"

#include "ModelTestSupport.h"
#include "platform/rw/cp1252Literal.h"

using modeltest::Bytes;

namespace {

// The ending shared by the messages for a newer version and a newer conversion number.
const char* const kLater =
    "Dokumentet är sparat i en senare version. Installera senare version och läs in igen"_cp;

} // namespace

TEST(CPublicPart, TheCompatibilityCheck) {
    // All cases are judged against version 4 and conversion 18. A document fails if either number
    // is higher; a lower one only asks for conversion. The two are independent: {3, 19} needs
    // conversion because 3 is below 4, yet is incompatible because 19 is above 18. With a foreign
    // name, the message speaks of the program only, even if both numbers are too high.
    const CPublicPart program("rovantak", 4, 18);
    struct Case {
        const char* name;
        CPublicPart document;
        int same, versionOk, conversionOk, compatible, needsConversion;
        std::string message;
    } cases[] = {
        {"equal", {"rovantak", 4, 18}, 1, 1, 1, 1, 0, ""},
        {"case of A-Z only", {"ROVANTAK", 4, 18}, 1, 1, 1, 1, 0, ""},
        {"other letters keep their case",
         {"rovantakÅ"_cp, 4, 18},
         0,
         1,
         1,
         0,
         0,
         "Dokumentet är inte sparat i detta program. Sparat i: rovantakÅ"_cp},
        {"newer version",
         {"rovantak", 5, 18},
         1,
         0,
         1,
         0,
         0,
         std::string("Kan inte konvertera från versionnummer: 5\n"_cp) + kLater},
        {"older conversion", {"rovantak", 4, 17}, 1, 1, 1, 1, 1, ""},
        {"older version", {"rovantak", 3, 18}, 1, 1, 1, 1, 1, ""},
        {"newer conversion",
         {"rovantak", 3, 19},
         1,
         1,
         0,
         0,
         1,
         std::string("Kan inte konvertera från versionnummer: 19\n"_cp) + kLater},
        {"another program",
         {"Annat", 9, 99},
         0,
         0,
         0,
         0,
         0,
         "Dokumentet är inte sparat i detta program. Sparat i: Annat"_cp},
    };
    // The reference is not constant because the check stores its result in the document's header.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.document.checkCompatibility(program);
        EXPECT_EQ(c.document.sameProgram, c.same);
        EXPECT_EQ(c.document.versionNotNewer, c.versionOk);
        EXPECT_EQ(c.document.conversionNotNewer, c.conversionOk);
        EXPECT_EQ(c.document.compatible, c.compatible);
        EXPECT_EQ(c.document.needsConversion, c.needsConversion);
        EXPECT_EQ(c.document.message, c.message);
    }
}

// A fresh header is marked both compatible and in need of conversion, so needsConversion means
// something only after the check.
TEST(CPublicPart, AnUncheckedHeaderCountsAsCompatible) {
    const CPublicPart h("rovantak", 1, 1);
    EXPECT_EQ(h.compatible, 1);
    EXPECT_EQ(h.needsConversion, 1);
    EXPECT_EQ(h.message, "");
}

TEST(CPublicPart, AssignmentCopiesTheFlagsButNotTheMessage) {
    CPublicPart checked("annat", 1, 1);
    checked.checkCompatibility(CPublicPart("rovantak", 1, 1));
    CPublicPart target("x", 0, 0);
    // The check gave the source flags of 0. Assignment takes those over but must leave this text
    // alone.
    target.message = "kvar";
    target = checked;
    EXPECT_EQ(target.getProgramName(), "annat");
    EXPECT_EQ(target.sameProgram, 0);
    EXPECT_EQ(target.compatible, 0);
    EXPECT_EQ(target.message, "kvar");
}

TEST(CPublicPart, TheStoredHeader) {
    StorableStream out;
    CPublicPart("rovantak", 201312102, 18).persist(out);
    // The name comes first, then the version, then the conversion number; documents already saved
    // depend on this order.
    EXPECT_EQ(out.bytes(), Bytes().text("rovantak").i32(201312102).i32(18).str());
    StorableStream in(out.bytes());
    CPublicPart read;
    readStorable(in, read);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(read.getProgramName(), "rovantak");
    EXPECT_EQ(read.version, 201312102);
    EXPECT_EQ(read.conversionVersion, 18);
}

TEST(CPublicPart, OnlyNamesOfOneToTwentyNineCharactersReadBack) {
    struct Case {
        std::size_t length;
        bool readable;
    } cases[] = {{29, true}, {1, true}, {30, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string bytes = Bytes().text(std::string(c.length, 'p')).i32(3).i32(4).str();
        StorableStream in(bytes);
        // Starts with values of its own, so the test can tell what a failed read touches: the name
        // is emptied, while the version stays 7.
        CPublicPart read("gammal", 7, 8);
        read.persist(in);
        EXPECT_EQ(in.good(), c.readable);
        EXPECT_EQ(read.getProgramName(), c.readable ? RWCString(std::string(c.length, 'p')) : RWCString());
        EXPECT_EQ(read.version, c.readable ? 3 : 7) << "after a rejected name the versions are not read";
    }
    // The writer refuses what could not be read back, so no document is saved that cannot be opened.
    for (std::size_t length : {std::size_t{0}, std::size_t{30}}) {
        StorableStream out;
        CPublicPart(RWCString(std::string(length, 'p')), 1, 1).persist(out);
        EXPECT_FALSE(out.good());
    }
}

TEST(CPublicPart, AShortStreamFails) {
    // The conversion number is missing. The version before it has already been taken over when the
    // stream fails, so a failed read can leave a partly filled header.
    StorableStream in(Bytes().text("rovantak").i32(1).str());
    CPublicPart read;
    read.persist(in);
    EXPECT_FALSE(in.good());
    EXPECT_EQ(read.version, 1);
}

TEST(CSaveValueRec, TheConstructorTakesItsArgumentsInItsOwnOrder) {
    // The number and the text come third and fourth, ahead of the last two integers.
    const CSaveValueRec r(1, 2, 3.5, "t", 0, 0);
    EXPECT_EQ(r.first, 1);
    EXPECT_EQ(r.second, 2);
    EXPECT_EQ(r.value, 3.5);
    EXPECT_EQ(r.text, "t");
    EXPECT_EQ(r.third, 0);
    EXPECT_EQ(r.fourth, 0);
}

// "Å" and "å" count as different letters, whereas "TTA" matches "tta". With the first letter
// equal, "åTTA" is therefore the same program as "åtta".
TEST(CPublicPart, OnlyLettersAToZMatchWithoutRegardToCase) {
    CPublicPart document("ÅTTA"_cp, 1, 1);
    document.checkCompatibility(CPublicPart("åtta"_cp, 1, 1));
    EXPECT_EQ(document.sameProgram, 0);
    document = CPublicPart("åTTA"_cp, 1, 1);
    document.checkCompatibility(CPublicPart("åtta"_cp, 1, 1));
    EXPECT_EQ(document.sameProgram, 1);
}
