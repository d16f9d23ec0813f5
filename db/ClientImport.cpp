#include "db/ClientImport.h"

#include "core/PersonalNo.h"
#include "db/RowProgress.h"
#include "db/RowStatements.h"
#include "db/Schema.h"
#include "db/StatementWidths.h"
#include "db/TableOps.h"
#include "db/VariantValues.h"
#include "forms/model/CPrivatePart.h"

#include <algorithm>
#include <cstring>

namespace {

template <class Rec>
std::optional<Rec> readRow(CMyADODataBase& database, const RWCString& statement, const BoundValues& values) {
    COwnConnection db(database);
    _RecordsetPtr rs = db.query(statement, values, RecordsetForm::Static);
    if (rs->GetRecordCount() <= 0) {
        return std::nullopt;
    }
    Rec record;
    IADORecordBindingPtr binding(rs);
    if (!binding) {
        _com_issue_error(E_NOINTERFACE);
    }
    binding->BindToRecordset(&record);
    return record;
}

template <class Rec>
void writeRow(CMyADODataBase& database, const char* table, const Rec& record, bool stored,
              std::initializer_list<std::size_t> keys) {
    COwnConnection db(database);
    const rowstatements::RowStatement s =
        stored ? rowstatements::updateRow(table, record, keys) : rowstatements::insertRow(table, record);
    db.execute(s.text, s.values);
}

// The text of a record's text column as textAt reads it, without a copy.
template <class Rec> std::string_view heldText(const Rec& record, std::size_t c) {
    // valueAddress only gives the place of the column's buffer, which is read here, not changed.
    const char* text = reinterpret_cast<const char*>(const_cast<Rec&>(record).valueAddress(c));
    const std::uint32_t width = Rec::columns().columns[c].width;
    const std::size_t n = strnlen(text, width);
    return {text, n < width ? n : width - 1};
}

// Whether a record's column holds something other than the column's value after clear, which is
// also the table's DEFAULT of the column (the schema is made from the same column table).
template <class Rec> bool differsFromDefault(const Rec& record, std::size_t c) {
    const ColumnDef& column = Rec::columns().columns[c];
    if (record.statusAt(c) != static_cast<std::uint32_t>(adFldOK)) {
        return true;
    }
    switch (column.kind) {
    case ColumnKind::Text:
        return heldText(record, c) != std::string_view(column.value.text);
    case ColumnKind::Number:
        return record.numberAt(c) != column.value.number;
    case ColumnKind::Integer:
        break;
    }
    return record.integerAt(c) != static_cast<std::int32_t>(column.value.number);
}

// The columns a record writes: every one but those the binding leaves to the table.
template <class Rec> std::vector<std::size_t> writtenColumns(const Rec& record) {
    std::vector<std::size_t> columns;
    for (std::size_t c = 0; c < Rec::columnCount(); ++c) {
        if (record.statusAt(c) != static_cast<std::uint32_t>(adFldDefault)) {
            columns.push_back(c);
        }
    }
    return columns;
}

// Rows of one table are written by statements of up to this many rows each.
constexpr std::size_t kRowsPerStatement = 250;

// The columns' names as the statements write them.
template <class Rec> std::vector<RWCString> columnIdentifiers(const std::vector<std::size_t>& columns) {
    std::vector<RWCString> names;
    names.reserve(columns.size());
    for (const std::size_t c : columns) {
        names.push_back(sqlIdentifier(Rec::columns().columns[c].name));
    }
    return names;
}

// The insert of `n` records from `at` (their `columns`) by one statement, and its values.
template <class Rec>
std::pair<RWCString, BoundValues> rowsStatement(const char* table, const std::vector<Rec>& records,
                                                std::size_t at, std::size_t n,
                                                const std::vector<std::size_t>& columns) {
    RWCString text = rowstatements::insertStatement(table, Rec::columns(), columns);
    const RWCString marks = ", (" + rowstatements::markList(columns.size()) + ")";
    BoundValues values;
    values.reserve(columns.size() * n);
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0) {
            text += marks;
        }
        rowstatements::appendColumnValues(values, records[at + k], columns);
    }
    return {std::move(text), std::move(values)};
}

// Rows of one table inserted by statements of up to kRowsPerStatement rows each: one statement
// to prepare and run for many rows. A column that every row of a statement leaves at its value
// after clear is left to the table's DEFAULT, which is that value: the rows stored are the same.
template <class Rec>
void insertRows(CMyADODataBase& database, const char* table, const std::vector<Rec>& records) {
    COwnConnection db(database);
    // Where the connection loads rows in bulk, every written column goes with each row, so that
    // the rows of the table are one load whatever their number; only inside the import's
    // transaction, whose commit tells what the server refused of them.
    const bool bulk = database.transactionConnection() && db.connection()->LoadsInBulk();
    for (std::size_t i = 0; i < records.size();) {
        const std::vector<std::size_t> written = writtenColumns(records[i]);
        std::size_t n = 1;
        while (i + n < records.size() && n < kRowsPerStatement && writtenColumns(records[i + n]) == written) {
            ++n;
        }
        std::vector<std::size_t> columns;
        for (const std::size_t c : written) {
            if (bulk || std::any_of(records.begin() + static_cast<std::ptrdiff_t>(i),
                                    records.begin() + static_cast<std::ptrdiff_t>(i + n),
                                    [c](const Rec& record) { return differsFromDefault(record, c); })) {
                columns.push_back(c);
            }
        }
        if (columns.empty()) {
            columns = written;
        }
        const auto [text, values] = rowsStatement(table, records, i, n, columns);
        if (bulk) {
            checkTextWidths(text, values);
            db.connection()->InsertRows(RWCString(table), columnIdentifiers<Rec>(columns), values);
        } else {
            db.execute(text, values);
        }
        rowprogress::done(rowprogress::Kind::Written, n);
        i += n;
    }
}

// The condition that reads the rows of `keys` (PersonalNo) after the statement's others: their
// list while it is short enough for one statement, else none (the whole table is read and the
// rows of other keys passed by), so that the rows are read by one statement whatever their number.
constexpr std::size_t kKeysListed = 500;

RWCString keyCondition(const std::set<RWCString>& keys, const char* joined, BoundValues& values) {
    if (keys.size() > kKeysListed) {
        return RWCString();
    }
    for (const RWCString& key : keys) {
        values.emplace_back(key);
    }
    return RWCString(joined) + "PersonalNo IN (" + rowstatements::markList(keys.size()) + ")";
}

// How many rows one statement of a read of many stored rows takes: a page of them arrives whole
// before its first row can be reported, and 20,000 rows arrive in some 50 ms on the file database,
// so that the read's progress (and Avbryt, which it may raise) goes by between the pages, while the
// statements stay few (pages of 2,000 to 100,000 rows changed the time of the read of 300,000 less
// than its runs drift; a page of 100,000 stood 0.8 s on the server).
constexpr std::size_t kRowsPerPage = 20'000;
std::size_t rowsPerPage = kRowsPerPage;

// The records a statement selects of the keys (PersonalNo) asked for only, in the order of the
// key: page by page, each page the rows after the last key of the one before (by the key's own
// index, which the comparison and the order both take with the column's collation), so that no
// row is read twice or passed by. `statement` has a WHERE clause when `filtered`.
template <class Rec>
std::vector<Rec> readRecords(CMyADODataBase& database, const RWCString& statement, bool filtered,
                             const BoundValues& values, const std::set<RWCString>& keys) {
    std::vector<Rec> records;
    if (keys.empty()) {
        return records;
    }
    // Room for every row asked for at once: a record is some kilobytes, and moving the rows read
    // to a larger vector as they go stood the read still for more than a second at 300,000 rows.
    records.reserve(keys.size());
    COwnConnection db(database);
    const RWCString after = RWCString(filtered ? " AND " : " WHERE ") + "PersonalNo > ?";
    const RWCString order = " ORDER BY PersonalNo LIMIT ?";
    const long limit = static_cast<long>(rowsPerPage);
    std::optional<RWCString> last;
    for (;;) {
        BoundValues page = values;
        if (last) {
            page.emplace_back(*last);
        }
        page.emplace_back(limit);
        _RecordsetPtr rs =
            db.query(statement + (last ? after : RWCString()) + order, page, RecordsetForm::Client);
        rowstatements::CRecordsetCloser closer(rs);
        if (rs->GetEOF()) {
            return records;
        }
        IADORecordBindingPtr binding(rs);
        if (!binding) {
            _com_issue_error(E_NOINTERFACE);
        }
        Rec record;
        binding->BindToRecordset(&record);
        long rows = 0;
        for (; !rs->GetEOF(); rs->MoveNext()) {
            rowprogress::done(rowprogress::Kind::Read, 1);
            ++rows;
            last = record.textAt(Rec::PersonalNo.index);
            if (keys.contains(*last)) {
                records.push_back(record);
            }
        }
        if (rows < limit) {
            return records;
        }
    }
}

// Where the connection loads in bulk, the rows loaded are written back from the session's own
// table by one statement every so many of them: each statement takes a tenth of a second or so,
// so that the rows' progress (and Avbryt, which it may raise) goes by between them, and the three
// statements a chunk keep the count of statements small (smaller chunks cost more in all: 2,000
// rows a statement made the writing back of 300,000 a half slower).
constexpr std::size_t kRowsPerWriteBack = 20 * kRowsPerStatement;

// Stored rows written whole, every column a record holds (all but those of status adFldDefault),
// into the row of its `keys`: by statements of many rows each that carry them over
// ("INSERT … ON CONFLICT (keys) DO UPDATE"), or where the connection loads in bulk by loads into
// a table of the session's own and such a statement from it every kRowsPerWriteBack rows, the
// table emptied between them. Every statement is of the import's transaction: what a cancel or a
// failure ends is undone whole.
template <class Rec>
void rewriteRows(CMyADODataBase& database, const char* table, const std::vector<Rec>& records,
                 std::initializer_list<std::size_t> keys) {
    COwnConnection db(database);
    const bool bulk = database.transactionConnection() && db.connection()->LoadsInBulk();
    const RWCString load = "kelmo_rewrite_" + RWCString(table);
    const RWCString keyList = rowstatements::nameList(Rec::columns(), std::vector<std::size_t>(keys));
    for (std::size_t i = 0; i < records.size();) {
        const std::vector<std::size_t> columns = writtenColumns(records[i]);
        std::size_t end = i + 1;
        while (end < records.size() && writtenColumns(records[end]) == columns) {
            ++end;
        }
        RWCString updates;
        const std::vector<RWCString> loadNames = columnIdentifiers<Rec>(columns);
        for (std::size_t at = 0; at < columns.size(); ++at) {
            const std::size_t c = columns[at];
            const RWCString& name = loadNames[at];
            if (std::find(keys.begin(), keys.end(), c) == keys.end()) {
                updates += (updates.isNull() ? "" : ", ") + name + " = excluded." + name;
            }
        }
        const RWCString tail = " ON CONFLICT (" + keyList + ") DO " +
                               (updates.isNull() ? RWCString("NOTHING") : "UPDATE SET " + updates);
        const RWCString names = rowstatements::nameList(Rec::columns(), columns);
        if (bulk) {
            db.execute("DROP TABLE IF EXISTS " + load);
            db.execute("CREATE TEMPORARY TABLE " + load + " ON COMMIT DROP AS SELECT " + names + " FROM " +
                       table + " WITH NO DATA");
        }
        const RWCString writeBack =
            "INSERT INTO " + RWCString(table) + " (" + names + ") SELECT " + names + " FROM " + load + tail;
        std::size_t loaded = 0;
        for (std::size_t at = i; at < end; at += kRowsPerStatement) {
            const std::size_t n = std::min(kRowsPerStatement, end - at);
            const auto [text, values] = rowsStatement(table, records, at, n, columns);
            if (bulk) {
                checkTextWidths(text, values);
                db.connection()->InsertRows(load, loadNames, values);
                loaded += n;
                if (loaded >= kRowsPerWriteBack || at + n == end) {
                    db.execute(writeBack);
                    if (at + n < end) {
                        db.execute("TRUNCATE " + load);
                    }
                    loaded = 0;
                }
            } else {
                db.execute(text + tail, values);
            }
            rowprogress::done(rowprogress::Kind::Written, n);
        }
        if (bulk) {
            db.execute("DROP TABLE " + load);
        }
        i = end;
    }
}

std::set<RWCString> firstColumn(CMyADODataBase& database, const char* table, const char* column, bool lower) {
    std::set<RWCString> texts;
    COwnConnection db(database);
    _RecordsetPtr rs = db.query(RWCString("SELECT ") + column + " FROM " + table, {}, RecordsetForm::Client);
    for (; !rs->GetEOF(); rs->MoveNext()) {
        rowprogress::done(rowprogress::Kind::Read, 1);
        const RWCString text = fieldTextOrEmpty(rs, column);
        if (!text.isNull()) {
            texts.insert(lower ? clientimport::staffKey(text) : text);
        }
    }
    return texts;
}

} // namespace

namespace clientimport {

CRowsPerReadForTest::CRowsPerReadForTest(std::size_t rows) : previous_(rowsPerPage) {
    rowsPerPage = rows;
}

CRowsPerReadForTest::~CRowsPerReadForTest() {
    rowsPerPage = previous_;
}

std::set<RWCString> clientKeys(CMyADODataBase& database) {
    return firstColumn(database, "BASINFO", "PersonalNo", false);
}

std::set<RWCString> staffInitials(CMyADODataBase& database) {
    return firstColumn(database, "HANDLAGGARE", "Handlaggare", true);
}

RWCString staffKey(const RWCString& initials) {
    return toLower(initials);
}

std::optional<CBasinfoRec> readClient(CMyADODataBase& database, const RWCString& key) {
    return readRow<CBasinfoRec>(database, "SELECT * FROM BASINFO WHERE PersonalNo = ?", {_variant_t(key)});
}

std::optional<CAppDataRec> readProgramRow(CMyADODataBase& database, const RWCString& key,
                                          const RWCString& program) {
    return readRow<CAppDataRec>(database, "SELECT * FROM APPDATA WHERE PersonalNo = ? AND ProgramName = ?",
                                {_variant_t(key), _variant_t(program)});
}

std::optional<CSkatteDekRec> readMonthlyReturn(CMyADODataBase& database, const RWCString& key,
                                               const RWCString& month, const RWCString& year) {
    return readRow<CSkatteDekRec>(database,
                                  "SELECT * FROM SKATTEDEK WHERE PersonalNo = ? AND Month = ? AND Year = ?",
                                  {_variant_t(key), _variant_t(month), _variant_t(year)});
}

std::vector<CBasinfoRec> readClients(CMyADODataBase& database, const std::set<RWCString>& keys) {
    BoundValues values;
    const RWCString condition = keyCondition(keys, " WHERE ", values);
    return readRecords<CBasinfoRec>(database, "SELECT * FROM BASINFO" + condition, !condition.isNull(),
                                    values, keys);
}

std::vector<CAppDataRec> readProgramRows(CMyADODataBase& database, const std::set<RWCString>& keys,
                                         const RWCString& program) {
    BoundValues values{_variant_t(program)};
    const RWCString condition = keyCondition(keys, " AND ", values);
    return readRecords<CAppDataRec>(database, "SELECT * FROM APPDATA WHERE ProgramName = ?" + condition, true,
                                    values, keys);
}

std::map<RWCString, CYearReturns> yearReturns(CMyADODataBase& database, const std::set<RWCString>& keys,
                                              const RWCString& year) {
    std::map<RWCString, CYearReturns> returns;
    if (keys.empty()) {
        return returns;
    }
    BoundValues values{_variant_t(year)};
    const RWCString condition = keyCondition(keys, " AND ", values);
    COwnConnection db(database);
    // Page by page as readRecords reads, by the table's key (PersonalNo, Month, Year) of the year.
    const RWCString statement =
        "SELECT PersonalNo, Month, MomsMonth FROM SKATTEDEK WHERE Year = ?" + condition;
    const RWCString after = " AND (PersonalNo > ? OR (PersonalNo = ? AND Month > ?))";
    const RWCString order = " ORDER BY PersonalNo, Month LIMIT ?";
    const long limit = static_cast<long>(rowsPerPage);
    std::optional<std::pair<RWCString, RWCString>> last;
    for (long rows = limit; rows == limit;) {
        BoundValues page = values;
        if (last) {
            page.emplace_back(last->first);
            page.emplace_back(last->first);
            page.emplace_back(last->second);
        }
        page.emplace_back(limit);
        _RecordsetPtr rs =
            db.query(statement + (last ? after : RWCString()) + order, page, RecordsetForm::Client);
        rowstatements::CRecordsetCloser closer(rs);
        for (rows = 0; !rs->GetEOF(); rs->MoveNext()) {
            rowprogress::done(rowprogress::Kind::Read, 1);
            ++rows;
            const RWCString key = fieldTextOrEmpty(rs, "PersonalNo");
            last.emplace(key, fieldTextOrEmpty(rs, "Month"));
            if (!keys.contains(key)) {
                continue;
            }
            CYearReturns& client = returns[key];
            client.months.insert(last->second);
            if (!client.vatKind && !rs->GetFields()->GetItem("MomsMonth")->GetValue().isNull()) {
                client.vatKind = fieldNumber(rs, "MomsMonth");
            }
        }
    }
    return returns;
}

void writeClient(CMyADODataBase& database, const CBasinfoRec& client, bool stored) {
    writeRow(database, "BASINFO", client, stored, {CBasinfoRec::PersonalNo.index});
}

void writeProgramRow(CMyADODataBase& database, const CAppDataRec& row, bool stored) {
    writeRow(database, "APPDATA", row, stored,
             {CAppDataRec::PersonalNo.index, CAppDataRec::ProgramName.index});
}

void writeMonthlyReturn(CMyADODataBase& database, const CSkatteDekRec& row, bool stored) {
    writeRow(database, "SKATTEDEK", row, stored,
             {CSkatteDekRec::PersonalNo.index, CSkatteDekRec::Month.index, CSkatteDekRec::Year.index});
}

void insertClients(CMyADODataBase& database, const std::vector<CBasinfoRec>& clients) {
    insertRows(database, "BASINFO", clients);
}

void insertProgramRows(CMyADODataBase& database, const std::vector<CAppDataRec>& rows) {
    insertRows(database, "APPDATA", rows);
}

void insertMonthlyReturns(CMyADODataBase& database, const std::vector<CSkatteDekRec>& rows) {
    insertRows(database, "SKATTEDEK", rows);
}

void rewriteClients(CMyADODataBase& database, const std::vector<CBasinfoRec>& clients) {
    rewriteRows(database, "BASINFO", clients, {CBasinfoRec::PersonalNo.index});
}

void rewriteProgramRows(CMyADODataBase& database, const std::vector<CAppDataRec>& rows) {
    rewriteRows(database, "APPDATA", rows, {CAppDataRec::PersonalNo.index, CAppDataRec::ProgramName.index});
}

void lockForRewrite(const _ConnectionPtr& connection, const std::vector<std::string_view>& tables) {
    if (connection->isFileDatabase()) {
        return;
    }
    RWCString names;
    for (const std::string_view name : tables) {
        const TableDef* table = findTable(name);
        if (!table) {
            _com_issue_error(E_INVALIDARG);
        }
        names += (names.isNull() ? "" : ", ") + sqlIdentifier(table->name);
    }
    if (!names.isNull()) {
        // SHARE ROW EXCLUSIVE: plain reads go on; every insert, update and delete of another
        // session, and a second such lock, wait for this transaction's end.
        executeBound(connection, "LOCK TABLE " + names + " IN SHARE ROW EXCLUSIVE MODE", {});
    }
}

void lockForRewrite(CMyADODataBase& database, const std::vector<std::string_view>& tables) {
    COwnConnection db(database);
    lockForRewrite(db.connection(), tables);
}

void addStaff(CMyADODataBase& database, const RWCString& initials, const RWCString& name) {
    COwnConnection db(database);
    db.execute("INSERT INTO HANDLAGGARE (Handlaggare, Namn, Telefon, ExtraText1, ExtraText2, ExtraText3, "
               "ExtraNum1, ExtraNum2, ExtraNum3) VALUES (?, ?, '', '', '', '', 0, 0, 0)",
               {_variant_t(initials), _variant_t(name)});
}

void fillFromDocument(const CPrivatePart& part, CBasinfoRec& client, CAppDataRec& row,
                      const RWCString& program, const RWCString& path, bool newRow,
                      std::vector<CCutText>* cut) {
    using B = CBasinfoRec;
    using A = CAppDataRec;
    const auto noteCut = [cut]<class Rec>(const char* table, const Rec&, TextColumn column,
                                          const RWCString& text) {
        const ColumnDef& c = Rec::columns().columns[column.index];
        if (cut && c.cutsText(text.view())) {
            cut->push_back({table, c.name, c.declaredWidth()});
        }
    };
    const RWCString key = part.getPersonNo();
    setText(client, B::PersonalNo, key);
    for (const auto& [column, value] : {std::pair{B::Name, part.getName()},
                                        {B::StreetAddress, part.getStreetAdress()},
                                        {B::ZipCode, part.getZipCode()},
                                        {B::City, part.getCity()},
                                        {B::TelephoneNo, part.getTelephoneNo()},
                                        {B::CustomNo, part.getCustomNo()},
                                        {B::TelephoneNoArb, part.getTelephoneNoArb()},
                                        {B::Country, part.getCountry()},
                                        {B::Sate, part.getSate()},
                                        {B::ExtraText8, part.getCOadress()},
                                        {B::ExtraText9, part.getExtraText9()}}) {
        noteCut("BASINFO", client, column, value);
        setText(client, column, value);
    }
    setNumber(client, B::Civilstand, part.Civilstand);
    setNumber(client, B::NoAdressFormat, part.NoAdressFormat);

    setText(row, A::ProgramName, program);
    setText(row, A::PersonalNo, key);
    for (const auto& [column, value] : {std::pair{A::Comments, part.getComments()},
                                        {A::Rakenskapsar, part.getRakenAr()},
                                        {A::ForegaendeRakenskapsar, part.getFRakenAr()},
                                        {A::Handlaggare, part.getHandlaggare()},
                                        {A::FilNamn, path},
                                        {A::Kommun, part.getKommun()},
                                        {A::Forsamling, part.getForsamling()},
                                        {A::LfkKod, part.getLfkKod()},
                                        {A::OrgNo, part.getOrgNummer()},
                                        {A::ForetagsNamn, part.getForetagsNamn()},
                                        {A::AnstandsDatumEnligtPlan, part.getAnstandsDatumEnligtPlan()},
                                        {A::AnstandsDatumIndividuellt, part.getAnstandsDatumIndividuellt()},
                                        {A::DatumEjPaborjad, part.getDatumEjPoborjad()},
                                        {A::DatumPaborjad, part.getDatumPoborjad()},
                                        {A::DatumFardig, part.getDatumFardig()},
                                        {A::DatumHosKlient, part.getDatumHosKlient()},
                                        {A::DatumUnderskriven, part.getDatumUnderskriven()},
                                        {A::DatumLamnadTillSKM, part.getDatumLamnadTillSKM()},
                                        {A::DatumSRULamnad, part.getDatumSRULamnad()},
                                        {A::AvsnittIndelningFile, part.getAvsnittIndelningFile()},
                                        {A::tlAvsnittIndelningFile, part.getTlAvsnittIndelningFile()},
                                        {A::ExportedSRUDate, part.getExportedSRUDate()}}) {
        noteCut("APPDATA", row, column, value);
        setText(row, column, value);
    }
    for (const auto& [column, value] : {std::pair{A::Status, part.getStatus()},
                                        {A::Anstand, part.getStatusAnstand()},
                                        {A::LamnasViaSRU, part.getLamnasViaSRU()},
                                        {A::OKToExport, part.getOKToExport()},
                                        {A::SruLamnad, part.getSruLamnad()},
                                        {A::NoterasIRovanta, part.NoterasIRovanta},
                                        {A::MedlemISvenskaKyrkan, part.MedlemISvenskaKyrkan},
                                        {A::EgenForsamlingsSkatt, part.EgenForsamlingsSkatt},
                                        {A::EgenKommunalSkatt, part.EgenKommunalSkatt},
                                        {A::KommunSkatt, part.KommunSkatt},
                                        {A::ForsamlSkatt, part.getForsamlingsSkatt()},
                                        {A::BegravSkatt, part.getBegravSkatt()},
                                        {A::KontoPlan, part.getKontoPlan()},
                                        {A::Fordelningsnyckel, part.getFordelningsnyckel()}}) {
        setNumber(row, column, value);
    }
    if (newRow) {
        setText(row, A::MainForm, mainTaxFormOf(key));
    }
}

} // namespace clientimport
