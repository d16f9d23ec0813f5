// The command ids' header: one constant per row of the command table, so that the code names a
// command (cmd::kSkrivUt) instead of writing its number, and one per named state.
//   resc_ids <commands.txt> <header>
// Built without Qt, so that the libraries that do without Qt may name commands too. It reads only
// the id and name columns and the states; resc checks the rest of the table with the program's
// own reader.

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string id;
    std::string name;
    std::string owners;
    std::string text;
};

// Splits a line into words; "..." is one word (with \" and \\ inside), "#" outside quotes ends
// the line. The quoted words keep their quotes.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word(1, '"');
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i++];
                }
                word += line[i++];
            }
            word += '"';
            ++i;
            out.push_back(word);
        } else {
            std::string word;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '"') {
                word += line[i++];
            }
            out.push_back(word);
        }
    }
    return out;
}

bool isName(const std::string& name) {
    if (name.size() < 2 || name[0] != 'k' || !std::isupper(static_cast<unsigned char>(name[1]))) {
        return false;
    }
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

bool isNumber(const std::string& text) {
    if (text.empty() || text.size() > 5) {
        return false;
    }
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

int fail(const std::string& file, int line, const std::string& what) {
    std::fprintf(stderr, "resc_ids: %s, rad %d: %s\n", file.c_str(), line, what.c_str());
    return 1;
}

// The text of a quoted word for a comment: without its quotes and its mnemonic marks.
std::string commentText(const std::string& quoted) {
    std::string text;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] == '&' && i + 2 < quoted.size() && quoted[i + 1] != '&') {
            continue;
        }
        text += quoted[i];
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "användning: resc_ids <commands.txt> <header>\n");
        return 1;
    }
    const std::string file = argv[1];
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "resc_ids: %s kan inte läsas\n", file.c_str());
        return 1;
    }
    std::ostringstream ids;
    std::ostringstream states;
    std::set<std::string> names;
    std::set<std::string> stateNames;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string> w = words(line);
        if (w.empty()) {
            continue;
        }
        if (w[0] == "state") {
            if (w.size() < 3) {
                return fail(file, number, "väntade state <namn> <kommandonamn>...");
            }
            std::string constant = w[1];
            constant[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(constant[0])));
            constant = "k" + constant;
            if (!isName(constant) || !stateNames.insert(constant).second) {
                return fail(file, number,
                            "tillståndet " + w[1] + " finns redan eller har ett otillåtet namn");
            }
            states << "inline constexpr const char* " << constant << " = \"" << w[1] << "\";\n";
            continue;
        }
        if (w.size() != 8) {
            return fail(file, number, "väntade 8 delar på raden");
        }
        const std::string& id = w[0];
        const std::string& name = w[1];
        if (!isName(name)) {
            return fail(file, number, "namnet " + name + " ska skrivas k och versal (kSkrivUt)");
        }
        if (!names.insert(name).second) {
            return fail(file, number, "namnet " + name + " finns redan");
        }
        const std::size_t dash = id.find('-');
        const std::string first = id.substr(0, dash);
        const std::string last = dash == std::string::npos ? std::string() : id.substr(dash + 1);
        if (!isNumber(first) || (dash != std::string::npos && !isNumber(last))) {
            return fail(file, number, id + " är inget id");
        }
        ids << "// " << w[2] << ": " << commentText(w[7]) << "\n";
        ids << "inline constexpr int " << name << " = " << first << ";\n";
        if (!last.empty()) {
            if (!names.insert(name + "Sista").second) {
                return fail(file, number, "namnet " + name + "Sista finns redan");
            }
            ids << "inline constexpr int " << name << "Sista = " << last << ";\n";
        }
    }
    std::ostringstream header;
    header << "#pragma once\n"
              "// The ids of the command table, data/ui/commands.txt, made from it by the build: edit the\n"
              "// table, not this file. Each constant is the id of the command of its name; a run of ids\n"
              "// has its first id under its name and its last under the name with \"Sista\".\n\n"
              "namespace cmd {\n\n"
           << ids.str()
           << "\n// The named states (enable sets) of the table, by the name the table gives them.\n"
           << "namespace state {\n"
           << states.str() << "} // namespace state\n\n} // namespace cmd\n";
    // The header is written only when it changes, so that what includes it is not built again for
    // nothing.
    std::ifstream old(argv[2]);
    std::ostringstream before;
    before << old.rdbuf();
    if (old && before.str() == header.str()) {
        return 0;
    }
    old.close();
    std::ofstream out(argv[2], std::ios::trunc);
    out << header.str();
    return out ? 0 : fail(argv[2], 0, "kan inte skrivas");
}
