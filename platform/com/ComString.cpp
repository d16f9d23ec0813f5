#include "platform/com/ComString.h"

_bstr_t::_bstr_t(std::string_view s) {
    if (!s.empty()) {
        p_ = std::make_shared<const std::string>(s);
    }
}

_bstr_t& _bstr_t::operator+=(const _bstr_t& t) {
    if (t.length() == 0) {
        return *this;
    }
    if (length() == 0) {
        p_ = t.p_;
        return *this;
    }
    std::string joined(view());
    joined += t.view();
    p_ = std::make_shared<const std::string>(std::move(joined));
    return *this;
}
