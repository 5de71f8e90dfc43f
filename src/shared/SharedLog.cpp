/*
 * Ties a station's file, its book of versions and the link to the server together on one thread.
 * start() takes and reads the file, replays it into the book, joins the log's lines and then opens
 * the link. From there own versions go from the book to the link, and arrived or refused ones come
 * back as signals into the book. State, stations and the waiting count are kept from the link's
 * signals, so the status texts never ask the server.
 */
#include "SharedLog.h"

#include "Errors.h"
#include "QsoFields.h"
#include "SharedLogTexts.h"

#include <QTimer>

#include <algorithm>

namespace zelvik {

namespace {
// Polish counts: 1 stanowisko, 2-4 stanowiska (but 12-14 stanowisk), 5 stanowisk.
QString counted(int n, const QString& one, const QString& few, const QString& many) {
    // Only 1 itself takes the first form: 21 takes the last, 22 the second, and 112 the last
    // because its tens are 12.
    if (n == 1)
        return one;
    const int ones = n % 10;
    const int tens = n % 100;
    return ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? few : many;
}

QString callOf(const QByteArray& line) {
    const std::string call = qsoFieldsOfLine(std::string_view(line.constData(), std::size_t(line.size()))).WorkedCall;
    return QString::fromLatin1(call);
}
} // namespace

SharedLog::SharedLog(ContestLog& log, LogLinesObserver* list, LogJournal* inner, SharedLogSettings settings,
                     QString operatorCall, const QString& folder, QObject* parent)
    : QObject(parent), m_log(log), m_settings(std::move(settings)),
      m_file(SharedLogFile::pathFor(folder, m_settings)),
      m_book(log, list, inner, m_file, m_settings.station) {
    m_book.setOperator(operatorCall);
    m_book.madeOwn = [this](const SharedQso& version) {
        // There is no link while start() replays and joins; versions made by then reach it through
        // pending() in startLink().
        if (m_link)
            m_link->send(version);
    };
    m_book.changesLost = [this](const std::vector<SharedLostChange>& lost) {
        for (const SharedLostChange& change : lost)
            emit changeLost(sharedtext::kChangeLost.arg(callOf(change.own.line), change.byStation));
    };
    m_book.writingChanged = [this](bool writing) { emit writingChanged(writing); };
    m_book.joinWanted = [this] { joinLater(); };
}

SharedLog::~SharedLog() = default;

bool SharedLog::start(QString& problem) {
    // Taken before it is read, so that a file held by another running program is not read or
    // replayed here.
    if (!m_file.take(problem))
        return false;
    SharedRecords records;
    try {
        records = m_file.read();
    } catch (const FileError& error) {
        problem = sharedtext::kFileUnreadable + QString::fromStdString(error.what());
        return false;
    }
    // Replay comes before the join and the link: the join matches lines with what the book holds,
    // and the link starts from the book's last sequence and pending versions.
    m_book.replay(records.versions);
    // What a damaged record held is on the server (or in the recovery copy's lines): it is fetched anew
    // before the lines are matched with the entry, so that no line of it is sent again as a new QSO.
    m_joinAfterFetch = records.damaged > 0;
    if (!m_joinAfterFetch)
        m_book.join();
    startLink();
    return true;
}

void SharedLog::startLink() {
    // After damage the link starts from 0, so the versions the file lost are fetched again along
    // with the rest.
    m_link = std::make_unique<SharedLogLink>(m_settings, m_joinAfterFetch ? 0 : m_book.lastSequence(),
                                             m_book.pending());
    m_link->setBandMode(m_bandMode);
    connect(m_link.get(), &SharedLogLink::arrived, this, [this](const std::vector<SharedQso>& versions) {
        m_book.takeArrived(versions);
        // Runs once, on the first answer. The link's worker reports that answer even when it is
        // empty, so the delayed join does not hang on the server having versions.
        if (m_joinAfterFetch) {
            m_joinAfterFetch = false;
            m_book.join();
            emit joined();
        }
    });
    connect(m_link.get(), &SharedLogLink::refused, this,
            [this](const SharedQso& own, const SharedQso& server) { m_book.takeRefused(own, server); });
    connect(m_link.get(), &SharedLogLink::stateChanged, this, [this](const SharedLinkState& state) {
        m_state = state;
        emit statusChanged();
    });
    connect(m_link.get(), &SharedLogLink::stationsChanged, this,
            [this](const std::vector<SharedStation>& stations) {
                m_stations = stations;
                emit statusChanged();
            });
    connect(m_link.get(), &SharedLogLink::waitingChanged, this, [this](int count) {
        m_waiting = count;
        emit statusChanged();
    });
    connect(m_link.get(), &SharedLogLink::passwordWanted, this, &SharedLog::passwordWanted);
}

// The lines are replaced inside a change of the store: they are joined once that change is over.
void SharedLog::joinLater() {
    // Several requests before the event loop runs again end in one join. The flag is cleared
    // before join(), so a request made during it queues another.
    if (m_joinQueued)
        return;
    m_joinQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_joinQueued = false;
        m_book.join();
        emit joined();
    });
}

void SharedLog::setOperator(const QString& call) {
    m_book.setOperator(call);
}

void SharedLog::setBandMode(const QString& bandMode) {
    // Kept even without a link: startLink() passes it on.
    m_bandMode = bandMode;
    if (m_link)
        m_link->setBandMode(bandMode);
}

void SharedLog::setPassword(const QString& password) {
    if (m_link)
        m_link->setPassword(password);
}

QString SharedLog::statusText() const {
    if (m_state.connected) {
        const int n = int(m_stations.size());
        return sharedtext::kStatusConnected.arg(n).arg(
            counted(n, QStringLiteral("stanowisko"), QStringLiteral("stanowiska"), QStringLiteral("stanowisk")));
    }
    // The link's count arrives by signal and may lag behind the book; the larger one is shown, so
    // 3 pending versions count before the link has reported any.
    const int k = std::max(m_waiting, int(m_book.pending().size()));
    return sharedtext::kStatusDisconnected.arg(k).arg(
        counted(k, QStringLiteral("czeka"), QStringLiteral("czekają"), QStringLiteral("czeka")));
}

QStringList SharedLog::sameBandMode() const {
    QStringList others;
    // Without this, an empty band and mode would match stations that have none set either.
    if (m_bandMode.isEmpty())
        return others;
    // The list can hold this station too, since the worker marks it before reading who works. It
    // is empty while disconnected, and so is the result.
    for (const SharedStation& station : m_stations)
        if (station.name != m_settings.station && station.bandMode == m_bandMode)
            others.push_back(station.name);
    return others;
}

} // namespace zelvik
