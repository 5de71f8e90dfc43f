#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelvik {

enum class Continent : std::uint8_t { Africa, Antarctica, Asia, Europe, NorthAmerica, Oceania, SouthAmerica };

// The continent of a country file's two letters (AF, AN, AS, EU, NA, OC, SA); nothing for any other text.
std::optional<Continent> continentOfCode(std::string_view code);

// Where a call is: its country (an entity of the file) and the zones and continent the file gives it.
struct CountryLocation {
    std::string_view entity; // the entity's name, a view into the file's text
    int cqZone = 0;
    int ituZone = 0;
    Continent continent = Continent::Europe;

    bool operator==(const CountryLocation&) const = default;
};

// Why a country file was not read to its end. The entities before the faulty one are kept whole.
struct CountryFileError {
    enum class Kind {
        NoEntities,    // nothing that looks like an entity at all (an empty file, other bytes)
        BadEntityLine, // an entity's line lacks a field or has a field that is no number, zone or continent
        BadPrefix,     // a prefix or call the file's format does not allow, or a broken zone override
        Unterminated,  // the file ends inside an entity's prefixes, before the ';' that closes them
    };
    Kind kind;
    int line; // from 1

    bool operator==(const CountryFileError&) const = default;
};

// The operator's words for why the file was not read to its end (Windows-1250), for msg::kCountryFileFault.
const char* countryFileFaultReason(CountryFileError::Kind kind);

// The country file in the format other loggers share (cty.dat): for each entity a line with its name, CQ
// zone, ITU zone, continent, latitude, longitude, UTC offset and primary prefix, then its prefixes and
// exact calls ("=CALL") separated by commas up to a ';'. A prefix or call may carry its own CQ zone "(n)",
// ITU zone "[n]", continent "{XX}", position "<lat/long>" and UTC offset "~n~"; the zones and the continent
// override the entity's. The file's text is kept, and the tables look into it.
class CountryFile {
public:
    // Reads as far as the text is sound: any bytes give a table and, where it stopped, an error.
    explicit CountryFile(std::string text);
    CountryFile(const CountryFile&) = delete;
    CountryFile& operator=(const CountryFile&) = delete;

    const std::optional<CountryFileError>& error() const { return m_error; }
    std::size_t entities() const { return m_entities.size(); }

    // The location of a call as loggers resolve it (see countryPartOf): an exact call of the file first;
    // else a part beside the call that the file lists as a prefix; else the call in the call area written
    // after it, where a prefix of the file matches it there; else the call itself, an exact call of the
    // file or its longest prefix. Nothing for a call in no country (maritime or aeronautical mobile) or one
    // no prefix of the file matches.
    std::optional<CountryLocation> locate(std::string_view call) const;

private:
    struct Entity {
        std::string_view name;
        std::uint8_t cqZone;
        std::uint8_t ituZone;
        Continent continent;
    };
    // A prefix or an exact call: its entity and the zones and continent that hold for it.
    struct Place {
        std::uint16_t entity;
        std::uint8_t cqZone;
        std::uint8_t ituZone;
        Continent continent;
    };
    class Reader;
    // Texts of the file to the index of a place; the first place given for a text stays.
    using PlaceTable = std::unordered_map<std::string_view, std::uint32_t>;

    const Place* find(const PlaceTable& table, std::string_view text) const;
    std::optional<CountryLocation> locationOf(const Place& place) const;
    const Place* longestPrefixOf(std::string_view part) const;
    bool isListedPrefix(std::string_view part) const;

    std::string m_text;
    std::vector<Entity> m_entities;
    std::vector<Place> m_places;
    PlaceTable m_prefixes;
    PlaceTable m_exactCalls;
    // The longest prefix that starts with each two characters: a search for a call's prefix tries no
    // length longer than that (prefixes of one character are always tried).
    static constexpr std::size_t kStartCodes = 37; // A to Z, 0 to 9, and any other byte
    static std::size_t startOf(char first, char second);
    std::array<std::uint8_t, kStartCodes * kStartCodes> m_longestFrom{};
    std::optional<CountryFileError> m_error;
};

} // namespace zelvik
