// Schema inspection and change for the start-up upgrade and the import of another database: the
// catalog tells tables and columns, adds and drops columns; two quiet runners take statements
// that fail harmlessly when the change is already in place.

#include "db/TableOps.h"

#include "platform/ado/Catalog.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

// The catalog on a connection of its own to the database at `path`, opened as the catalog
// opens it: the provider's own mode, options 0.
class CCatalogConnection {
public:
    CCatalogConnection(CMyADODataBase& database, const RWCString& path) {
        connection_.CreateInstance("ADODB.Connection");
        catalog_.CreateInstance("ADOX.Catalog");
        connection_->PutConnectionTimeout(CMyADODataBase::connectionTimeout);
        connection_->Open(database.getConnectionString(path), "", "", 0);
        catalog_->PutActiveConnection(connection_);
        // The server database keeps no letter case in names that were not quoted.
        foldsCase_ = !connection_->isFileDatabase();
    }
    ~CCatalogConnection() { closeQuietly(connection_); }
    CCatalogConnection(const CCatalogConnection&) = delete;
    CCatalogConnection& operator=(const CCatalogConnection&) = delete;

    const ADOX::_CatalogPtr& catalog() const { return catalog_; }
    const _ConnectionPtr& connection() const { return connection_; }

    // Names compare exactly, letter case included, where the database keeps it.
    bool sameName(const _bstr_t& stored, const RWCString& name) const {
        return foldsCase_ ? RWCString(stored).compareTo(name, RWCString::ignoreCase) == 0 : stored == name;
    }

    // The table of exactly that name, or an empty reference.
    ADOX::_TablePtr findTable(const RWCString& name) const {
        const ADOX::TablesPtr tables = catalog_->GetTables();
        for (long i = 0; i < tables->GetCount(); ++i) {
            ADOX::_TablePtr table = tables->GetItem(i);
            if (sameName(table->GetName(), name)) {
                return table;
            }
        }
        return {};
    }

private:
    _ConnectionPtr connection_;
    ADOX::_CatalogPtr catalog_;
    bool foldsCase_ = false;
};

} // namespace

void CMyADODataBase::showCatalogError(const _com_error& error) {
    services().messageBox(withoutSecrets(RWCString(error.Source()) + RWCString(error.Description())),
                          kBoxCaption, MB_OK);
}

bool CMyADODataBase::tableExist(const RWCString& table, const RWCString& path) {
    bool found = false;
    try {
        CCatalogConnection c(*this, path);
        found = static_cast<bool>(c.findTable(table));
    } catch (const _com_error& e) {
        showCatalogError(e);
    }
    return found;
}

bool CMyADODataBase::columnExist(const RWCString& table, const RWCString& column, const RWCString& path) {
    bool found = false;
    try {
        CCatalogConnection c(*this, path);
        if (const ADOX::_TablePtr t = c.findTable(table)) {
            const ADOX::ColumnsPtr columns = t->GetColumns();
            for (long i = 0; i < columns->GetCount() && !found; ++i) {
                found = c.sameName(columns->GetItem(i)->GetName(), column);
            }
        }
    } catch (const _com_error& e) {
        showCatalogError(e);
    }
    return found;
}

bool CMyADODataBase::addColumn(const RWCString& table, const RWCString& column, const RWCString& path,
                               bool keyColumn, int size, const RWCString& type) {
    bool added = false;
    try {
        CCatalogConnection c(*this, path);
        const ADOX::_TablePtr t = c.catalog()->GetTables()->GetItem(_variant_t(table));
        if (!keyColumn) {
            if (type == "CHAR") {
                t->GetColumns()->Append(_variant_t(column), adVarWChar, size);
            } else {
                t->GetColumns()->Append(_variant_t(column), adDouble, 0);
            }
            added = true;
        } else {
            // The key column of an old table: PersonalNo, and a unique index named NumIndex on
            // the given column, which must be one the table has.
            t->GetColumns()->Append(_variant_t("PersonalNo"), adVarWChar, 20);
            added = true;
            const ADOX::_ColumnPtr key = t->GetColumns()->GetItem(_variant_t(column));
            c.connection()->Execute("CREATE UNIQUE INDEX NumIndex ON \"" + RWCString(t->GetName()) +
                                        "\" (\"" + RWCString(key->GetName()) + "\")",
                                    nullptr, adExecuteNoRecords);
        }
    } catch (const _com_error& e) {
        showCatalogError(e);
    }
    return added;
}

bool CMyADODataBase::dropColumn(const RWCString& table, const RWCString& column, const RWCString& path) {
    try {
        CCatalogConnection c(*this, path);
        if (const ADOX::_TablePtr t = c.findTable(table)) {
            const ADOX::ColumnsPtr columns = t->GetColumns();
            for (long i = 0; i < columns->GetCount(); ++i) {
                const _bstr_t name = columns->GetItem(i)->GetName();
                if (c.sameName(name, column)) {
                    columns->Delete(_variant_t(name));
                    break;
                }
            }
        }
    } catch (const _com_error& e) {
        showCatalogError(e);
    }
    return true;
}

bool CMyADODataBase::executeQuestionQuiet(const RWCString& statement, const RWCString& path) {
    try {
        COwnConnection db(*this, path);
        if (db.isOpen()) {
            db.execute(statement);
        }
        return true;
    } catch (const _com_error&) {
        return false;
    }
}

bool CMyADODataBase::executeQuestionIgnoreError(const RWCString& statement) {
    executeQuestionQuiet(statement, RWCString());
    return true;
}
