#pragma once
// The catalog in the role of ADOX: the tables of a database with their columns, walked by position
// or found by name, and columns added and dropped, for both engines. Names are given as the
// engine stores them (the server database stores unquoted names in lower case); finding one by
// name takes the exact name first and otherwise ignores letter case, as both engines do for the
// names in a statement.

#include "platform/ado/Ado.h"

#include <memory>
#include <vector>

namespace ADOX {

class _Catalog;
class Tables;
class _Table;
class Columns;
class _Column;
using _CatalogPtr = _com_ptr_t<_Catalog>;
using TablesPtr = _com_ptr_t<Tables>;
using _TablePtr = _com_ptr_t<_Table>;
using ColumnsPtr = _com_ptr_t<Columns>;
using _ColumnPtr = _com_ptr_t<_Column>;

enum ColumnAttributesEnum : int { adColFixed = 1, adColNullable = 2 };

class _Column {
public:
    _Column(_bstr_t name, DataTypeEnum type, long size, bool nullable)
        : name_(std::move(name)), type_(type), size_(size), nullable_(nullable) {}
    _bstr_t GetName() const { return name_; }
    // adVarWChar for text (with its width), adDouble, adInteger, adBigInt, adBoolean,
    // adLongVarWChar for text without a width.
    DataTypeEnum GetType() const { return type_; }
    long GetDefinedSize() const { return size_; }
    long GetAttributes() const { return nullable_ ? adColNullable : 0; }

private:
    _bstr_t name_;
    DataTypeEnum type_;
    long size_;
    bool nullable_;
};

class Columns {
public:
    Columns(_ConnectionPtr connection, _bstr_t table);
    long GetCount() const { return static_cast<long>(items_.size()); }
    // By position from 0 or by name; adErrItemNotFound when there is none.
    _ColumnPtr GetItem(const _variant_t& index) const;
    // Adds a column that allows NULL: adVarWChar (or another text type) of definedSize
    // characters, adDouble, adInteger, adBigInt, adBoolean, adLongVarWChar. The name must be a
    // plain name (letters, digits, '_'). A column of that name already there raises.
    HRESULT Append(const _variant_t& item, DataTypeEnum type = adVarWChar, long definedSize = 0);
    // Drops the column; adErrItemNotFound when the table has none of that name.
    HRESULT Delete(const _variant_t& item);
    HRESULT Refresh();

private:
    _ConnectionPtr connection_;
    _bstr_t table_;
    std::vector<_ColumnPtr> items_;
};

class _Table {
public:
    _Table(_ConnectionPtr connection, _bstr_t name)
        : connection_(std::move(connection)), name_(std::move(name)) {}
    _bstr_t GetName() const { return name_; }
    _bstr_t GetType() const { return "TABLE"; }
    ColumnsPtr GetColumns();
    // The columns of the table's primary key in key order, as the engine stores their names; empty
    // when the table has none.
    std::vector<_bstr_t> GetPrimaryKey() const;

private:
    _ConnectionPtr connection_;
    _bstr_t name_;
    ColumnsPtr columns_;
};

class Tables {
public:
    explicit Tables(_ConnectionPtr connection);
    long GetCount() const { return static_cast<long>(items_.size()); }
    _TablePtr GetItem(const _variant_t& index) const;
    HRESULT Refresh();

private:
    _ConnectionPtr connection_;
    std::vector<_TablePtr> items_;
};

class _Catalog {
public:
    static constexpr const char* progId = "ADOX.Catalog";
    static std::shared_ptr<_Catalog> createObject() { return std::make_shared<_Catalog>(); }

    // The catalog works on an open connection, or opens one of its own on a connection string.
    void PutActiveConnection(const _ConnectionPtr& connection);
    void PutRefActiveConnection(const _ConnectionPtr& connection) { PutActiveConnection(connection); }
    void PutActiveConnection(const _bstr_t& connectionString);
    _ConnectionPtr GetActiveConnection() const { return connection_; }
    // The tables as they are now (a new list on every call).
    TablesPtr GetTables();
    // Makes a new, empty file database of the connection string's data source and connects to
    // it; raises when the file exists. Only for the file database.
    HRESULT Create(const _bstr_t& connectionString);

private:
    _ConnectionPtr connection_;
};

} // namespace ADOX
