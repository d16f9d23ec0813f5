#pragma once
// Fixtures of the form model's tests: a temporary program folder installed as the model's
// environment, hand-made page-file bytes, and a recorder of message boxes.

#include "forms/model/FormModelEnvironment.h"

#include "platform/services/CRecordingServices.h"

#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace modeltest {

// Little-endian bytes written by hand, as the page files and documents hold them.
class Bytes {
public:
    Bytes& byte(std::uint8_t v) {
        s_ += static_cast<char>(v);
        return *this;
    }
    Bytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            s_ += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Bytes& f64(double v) {
        std::uint64_t u;
        static_assert(sizeof u == sizeof v);
        std::memcpy(&u, &v, sizeof u);
        for (int i = 0; i < 8; ++i) {
            s_ += static_cast<char>((u >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    Bytes& text(std::string_view t) {
        u32(static_cast<std::uint32_t>(t.size()));
        s_ += t;
        return *this;
    }
    Bytes& raw(std::string_view t) {
        s_ += t;
        return *this;
    }
    const std::string& str() const { return s_; }
    std::size_t size() const { return s_.size(); }

private:
    std::string s_;
};

// One marked control record of a .ctl file.
inline Bytes& controlRecord(Bytes& b, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            std::uint32_t type, std::string_view text, std::int32_t enabled,
                            std::int32_t length, std::int32_t showLength, std::int32_t controlNo) {
    return b.byte(0x3A)
        .i32(x1)
        .i32(y1)
        .i32(x2)
        .i32(y2)
        .u32(type)
        .text(text)
        .i32(enabled)
        .i32(length)
        .i32(showLength)
        .i32(controlNo);
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh program folder and temporary folder, installed as the model's environment, with the
// model's message boxes recorded; everything is removed afterwards.
class ModelFixture : public testing::Test {
protected:
    ModelFixture() {
        std::filesystem::create_directory(programFolder());
        std::filesystem::create_directory(tempFolder());
        CFormModelEnvironment env;
        env.programFolder = programFolder();
        env.tempFolder = tempFolder();
        env.caption = "rovantak";
        env.formNoToString = &formKeys;
        environment_.emplace(env);
    }
    ~ModelFixture() override { environment_.reset(); }

    std::filesystem::path programFolder() const { return root_.path() / "program"; }
    std::filesystem::path tempFolder() const { return root_.path() / "tmp"; }
    std::size_t tempFileCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(tempFolder()), {}));
    }
    void writePageFile(const std::string& name, const std::string& bytes) const {
        writeFile(programFolder() / name, bytes);
    }

    // A small form catalogue for the tests.
    static const char* formKeys(const int* formNo) {
        switch (*formNo) {
        case 180:
            return "KLIENTBLAD";
        case 305:
            return "STATUSMOMS";
        default:
            return "";
        }
    }

    CRecordingServices recorder;

private:
    CTempFolder root_{"formsmodel"};
    std::optional<CFormModelEnvironmentScope> environment_;
    CServicesScope servicesScope_{recorder};
};

} // namespace modeltest
