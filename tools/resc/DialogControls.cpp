/*
 * Parses the .dlg files of a folder, gathers the layouts by id and builds the complete header text
 * in memory before the target is opened. A fault in a layout therefore leaves the old header as it
 * was. Directory order is unspecified, so the sorted map is what gives equal layouts equal text,
 * and the comparison with the old header relies on that.
 */
#include "DialogControls.h"

#include "platform/kit/qt/zDialogLayout.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "resc: %s\n", message.c_str());
    return 1;
}

// A file that cannot be opened gives an empty string and no error of its own.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "personOrgNr" -> "kPersonOrgNr".
std::string constantOf(const std::string& name) {
    std::string constant = "k" + name;
    // Only a to z is raised, so "namn" and "Namn" both give "kNamn".
    if (constant[1] >= 'a' && constant[1] <= 'z') {
        constant[1] = static_cast<char>(constant[1] - 'a' + 'A');
    }
    return constant;
}

} // namespace

int writeDialogControls(const std::string& folder, const std::string& header) {
    std::map<int, zDialogLayout> layouts;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".dlg") {
            continue;
        }
        const std::string file = entry.path().filename().string();
        std::string message;
        auto layout = parseDialogLayout(readFile(entry.path()), message);
        if (!layout) {
            return fail(file + ": " + message);
        }
        const int id = layout->id;
        layouts.emplace(id, std::move(*layout));
    }
    // An unreadable folder makes the loop run zero times; without this test it would pass for a
    // folder without layouts.
    if (error) {
        return fail("mappen " + folder + " kan inte läsas");
    }

    std::ostringstream out;
    out << "#pragma once\n"
           "// Made by resc from the dialog layouts: a namespace per layout with a constant per named\n"
           "// control. Edit the layouts, not this file.\n";
    for (const auto& [id, layout] : layouts) {
        out << "\nnamespace dlg" << id << " {\n";
        std::set<std::string> constants;
        for (const zControlLayout& control : layout.controls) {
            // Skipped before the name test, so controls with id -1 may be unnamed.
            if (control.id == -1) {
                continue;
            }
            const std::string where = std::to_string(id) + ".dlg rad " + std::to_string(control.line) + ": ";
            if (control.name.empty()) {
                return fail(where + "kontrollen " + std::to_string(control.id) + " saknar namn");
            }
            const std::string constant = constantOf(control.name);
            // Compares the finished constants, not the names, since names differing only in their
            // first letter's case collide.
            if (!constants.insert(constant).second) {
                return fail(where + "namnet \"" + control.name + "\" ger samma konstant som ett annat");
            }
            out << "inline constexpr int " << constant << " = " << control.id << ";\n";
        }
        out << "} // namespace dlg" << id << "\n";
    }

    const std::string text = out.str();
    if (std::filesystem::exists(header) && readFile(header) == text) {
        return 0;
    }
    std::filesystem::create_directories(std::filesystem::path(header).parent_path());
    std::ofstream file(header, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffered text, so a late write error shows in the test below.
    file.close();
    if (!file) {
        return fail(header + " kan inte skrivas");
    }
    return 0;
}
