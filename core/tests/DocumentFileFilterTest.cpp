// Which entries of a document folder the import of base data reads as document files.

#include "core/DocumentFileFilter.h"

#include <gtest/gtest.h>

TEST(DocumentFileFilter, ProgramAndOtherFilesAndTheFolderEntriesArePassedBy) {
    const struct {
        const char* name;
        bool candidate;
    } cases[] = {
        {".", false},
        {"..", false},
        {"PROGRAM.EXE", false},
        {"lista.txt", false},
        {"Kund.Bak", false},
        {"blankett.pdf", false},
        {"sida.rgb", false},
        {"x.h", false},
        {"lista.txt2", true},
        {"kund.dat", true},
        {"kund", true},
        {"kund.mdb", true},
        {"2013 Andersson", true},
        {"arkiv.tar.zip", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isDocumentFileCandidate(c.name), c.candidate) << c.name;
    }
}
