#pragma once
// Settings that a new installation takes over from the previous year's: the default staff member
// of this computer and the firm's other programs per area.

class CProgramSettings;

// `basuppgifter\defaulthandlaggare` of the previous year, when it has one.
void copyDefaulthandlaggareFromPreviousYear(CProgramSettings current);
// The 26 `forvaltprogram` keys, each that the previous year has a value for.
void copyProgramvalFromPreviousYear(CProgramSettings current);
