#pragma once
// The help topics the program's windows and dialogs open, by name. A topic is the anchor
// "context-" + its number in the help book (data/help/rovantak.html). A form window's page opens
// its page key (form × 1000 + page) as its topic; those come from the page files, not from here.
// The help book's test checks that every topic of kAll and every page key has its section; the
// dialogs name their topics in their layouts (the line "help" of data/dialogs), which the dialogs'
// test checks.

#include <array>

namespace help {

// The deferral guide: "Sök anstånd" (the send ways) and "Klienturval vid anståndsansökan".
inline constexpr int kAnstandSkickasVia = 609;
inline constexpr int kAnstandKlienturval = 675;
// Import av basuppgifter from the sibling programs and the administration program.
inline constexpr int kImportBasuppgifter = 677;
// Import av databas.
inline constexpr int kImportDatabas = 678;
// "Ny Flik" and "Ändra flik".
inline constexpr int kFlik = 684;
// "Övrigt" of the options, "Följebrevsalternativ" and "Ändra inlämnat anstånd".
inline constexpr int kOvrigt = 685;
// "Basuppgifter för blanketter och uppgifter för medielämnare".
inline constexpr int kBasuppgifter = 700;
// "Handläggare".
inline constexpr int kHandlaggare = 709;
// "Mappinställningar".
inline constexpr int kMappinstallningar = 1019;
// "Begränsa vad som visas för denna flik".
inline constexpr int kBegransaFlik = 1024;
// "Gå till blankett, blankettsida".
inline constexpr int kGaTillBlankett = 1027;
// "Inställningar" (Verktyg > Alternativ).
inline constexpr int kInstallningar = 1031;
// The project manager (Blanketthanteraren) and its dialogs.
inline constexpr int kProjekthanteraren = 1032;
// "Marginalinställningar".
inline constexpr int kMarginalinstallningar = 1033;
// The client register (Klienter > Basuppgifter/klientförteckning).
inline constexpr int kKlientregister = 1040;
// "Sök" and "Välj klient".
inline constexpr int kSokKlient = 1036;
// "Utskrifter".
inline constexpr int kUtskrifter = 1050;
// "Utskrifts Inställningar".
inline constexpr int kUtskriftsInstallningar = 1051;
// The municipal tax table.
inline constexpr int kSkattetabell = 1067;
// "Ändra anstånd"; also the page key of "Sammanställning handläggare".
inline constexpr int kAndraAnstand = 120000;
// The guide "Uppdragsanmälan"; also the page key of its form.
inline constexpr int kUppdragsanmalan = 818000;

// Every topic above: the help book has a section for each.
inline constexpr std::array kAll{kAnstandSkickasVia,
                                 kAnstandKlienturval,
                                 kImportBasuppgifter,
                                 kImportDatabas,
                                 kFlik,
                                 kOvrigt,
                                 kBasuppgifter,
                                 kHandlaggare,
                                 kMappinstallningar,
                                 kBegransaFlik,
                                 kGaTillBlankett,
                                 kInstallningar,
                                 kProjekthanteraren,
                                 kMarginalinstallningar,
                                 kKlientregister,
                                 kSokKlient,
                                 kUtskrifter,
                                 kUtskriftsInstallningar,
                                 kSkattetabell,
                                 kAndraAnstand,
                                 kUppdragsanmalan};

} // namespace help
