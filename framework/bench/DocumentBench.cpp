// Saving and reading a document of 60 forms through the engine, beside writing and reading the same
// bytes with plain file calls: the durable save a capable user would write by hand (a temporary
// file written and flushed to disk, renamed over the document, and the folder flushed), and the
// plain write with and without its flush. Run by hand:
//     framework_document_bench [rounds]
// It prints the time of each operation and the ratios.

#include "framework/document/CSaveRetrieveEngine.h"

#include "core/ProgramYear.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/kit/StorableStream.h"
#include "platform/services/CRecordingServices.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Builds its own input: page files in a fresh temporary folder, then a collection of forms with a
// value set in every field. One untimed save through the engine yields the bytes that the plain
// file calls write again, so both sides handle the same amount of data. seconds() times a list of
// closures and returns their medians in list order, which main unpacks by index. The form
// environment and the services are set globally before the first form is added, and the services
// are withdrawn before their object goes out of scope.
constexpr int kForms = 60;

// Appends the four bytes lowest first, whatever the byte order of the machine: 0x0102 becomes 02
// 01 00 00.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// A page file of 40 fields: texts, numbers, dates and one table.
std::string pageFile() {
    // Each record is one marker byte, four numbers, the type, the text length, the text and four
    // more numbers. That makes 41 bytes without text, and 1644 bytes for the page, since only the
    // last record has a text, of 4 bytes.
    std::string s;
    const std::uint32_t types[] = {TEXT_FIELD, LONG_FIELD, DOUBLE_FIELD, DATE_FIELD, CHECK_BOX};
    for (std::int32_t n = 1; n <= 40; ++n) {
        // The remainder cycles through the five types: n = 1 picks LONG_FIELD, n = 5 wraps round
        // to TEXT_FIELD. Record 40 is the table instead and is the one with a text.
        const std::uint32_t type = n == 40 ? TABLE_FIELD : types[n % 5];
        const std::string text = n == 40 ? "6x20" : "";
        s += static_cast<char>(0x3A);
        for (std::int32_t v : {0, 0, 10, 10}) {
            put32(s, static_cast<std::uint32_t>(v));
        }
        put32(s, type);
        put32(s, static_cast<std::uint32_t>(text.size()));
        s += text;
        for (std::int32_t v : {1, 20, 20, n}) {
            put32(s, static_cast<std::uint32_t>(v));
        }
    }
    return s;
}

// The median seconds of each operation, run in turn round by round, so that a busy moment of the
// machine falls on all of them.
std::vector<double> seconds(const std::vector<std::function<void()>>& runs, int rounds) {
    // One list of times for each operation, with the same index as in runs. At least one round is
    // needed, because the median below reads an element of each list; main keeps rounds at 1 or
    // more.
    std::vector<std::vector<double>> times(runs.size());
    for (int i = 0; i < rounds; ++i) {
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const auto start = std::chrono::steady_clock::now();
            runs[k]();
            times[k].push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
        // With an even count this takes the upper of the two middle values: for 30 rounds index
        // 15, the 16th shortest time.
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

void plainWrite(const std::string& path, const std::string& bytes, bool sync) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Moves the bytes from the stdio buffer to the kernel. fsync works on the descriptor and would
    // miss whatever still lay in that buffer.
    std::fflush(f);
    if (sync) {
        ::fsync(::fileno(f));
    }
    std::fclose(f);
}

// The durable save by hand: the bytes into a temporary file beside the document, fsync, the rename
// over the document, and the fsync of the folder that makes the rename last.
void durableSave(const std::string& path, const std::string& bytes) {
    // Being in the same folder keeps the temporary file on the document's file system, which
    // rename needs.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (std::size_t done = 0; done < bytes.size();) {
        // write may take fewer bytes than it is offered, so each turn continues from the first
        // byte not yet written.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    std::rename(temporary.c_str(), path.c_str());
    const int folder =
        ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
}

std::string plainRead(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string bytes;
    char buf[65536];
    // fread returns 0 at the end of the file. Appending by count keeps zero bytes and a last block
    // shorter than the buffer.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) {
        bytes.append(buf, n);
    }
    std::fclose(f);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    // An argument that is not a number gives 0 from atoi and is raised to 1 round, as is a
    // negative one.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/dokumentbankXXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path root(pattern);
    std::filesystem::create_directories(root / "program");
    const std::string page = pageFile();
    for (int f = 0; f < kForms; ++f) {
        for (int p = 0; p < 2; ++p) {
            // The name is form number * 1000 + page: form 100 gets 100000.ctl and 100001.ctl, form
            // 159 ends with 159001.ctl. The stream is a temporary, so each file is flushed and
            // closed at the end of the statement.
            std::ofstream(root / "program" / (std::to_string((100 + f) * 1000 + p) + ".ctl"),
                          std::ios::binary)
                << page;
        }
    }
    CFormModelEnvironment environment;
    environment.programFolder = root / "program";
    environment.tempFolder = root;
    environment.caption = "rovantak";
    setFormModelEnvironment(environment);
    CRecordingServices quiet;
    setServices(&quiet);

    CFormCollection forms;
    for (int f = 0; f < kForms; ++f) {
        forms.addForm(100 + f, 1, f + 1, 0, 1, 0);
        // The number and the 1 must match the addForm call above, since the result of findForm is
        // used without a check.
        for (const auto& p : forms.findForm(100 + f, 1)->pages()) {
            for (const auto& field : p->fields()) {
                field->Text = "Belopp " + std::to_string(field->FieldNo);
                field->setValue(field->FieldNo * 12.5);
                // Only fields that have a Table get cells, with row numbers starting at 1.
                if (field->Table) {
                    for (int r = 1; r <= 20; ++r) {
                        field->Table->setCell(1, r, "rad " + std::to_string(r));
                    }
                }
            }
        }
    }
    CPrivatePart client;
    client.PersonNo = "121212-1212";
    client.NoterasIRovanta = 0;
    CPublicPart header("rovantak", kProgramVersion, 18);
    int modified = 0;
    RWCString current, pending, backup;
    // The engine is handed pointers to client, header and forms. They are declared before it and
    // so outlive it.
    CSaveRetrieveEngine engine(modified, "Dizoro", kProgramYear, ".mdb", current, pending, backup, &client,
                               &header, &forms, nullptr);
    engine.programVersion = kProgramVersion;
    engine.lowestConvertibleVersion = 991;

    const std::string document = (root / "klient.mdb").string();
    // A file of its own, so the plain writes leave the document that the engine reads untouched.
    const std::string plain = (root / "rak.bin").string();
    engine.saveDocumentFile(RWCString(document), header, client, forms, 0);
    const std::string bytes = plainRead(document);

    // The order of the closures decides the meaning of times[0] to times[5] below. The plain read
    // comes last, when the writes of the same round have already created its file.
    const std::vector<double> times =
        seconds({[&] { engine.saveDocumentFile(RWCString(document), header, client, forms, 0); },
                 [&] { durableSave(plain, bytes); }, [&] { plainWrite(plain, bytes, false); },
                 [&] { plainWrite(plain, bytes, true); },
                 [&] {
                     // New objects in each round, so no read starts from parts filled by an
                     // earlier one. Creating and destroying them is included in the time.
                     CPublicPart h;
                     CPrivatePart c;
                     CFormCollection f;
                     engine.readDocumentParts(RWCString(document), h, c, f);
                 },
                 [&] { plainRead(plain); }},
                rounds);
    const double save = times[0], durable = times[1], write = times[2], writeSync = times[3], read = times[4],
                 readPlain = times[5];

    std::cout << "Dokument med " << kForms << " blanketter, " << bytes.size() << " byte, median av " << rounds
              << " varv i tur och ordning\n";
    // The medians are in seconds and are printed as milliseconds. Each ratio is the engine's time
    // divided by the plain one: 12 ms against 3 ms prints 4.
    std::cout << "  spara (tillfällig fil, fsync, namnbyte): " << save * 1e3 << " ms\n";
    std::cout << "  spara samma byte för hand (skriva, fsync, namnbyte, fsync av mappen): " << durable * 1e3
              << " ms  (kvot " << save / durable << ")\n";
    std::cout << "  skriva samma byte rakt:                  " << write * 1e3 << " ms  (kvot " << save / write
              << ")\n";
    std::cout << "  skriva samma byte rakt med fsync:        " << writeSync * 1e3 << " ms  (kvot "
              << save / writeSync << ")\n";
    std::cout << "  läsa dokumentet:                         " << read * 1e3 << " ms\n";
    std::cout << "  läsa samma byte rakt:                    " << readPlain * 1e3 << " ms  (kvot "
              << read / readPlain << ")\n";
    // Withdraws the pointer while quiet still exists.
    setServices(nullptr);
    std::filesystem::remove_all(root);
    return 0;
}
