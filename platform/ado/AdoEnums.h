/*
 * Supplies the numeric constants that the rest of the data-access layer passes around, together
 * with the HRESULT values it raises. Several groups are bit sets meant to be combined with `|`,
 * while others are plain numbers to be compared as a whole. The two must not be mixed up, because
 * the -1 members have every bit set and would match any mask.
 */
#pragma once
// The constants of the data-access layer, by the names and values the system's code passes.

#include "platform/com/ComError.h"

// adEmpty also serves as the type of a bound value for which no column type is given, as in
// _Connection::ExecuteWithValues. The five text types are all bound as adVarWChar.
enum DataTypeEnum : int {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adDouble = 5,
    adBoolean = 11,
    adBigInt = 20,
    adChar = 129,
    adNumeric = 131,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
};

// The status word of a bound column (record binding) after a read or a write.
enum FieldStatusEnum : int {
    adFldOK = 0,
    adFldBadAccessor = 1,
    adFldCantConvertValue = 2,
    adFldNull = 3,
    adFldTruncated = 4,
    adFldSignMismatch = 5,
    adFldDataOverflow = 6,
    adFldCantCreate = 7,
    adFldUnavailable = 8,
    adFldPermissionDenied = 9,
    adFldIntegrityViolation = 10,
    adFldSchemaViolation = 11,
    adFldBadStatus = 12,
    adFldDefault = 13,
};

enum CursorTypeEnum : int {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3,
};

enum LockTypeEnum : int {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4,
};

enum CursorLocationEnum : int {
    adUseNone = 1,
    adUseServer = 2,
    adUseClient = 3,
};

// Command types and execution options, combined into the Options argument.
enum CommandTypeEnum : int {
    adCmdUnspecified = -1,
    adCmdUnknown = 8,
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
    adCmdFile = 256,
    adCmdTableDirect = 512,
};
// These bits do not overlap the command types, so both fit in one argument: adCmdText |
// adExecuteNoRecords is 0x81. adOptionUnspecified is -1 and has to be ruled out before a bit is
// tested.
enum ExecuteOptionEnum : int {
    adOptionUnspecified = -1,
    adAsyncExecute = 0x10,
    adAsyncFetch = 0x20,
    adExecuteNoRecords = 0x80,
};
enum ConnectOptionEnum : int {
    adConnectUnspecified = -1,
    adAsyncConnect = 0x10,
};

enum ObjectStateEnum : int {
    adStateClosed = 0,
    adStateOpen = 1,
};

// The read and write bits and the two deny bits add up: 1 | 2 gives adModeReadWrite and 4 | 8
// gives adModeShareExclusive.
enum ConnectModeEnum : int {
    adModeUnknown = 0,
    adModeRead = 1,
    adModeWrite = 2,
    adModeReadWrite = 3,
    adModeShareDenyRead = 4,
    adModeShareDenyWrite = 8,
    adModeShareExclusive = 0xc,
    adModeShareDenyNone = 0x10,
};

// adAddNew, adDelete and adUpdate share the bit 0x1000000, so a test for one of them must compare
// the whole value; a nonzero result of `&` would also match the other two.
enum CursorOptionEnum : int {
    adHoldRecords = 0x100,
    adMovePrevious = 0x200,
    adAddNew = 0x1000400,
    adDelete = 0x1000800,
    adUpdate = 0x1008000,
    adBookmark = 0x2000,
    adApproxPosition = 0x4000,
    adUpdateBatch = 0x10000,
    adResync = 0x20000,
    adNotify = 0x40000,
    adFind = 0x80000,
    adSeek = 0x400000,
    adIndex = 0x800000,
};

enum AffectEnum : int {
    adAffectCurrent = 1,
    adAffectGroup = 2,
    adAffectAll = 3,
};

enum ParameterDirectionEnum : int {
    adParamUnknown = 0,
    adParamInput = 1,
};

// The layer's own error numbers; the HRESULT of each is 0x800A0000 + number.
enum ErrorValueEnum : int {
    adErrInvalidArgument = 3001,
    adErrNoCurrentRecord = 3021,
    adErrIllegalOperation = 3219,
    adErrFeatureNotAvailable = 3251,
    adErrItemNotFound = 3265,
    adErrObjectClosed = 3704,
    adErrObjectOpen = 3705,
    adErrProviderNotFound = 3706,
    adErrInvalidConnection = 3709,
    adErrCantChangeProvider = 3220,
};
// adErrNoCurrentRecord, 3021 or 0xBCD, becomes 0x800A0BCD.
constexpr HRESULT adoHresult(ErrorValueEnum e) {
    return MAKE_HRESULT_ERROR(0x800A0000u + static_cast<unsigned>(e));
}

// Failure codes of the database engines (OLE DB's numbering).
inline constexpr HRESULT DB_E_ERRORSINCOMMAND = MAKE_HRESULT_ERROR(0x80040E14);
inline constexpr HRESULT DB_E_INTEGRITYVIOLATION = MAKE_HRESULT_ERROR(0x80040E2F);
inline constexpr HRESULT DB_E_NOTABLE = MAKE_HRESULT_ERROR(0x80040E37);
inline constexpr HRESULT DB_E_CANTCONVERTVALUE = MAKE_HRESULT_ERROR(0x80040E07);
inline constexpr HRESULT DB_E_DATAOVERFLOW = MAKE_HRESULT_ERROR(0x80040E57);
inline constexpr HRESULT DB_E_ROWCHANGED = MAKE_HRESULT_ERROR(0x80040E38);
inline constexpr HRESULT DB_E_TIMEOUT = MAKE_HRESULT_ERROR(0x80040E31);
inline constexpr HRESULT DB_SEC_E_AUTH_FAILED = MAKE_HRESULT_ERROR(0x80040E4D);
inline constexpr HRESULT DB_E_NOTSUPPORTED = MAKE_HRESULT_ERROR(0x80040E53);
