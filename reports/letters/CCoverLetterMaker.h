#pragma once
// What the two cover-letter makers (the group page 212 and the page of single clients 213) share:
// the numbering of template lines, the merge of one template line for the client whose letter is
// being made, and the writing of the letters into the copies of form 211, one copy per client.

#include "reports/CRvForm.h"

#include "platform/rw/RWCStringList.h"

#include <functional>
#include <optional>

#include <vector>

class CMall;
class CMyADODataBase;

// Template line i (1 ... 29, column Fritext<i>) stands in field f(i) of forms 210 and 211: lines
// 1 ... 4 in fields 1 ... 4, lines 5 ... 29 in fields 10 ... 34.
inline constexpr std::int32_t kTemplateLines = 29;
constexpr std::int32_t templateLineField(std::int32_t line) {
    return line <= 4 ? line : line + 5;
}

// The values of a client that a letter merges.
struct CLetterClient {
    RWCString personalNo;
    RWCString name;
    RWCString customNo;
    RWCString streetAddress;
    RWCString city;
    RWCString zipCode;
    RWCString country;
    // BASINFO.ExtraText7 and ExtraText6.
    RWCString visitingDate;
    RWCString visitingTime;
};

// The columns a letter reads, in the order of CLetterClient, for a statement over BASINFO.
inline constexpr const char* kLetterClientColumns =
    "BASINFO.PersonalNo, BASINFO.Name, BASINFO.CustomNo, BASINFO.StreetAddress, BASINFO.City, "
    "BASINFO.ZipCode, BASINFO.Country, BASINFO.ExtraText7, BASINFO.ExtraText6";
CLetterClient letterClientOf(const std::vector<RWCString>& row);

class CCoverLetterMaker : public CRvForm {
public:
    using CRvForm::CRvForm;

    // The result of a template line for the current client: the value of the merge field the
    // whole line names, else the line unchanged. "Datum och tid" without a stored visiting time
    // asks for one (unless the user declined once) and stores it with the client.
    RWCString mergeTemplateLine(const RWCString& line);

    // The client whose letter is being made.
    void setCurrentClient(const CLetterClient& client) { client_ = client; }
    bool visitingTimeDeclined() const { return visitingTimeDeclined_; }

    // The firm's town for "Ort och dagens datum": the setting of the town, else what follows the
    // five digits of the postcode (with or without its blank) in the firm's postal line; "" when
    // neither gives one.
    static RWCString firmTown(const RWCString& postort, const RWCString& postalLine);

protected:
    // Replaces every copy of form 211 by one letter per client, in order (copy 1 alone, empty,
    // for none). `found` goes into field 606 of letter 1 (every other letter 0); `emptyFirst208`
    // empties field 208 on letter 1 as on the others. The logo path goes into 700 when `logo`.
    // `goOn` is told each client's letter before it is written; false from it writes no further
    // letter.
    void writeLetters(const CMall& mall, const std::vector<CLetterClient>& clients, double found,
                      bool emptyFirst208, bool logo,
                      const std::function<bool(const RWCString& text, float percent)>& goOn = {});
    // writeLetters under the program's progress dialog: which client's letter is written and how
    // many are done; Avbryt writes no further letter and keeps those written (nothing is stored).
    void writeLettersShowingProgress(const CMall& mall, const std::vector<CLetterClient>& clients,
                                     double found, bool emptyFirst208, bool logo);
    CMyADODataBase* database() const;

private:
    // The values that are the same for every letter of a run, read once for the run.
    struct CRunValues {
        RWCString today;
        RWCString userName;
        RWCString townAndDate;
    };
    CRunValues runValues() const;
    RWCString visitingTimeSentence();
    void storeVisitingTime(const RWCString& date, const RWCString& time);
    void ensureLetter(std::int32_t copyNo);

    CLetterClient client_;
    bool visitingTimeDeclined_ = false;
    std::optional<CRunValues> run_;
};

// Appends a choice to a choice list the view owns.
void appendChoice(RWCStringDlist* list, const RWCString& text);

// The template editor's and the group page's sender lines of the firm, each offered only when its
// setting is set; `labelled` puts "Orgnr: " and "Tel: " before the number and the telephone.
std::vector<RWCString> firmSenderLines(bool labelled);

// The field of form 211 that keeps the key of the client a letter is written to.
inline constexpr std::int32_t kLetterClientKeyField = 211000800;
