// Field values as numbers.

#include "db/VariantValues.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(VariantToDouble, TakesDoublesAsTheyAreAndConvertsTheRest) {
    // True gives -1 because that is the value of VARIANT_TRUE; an empty variant gives 0, and
    // blanks around a number in text are passed over.
    const struct {
        _variant_t value;
        double expected;
    } cases[] = {
        {_variant_t(1.0 / 3.0), 1.0 / 3.0},
        {_variant_t(-0.0), -0.0},
        {_variant_t(42), 42.0},
        {_variant_t(true), -1.0},
        {_variant_t("2.5"), 2.5},
        {_variant_t(" -7 "), -7.0},
        {_variant_t(), 0.0},
        {_variant_t(1234567890123LL), 1234567890123.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(variantToDouble(c.value), c.expected) << static_cast<_bstr_t>(c.value).view();
    }
    // The comparison above holds for 0.0 and -0.0 alike, so the sign is checked by itself.
    EXPECT_TRUE(std::signbit(variantToDouble(_variant_t(-0.0))));
}

TEST(VariantToDouble, NullAndTextThatIsNoNumberRaiseTheComError) {
    // The decimal sign is a point, so "2,5" is refused; empty text is refused too, unlike the
    // empty variant.
    for (const _variant_t& v : {_variant_t::null(), _variant_t("tolv"), _variant_t("2,5"), _variant_t("")}) {
        try {
            variantToDouble(v);
            ADD_FAILURE() << "no error";
        } catch (const _com_error& e) {
            EXPECT_EQ(e.Error(), DISP_E_TYPEMISMATCH);
        }
    }
}
