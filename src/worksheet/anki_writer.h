#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sheet.h"
#include "sink.h"
#include "worksheet.h"

namespace pelworth::worksheet {

// Notes for Anki's import of text files (File → Import, Anki 2.1.55 and later), one note a
// line, written as each problem is made. Header lines name the separator (a tab), HTML fields
// and the columns Anki reads itself; the others are the note's fields in order. The columns:
// a GUID, the front (the equation as TeX in \( … \), which Anki's MathJax renders on desktop
// and phones), the back (x = the answer, and with a key of steps the worked steps, a <br>
// between lines), the tags ("pelworth level-N") and the deck (the title; with several
// versions a subdeck per version, "title::B"; a title that is a number, which Anki would read
// as a deck's id, with its levels: "2026（レベル 1）"). The columns are not named: Anki maps
// named columns to fields by name, which a collection in another language does not share.
//
// The deck is written as Anki tidies a deck's name when it makes the deck (NFC, no control
// characters, no white space or ':' at the ends of a "::" part), as Anki looks a deck up by
// the name written and would otherwise make a new deck for each note.
//
// The GUID is made of what decides the problem — its sheet's seed, the levels (written one
// way for the same list, LevelList::text(); a long list by its hash), the count and its
// number — so importing the same sheet again updates
// its notes instead of adding copies, and no other sheet's problem takes its place. Replayed
// values have no seed: their notes are named by the problem's level and equation and its
// number, so that another stream of values never overwrites them with other problems.
class AnkiWriter final : public SheetWriter {
  public:
    AnkiWriter(const Worksheet& worksheet, const Remake& remake, Sink& sink);
    void begin(Sheet heading) override;
    void add(Problem problem) override;
    void finish() override {}

  private:
    Key key_;
    std::string levels_;  // LevelList::text(): "1-3,15", "random"
    int count_;
    bool severalVersions_;
    Sink& sink_;
    bool headersWritten_ = false;
    std::string idPrefix_;  // "pelworth-<seed>-<levels>-<count>-", empty for replayed values
    std::string deck_;
    std::size_t number_ = 0;  // of the last problem, within its sheet
};

}  // namespace pelworth::worksheet
