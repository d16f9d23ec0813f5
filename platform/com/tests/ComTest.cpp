/*
 * Tests for the COM layer: shared texts, variant conversions, the error object, per-thread
 * initialisation counts and the smart pointer. Failures are mostly checked through errorOf, which
 * turns a raised _com_error into its code so that it can be compared like a return value. The
 * tests that initialise COM must undo it on the same thread, because CountsPerThread expects a
 * count of 0 at its start.
 */
#include "platform/com/ComError.h"
#include "platform/com/ComInit.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComString.h"
#include "platform/com/ComVariant.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

namespace {

// S_OK means that f raised nothing. Exceptions of other types pass through and fail the test.
HRESULT errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const _com_error& e) {
        return e.Error();
    }
    return S_OK;
}

TEST(ComString, SharesOneBufferAndConvertsToText) {
    _bstr_t a("Kåre O'Hara"_cp);
    _bstr_t b = a;
    // The copy added a reference instead of duplicating the characters; the equal data pointers
    // below show the same.
    EXPECT_EQ(a.useCount(), 2);
    EXPECT_EQ(a.data(), b.data());
    RWCString text = b;
    EXPECT_EQ(text, "Kåre O'Hara"_cp);
    // Counts bytes: 'å' takes one byte in CP1252, where UTF-8 would need two and give 12.
    EXPECT_EQ(a.length(), 11u);

    _bstr_t empty;
    EXPECT_STREQ(empty.data(), "");
    EXPECT_TRUE(!empty);
    EXPECT_TRUE(empty == "");

    // operator+ appends to a copy of a, and the append moves that copy to a new buffer, so a keeps
    // its own text.
    _bstr_t joined = a + _bstr_t(" \"x\"");
    EXPECT_TRUE(joined == "Kåre O'Hara \"x\""_cp);
    EXPECT_TRUE(a == "Kåre O'Hara"_cp); // the left one is unchanged
    EXPECT_TRUE(RWCString("Kåre O'Hara"_cp) == a);
}

TEST(ComVariant, NullRaisesTheComErrorWhenReadAsAValue) {
    const _variant_t v = _variant_t::null();
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(errorOf([&] { (void)static_cast<_bstr_t>(v); }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(errorOf([&] { (void)static_cast<double>(v); }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(errorOf([&] { (void)static_cast<long>(v); }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(errorOf([&] { (void)static_cast<bool>(v); }), DISP_E_TYPEMISMATCH);
    try {
        (void)static_cast<_bstr_t>(v);
    } catch (const _com_error& e) {
        EXPECT_NE(RWCString(e.Description()).index("NULL"), RW_NPOS);
        EXPECT_STREQ(e.ErrorMessage(), "Typmatchningsfel.");
    }
}

TEST(ComVariant, ConvertsAsThePlatformDoes) {
    struct Case {
        _variant_t value;
        const char* text;
        double number;
        long integer;
        bool flag;
    };
    // Each row gives one value and what it must read as in all four target types. True becomes -1
    // as a number, and a text is returned with its blanks (" 12.25 ") although they are ignored
    // when it is parsed.
    const Case cases[] = {
        {_variant_t(), "", 0.0, 0, false},
        {_variant_t(42), "42", 42.0, 42, true},
        {_variant_t(-7L), "-7", -7.0, -7, true},
        {_variant_t(2.5), "2.5", 2.5, 2, true}, // half to even
        {_variant_t(3.5), "3.5", 3.5, 4, true},
        {_variant_t(1000000.0), "1000000", 1e6, 1000000, true},
        {_variant_t(1.0 / 3.0), "0.333333333333333", 1.0 / 3.0, 0, true},
        {_variant_t(-0.0), "0", 0.0, 0, false},
        {_variant_t(true), "-1", -1.0, -1, true},
        {_variant_t(false), "0", 0.0, 0, false},
        {_variant_t(" 12.25 "), " 12.25 ", 12.25, 12, true},
        {_variant_t("-3e2"), "-3e2", -300.0, -300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RWCString(static_cast<_bstr_t>(c.value)), c.text);
        EXPECT_EQ(static_cast<double>(c.value), c.number);
        EXPECT_EQ(static_cast<long>(c.value), c.integer);
        EXPECT_EQ(static_cast<bool>(c.value), c.flag);
    }
    EXPECT_TRUE(static_cast<bool>(_variant_t("True")));
    EXPECT_FALSE(static_cast<bool>(_variant_t("false")));
}

TEST(ComVariant, TextThatIsNoNumberAndOverflowRaise) {
    // An empty text is no number, although an empty variant reads as 0.
    for (const char* t : {"", "abc", "1,5", "12x", "nan", "1e999"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(errorOf([&] { (void)static_cast<double>(_variant_t(t)); }), DISP_E_TYPEMISMATCH);
    }
    // 3e10 lies beyond the 32-bit limits used for long, 40000 beyond 32767, and 1e19 beyond 2^63,
    // about 9.22e18.
    EXPECT_EQ(errorOf([] { (void)static_cast<long>(_variant_t(3e10)); }), DISP_E_OVERFLOW);
    EXPECT_EQ(errorOf([] { (void)static_cast<short>(_variant_t(40000)); }), DISP_E_OVERFLOW);
    EXPECT_EQ(errorOf([] { (void)static_cast<long long>(_variant_t(1e19)); }), DISP_E_OVERFLOW);
    // 2^53 is exactly representable as a double, so the round trip loses nothing.
    EXPECT_EQ(static_cast<long long>(_variant_t(9007199254740992.0)), 9007199254740992LL);
}

TEST(ComVariant, ChangeTypeAndEquality) {
    _variant_t v("17");
    v.ChangeType(VT_I4);
    EXPECT_EQ(v.vt(), VT_I4);
    EXPECT_TRUE(v == _variant_t(17));
    EXPECT_FALSE(v == _variant_t(17.0)); // another type
    v.ChangeType(VT_R8);
    EXPECT_EQ(v.vt(), VT_R8);
    _variant_t n = _variant_t::null();
    // The conversion raises before anything is assigned, so n must still be NULL afterwards.
    EXPECT_EQ(errorOf([&] { n.ChangeType(VT_BSTR); }), DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(n.isNull());
    // Above 2147483647, so the value is stored as VT_I8 instead of VT_I4.
    EXPECT_EQ(_variant_t(5000000000L).vt(), VT_I8);
}

TEST(ComError, CarriesCodeDescriptionSourceAndMessage) {
    _com_error e(E_POINTER);
    EXPECT_EQ(e.Error(), E_POINTER);
    EXPECT_STREQ(e.ErrorMessage(), "Ogiltig pekare.");
    EXPECT_EQ(e.Description().length(), 0u);
    EXPECT_EQ(e.Source().length(), 0u);

    _com_error f(MAKE_HRESULT_ERROR(0x80040E14), "Felaktig SQL-sats.", "SQLite");
    EXPECT_TRUE(f.Description() == "Felaktig SQL-sats.");
    EXPECT_TRUE(f.Source() == "SQLite");
    // Must run before the registration below, which gives this same code a message of its own.
    EXPECT_STREQ(f.ErrorMessage(), "Okänt fel 0x80040E14"_cp);
    // The offset from 0x80040200, where the codes for WCode begin: 0x0E14 - 0x0200 = 0xC14.
    EXPECT_EQ(f.WCode(), 0xC14);

    comRegisterErrorMessage(MAKE_HRESULT_ERROR(0x80040E14), "Fel i kommandot.");
    EXPECT_STREQ(_com_error(MAKE_HRESULT_ERROR(0x80040E14)).ErrorMessage(), "Fel i kommandot.");
    EXPECT_EQ(errorOf([] { comCheck(E_FAIL); }), E_FAIL);
    // S_FALSE is a success code, so comCheck hands it back instead of raising.
    EXPECT_EQ(comCheck(S_FALSE), S_FALSE);
}

TEST(ComInit, CountsPerThread) {
    ASSERT_EQ(comInitializationCount(), 0);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    // S_FALSE reports that the thread was already initialised; the call still counts and needs its
    // own CoUninitialize.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    EXPECT_EQ(comInitializationCount(), 2);
    int otherThread = -1;
    std::thread([&] { otherThread = comInitializationCount(); }).join();
    EXPECT_EQ(otherThread, 0);
    CoUninitialize();
    CoUninitialize();
    CoUninitialize(); // one too many does nothing
    EXPECT_EQ(comInitializationCount(), 0);
    EXPECT_FALSE(comIsInitialized());
}

struct IThing {
    static constexpr const char* progId = "Kelmo.Thing";
    static std::shared_ptr<IThing> createObject() { return std::make_shared<IThing>(); }
    virtual ~IThing() = default;
    int value = 7;
};
// Unrelated to IThing, so that converting a pointer to an IThing object must come out empty.
struct IOther {
    virtual ~IOther() = default;
};

TEST(ComPtr, CreatesOnlyWithComInitialisedAndRaisesEPointerWhenEmpty) {
    _com_ptr_t<IThing> p;
    EXPECT_EQ(errorOf([&] { (void)p->value; }), E_POINTER);
    // Has to come before CoInitialize, as it checks the refusal on a thread without COM.
    EXPECT_EQ(p.CreateInstance("Kelmo.Thing"), CO_E_NOTINITIALIZED);
    EXPECT_TRUE(p == nullptr);

    CoInitialize(nullptr);
    // The name differs in case from progId and must still be found.
    EXPECT_EQ(p.CreateInstance("kelmo.thing"), S_OK);
    EXPECT_EQ(p->value, 7);
    _com_ptr_t<IThing> q = p;
    EXPECT_TRUE(q == p);
    // A failed creation also empties p, which held an object until now.
    EXPECT_EQ(p.CreateInstance("Kelmo.Other"), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(p);
    EXPECT_EQ(q->value, 7); // the other reference keeps the object

    _com_ptr_t<IOther> other(q); // the object does not offer that interface
    EXPECT_FALSE(other);
    {
        // Creation of the named class fails until the scope closes; the call after the block
        // succeeds again.
        CComCreateFailureScope failing("Kelmo.Thing");
        EXPECT_EQ(p.CreateInstance(), REGDB_E_CLASSNOTREG);
    }
    EXPECT_EQ(p.CreateInstance(), S_OK);
    {
        // Without a name the scope makes this creation fail too.
        CComCreateFailureScope everything;
        EXPECT_EQ(p.CreateInstance(), REGDB_E_CLASSNOTREG);
    }
    q.Release();
    EXPECT_FALSE(q);
    // Balances the CoInitialize above, leaving the thread's count as it was.
    CoUninitialize();
}

} // namespace
