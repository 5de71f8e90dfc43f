#pragma once

#include "LogLineList.h"
#include "QsoLineKey.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace zelvik {

// The worked call of a QSO line or of a typed call, as the index compares them: cut to the call's field,
// without the blanks at its ends, in capitals.
std::string callKey(std::string_view call);

// Which band and mode every call was worked on, and how many QSOs each band holds, kept beside the log's
// lines so that a look-up costs the same however long the log is. Every operation that changes the lines
// tells it; the keys come from the lines' columns, so loaded lines count as typed ones do.
//
// A load makes it for every line at once, so it is a few flat arrays without an allocation per call, kept
// small since its memory and the time to fill it grow with the log: an open-addressing table of four-byte
// places pointing into the calls, each call with its first band and mode in itself and a short chain of
// any others in one array. A call worked on more bands and modes than a chain holds moves them into a
// spread of its own, one place for every band and mode, so that counting one more QSO of a station worked
// everywhere is one look-up and not a walk through nodes scattered over the whole log.
class DupeIndex {
public:
    struct Worked {
        BandMode bandMode;
        int qsos = 0;
    };

    void add(std::string_view line);
    void remove(std::string_view line);
    // Nothing counted, with room for about this many lines to come.
    void clear(std::size_t lines);
    void rebuild(const LogLineList& lines);

    // The bands and modes the call (a key as callKey makes it) was worked on; none when never.
    std::vector<Worked> workedWith(std::string_view callKey) const;
    // QSOs on a band of the table, or with a band code no row has (-1).
    int qsosOnBand(int band) const;

    // The same calls worked on the same bands and modes as often, and the same band totals, however each
    // index was laid out by the order of its changes.
    bool operator==(const DupeIndex& other) const;

private:
    friend class DupeIndexFiller;

    static constexpr std::int32_t kNone = -1;

    // A place of the table: 0 when free; else the number of its call plus one in the bits below the
    // table's size, and above them the bits of the call's hash that the place's number does not already
    // give, so that most places of other calls are passed without looking at their text.
    using Slot = std::uint32_t;
    // A band and a mode in one byte.
    using BandModeCode = std::uint8_t;

    // The QSOs of a call on one more band and mode, and where the call's next one is.
    struct Tally {
        BandModeCode bandMode = 0;
        std::int32_t qsos = 0;
        std::int32_t next = kNone;
    };
    // A call's bands and modes beyond its first, each in a place of its own: its QSOs, or kNone where the
    // call was never worked on it, and the order in which they were first worked.
    struct Spread {
        std::array<std::int32_t, kBandModeCodes> qsos;
        std::array<std::uint8_t, kBandModeCodes> order{};
        std::uint8_t worked = 0;
    };
    // The most nodes a chain holds before its call takes a spread: a spread is larger than a chain of these,
    // so only a station worked on most bands and modes takes one.
    static constexpr std::size_t kChainMost = 8;

    // The fields in this order fill 24 bytes. next is the first node of the chain, kNone, or a spread's
    // link (spreadLink).
    struct Call {
        std::array<char, kCallKeyLength> key{};
        std::uint8_t length = 0;
        BandModeCode bandMode = 0;
        std::int32_t qsos = 0;
        std::int32_t next = kNone;

        std::string_view text() const { return {key.data(), length}; }
        // Keys are kept with zeros after them, so they compare whole.
        bool holds(const QsoLineKey& other) const { return length == other.length && key == other.text; }
    };

    static std::int32_t spreadLink(std::size_t spread) { return -2 - static_cast<std::int32_t>(spread); }
    static bool isSpread(std::int32_t next) { return next < kNone; }
    static std::size_t spreadOf(std::int32_t next) { return static_cast<std::size_t>(-2 - next); }

    // Every call's bands and modes with QSOs, in one order.
    std::vector<std::tuple<std::string_view, int, int, int>> contents() const;
    static std::size_t bandSlot(int band);
    void add(const QsoLineKey& key);
    // Bring into the cache the place where the key's call would be found and, once that place is there,
    // the call it points to, for an add that follows a few lines later.
    void fetchPlace(const QsoLineKey& key) const;
    void fetchCall(const QsoLineKey& key) const;
    // The call whose place keeps the same part of the key's hash, almost always the key's own; none when
    // the key has no call yet.
    const Call* likelyCall(const QsoLineKey& key) const;
    // Once the call is there, where it keeps the key's band and mode if that is not its first: its spread's
    // place for them or the first node of its chain.
    void fetchTally(const QsoLineKey& key) const;
    template <typename CallTest> std::size_t probe(const QsoLineKey& key, CallTest takes) const;
    // The place of the key, or the free place where it would go.
    std::size_t find(const QsoLineKey& key) const;
    std::size_t freePlace(std::size_t hash) const;
    Slot slotOf(std::size_t call, std::size_t hash) const;
    // The number of the key's call; kNone when it has none.
    std::int32_t callAt(const QsoLineKey& key) const;
    // The call's count of QSOs on the band and mode; none when it has none there yet.
    std::int32_t* qsosOf(Call& call, BandModeCode bandMode);
    std::int32_t& addTally(Call& call, BandModeCode bandMode);
    // The call's chain moved into a spread of its own; the nodes stay unused.
    void spreadOut(Call& call);
    Call& insert(const QsoLineKey& key, BandModeCode bandMode);
    void grow(std::size_t capacity);

    std::vector<Slot> m_slots;
    std::vector<Call> m_calls;
    std::vector<Tally> m_tallies;
    std::vector<Spread> m_spreads;
    std::array<int, 8> m_bandQsos{}; // the seven bands and, last, the unknown codes
};

} // namespace zelvik
