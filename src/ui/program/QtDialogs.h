/*
 * Puts the questions the program asks its user behind the Dialogs interface, so a caller such as
 * WindowHost needs only a Dialogs reference and a parent window. Most methods take the values to
 * start from and return an optional holding the answer, which leaves the caller's own values
 * untouched until it takes the result over.
 */
#pragma once

#include "Dialogs.h"

#include <QStringList>

namespace zelvik {

// The filter "description|pattern|description|pattern" as Qt's name filters.
QStringList nameFilters(const QString& filter);

class QtDialogs : public Dialogs {
public:
    Answer message(QWidget* parent, const Message& box) override;
    std::optional<QString> saveFile(QWidget* parent, const FileDialog& dialog) override;
    // WindowHost passes the path opened last as the proposal, empty before the first.
    std::optional<QString> openFile(QWidget* parent, const FileDialog& dialog,
                                    const QString& proposal) override;
    std::optional<RigSettings> rigSettings(QWidget* parent, const RigSettings& current) override;
    std::optional<ProgramOptions> keyerSettings(QWidget* parent, const ProgramOptions& current) override;
    std::optional<ProgramOptions> sharedLogSettings(QWidget* parent, const ProgramOptions& current) override;
    std::optional<QString> sharedLogPassword(QWidget* parent, const QString& station,
                                             const QString& server) override;
    std::optional<QString> operatorCall(QWidget* parent, const QString& current) override;
    std::optional<Cabrillo3Categories> cabrillo3Categories(QWidget* parent,
                                                           const Cabrillo3Categories& proposed) override;
};

} // namespace zelvik
