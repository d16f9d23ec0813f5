#pragma once
// A form class of the page check's fixtures whose id helper is written with its form number.

constexpr std::int32_t kForm = 997;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

enum Fields : std::int32_t {
    F_NAME = id(4),
};
