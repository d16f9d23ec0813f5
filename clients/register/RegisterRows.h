#pragma once
// The rows of a register tab: the result of the tab's statement as the engine fetched it, the
// clients the tab keeps of it (archived clients and those outside the declaration period left out),
// and each kept row's cells, made when the row is asked for. A hundred thousand clients cost
// their fetch and one pass over their keys; the cells cost only the rows that are shown.
//
// CRegisterLoader is the row loader of the register grid: it reads the tab's settings, builds and
// runs its statement on a connection of its own, kept open until the next load, and holds the rows.

#include "clients/register/RegisterStatement.h"
#include "platform/ado/Ado.h"
#include "platform/ado/AdoEngine.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CMyADODataBase;

// A shown row: the key in cell 1, the chosen columns in cells 2 to 8.
struct CRegisterRow {
    static constexpr int kCells = 8;
    std::array<CRegisterCell, kCells> cells;
    bool archived = false;
};

class CRegisterRows {
public:
    // What decides which fetched clients a tab keeps.
    struct Filter {
        int tabNumber = 0;
        // The tab "Basuppgifter" keeps its archived clients, greyed; every other tab leaves them out.
        bool keepsArchived = false;
        // 0: no declaration-period filter.
        int declarationPeriod = 0;
    };

    void clear();
    // Keeps what the filter keeps of the statement's result.
    void take(ado::RowSet rows, const CRegisterStatement& statement, const Filter& filter);

    int rowCount() const { return static_cast<int>(kept_.size()); }
    // Rows count from 1; the empty key outside.
    RWCString key(int row) const;
    CRegisterRow row(int row) const;
    // The first row with the key, 0 when none.
    int findKey(const RWCString& key) const;

private:
    CCellValue value(std::size_t fetched, int column) const;
    CRegisterCell cell(std::size_t fetched, const CRegisterStatement::Column& column) const;
    bool isArchived(std::size_t fetched) const;
    bool keeps(std::size_t fetched) const;

    ado::RowSet fetched_;
    std::vector<std::uint32_t> kept_;
    std::array<CRegisterStatement::Column, CTabSettings::kColumns> columns_{};
    Filter filter_;
    mutable std::unordered_map<RWCString, int> rowOfKey_;
};

class CRegisterLoader {
public:
    // Without a database nothing is read: the tab shows the settings of a new tab and no rows.
    explicit CRegisterLoader(CMyADODataBase* database);
    ~CRegisterLoader();
    CRegisterLoader(const CRegisterLoader&) = delete;
    CRegisterLoader& operator=(const CRegisterLoader&) = delete;

    CMyADODataBase* database() const { return database_; }

    // The tab's settings from its FLIKINST row of this user (made with its defaults when missing).
    const CTabSettings& loadTabSettings(int tabNumber);
    // Rebuilds the rows of the tab: its settings, its statement run on a new connection of the
    // loader's own, and the clients it keeps. A failure is shown to the user and leaves no rows.
    // The settings loadTabSettings read last serve the first load of that tab after it (a new
    // grid reads them and loads at once), unless forgetTabSettings was called since.
    void loadRows(int tabNumber);
    // The tab's row was written since its settings were read: the next load reads them again.
    void forgetTabSettings() { unusedSettingsTab_ = 0; }

    const CTabSettings& settings() const { return settings_; }
    const CRegisterStatement& statement() const { return statement_; }
    const CRegisterRows& rows() const { return rows_; }
    bool hasOpenConnection() const;

private:
    void closeConnection();
    SqlDialect dialect() const;
    void readTabSettings(int tabNumber, SqlDialect dialect);

    CMyADODataBase* database_;
    _ConnectionPtr connection_;
    CTabSettings settings_;
    // The tab whose settings were read and no load has used yet (0 for none), and for which engine.
    int unusedSettingsTab_ = 0;
    SqlDialect unusedSettingsDialect_ = SqlDialect::SQLite;
    CRegisterStatement statement_;
    CRegisterRows rows_;
};

// The caption of the tab that keeps its archived clients.
inline constexpr const char* kBasicTabCaption = "Basuppgifter";
