#include "AdoTestSupport.h"

#include "platform/ado/JetEngine.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

using namespace adotest;

class Compaction : public EngineTest {
protected:
    void fill() {
        db().run({"CREATE TABLE HISTORIK (Id INTEGER, Text VARCHAR(400))"});
        _ConnectionPtr c = db().open();
        c->BeginTrans();
        for (int i = 0; i < 600; ++i) {
            _CommandPtr cmd;
            cmd.CreateInstance("ADODB.Command");
            cmd->PutRefActiveConnection(c);
            cmd->PutCommandText("INSERT INTO HISTORIK VALUES (?, ?)");
            cmd->GetParameters()->Append(_variant_t(i));
            cmd->GetParameters()->Append(_variant_t(RWCString('x', 390) + "\xC5\xC4\xD6"));
            cmd->Execute(nullptr, nullptr, adExecuteNoRecords);
        }
        c->CommitTrans();
        c->Execute("DELETE FROM HISTORIK WHERE Id >= 10", nullptr, adExecuteNoRecords);
    }
    std::string sqliteString(const std::string& path) {
        return "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + path;
    }
    JRO::IJetEnginePtr engine() {
        JRO::IJetEnginePtr e;
        EXPECT_EQ(e.CreateInstance("JRO.JetEngine"), S_OK);
        return e;
    }
};

TEST_P(Compaction, CompactsTheFileInPlaceAndKeepsEveryRow) {
    if (GetParam() == Kind::postgresql) {
        EXPECT_EQ(errorOf([&] { engine()->CompactDatabase(db().connectionString().c_str()); }),
                  adoHresult(adErrFeatureNotAvailable));
        return;
    }
    fill();
    _ConnectionPtr idle = db().open(); // open all the time, as the main window's connection is
    struct stat before {};
    ::stat(db().path().c_str(), &before);

    engine()->CompactDatabase(db().connectionString().c_str());

    struct stat after {};
    ::stat(db().path().c_str(), &after);
    EXPECT_LT(after.st_size, before.st_size / 4);
    EXPECT_EQ(after.st_ino, before.st_ino); // the same file, so connections keep finding it
    EXPECT_EQ(rowCount(idle, "SELECT * FROM HISTORIK"), 10);
    idle->Execute("INSERT INTO HISTORIK VALUES (99, 'efter')", nullptr, adExecuteNoRecords);
    EXPECT_EQ(rowCount(db().open(), "SELECT * FROM HISTORIK WHERE Text LIKE '%åäö'"_cp), 10);
    // No temporary file is left beside the database.
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(db().folder())) {
        files += f.path().filename().string().starts_with("db2013") ? 1 : 0;
    }
    EXPECT_EQ(files, 1);
}

TEST_P(Compaction, WaitsForNoOneAndChangesNothingWhileTheDatabaseIsInUse) {
    if (GetParam() == Kind::postgresql) {
        GTEST_SKIP() << "only a file database is compacted";
    }
    fill();
    _ConnectionPtr writer = db().open();
    writer->BeginTrans();
    writer->Execute("INSERT INTO HISTORIK VALUES (50, 'pågår')"_cp, nullptr, adExecuteNoRecords);
    auto size = std::filesystem::file_size(db().path());
    JRO::IJetEnginePtr e = engine();
    e->PutLockTimeout(0);
    _com_error err = comErrorOf([&] { e->CompactDatabase(db().connectionString().c_str()); });
    EXPECT_EQ(err.Error(), STG_E_LOCKVIOLATION);
    EXPECT_NE(RWCString(err.Description()).index("används"_cp), RW_NPOS);
    writer->CommitTrans();
    EXPECT_EQ(std::filesystem::file_size(db().path()), size);
    EXPECT_EQ(rowCount(writer, "SELECT * FROM HISTORIK"), 11);
}

TEST_P(Compaction, CompactsIntoANewFileThatMustNotExist) {
    if (GetParam() == Kind::postgresql) {
        GTEST_SKIP() << "only a file database is compacted";
    }
    fill();
    std::string target = db().folder() + "/db2013Compacted.sqlite";
    engine()->CompactDatabase(db().connectionString().c_str(), sqliteString(target).c_str());
    _ConnectionPtr copy;
    copy.CreateInstance("ADODB.Connection");
    copy->Open(sqliteString(target).c_str());
    EXPECT_EQ(rowCount(copy, "SELECT * FROM HISTORIK"), 10);
    copy->Close();
    EXPECT_EQ(errorOf([&] {
                  engine()->CompactDatabase(db().connectionString().c_str(), sqliteString(target).c_str());
              }),
              MAKE_HRESULT_ERROR(0x80030050));
    EXPECT_EQ(rowCount(db().open(), "SELECT * FROM HISTORIK"), 10);
}

KELMO_ON_BOTH_ENGINES(Compaction);

} // namespace
