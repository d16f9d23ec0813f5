// A form class of the page check's fixtures: it names the fields of page 994000 through its id
// helper and as a whole id; a form of number 0 is a form's base, not a field.
namespace {

constexpr std::int32_t id(std::int32_t field) {
    return 994000000 + field;
}

} // namespace

void CFIXTURE_1::fill() {
    setField(id(1), "Anna", 1);
    setField(994000002, "Berg", 1);
    requestShowField(994000000, 1);
}
