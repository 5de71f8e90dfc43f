#include "WorkedBefore.h"

#include "BandModeTables.h"
#include "Messages.h"

namespace zelvik {

namespace {
std::string bandModeText(const BandMode& bm) {
    const Band* band = bandAt(bm.band);
    const Mode* mode = modeAt(bm.mode);
    return std::string(band ? band->name : "?") + " " + std::string(mode ? mode->name : "?");
}
} // namespace

WorkedBefore workedBefore(const ContestLog& log) {
    WorkedBefore result;
    const QsoEntry& e = log.Entry;
    // An empty or blank call field names no station, even when a blank call was logged.
    const std::string key = callKey(e.WorkedCall);
    if (key.empty())
        return result;
    const std::vector<DupeIndex::Worked> worked = log.Worked.workedWith(key);
    // Without a band or a mode of the tables the line's columns shift, so no line is the same QSO.
    const BandMode chosen{e.BandIndex, e.ModeIndex};
    const bool comparable = bandAt(chosen.band) && modeAt(chosen.mode);
    for (const DupeIndex::Worked& w : worked) {
        result.bandModes.push_back(w.bandMode);
        result.dupe = result.dupe || (comparable && w.bandMode == chosen);
    }
    return result;
}

std::string workedMarkText(const WorkedBefore& worked) {
    if (worked.bandModes.empty())
        return {};
    std::string text = worked.dupe ? msg::kDupe : msg::kWorkedBefore;
    for (std::size_t i = 0; i < worked.bandModes.size(); ++i)
        text += (i ? ", " : "") + bandModeText(worked.bandModes[i]);
    return text;
}

} // namespace zelvik
