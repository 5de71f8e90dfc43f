/*
 * Lets window code run without opening any box: the overrides answer at once from queues that the
 * test fills beforehand. An answer is taken from the front and removed, so the queues must be
 * filled in the order in which the code will ask. Where a call is recorded, that happens before
 * its queue is looked at, so the record is there even if the call then throws. Some queues hold
 * ready values, others hold functions that work out the answer from the data shown.
 */
#pragma once

#include "Dialogs.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zelvik::test {

// Answers the windows' modal boxes and file dialogs from queues and records what was shown. A question
// or dialog without a queued answer throws, which the window layer shows and the test then sees.
class ScriptedDialogs : public Dialogs {
public:
    // The parent is kept as a plain pointer without ownership, so it is good for comparing but
    // must not be followed once its window may be gone.
    struct Shown {
        QWidget* parent;
        Message box;
    };
    struct FileRequest {
        QWidget* parent;
        FileDialog dialog;
        QString proposal;
    };

    std::deque<Answer> answers;
    // An empty optional in a queue is an answer without a path, while an empty queue means that no
    // dialog was expected and throws.
    std::deque<std::optional<QString>> savePaths;
    std::deque<std::optional<QString>> openPaths;
    std::deque<std::optional<RigSettings>> rigAnswers;
    // Corrections made in the QSO dialog, taken in order; each gets the fields the dialog shows.
    std::deque<std::function<std::optional<QsoFields>(const QsoFields&)>> edits;

    std::vector<Shown> shown;
    std::vector<FileRequest> saveRequests;
    std::vector<FileRequest> openRequests;
    std::vector<RigSettings> rigRequests;
    std::vector<QsoFields> editsShown;
    // Answers of the Cabrillo 3.0 categories dialog, taken in order; each gets the categories proposed.
    std::deque<std::function<std::optional<Cabrillo3Categories>(const Cabrillo3Categories&)>> categoryAnswers;
    std::vector<Cabrillo3Categories> categoriesProposed;
    // Answers of the message keys' dialog, taken in order; each gets the settings shown.
    std::deque<std::function<std::optional<ProgramOptions>(const ProgramOptions&)>> keyerAnswers;
    std::deque<std::function<std::optional<ProgramOptions>(const ProgramOptions&)>> sharedLogAnswers;
    std::deque<std::optional<QString>> operatorAnswers;
    std::deque<std::optional<QString>> passwordAnswers;
    // Grows together with editsShown, so the same index in both belongs to one call.
    std::vector<QsoField> editFocus;
    int beeps = 0;

    Answer message(QWidget* parent, const Message& box) override {
        shown.push_back({parent, box});
        // A box with only OK takes nothing from the queue. With one answer queued, a notice
        // followed by a question leaves that answer for the question.
        if (box.buttons == Buttons::Ok)
            return Answer::Ok;
        if (answers.empty())
            throw std::logic_error("unexpected question");
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<QString> saveFile(QWidget* parent, const FileDialog& dialog) override {
        saveRequests.push_back({parent, dialog, {}});
        return take(savePaths);
    }

    std::optional<QString> openFile(QWidget* parent, const FileDialog& dialog,
                                    const QString& proposal) override {
        openRequests.push_back({parent, dialog, proposal});
        return take(openPaths);
    }

    std::optional<RigSettings> rigSettings(QWidget*, const RigSettings& current) override {
        rigRequests.push_back(current);
        if (rigAnswers.empty())
            throw std::logic_error("unexpected radio settings dialog");
        auto answer = rigAnswers.front();
        rigAnswers.pop_front();
        return answer;
    }

    std::optional<QsoFields> editQso(QWidget*, const QsoFields& fields, QsoField focus) override {
        editsShown.push_back(fields);
        editFocus.push_back(focus);
        if (edits.empty())
            throw std::logic_error("unexpected QSO dialog");
        // The function is copied out and removed before it runs: pop_front would destroy a
        // referenced one, and an edit that leads to another QSO dialog then meets the next entry.
        const auto edit = edits.front();
        edits.pop_front();
        return edit(fields);
    }

    std::optional<Cabrillo3Categories> cabrillo3Categories(QWidget*,
                                                           const Cabrillo3Categories& proposed) override {
        categoriesProposed.push_back(proposed);
        if (categoryAnswers.empty())
            throw std::logic_error("unexpected categories dialog");
        const auto answer = categoryAnswers.front();
        categoryAnswers.pop_front();
        return answer(proposed);
    }

    // Nothing is recorded here, so a test that wants to check the settings shown must do so inside
    // its queued function.
    std::optional<ProgramOptions> keyerSettings(QWidget*, const ProgramOptions& current) override {
        if (keyerAnswers.empty())
            throw std::logic_error("unexpected message keys dialog");
        const auto answer = keyerAnswers.front();
        keyerAnswers.pop_front();
        return answer(current);
    }

    std::optional<ProgramOptions> sharedLogSettings(QWidget*, const ProgramOptions& current) override {
        if (sharedLogAnswers.empty())
            throw std::logic_error("unexpected shared log dialog");
        const auto answer = sharedLogAnswers.front();
        sharedLogAnswers.pop_front();
        return answer(current);
    }

    std::optional<QString> sharedLogPassword(QWidget*, const QString&, const QString&) override {
        if (passwordAnswers.empty())
            throw std::logic_error("unexpected password box");
        const auto answer = passwordAnswers.front();
        passwordAnswers.pop_front();
        return answer;
    }

    std::optional<QString> operatorCall(QWidget*, const QString&) override {
        if (operatorAnswers.empty())
            throw std::logic_error("unexpected operator box");
        const auto answer = operatorAnswers.front();
        operatorAnswers.pop_front();
        return answer;
    }

    void beep() override { ++beeps; }

    // Gives the texts of notices and questions alike, in the order shown, including a question
    // that threw for want of an answer.
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const Shown& s : shown)
            result.push_back(s.box.text);
        return result;
    }

private:
    // Takes the queue by reference so that the caller's own queue shrinks. With one path and one
    // empty optional queued, the first call gives the path, the second gives nothing and the third
    // throws.
    static std::optional<QString> take(std::deque<std::optional<QString>>& queue) {
        if (queue.empty())
            throw std::logic_error("unexpected file dialog");
        auto value = queue.front();
        queue.pop_front();
        return value;
    }
};

} // namespace zelvik::test
