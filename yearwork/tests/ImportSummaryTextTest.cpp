// The counts in the imports' summaries are written as a Swedish reader writes numbers: a blank
// between each group of three digits ("50 000").

#include "db/DatabaseImport.h"
#include "platform/rw/cp1252Literal.h"
#include "yearwork/BaseDataImport.h"
#include "yearwork/DatabaseImportRun.h"
#include "yearwork/DocumentImport.h"
#include "yearwork/FiledDatesImport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fills an outcome of each import by hand, passes it to that import's summary function and looks
// for the expected lines in the text, so neither a database nor an import file takes part. Each
// case holds a label, a callable that makes the text and the fragment to find, and the loop at the
// end runs them in turn.
TEST(ImportSummaryText, CountsHaveABlankBetweenThousands) {
    const struct {
        const char* name;
        // Every lambda has a type of its own; std::function lets them share one array, and no text
        // is made before the loop calls it.
        std::function<RWCString()> summary;
        // What the summary holds, among the lines of what else it tells.
        RWCString shown;
    } cases[] = {
        {"base data",
         [] {
             CBaseDataOutcome outcome;
             outcome.read = outcome.stored = true;
             outcome.lines = 52345;
             // Imported and updated add up to the 52345 lines. The count of incorrect org.nr is
             // not set, and the summary still tells it, as 0.
             outcome.imported = 50000;
             outcome.updated = 2345;
             outcome.notChosen = 1000;
             return baseDataSummaryText(outcome, CBaseDataSource::TaxReturn);
         },
         "Antal importerade klienter: 50 000\nAntal uppdaterade klienter: 2 345\n"
         "Antal ej korrekta org.nr: 0\n"
         "Antal rader som inte hör till vald handläggare eller notering: 1 000"_cp},
        {"base data, stopped",
         [] {
             // With cancelled set, the text opens with the stop and tells 123456 as "123 456",
             // although read and stored are set as well.
             CBaseDataOutcome outcome;
             outcome.read = outcome.stored = outcome.cancelled = true;
             outcome.lines = 400000;
             outcome.imported = 123456;
             return baseDataSummaryText(outcome, CBaseDataSource::TaxReturn);
         },
         "Importen avbröts. 123 456 klienter importerades."_cp},
        {"documents",
         [] {
             CDocumentImportOutcome outcome;
             outcome.stored = true;
             outcome.imported = 100000;
             // 999 is the largest count without a blank, set beside one that needs it.
             outcome.updated = 999;
             return documentImportSummaryText(outcome);
         },
         "Antal importerade klienter: 100 000\nAntal uppdaterade klienter: 999"_cp},
        {"filed dates",
         [] {
             CFiledDatesOutcome outcome;
             outcome.read = outcome.stored = true;
             outcome.imported = 48000;
             outcome.unknownClients = 1200;
             return filedDatesSummaryText(outcome, false);
         },
         "Antal importerade skatteuppgifter till samtliga klienter: 48 000\n"
         "Antal rader vars klient inte finns i registret: 1 200"_cp},
        {"whole database",
         [] {
             return databaseImportCountsText({50003, 1500});
         },
         "Antal importerade klienter: 50 003\nAntal importerade handläggare: 1 500"_cp},
        {"whole database, changed texts",
         [] {
             dbimport::CImportResult result;
             // One client is added and the count is then set by hand, so the text has 12 000
             // refused clients but a single number to show, followed by "...". The client's number
             // is no count and gets no blanks.
             result.refusedClients.add({"BASINFO", "", "8112189876"});
             result.refusedClients.count = 12000;
             return dbimport::changesText(result);
         },
         "Antal klienter som inte har importerats eftersom kontrollsiffran i numret är fel: 12 000 "
         "(8112189876, ...)"_cp},
    };
    for (const auto& c : cases) {
        // The text is kept in a variable so that a failure can print it whole.
        const RWCString summary = c.summary();
        EXPECT_NE(summary.index(c.shown), RW_NPOS) << c.name << ":\n" << summary;
    }
}

} // namespace
