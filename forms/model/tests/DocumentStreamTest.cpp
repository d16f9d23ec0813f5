/*
 * Stores form collections and single fields in a binary stream, reads them back and compares the
 * results, and feeds the readers streams that are cut short or carry impossible counts. Most tests
 * start from buildDocument(), turn it into bytes with store() and compare collections through the
 * text that describe() makes of them. Path fields need special care: storing embeds the named
 * file, and reading unpacks it into a new temporary file that belongs to the field. For this
 * reason the tests also check which files exist after a read and after the fields are gone.
 */
#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CPublicPart.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/PageFiles.h"

#include "ModelTestSupport.h"

#include "platform/kit/StorableStream.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <sstream>
#include <sys/stat.h>

using namespace modeltest;

namespace {

// The fixture's helpers share `attachment`, which has no value until buildDocument() has run;
// tests that use it must build a document first.
class DocumentStreamTest : public ModelFixture {
protected:
    // Two copies of form 180 with two pages from their page files, a third form with a table field
    // and a path field, and values written by hand.
    void buildDocument(CFormCollection& c) {
        // The page files have to be on disk before addForm(), which takes the pages and fields of
        // form 180 from them. The last number of each record is the field number used in the
        // lookups below.
        Bytes page0;
        controlRecord(page0, 0, 0, 1, 1, TEXT_FIELD, "", 1, 20, 20, 300);
        controlRecord(page0, 0, 0, 1, 1, LONG_FIELD, "2", 1, 9, 9, 1);
        controlRecord(page0, 0, 0, 1, 1, TABLE_FIELD, "3x2", 1, 0, 0, 2);
        writePageFile("180000.ctl", page0.str());
        Bytes page1;
        controlRecord(page1, 0, 0, 1, 1, DATE_FIELD, "", 1, 8, 8, 5);
        controlRecord(page1, 0, 0, 1, 1, DOUBLE_FIELD | NO_ZERO_PRINT, "", 1, 9, 9, 6);
        writePageFile("180001.ctl", page1.str());
        c.ModelNo = 7;
        c.Type = 2;
        c.addForm(180, 1, 1, 0, 1, 0);
        c.addForm(180, 2, 2, 4, 1, FORM_PRINT_MARK);
        CFormItem& first = *c.findForm(180, 1);
        first.findPage(180000)->findField(300)->Text = "556677-8899 Åsa "_cp
                                                       "Öberg"_cp;
        // Reading back rounds the value of such a field, so the round trip matches only if 41.6 is
        // already a whole number in the field when it is stored.
        first.findPage(180000)->findField(1)->setValue(41.6);
        // describe() prints the full type, so this run-time bit must survive storing, although the
        // definition text leaves it out.
        first.findPage(180000)->findField(1)->Type |= USER_CHANGED;
        // \"3x2\" means three columns and two rows, and setCell() takes the column first. This
        // fills the last cell and the next line the first, so a mix-up of rows and columns shows.
        first.findPage(180000)->findField(2)->Table->setCell(3, 2, "sista");
        first.findPage(180000)->findField(2)->Table->setCell(1, 1, "första"_cp);
        first.findPage(180001)->findField(5)->Text = "20131231";
        c.findForm(180, 2)->findPage(180001)->findField(6)->setValue(-0.25);

        // This form is put together by hand and needs no page file. Each part is moved into its
        // owner, fields into the page, the page into the form and the form into the collection,
        // after which the local pointers are empty.
        auto form = std::make_unique<CFormItem>();
        form->FormNo = 305;
        form->MultNo = 1;
        form->SerieNo = 2;
        form->EnclNoInternal = 1;
        auto page = std::make_unique<CPageItem>();
        page->PageNo = 305000;
        page->appendField(std::make_unique<CFieldItem>(1, 0, "1x1", TABLE_FIELD));
        attachment = tempFolder() / "bilaga.txt";
        // The ending \"slut\" differs from the 5000 bytes before it, so a copy that loses its tail
        // is noticed.
        writeFile(attachment, std::string(5000, 'a') + "slut");
        page->appendField(std::make_unique<CFieldItem>(2, 0, utf8ToCp1252(attachment.string()), PATH_FIELD));
        form->appendPage(std::move(page));
        c.appendForm(std::move(form));
    }

    // Every value of a collection but the paths of path fields, one line per item.
    static std::string describe(const CFormCollection& c) {
        std::ostringstream out;
        out << "collection " << c.Type << ' ' << c.ModelNo << ' ' << c.NoOfForms << '\n';
        for (const auto& f : c.forms()) {
            out << "form " << f->Type << ' ' << f->FormNo << ' ' << f->MultNo << ' ' << f->EnclNoInternal
                << ' ' << f->LinkNo << ' ' << f->SerieNo << ' ' << f->NoOfPages << '\n';
            for (const auto& p : f->pages()) {
                out << " page " << p->Type << ' ' << p->PageNo << ' ' << p->NoOfFields << '\n';
                for (const auto& field : p->fields()) {
                    out << "  field " << field->Type << ' ' << field->FieldNo;
                    // A path field names the file it was unpacked into, with the value 2.
                    if (!(field->Type & PATH_FIELD)) {
                        out << ' ' << field->Value << " [" << field->Text << ']';
                    }
                    if (field->Table) {
                        const CCellGrid& g = field->Table->grid();
                        out << " table " << g.columnCount() << 'x' << g.rowCount();
                        // Cells are numbered from 1 and listed row by row, so in a 3x2 table the
                        // cell in column 3 of row 2 comes last.
                        for (std::uint32_t r = 1; r <= g.rowCount(); ++r) {
                            for (std::uint32_t col = 1; col <= g.columnCount(); ++col) {
                                out << " (" << g.getCell(col, r) << ')';
                            }
                        }
                    }
                    out << '\n';
                }
            }
        }
        return out.str();
    }

    // A failed stream is recorded as a test failure but does not stop the caller, which still gets
    // the bytes written so far.
    static std::string store(const CFormCollection& c) {
        StorableStream out;
        c.saveGuts(out);
        EXPECT_TRUE(out.good());
        return out.bytes();
    }

    std::filesystem::path attachment;
};

} // namespace

TEST_F(DocumentStreamTest, ACollectionReadsBackIdenticallyWithoutItsPageFiles) {
    CFormCollection written;
    buildDocument(written);
    const std::string bytes = store(written);
    // Without the page files, a read that tried to load them could not succeed unnoticed; the
    // check for recorded messages further down relies on this.
    std::filesystem::remove(programFolder() / "180000.ctl");
    std::filesystem::remove(programFolder() / "180001.ctl");

    CFormCollection read;
    StorableStream in(bytes);
    read.restoreGuts(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(describe(read), describe(written));
    EXPECT_NE(describe(read).find("table 3x2 (första) () () () () (sista)"_cp), std::string::npos);
    EXPECT_TRUE(recorder.messages.empty()) << "reading a document reads no page file";

    const CFieldItem* path = read.findForm(305, 1)->findPage(305000)->findField(2);
    // The value 2 marks a field whose file was unpacked by the read.
    EXPECT_EQ(path->Value, 2.0);
    const std::filesystem::path unpacked = cp1252ToUtf8(path->Text);
    EXPECT_EQ(unpacked.parent_path(), tempFolder());
    EXPECT_TRUE(unpacked.filename().string().starts_with("fm"));
    EXPECT_EQ(readFile(unpacked), readFile(attachment));
    // Storing the read collection embeds the unpacked file again, so it must still exist here. The
    // only difference in size is the length of the path text, as the new file has another name.
    EXPECT_EQ(store(read).size(),
              bytes.size() + (path->Text.length() -
                              written.findForm(305, 1)->findPage(305000)->findField(2)->Text.length()));
}

TEST_F(DocumentStreamTest, TheUnpackedFileLivesAsLongAsItsField) {
    CFormCollection written;
    buildDocument(written);
    const std::string bytes = store(written);
    std::filesystem::path unpacked;
    {
        // The inner scope destroys this collection before the checks below, and that is what
        // removes the unpacked file.
        CFormCollection read;
        StorableStream in(bytes);
        read.restoreGuts(in);
        CFieldItem* path = read.findForm(305, 1)->findPage(305000)->findField(2);
        unpacked = cp1252ToUtf8(path->Text);
        EXPECT_TRUE(std::filesystem::exists(unpacked));
        // A form class points the field at another file: that file is not the model's to delete.
        path->Text = utf8ToCp1252(attachment.string());
    }
    EXPECT_FALSE(std::filesystem::exists(unpacked));
    EXPECT_TRUE(std::filesystem::exists(attachment));
}

TEST_F(DocumentStreamTest, APathFieldWithoutItsFileIsStoredEmptyAndNothingIsCreated) {
    const auto missing = tempFolder() / "saknas.pdf";
    CFieldItem field(1, 0, utf8ToCp1252(missing.string()), PATH_FIELD);
    StorableStream out;
    field.saveGuts(out);
    EXPECT_TRUE(out.good());
    EXPECT_FALSE(std::filesystem::exists(missing));
    const std::string expected =
        Bytes().u32(PATH_FIELD).i32(1).f64(0).text(utf8ToCp1252(missing.string()).std()).i32(0).str();
    EXPECT_EQ(out.bytes(), expected);
    StorableStream in(out.bytes());
    CFieldItem read;
    read.restoreGuts(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(read.Value, 2.0);
    // A stored length of 0 still gives the field a file when it is read, an empty one.
    EXPECT_EQ(std::filesystem::file_size(cp1252ToUtf8(read.Text)), 0u);
}

TEST_F(DocumentStreamTest, AFifoInPlaceOfAPathFieldsFileIsStoredEmptyWithoutWaitingOnIt) {
    const auto fifo = tempFolder() / "bilaga.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until something opens it for writing, so the work
    // is run under a time limit. The lambda returns its verdict as a bool and uses no EXPECT
    // inside.
    EXPECT_TRUE(finishesInChildWithin(10, [&] {
        CFieldItem field(1, 0, utf8ToCp1252(fifo.string()), PATH_FIELD);
        StorableStream out;
        field.saveGuts(out);
        return out.good() &&
               out.bytes() ==
                   Bytes().u32(PATH_FIELD).i32(1).f64(0).text(utf8ToCp1252(fifo.string()).std()).i32(0).str();
    }));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(DocumentStreamTest, FieldRecordsRoundValuesAsTheirTypeSays) {
    const std::string bytes =
        Bytes().u32(DATE_FIELD).i32(1).f64(7).text("20130101").u32(LONG_FIELD).i32(2).f64(2.5).text("").str();
    StorableStream in(bytes);
    CFieldItem date, whole;
    date.restoreGuts(in);
    whole.restoreGuts(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(date.Value, 0) << "a date field holds no number";
    EXPECT_EQ(date.Text, "20130101");
    EXPECT_EQ(whole.Value, 3);
    EXPECT_EQ(whole.Text, "") << "an empty stored text reads back empty";
}

TEST_F(DocumentStreamTest, ATableFieldWithoutATableIsStoredAsOneEmptyCell) {
    CFieldItem field(4, 0, "", TEXT_FIELD);
    // The type is changed after construction, since a field constructed as TABLE_FIELD gets its
    // table. Here there is none, and the record must still have a size of 1 by 1 and one empty
    // text.
    field.Type = TABLE_FIELD;
    StorableStream out;
    field.saveGuts(out);
    EXPECT_EQ(out.bytes(), Bytes().u32(TABLE_FIELD).i32(4).f64(0).text("").u32(1).u32(1).text("").str());
}

TEST_F(DocumentStreamTest, EveryTruncationEndsInAFailedStream) {
    CFormCollection written;
    buildDocument(written);
    const std::string bytes = store(written);
    // Every length below 600 is tried, which covers cuts inside the first records byte by byte;
    // after that steps of 97 keep the number of reads down. The full length is left out because it
    // would succeed.
    for (std::size_t n = 0; n < bytes.size(); n += (n < 600 ? 1 : 97)) {
        SCOPED_TRACE(n);
        CFormCollection read;
        StorableStream in(bytes.substr(0, n));
        read.restoreGuts(in);
        EXPECT_FALSE(in.good());
        // A read that fails midway may leave some items behind, but the counts must match what is
        // really in the lists.
        EXPECT_EQ(read.NoOfForms, static_cast<std::int32_t>(read.forms().size()));
        for (const auto& f : read.forms()) {
            EXPECT_EQ(f->NoOfPages, static_cast<std::int32_t>(f->pages().size()));
        }
    }
    EXPECT_EQ(tempFileCount(), 1u) << "only the attachment is left: unpacked files went with their fields";
}

TEST_F(DocumentStreamTest, CountsBeyondTheStreamFailWithoutBuildingItems) {
    // A form's values up to its page count, which each case adds itself. The cases then claim more
    // forms, pages, fields, text or file bytes than follow: 50 fields, for instance, with 40 bytes
    // left.
    const Bytes form = Bytes().u32(0).i32(180).i32(1).i32(1).i32(0).i32(1);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"forms", Bytes().i32(0).i32(0).i32(0x7FFFFFFF).raw(std::string(60, '\0')).str()},
        {"negative forms", Bytes().i32(0).i32(0).i32(-5).str()},
        {"pages", Bytes().i32(0).i32(0).i32(1).raw(form.str()).i32(100000).raw(std::string(12, '\0')).str()},
        {"fields", Bytes()
                       .i32(0)
                       .i32(0)
                       .i32(1)
                       .raw(form.str())
                       .i32(1)
                       .i32(0)
                       .i32(180000)
                       .i32(50)
                       .raw(std::string(40, '\0'))
                       .str()},
        {"text", Bytes()
                     .i32(0)
                     .i32(0)
                     .i32(1)
                     .raw(form.str())
                     .i32(1)
                     .i32(0)
                     .i32(180000)
                     .i32(1)
                     .u32(TEXT_FIELD)
                     .i32(1)
                     .f64(0)
                     .u32(0x7FFFFFFFu)
                     .raw("abc")
                     .str()},
        {"embedded file", Bytes()
                              .i32(0)
                              .i32(0)
                              .i32(1)
                              .raw(form.str())
                              .i32(1)
                              .i32(0)
                              .i32(180000)
                              .i32(1)
                              .u32(PATH_FIELD)
                              .i32(1)
                              .f64(0)
                              .text("x")
                              .i32(0x7FFFFFFF)
                              .raw("abc")
                              .str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFormCollection read;
        StorableStream in(c.bytes);
        read.restoreGuts(in);
        EXPECT_FALSE(in.good());
        // The stream must also give a reason for the failure, not just a bad state.
        EXPECT_FALSE(in.failureText().isNull());
    }
    // The last case claims a huge embedded file with three bytes present; nothing of it may remain
    // once its field is gone.
    EXPECT_EQ(tempFileCount(), 0u);
}

TEST_F(DocumentStreamTest, AWholeDocumentReadsBackInTheFrameworkOrder) {
    CPublicPart header("rovantak", 201312102, 18);
    CPrivatePart client;
    client.PersonNo = "19121212-1212";
    client.Name = "Tolvan Tolvansson";
    client.setStatus(4);
    CFormCollection forms;
    buildDocument(forms);
    const auto path = tempFolder() / "klient.mdb";
    {
        StorableStream out(path, StorableStream::storing);
        // readStorable() serves both directions, and the stream's mode decides whether the object
        // is stored or filled. The parts carry no choice of order: the reading below must follow
        // the same sequence of header, client and forms.
        readStorable(out, header);
        readStorable(out, client);
        forms.saveGuts(out);
        // The file is closed, and the result checked, before it is opened again for reading.
        EXPECT_TRUE(out.close());
    }
    CPublicPart readHeader;
    CPrivatePart readClient;
    CFormCollection readForms;
    StorableStream in(path, StorableStream::restoring);
    readStorable(in, readHeader);
    readStorable(in, readClient);
    readForms.restoreGuts(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(readHeader.getProgramName(), "rovantak");
    EXPECT_EQ(readHeader.version, 201312102);
    EXPECT_EQ(readClient.getName(), "Tolvan Tolvansson");
    EXPECT_EQ(readClient.getStatus(), 4);
    EXPECT_EQ(describe(readForms), describe(forms));
}

TEST_F(DocumentStreamTest, TheFuzzSeedsAreWholeValidInputs) {
    const std::filesystem::path seeds = KELMO_TEST_DATA "/fuzz";
    // The seeds are fixed files, so a change to the stored layout makes this test fail until they
    // are made anew.
    StorableStream in(readFile(seeds / "document" / "document.bin"));
    CPublicPart header;
    CPrivatePart client;
    CFormCollection forms;
    readStorable(in, header);
    readStorable(in, client);
    forms.restoreGuts(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(header.getProgramName(), "rovantak");
    EXPECT_EQ(client.getName(), "Kund AB");
    // An ASSERT, since the lookups that follow dereference the forms they expect to find.
    ASSERT_EQ(forms.NoOfForms, 2);
    const CFieldItem* table = forms.findForm(180, 1)->findPage(180000)->findField(2);
    EXPECT_EQ(table->Table->getCell(2, 2), "d");
    EXPECT_EQ(readFile(cp1252ToUtf8(forms.findForm(180, 1)->findPage(180001)->findField(1)->Text)),
              "0123456789");

    // The page file readers work from a page number, so the seeds are first copied to the names of
    // page 999001.
    writePageFile("999001.ctl", readFile(seeds / "pagefile" / "controls.ctl"));
    writePageFile("999001.gra", readFile(seeds / "pagefile" / "graphics.gra"));
    const auto controls = readControlFile(pageFileRWName(PAGE_CONTROLS, 999001));
    EXPECT_EQ(controls.records.size(), 6u);
    EXPECT_FALSE(controls.badReference);
    const auto graphics = readGraphicsFile(pageFileRWName(PAGE_GRAPHICS, 999001));
    EXPECT_EQ(graphics.records.size(), 10u);
    EXPECT_FALSE(graphics.badReference);
}
