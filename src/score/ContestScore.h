#pragma once

#include "BandModeTables.h"
#include "ContestRules.h"
#include "CountryFile.h"
#include "DupeGroups.h"
#include "LogLineList.h"
#include "MultiplierCounts.h"
#include "OwnZoneByHand.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelvik {

// What the score is counted with: the contest (its rules by the header's contest name), where the own
// station is, and the country file that places calls.
struct ScoreSetup {
    std::string contestName = std::string(kIaruHfContest);
    std::string ownCall;
    // Set by hand for an own call: it stands for the zone the own call's country gives, and only for the
    // zone, where the own call is the one it was set for.
    OwnZoneByHand ownItuZone;
    std::shared_ptr<const CountryFile> countries;

    // The same country file is the same object.
    bool operator==(const ScoreSetup&) const = default;
};

struct ScoreTotals {
    int qsos = 0; // every line, dupes and those to check among them
    int dupes = 0;
    int points = 0;
    int multipliers = 0;
    std::int64_t score = 0; // points times multipliers
    int toCheck = 0;

    bool operator==(const ScoreTotals&) const = default;
};

// A QSO still being typed, as the entry holds it.
struct TypedQso {
    std::string_view call;
    int band = -1;
    int mode = -1;
    std::string_view exchangeSent;
    std::string_view exchangeReceived;
};

// What a QSO still being typed would bring if it were logged now.
struct TypedQsoShare {
    int points = 0;             // none for a dupe or a QSO to check
    bool newMultiplier = false; // it would add a multiplier on its band

    bool operator==(const TypedQsoShare&) const = default;
};

struct BandScore {
    int qsos = 0;
    int points = 0;
    int multipliers = 0;
    int dupes = 0;
    int toCheck = 0;

    bool operator==(const BandScore&) const = default;
};

// The contest score of the log's lines, kept beside them like the dupe index: every change of a line counts
// in or out at a cost that does not grow with the log.
//
// Of a station's QSOs on one band and mode the earliest counts and the others are dupes, with no points and
// no multiplier (QsoContribution tells which, whatever order the lines came in). A QSO is to be checked,
// with no points and no multiplier and in no dupe group, when its band or mode is not the contest's, its
// exchange is none the rules know, its call is in no country the country file knows, or the own station's
// place is not known. A maritime or aeronautical mobile is in no country but its exchange is certain: its
// QSO counts its multiplier, and where the rules need its continent for the points it is to be checked
// with none. A contest with no rules counts its QSOs alone.
//
// Each QSO is judged by the own zone its line sent, as log checking compares the zones both stations sent;
// a line that sent no zone (a headquarters station sends its letters) by the zone set by hand, else by the
// own call's zone in the country file.
class ContestScore {
public:
    // Counts the lines afresh with the setup; the only change that reads the whole log.
    void setUp(ScoreSetup setup, const LogLineList& lines);
    const ScoreSetup& setup() const { return m_setup; }
    const ContestRules* rules() const { return m_rules; }
    // The own station's place: the own call's, with the zone set by hand for it if there is one. A line
    // that sent a zone is judged by that zone instead.
    const std::optional<CountryLocation>& ownLocation() const { return m_own; }
    // Whether a QSO can bring points: the contest has rules and the own station's place is known.
    bool countsShares() const { return m_rules && m_own; }

    // A line in or out; KeptScore keeps a score with the log's lines by these.
    void add(std::string_view line);
    void remove(std::string_view line);

    const ScoreTotals& totals() const { return m_totals; }
    // A band of the table; -1 and other codes count together.
    const BandScore& onBand(int band) const;

    TypedQsoShare shareOf(const TypedQso& qso) const;

    // Equal counts and an equal setup (the same rules and own place), however the changes came; the memory
    // of the groups and the country file's object are no part of it.
    bool operator==(const ContestScore& other) const;

private:
    // Nothing counted, with room for about this many lines to come; the setup stays.
    void clear(std::size_t lines);
    void rebuild(const LogLineList& lines);

    // What the score reads of one QSO: its call and views into its line, whose date and time are read
    // only for a QSO that brings a share.
    struct Facts {
        QsoLineKey key;
        std::string_view exchange;
        std::string_view exchangeSent;
        // Empty for a QSO not logged yet.
        std::string_view line;

        static Facts ofLine(std::string_view line);
        int band() const { return key.bandMode.band; }
    };

    static constexpr std::size_t kBandSlots = kBands.size() + 1;
    static std::size_t bandSlot(int band);

    // The QSO's share, or nothing when it is to be checked.
    std::optional<QsoContribution> contributionOf(const Facts& facts) const;
    // A line in, with its share worked out.
    void countIn(const Facts& facts, const std::optional<QsoContribution>& qso);
    // A line in without a share: a QSO, to be checked where the contest has rules.
    void countWithoutShare(int band);
    void apply(const DupeGroups::Change& change, int band);
    void count(const QsoContribution& qso, int band, int sign);
    void countMultiplier(MultiplierKey key, int band, int sign);

    ScoreSetup m_setup;
    const ContestRules* m_rules = contestRulesFor(m_setup.contestName);
    std::optional<CountryLocation> m_own;

    ScoreTotals m_totals;
    std::array<BandScore, kBandSlots> m_bands{};
    // The QSOs that count under each multiplier, per band.
    std::array<MultiplierCounts, kBandSlots> m_multipliers;
    DupeGroups m_groups;
};

} // namespace zelvik
