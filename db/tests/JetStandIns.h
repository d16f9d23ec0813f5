#pragma once
// Stand-ins for the mdbtools programs, shell scripts in a folder of their own, and a "Jet file"
// beside them that they pretend to read: by default one table KLIENTER (Namn text, Nr number)
// with the row "Anna", 1.

#include "platform/testing/TestSupport.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

class CJetStandIns {
public:
    explicit CJetStandIns(const std::string& jetName = "rv2013.mdb")
        : jet_((folder_.path() / jetName).string()) {
        std::ofstream(jet_) << "inte en riktig databas";
        tables("KLIENTER");
        tool("mdb-schema",
             "printf 'CREATE TABLE `KLIENTER`\\n (\\n\\t`Namn`\\t\\tText,\\n\\t`Nr`\\t\\tINTEGER\\n);\\n'");
        tool("mdb-export", "printf 'Namn,Nr\\n\"Anna\",1\\n'");
    }

    // The tool's script (after "#!/bin/sh").
    void tool(const std::string& name, const std::string& body) const {
        const std::string file = (folder_.path() / name).string();
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        ::chmod(file.c_str(), 0755);
    }
    // mdb-tables lists these tables (one a line).
    void tables(const std::string& names) const { tool("mdb-tables", "printf '" + names + "\\n'"); }
    void remove(const std::string& name) const { std::filesystem::remove(folder_.path() / name); }

    std::string folder() const { return folder_.path().string(); }
    const std::string& jet() const { return jet_; }

private:
    CTempFolder folder_{"kelmo-jettools-"};
    std::string jet_;
};
