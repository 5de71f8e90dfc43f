#include "ScoreReport.h"

#include "CabrilloReader.h"
#include "ContestLog.h"
#include "CountryFileSource.h"
#include "Errors.h"
#include "Lifecycle.h"
#include "LogFileBytes.h"
#include "Messages.h"
#include "ScoreText.h"
#include "Windows1250.h"

#include <QDir>

namespace zelvik {

namespace {
void put(std::ostream& stream, const std::string& text) {
    stream << fromWindows1250(text).toLocal8Bit().toStdString() << '\n';
}
} // namespace

int printScore(const QString& path, const CountryFileSource& countries, std::optional<int> ownItuZone,
               std::ostream& out, std::ostream& error) {
    const std::optional<QByteArray> bytes = logFileBytes(path);
    if (!bytes) {
        put(error, msg::kScoreFileUnreadable + toWindows1250Lossy(QDir::toNativeSeparators(path)));
        return 1;
    }
    ContestLog log;
    ResetHeader(log);
    CabrilloContent content =
        readCabrillo(std::string_view(bytes->constData(), std::size_t(bytes->size())), log.Header);
    ScoreSetup setup;
    setup.contestName = content.header.ContestName;
    setup.ownCall = content.header.OwnCall;
    setup.ownItuZone = ownItuZone;
    setup.countries = countries.load().file;
    log.Score.setUp(std::move(setup), content.qsoLines);
    const std::string line = scoreLineText(log.Score);
    if (!log.Score.rules() || !log.Score.setup().countries || !log.Score.ownLocation())
        put(out, line);
    const std::string table = scoreTable(log.Score);
    put(out, table.substr(0, table.size() - 1));
    return 0;
}

} // namespace zelvik
