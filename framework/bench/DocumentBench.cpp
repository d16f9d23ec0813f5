// Saving and reading a document of 60 forms through the engine, beside writing and reading the same
// bytes with plain file calls (with and without the flush to disk that a save makes). Run by hand:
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
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kForms = 60;

void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// A page file of 40 fields: texts, numbers, dates and one table.
std::string pageFile() {
    std::string s;
    const std::uint32_t types[] = {TEXT_FIELD, LONG_FIELD, DOUBLE_FIELD, DATE_FIELD, CHECK_BOX};
    for (std::int32_t n = 1; n <= 40; ++n) {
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

double seconds(const std::function<void()>& run, int rounds) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void plainWrite(const std::string& path, const std::string& bytes, bool sync) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    if (sync) {
        ::fsync(::fileno(f));
    }
    std::fclose(f);
}

std::string plainRead(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string bytes;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) {
        bytes.append(buf, n);
    }
    std::fclose(f);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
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
        for (const auto& p : forms.findForm(100 + f, 1)->pages()) {
            for (const auto& field : p->fields()) {
                field->Text = "Belopp " + std::to_string(field->FieldNo);
                field->setValue(field->FieldNo * 12.5);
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
    CSaveRetrieveEngine engine(modified, "Dizoro", kProgramYear, ".mdb", current, pending, backup, &client,
                               &header, &forms, nullptr);
    engine.programVersion = kProgramVersion;
    engine.lowestConvertibleVersion = 991;

    const std::string document = (root / "klient.mdb").string();
    const std::string plain = (root / "rak.bin").string();
    engine.saveDocumentFile(RWCString(document), header, client, forms, 0);
    const std::string bytes = plainRead(document);

    const double save =
        seconds([&] { engine.saveDocumentFile(RWCString(document), header, client, forms, 0); }, rounds);
    const double read = seconds(
        [&] {
            CPublicPart h;
            CPrivatePart c;
            CFormCollection f;
            engine.readDocumentParts(RWCString(document), h, c, f);
        },
        rounds);
    const double write = seconds([&] { plainWrite(plain, bytes, false); }, rounds);
    const double writeSync = seconds([&] { plainWrite(plain, bytes, true); }, rounds);
    const double readPlain = seconds([&] { plainRead(plain); }, rounds);

    std::cout << "Dokument med " << kForms << " blanketter, " << bytes.size() << " byte, median av " << rounds
              << " varv\n";
    std::cout << "  spara (tillfällig fil, fsync, namnbyte): " << save * 1e3 << " ms\n";
    std::cout << "  skriva samma byte rakt:                  " << write * 1e3 << " ms  (kvot " << save / write
              << ")\n";
    std::cout << "  skriva samma byte rakt med fsync:        " << writeSync * 1e3 << " ms  (kvot "
              << save / writeSync << ")\n";
    std::cout << "  läsa dokumentet:                         " << read * 1e3 << " ms\n";
    std::cout << "  läsa samma byte rakt:                    " << readPlain * 1e3 << " ms  (kvot "
              << read / readPlain << ")\n";
    setServices(nullptr);
    std::filesystem::remove_all(root);
    return 0;
}
