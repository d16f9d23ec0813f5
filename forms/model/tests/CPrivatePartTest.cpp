/*
 * Checks a client record that is stored as sixteen texts followed by seven numbers, with further
 * fields packed into the last text. That packed text, the extra data, has fixed-width columns and
 * is 452 characters long when complete. Getters cut a field out of it, and setters rebuild the
 * whole text with one field changed. The same persist call writes or reads depending on the
 * stream, and it leaves the password out in both directions.
 */
#include "forms/model/CPrivatePart.h"

#include "ModelTestSupport.h"
#include "platform/rw/cp1252Literal.h"

using modeltest::Bytes;

namespace {

// The default extra-data text: blank but fields 2 (0), 3 (32), 5 ("-") and 16 (0), right-aligned.
std::string defaultExtraData() {
    // Each character set below is the last one of its field, because values are right-aligned.
    // Field 3 covers positions 30 to 39, so its "32" sits at 38 and 39, and field 5 covers 50 to
    // 69, so its "-" sits at 69.
    std::string s(452, ' ');
    s[29] = '0';
    s[38] = '3';
    s[39] = '2';
    s[69] = '-';
    s[281] = '0';
    return s;
}

} // namespace

TEST(CPrivatePart, TheDefaultRecordAndItsStoredForm) {
    const CPrivatePart p;
    EXPECT_EQ(p.getExtraData(), defaultExtraData());
    EXPECT_EQ(p.getZipCode(), " ");
    EXPECT_EQ(p.getStatus(), 32);
    EXPECT_EQ(p.getRakenAr(), "-");
    EXPECT_EQ(p.getStatusAnstand(), 0);
    EXPECT_EQ(p.getBegravSkatt(), 0);
    StorableStream out;
    // A copy is written because persist also serves for reading and so cannot be called on the
    // constant record.
    CPrivatePart(p).persist(out);
    Bytes expected;
    // The order is the storage format: the text at index 4 is the zip code, which defaults to one
    // blank, and the text at index 15 is the extra data.
    for (int i = 0; i < 16; ++i) {
        expected.text(i == 4 ? " " : i == 15 ? defaultExtraData() : "");
    }
    for (double d : {0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 1.0}) {
        expected.f64(d);
    }
    EXPECT_EQ(out.bytes(), expected.str());
}

TEST(CPrivatePart, ARecordReadsBackAsItWasWrittenButForThePassword) {
    CPrivatePart p;
    // Set so that the search of the written bytes below has something it must not find.
    p.Losenord = "hemligt";
    p.PersonNo = "5566778899";
    p.Name = "Åkesson AB"_cp;
    p.StreetAdress = "Storgatan 1";
    p.ZipCode = "111 22";
    p.City = "Stockholm";
    p.Comments = "rad 1\nrad 2";
    p.Handlaggare = "ES";
    p.KommunSkatt = 32.5;
    p.Civilstand = 2;
    p.NoterasIRovanta = 0;
    // This value lives inside the extra data, so reading it back also proves that the packed text
    // survives storage.
    p.setForetagsNamn("Firma");
    StorableStream out;
    p.persist(out);
    EXPECT_EQ(out.bytes().find("hemligt"), std::string::npos) << "the password never reaches a document";

    StorableStream in(out.bytes());
    CPrivatePart read;
    // Stands for a password obtained elsewhere before the document is read; reading must leave it
    // in place.
    read.Losenord = "från databasen"_cp;
    read.persist(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(read.getLosenord(), "från databasen"_cp) << "a document does not overwrite the password";
    EXPECT_EQ(read.getPersonNo(), p.getPersonNo());
    EXPECT_EQ(read.getName(), p.getName());
    EXPECT_EQ(read.getZipCode(), "111 22");
    EXPECT_EQ(read.getComments(), p.getComments());
    EXPECT_EQ(read.getHandlaggare(), "ES");
    EXPECT_EQ(read.getExtraData(), p.getExtraData());
    EXPECT_EQ(read.KommunSkatt, 32.5);
    EXPECT_EQ(read.Civilstand, 2);
    EXPECT_EQ(read.NoterasIRovanta, 0);
    EXPECT_EQ(read.getForetagsNamn(), "Firma");
}

TEST(CPrivatePart, AnEmptyStoredTextReadsEmptyAndAShortStreamKeepsWhatWasNotRead) {
    CPrivatePart p;
    p.Name = "";
    StorableStream out;
    p.persist(out);
    StorableStream in(out.bytes());
    CPrivatePart read;
    // The old name has to be replaced by the stored empty text, so an empty text counts as a value
    // and not as nothing read.
    read.Name = "förra"_cp;
    read.persist(in);
    EXPECT_EQ(read.getName(), "");

    // Twelve bytes are the last 8-byte number and half of the one before it. Reading then fails,
    // and a member whose number was not read in full keeps its earlier value, here 5.
    const std::string cut = out.bytes().substr(0, out.bytes().size() - 12);
    StorableStream shortIn(cut);
    CPrivatePart partly;
    partly.NoterasIRovanta = 5;
    partly.persist(shortIn);
    EXPECT_FALSE(shortIn.good());
    EXPECT_EQ(partly.NoterasIRovanta, 5);

    // The second text announces 0x7FFFFFFF characters while only three bytes follow. The length
    // has to be rejected and the stream marked as failed.
    StorableStream huge(Bytes().text("").u32(0x7FFFFFFFu).raw("abc").str());
    CPrivatePart rejected;
    rejected.persist(huge);
    EXPECT_FALSE(huge.good());
    EXPECT_EQ(rejected.getPersonNo(), "");
}

TEST(CPrivatePart, CopiesTakeEveryTextAndNumber) {
    CPrivatePart p;
    p.City = "Lund";
    p.ExtraData = "kort";
    p.Civilstand = 3;
    const CPrivatePart copy(p);
    CPrivatePart assigned;
    assigned = p;
    // The cast gives both list entries the type const CPrivatePart*, without which the list's
    // element type could not be deduced.
    for (const CPrivatePart* c : {&copy, static_cast<const CPrivatePart*>(&assigned)}) {
        EXPECT_EQ(c->getCity(), "Lund");
        EXPECT_EQ(c->getExtraData(), "kort") << "copied as it is, whatever its length";
        EXPECT_EQ(c->Civilstand, 3);
    }
    p.setDefaults();
    EXPECT_EQ(p.getCity(), "");
    EXPECT_EQ(p.getZipCode(), " ");
    EXPECT_EQ(p.getExtraData(), defaultExtraData());
}

TEST(CPrivatePartExtraData, TheLengthTellsWhichFieldsAreHeld) {
    CPrivatePart p;
    // With an empty extra text no field is held: texts read as "" and numbers as 0, not as their
    // defaults.
    p.ExtraData = "";
    EXPECT_EQ(p.getRakenAr(), "");
    EXPECT_EQ(p.getStatus(), 0);
    // Writing one field builds the full layout, 39 blanks, the "7" and 412 blanks, which makes
    // 452.
    p.setStatus(7);
    ASSERT_EQ(p.getExtraData().length(), 452u);
    EXPECT_EQ(p.getExtraData(), std::string(39, ' ') + "7" + std::string(412, ' '));

    // Fields 0-14 held in a text of 242 characters.
    std::string v242(242, ' ');
    v242.replace(0, 10, "2014-05-02");
    v242.replace(92, 5, "Firma");
    v242.replace(222, 10, "         3");
    p.ExtraData = v242;
    EXPECT_EQ(p.getAnstandsDatumEnligtPlan(), "2014-05-02");
    EXPECT_EQ(p.getForetagsNamn(), "Firma                         ") << "trailing blanks stay";
    EXPECT_EQ(p.getKontoPlan(), 3);
    EXPECT_EQ(p.getAvsnittIndelningFile(), "");
    EXPECT_EQ(p.getExtraText9(), "");
    // The short text is expanded to 452 characters on the first write. "2015" is padded on the
    // left to ten characters, the other held fields keep their bytes, and the fields that were not
    // held become blank.
    p.setAnstandsDatumEnligtPlan("2015");
    EXPECT_EQ(p.getExtraData().length(), 452u);
    EXPECT_EQ(p.getExtraData().std().substr(0, 10), "      2015");
    EXPECT_EQ(p.getExtraData().std().substr(10, 232), v242.substr(10, 232)) << "fields 1-14 unchanged";
    EXPECT_EQ(p.getExtraData().std().substr(242), std::string(210, ' '));

    // Although 100 characters would cover the status columns, the length decides first: an unknown
    // length means that no field is read.
    p.ExtraData = std::string(100, '9');
    EXPECT_EQ(p.getStatus(), 0) << "100 is no known length";
    EXPECT_EQ(p.getOrgNummer(), "");

    // A text longer than the layout is read as a complete one, and the next write cuts off the
    // excess.
    std::string longer = defaultExtraData() + "extra";
    p.ExtraData = longer;
    EXPECT_EQ(p.getStatus(), 32);
    p.setCountry("Sverige");
    EXPECT_EQ(p.getExtraData().length(), 452u);
}

// A field counts as held only if its last column lies within the text. At 122 characters fields 0
// to 8 are held, and 9 and up come back null, which is different from blank.
TEST(CPrivatePartExtraData, EveryKnownLengthHoldsTheFieldsThatEndWithinIt) {
    struct Case {
        std::size_t length;
        int lastField;
    } cases[] = {{50, 4},   {80, 6},   {122, 8},  {142, 9},  {172, 10}, {242, 14}, {272, 15}, {342, 22},
                 {352, 23}, {362, 24}, {372, 25}, {402, 26}, {412, 27}, {442, 28}, {452, 29}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        CPrivatePart p;
        p.ExtraData = std::string(c.length, 'z');
        CPrivatePart::ExtraFields fields;
        p.splitExtraData(fields);
        for (int i = 0; i < CPrivatePart::extraFieldCount; ++i) {
            EXPECT_EQ(fields[static_cast<std::size_t>(i)].isNull(), i > c.lastField) << i;
        }
    }
}

TEST(CPrivatePartExtraData, NumbersAndIntegersAreWrittenShortAndRightAligned) {
    CPrivatePart p;
    // This field stores whole numbers and drops the decimals toward zero, so 2.9 becomes 2 and
    // -2.9 becomes -2.
    p.setKontoPlan(2.9);
    EXPECT_EQ(p.getKontoPlan(), 2);
    EXPECT_EQ(p.getExtraData().std().substr(222, 10), "         2");
    p.setKontoPlan(-2.9);
    EXPECT_EQ(p.getKontoPlan(), -2);
    p.setForsamlingsSkatt(1.25);
    EXPECT_EQ(p.getExtraData().std().substr(40, 10), "      1.25");
    EXPECT_EQ(p.getForsamlingsSkatt(), 1.25);
    // Zero is written as blanks, and blanks read back as 0.
    p.setForsamlingsSkatt(0);
    EXPECT_EQ(p.getExtraData().std().substr(40, 10), std::string(10, ' '));
    EXPECT_EQ(p.getForsamlingsSkatt(), 0);
    p.setStatusAnstand(12.7);
    EXPECT_EQ(p.getStatusAnstand(), 12);
}

TEST(CPrivatePartExtraData, ValuesKeepTheirFieldsWidths) {
    CPrivatePart p;
    // Left-aligned content keeps its place.
    std::string text = p.getExtraData().std();
    text.replace(0, 10, "abc       ");
    p.ExtraData = text;
    EXPECT_EQ(p.getAnstandsDatumEnligtPlan(), "abc       ");
    // A write to another field rebuilds the whole text, and it must not realign content that came
    // in left-aligned.
    p.setCountry("Norge");
    EXPECT_EQ(p.getExtraData().std().substr(0, 10), "abc       ");

    p.setRakenAr("20130101-20131231xyz");
    EXPECT_EQ(p.getRakenAr(), "20130101-20131231xyz") << "exactly 20 characters: no padding";

    // Too long a text is cut to its width; the layout stays 452 characters.
    p.setForetagsNamn(std::string(35, 'F'));
    EXPECT_EQ(p.getExtraData().length(), 452u);
    EXPECT_EQ(p.getForetagsNamn(), std::string(30, 'F'));
    EXPECT_EQ(p.getTelephoneNoArb(), "");
    // A number that does not fit its width leaves the field as it was.
    p.setStatus(5);
    // Twelve digits cannot fit the ten columns of the status. Unlike a text, a number is not cut,
    // since the shortened digits would be a different number.
    p.setStatus(123456789012.0);
    EXPECT_EQ(p.getStatus(), 5);
    p.setBegravSkatt(0.123456);
    p.setBegravSkatt(1e20);
    EXPECT_EQ(p.getBegravSkatt(), 0.123456);
    EXPECT_EQ(p.getExtraData().length(), 452u);
}
