/*
 * Keeps a client record whose thirty extra values live packed in one text, ExtraData, cut up by a
 * single table of offsets and widths. Each extra setter splits the whole text, replaces one entry
 * and joins all thirty again; the getters split it and take one entry. Copying, storing and
 * restoring walk the same two member lists, so one order serves them all.
 */
#include "forms/model/CPrivatePart.h"

#include "core/NumberText.h"
#include "core/SwedishText.h"

#include <cmath>
#include <string>

namespace {

enum class ExtraKind { Text, Integer, Number };

// Each field must start where the one before it ends, since joinExtraData writes by width alone
// while splitExtraData reads by offset. The kind matters to extraNumber only.
struct ExtraField {
    std::size_t offset;
    std::size_t width;
    ExtraKind kind;
};

// The layout of the extra-data text, in field order; the fields lie one after another.
constexpr ExtraField kExtraFields[CPrivatePart::extraFieldCount] = {
    {0, 10, ExtraKind::Text},     {10, 10, ExtraKind::Text},    {20, 10, ExtraKind::Integer},
    {30, 10, ExtraKind::Integer}, {40, 10, ExtraKind::Number},  {50, 20, ExtraKind::Text},
    {70, 10, ExtraKind::Number},  {80, 12, ExtraKind::Text},    {92, 30, ExtraKind::Text},
    {122, 20, ExtraKind::Text},   {142, 30, ExtraKind::Text},   {172, 30, ExtraKind::Text},
    {202, 20, ExtraKind::Text},   {222, 10, ExtraKind::Number}, {232, 10, ExtraKind::Number},
    {242, 30, ExtraKind::Text},   {272, 10, ExtraKind::Number}, {282, 10, ExtraKind::Text},
    {292, 10, ExtraKind::Text},   {302, 10, ExtraKind::Text},   {312, 10, ExtraKind::Text},
    {322, 10, ExtraKind::Text},   {332, 10, ExtraKind::Text},   {342, 10, ExtraKind::Text},
    {352, 10, ExtraKind::Number}, {362, 10, ExtraKind::Number}, {372, 30, ExtraKind::Text},
    {402, 10, ExtraKind::Number}, {412, 30, ExtraKind::Text},   {442, 10, ExtraKind::Text},
};

// The lengths that earlier versions of the layout had; each holds the fields that end within it.
constexpr std::size_t kKnownLengths[] = {50, 80, 122, 142, 172, 242, 272, 342, 352, 362, 372, 402, 412, 442};

// Tells how much of the text may be read as fields. A length of 80 gives 80, so fields 0 to 6 are
// held; 100 is no known length and gives 0, so every field reads blank; 500 gives 452.
std::size_t heldLength(std::size_t length) {
    if (length >= CPrivatePart::extraDataLength) {
        return CPrivatePart::extraDataLength;
    }
    for (std::size_t known : kKnownLengths) {
        if (length == known) {
            return length;
        }
    }
    return 0;
}

bool validField(int field) {
    return field >= 0 && field < CPrivatePart::extraFieldCount;
}

// The stored members in their order: sixteen texts, then seven numbers.
template <class Part> auto textsOf(Part& p) {
    // This is also the order in a saved document, so moving an entry would make stored texts land
    // in the wrong members. A const Part yields pointers to const, which lets operator= list its
    // source the same way.
    return std::array{&p.Losenord, &p.PersonNo,    &p.Name,     &p.StreetAdress,    &p.ZipCode,
                      &p.City,     &p.TelephoneNo, &p.CustomNo, &p.MainForm,        &p.Comments,
                      &p.Kommun,   &p.Forsamling,  &p.LfkKod,   &p.ExportedSRUDate, &p.Handlaggare,
                      &p.ExtraData};
}

template <class Part> auto numbersOf(Part& p) {
    return std::array{&p.KommunSkatt,    &p.EgenKommunalSkatt,    &p.EgenForsamlingsSkatt,
                      &p.NoAdressFormat, &p.MedlemISvenskaKyrkan, &p.Civilstand,
                      &p.NoterasIRovanta};
}

} // namespace

CPrivatePart::CPrivatePart() {
    setDefaults();
}

CPrivatePart& CPrivatePart::operator=(const CPrivatePart& other) {
    if (this != &other) {
        const auto from = textsOf(other);
        const auto to = textsOf(*this);
        for (std::size_t i = 0; i < to.size(); ++i) {
            *to[i] = *from[i];
        }
        const auto fromNumbers = numbersOf(other);
        const auto toNumbers = numbersOf(*this);
        for (std::size_t i = 0; i < toNumbers.size(); ++i) {
            *toNumbers[i] = *fromNumbers[i];
        }
    }
    return *this;
}

void CPrivatePart::setDefaults() {
    // Clearing comes first because the extra setters below start from the present ExtraData. The
    // first of them turns the empty text into the full 452 characters; setStatus(32) then leaves
    // eight blanks and "32" at offset 30.
    for (RWCString* t : textsOf(*this)) {
        *t = RWCString();
    }
    KommunSkatt = EgenKommunalSkatt = EgenForsamlingsSkatt = NoAdressFormat = Civilstand = 0;
    MedlemISvenskaKyrkan = NoterasIRovanta = 1;
    ZipCode = " ";
    setBegravSkatt(0);
    setSruLamnad(0);
    setLamnasViaSRU(0);
    setRakenAr("-");
    setStatusAnstand(0);
    setStatus(32);
}

void CPrivatePart::persist(StorableStream& stream) {
    if (stream.isStoring()) {
        for (RWCString* t : textsOf(*this)) {
            stream.putText(t == &Losenord ? RWCString() : *t);
        }
        for (double* n : numbersOf(*this)) {
            stream.putDouble(*n);
        }
        return;
    }
    for (RWCString* t : textsOf(*this)) {
        // The password's text is read too, to move the stream past it, and then dropped. After a
        // failed read the member keeps its former value.
        zString text;
        text.persist(stream);
        if (stream.good() && t != &Losenord) {
            *t = text.text();
        }
    }
    for (double* n : numbersOf(*this)) {
        stream.getDouble(*n);
    }
}

void CPrivatePart::splitExtraData(ExtraFields& fields) const {
    const std::size_t held = heldLength(ExtraData.length());
    for (int i = 0; i < extraFieldCount; ++i) {
        const ExtraField& f = kExtraFields[i];
        RWCString field(' ', f.width);
        // A field counts only when it ends within the held length, so the substring never runs
        // past the text.
        if (f.offset + f.width <= held) {
            field = ExtraData(f.offset, f.width);
        }
        fields[static_cast<std::size_t>(i)] = trimLeft(field);
    }
}

RWCString CPrivatePart::extraText(int field) const {
    if (!validField(field)) {
        return RWCString();
    }
    ExtraFields fields;
    splitExtraData(fields);
    return fields[static_cast<std::size_t>(field)];
}

double CPrivatePart::extraNumber(int field) const {
    const RWCString text = extraText(field);
    if (validField(field) && kExtraFields[field].kind == ExtraKind::Integer) {
        return stringToInt(text);
    }
    return stringToDouble(text);
}

void CPrivatePart::joinExtraData(const ExtraFields& fields) {
    RWCString joined;
    for (int i = 0; i < extraFieldCount; ++i) {
        RWCString field = fields[static_cast<std::size_t>(i)];
        const std::size_t width = kExtraFields[i].width;
        // A longer text would push every later field off its offset.
        if (field.length() > width) {
            field = field(0, width);
        }
        joined += padLeft(field, static_cast<int>(width));
    }
    ExtraData = joined;
}

void CPrivatePart::setExtraText(int field, const RWCString& value) {
    if (!validField(field)) {
        return;
    }
    ExtraFields fields;
    splitExtraData(fields);
    fields[static_cast<std::size_t>(field)] = value;
    joinExtraData(fields);
}

void CPrivatePart::setExtraInteger(int field, double value) {
    if (!validField(field)) {
        return;
    }
    ExtraFields fields;
    splitExtraData(fields);
    const double whole = std::trunc(value);
    // The bound keeps the cast within the range of long long and shuts out infinities and
    // not-a-number. 12.9 is stored as "12"; 1234567890 just fills a width of 10, while -1234567890
    // needs eleven characters and leaves the field alone.
    if (std::isfinite(whole) && std::fabs(whole) < 1e12) {
        const RWCString text(std::to_string(static_cast<long long>(whole)));
        if (text.length() <= kExtraFields[field].width) {
            fields[static_cast<std::size_t>(field)] = text;
        }
    }
    joinExtraData(fields);
}

void CPrivatePart::setExtraNumber(int field, double value) {
    if (!validField(field)) {
        return;
    }
    ExtraFields fields;
    splitExtraData(fields);
    // An infinity or not-a-number gets an empty text here and then fails the test below, because
    // it does not equal 0.
    const RWCString text = std::isfinite(value) ? doubleToString(value, 0) : RWCString();
    // An empty text stands for 0 only; any other value that gives no text, or too long a one, does not fit.
    const bool fits = (!text.isNull() || value == 0) && text.length() <= kExtraFields[field].width;
    if (fits) {
        fields[static_cast<std::size_t>(field)] = text;
    }
    joinExtraData(fields);
}
