#pragma once
// Readers of text files: CTextIO reads lines (LF or CR LF ends them), optionally from the OEM code
// page; lookupKeyInTextFile finds a key's value in a tab-separated file of the program folder
// (postcodes in P_rec.txt); readDataFolderFromRegFile finds the data folder in the settings export
// file; readLineFromStream reads one line into a caller's buffer.

#include "platform/rw/RWCString.h"

#include <fstream>
#include <iosfwd>
#include <memory>

class CTextIO {
public:
    // Opens the input file for reading and the output file for writing (created or emptied), each
    // only when its name is given. The OEM conversion starts on.
    CTextIO(const RWCString& inputFile, const RWCString& outputFile);
    ~CTextIO();
    CTextIO(const CTextIO&) = delete;
    CTextIO& operator=(const CTextIO&) = delete;

    // The next line without its line end, converted from the OEM code page when that is on; the
    // empty text at the end. Without an input file it says so in a message box.
    RWCString readLine();
    // 1 when there is no input file or its end has been read.
    int eof() const;
    void closeOutput();

    int oem() const { return oem_; }
    void setOem(int on) { oem_ = on ? 1 : 0; }
    // 1 when every named file opened.
    int ok() const { return ok_; }

private:
    std::unique_ptr<std::istream> in_;
    std::unique_ptr<std::ofstream> out_;
    RWCString inputName_;
    RWCString outputName_;
    int oem_ = 1;
    int ok_ = 1;
};

// The value of the first line of the program folder's file whose key (the first TAB-separated
// field, blanks removed) equals the key with its blanks removed, upper-cased with Swedish letters;
// the empty text when no line has the key or the file cannot be read.
RWCString lookupKeyInTextFile(const RWCString& key, const RWCString& fileName);
// The town of a postcode typed beside it: the postcode list's (P_rec.txt) when the list has the
// postcode, else the town as the user has it, so that a postcode the list lacks never empties it.
RWCString townOfPostcode(const RWCString& postcode, const RWCString& typedTown);

// The data folder (the setting mappar\data) as the settings export file holds it; the empty text
// when the file holds none.
RWCString readDataFolderFromRegFile(const RWCString& path);

// Reads up to a line feed, a zero character, the end or size - 1 characters into the buffer, which
// is zero-filled first; a carriage return before the line feed is replaced by it. The number of
// characters stored; 0 at the end.
int readLineFromStream(std::istream& in, char* buffer, int size);
