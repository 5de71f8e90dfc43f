// Random sequences of the operator's operations on a log kept by the recovery copy, each ended by a kill
// at a random point: the copy as the next start reads it back must give the log a plain model of the
// operations expects. A failing sequence prints its seed; ZELVIK_SEED=n runs that one alone.
#include "CabrilloReader.h"
#include "FileTestSupport.h"
#include "Lifecycle.h"
#include "LoadCabrillo.h"
#include "LogCorrections.h"
#include "Messages.h"
#include "QsoLineComposer.h"
#include "RecoveryCopy.h"
#include "RecoveryOffer.h"
#include "SafeFileWriter.h"
#include "SaveCabrillo.h"
#include "ScriptedHost.h"
#include "AllLines.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace zelvik::test {
namespace {

constexpr int kSequences = 2000;

// The copy kept in memory, as the disk would hold it at the moment of a kill.
class MemoryStore : public CopyStore {
public:
    std::string bytes;

    void replace(const std::function<void(QIODevice&)>& write) override {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        write(buffer);
        bytes = buffer.data().toStdString();
    }
    void append(const std::string& more) override { bytes += more; }
    void remove() override { bytes.clear(); }
};

// Answers as an operator who means every change: Yes to deleting and replacing, No to saving unsaved
// work first, the file the test gives to every file dialog, and a new call to every correction.
class OperatorHost : public ScriptedHost {
public:
    LogJournal* copy = nullptr;
    std::string file;
    std::string nextCall;

    LogJournal* journal() override { return copy; }
    Answer message(const Message& box) override {
        if (box.buttons == Buttons::Ok)
            return Answer::Ok;
        const bool unsavedWork = box.text == msg::kUnsavedQuit || box.text == msg::kUnsavedClose;
        return unsavedWork ? Answer::No : Answer::Yes;
    }
    std::optional<std::string> saveFileDialog(Window, const FileDialog&) override { return file; }
    std::optional<std::string> openFileDialog(const FileDialog&) override { return file; }
    std::optional<QsoFields> editQso(const QsoFields& fields, QsoField) override {
        QsoFields edited = fields;
        edited.WorkedCall = nextCall;
        return edited;
    }
};

// What the log must hold, kept by plain means beside the operations.
struct Model {
    std::vector<std::string> lines;
    std::string ownCall;
    bool headerComplete = false;
    struct Undo {
        enum { None, Deleted, Replaced } kind = None;
        std::size_t index = 0;
        std::string line;
    } undo;
};

class Sequence {
public:
    Sequence(unsigned seed, const QString& folder) : m_random(seed) {
        host.copy = &copy;
        host.file = (folder + "/saved.cbr").toStdString();
        InitialiseLog(log, host);
        ResetHeader(log);
    }

    // One operation chosen at random; false when it could not apply to the log as it stands.
    void step() {
        switch (pick(9)) {
        case 0:
            acceptHeader();
            break;
        case 1:
        case 2:
        case 3:
            add();
            break;
        case 4:
            removeOne();
            break;
        case 5:
            correctOne();
            break;
        case 6:
            undo();
            break;
        case 7:
            pick(2) ? save() : load();
            break;
        case 8:
            newLog();
            break;
        }
    }

    // The next start reads the copy back; its lines and station are what the model holds.
    void killAndCompare(unsigned seed) {
        const SortedCopy sorted = sortCopyLines(store.bytes);
        ASSERT_TRUE(sorted.damaged.empty()) << "seed " << seed;
        ASSERT_TRUE(sorted.tornLine.empty()) << "seed " << seed;
        const CabrilloContent content = readOwnCabrillo(sorted.writable, CabrilloHeader{});
        if (!model.headerComplete && model.lines.empty()) {
            EXPECT_TRUE(store.bytes.empty()) << "seed " << seed;
            return;
        }
        EXPECT_EQ(content.qsoLines, model.lines) << "seed " << seed;
        EXPECT_EQ(content.entryOwnCall.value_or(""), model.headerComplete ? model.ownCall : "")
            << "seed " << seed;
    }

    ContestLog log;
    OperatorHost host;
    MemoryStore store;
    RecoveryCopy copy{store};
    Model model;

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    std::string call() { return "DL" + std::to_string(pick(9)) + std::string(1, char('A' + pick(26))) + "X"; }

    void acceptHeader() {
        if (log.HeaderComplete)
            return editHeader();
        log.Header.OwnCall = "SP" + std::to_string(pick(9)) + "ABC";
        log.Header.OperatorName = "Jan Nowak";
        log.Header.AddressLine1 = "ul. Polna 1";
        AcceptHeader(log, host);
        model.headerComplete = log.HeaderComplete;
        model.ownCall = log.Entry.EntryOwnCall;
    }
    // A header edit reaches the copy when the header window is left.
    void editHeader() {
        log.Header.OperatorName = "Op " + std::to_string(pick(100));
        copy.headerLeft(log);
    }
    void add() {
        if (!log.HeaderComplete)
            return;
        log.Entry.WorkedCall = call();
        const std::size_t before = log.LogLines.size();
        AddQso(log, host);
        if (log.LogLines.size() == before + 1)
            model.lines.emplace_back(log.LogLines.back());
    }
    void removeOne() {
        if (model.lines.empty())
            return;
        const auto i = std::size_t(pick(int(model.lines.size())));
        DeleteQso(log, host, int(i));
        model.undo = {Model::Undo::Deleted, i, model.lines[i]};
        model.lines.erase(model.lines.begin() + std::ptrdiff_t(i));
    }
    void correctOne() {
        if (model.lines.empty())
            return;
        const auto i = std::size_t(pick(int(model.lines.size())));
        host.nextCall = call();
        const std::string old = model.lines[i];
        QsoFields fields = qsoFieldsOfLine(old);
        fields.WorkedCall = host.nextCall;
        const std::string corrected = composeQsoLine(fields, ownCallOfLine(old));
        EditQso(log, host, int(i));
        if (corrected != old) {
            model.undo = {Model::Undo::Replaced, i, old};
            model.lines[i] = corrected;
        }
    }
    void undo() {
        UndoLogCorrection(log, host);
        Model::Undo u = std::exchange(model.undo, {});
        if (u.kind == Model::Undo::Deleted && u.index <= model.lines.size())
            model.lines.insert(model.lines.begin() + std::ptrdiff_t(u.index), u.line);
        else if (u.kind == Model::Undo::Replaced && u.index < model.lines.size())
            model.lines[u.index] = u.line;
    }
    void save() {
        if (SaveCabrillo(log, host))
            m_saved = model;
    }
    void load() {
        if (!m_saved)
            return;
        LoadCabrillo(log, host);
        model.lines = m_saved->lines;
        model.headerComplete = true;
        model.ownCall = m_saved->ownCall;
        model.undo = {};
    }
    void newLog() {
        NewLog(log, host);
        model.lines.clear();
        model.undo = {};
        model.headerComplete = log.HeaderComplete;
        model.ownCall = log.Entry.EntryOwnCall;
    }

    std::mt19937 m_random;
    std::optional<Model> m_saved;
};

TEST(RandomOperations, TheCopyAfterAKillGivesWhatTheOperationsMade) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const char* only = std::getenv("ZELVIK_SEED");
    const unsigned first = only ? unsigned(std::strtoul(only, nullptr, 10)) : 1;
    const unsigned last = only ? first : kSequences;
    std::size_t logged = 0;
    for (unsigned seed = first; seed <= last; ++seed) {
        Sequence run(seed, folder.path());
        std::mt19937 length(seed);
        const int steps = std::uniform_int_distribution<int>(1, 40)(length);
        for (int i = 0; i < steps; ++i) {
            run.step();
            ASSERT_EQ(allLines(run.log.LogLines), run.model.lines) << "seed " << seed << ", step " << i;
        }
        logged += run.model.lines.size();
        run.killAndCompare(seed);
        if (::testing::Test::HasFailure())
            return;
    }
    // The sequences left QSOs in their logs to be restored, not only empty logs.
    if (!only) {
        EXPECT_GT(logged, std::size_t(kSequences / 2));
    }
}

} // namespace
} // namespace zelvik::test
