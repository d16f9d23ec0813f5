#include "clients/register/RegisterStatement.h"

#include "reports/CRvForm.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kNoOrder = 8;
constexpr int kStaffOrder = 4;
constexpr int kKeyOrder = 0;

// The ORDER BY keys: each sort key but "no order" gives its expression once, and only the last
// ends with the client key, which would otherwise decide every order before the keys after it.
// Orders by the program rows' columns have nothing to sort by when the statement reads no program
// rows: the staff order then gives way to the client key alone, as does every other such order,
// so that the statement never names a table it does not read.
RWCString orderBy(const CTabSettings& s, bool readsAppdata, SqlDialect dialect) {
    std::vector<int> codes;
    if (s.sortKeys[0] == kStaffOrder && !readsAppdata) {
        codes.push_back(kKeyOrder);
    } else {
        bool passedOver = false;
        for (int key : s.sortKeys) {
            if (key == kNoOrder || std::find(codes.begin(), codes.end(), key) != codes.end()) {
                continue;
            }
            const RWCString expression = CRvForm::orderByExpression(key, dialect);
            if (!readsAppdata && expression.contains("APPDATA")) {
                passedOver = true;
                continue;
            }
            if (!expression.isNull()) {
                codes.push_back(key);
            }
        }
        if (codes.empty() && passedOver) {
            codes.push_back(kKeyOrder);
        }
    }
    RWCString text;
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const RWCString key = k + 1 == codes.size() ? CRvForm::orderByExpression(codes[k], dialect)
                                                    : CRvForm::orderByValues(codes[k], dialect);
        text += text.isNull() ? " ORDER BY " + key : ", " + key;
    }
    return text;
}

} // namespace

CRegisterStatement buildRegisterStatement(const CTabSettings& s, SqlDialect dialect) {
    CRegisterStatement st;
    std::int32_t needsAppdata = 0, needsAnstand = 0;
    RWCString select = "SELECT BASINFO.PersonalNo, BASINFO.Arkiverad";
    int nextColumn = 2;
    bool anyColumn = false;
    for (std::size_t k = 0; k < CTabSettings::kColumns; ++k) {
        CRegisterStatement::Column& column = st.columns[k];
        column.choice = s.columnChoices[k];
        column.format = cellFormatOf(column.choice);
        RWCString first, second;
        const RWCString columns =
            CRvForm::columnChoiceToColumns(column.choice, first, second, needsAppdata, needsAnstand);
        if (columns.isNull()) {
            column.format = CCellFormat::Empty;
            continue;
        }
        if (columns == "BASINFO.PersonalNo") {
            column.first = CRegisterStatement::kKeyColumn;
            continue;
        }
        select += ", " + columns;
        anyColumn = true;
        column.first = nextColumn++;
        if (!second.isNull()) {
            column.second = nextColumn++;
        }
    }
    if (!anyColumn) {
        return st;
    }
    st.readsAnstand = needsAnstand != 0;
    st.readsAppdata = needsAppdata != 0 || s.selectionActive;

    RWCString text = select;
    if (!st.readsAppdata) {
        text += " FROM BASINFO";
        if (st.readsAnstand) {
            text += " LEFT JOIN ANSTAND ON BASINFO.PersonalNo = ANSTAND.PersonalNo";
        }
    } else if (!st.readsAnstand) {
        text += " FROM BASINFO, APPDATA";
    } else {
        text += " FROM (BASINFO LEFT JOIN APPDATA ON BASINFO.PersonalNo = APPDATA.PersonalNo)"
                " LEFT JOIN ANSTAND ON ANSTAND.PersonalNo = APPDATA.PersonalNo";
    }

    // The program rows are joined by key once, then each column's program restricts them, once
    // per program, in the order of the columns.
    bool whereStarted = false;
    std::set<RWCString> programs;
    for (const CRegisterStatement::Column& column : st.columns) {
        if (needsAppdata && !whereStarted) {
            text += " WHERE (BASINFO.PersonalNo = APPDATA.PersonalNo)";
            whereStarted = true;
        }
        const RWCString program =
            column.format == CCellFormat::Empty ? RWCString() : programOfChoice(column.choice);
        if (!program.isNull() && programs.insert(program).second) {
            text += " AND (APPDATA.ProgramName = ?)";
            st.values.emplace_back(program);
        }
    }
    if (s.selectionActive && !whereStarted) {
        text += " WHERE (BASINFO.PersonalNo = APPDATA.PersonalNo)";
    }
    for (const CSqlPart& fragment : s.fragments) {
        if (fragment.isEmpty()) {
            continue;
        }
        text += " " + fragment.text.strip(RWCString::trailing);
        st.values.insert(st.values.end(), fragment.values.begin(), fragment.values.end());
    }
    text += orderBy(s, st.readsAppdata, dialect);
    st.text = text;
    return st;
}
