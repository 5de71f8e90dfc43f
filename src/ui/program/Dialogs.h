#pragma once

#include "Cabrillo3Categories.h"
#include "Host.h"
#include "ProgramSettings.h"
#include "RigSettings.h"

#include <QApplication>
#include <QString>

#include <optional>

class QWidget;

namespace zelvik {

// The modal boxes, file dialogs and beeps of the windows. The program uses QtDialogs; window tests answer
// them from a script instead.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(QWidget* parent, const Message& box) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const FileDialog& dialog) = 0;
    // The open dialog proposes the given file name (the one chosen last in the run, or none).
    virtual std::optional<QString> openFile(QWidget* parent, const FileDialog& dialog,
                                            const QString& proposal) = 0;
    // The radio's settings dialog; nothing when cancelled.
    virtual std::optional<RigSettings> rigSettings(QWidget* /*parent*/, const RigSettings& /*current*/) {
        return std::nullopt;
    }
    // The message keys' and the call field aids' settings: the options with those changed; nothing when
    // cancelled.
    virtual std::optional<ProgramOptions> keyerSettings(QWidget* /*parent*/, const ProgramOptions& /*current*/) {
        return std::nullopt;
    }
    // The shared log's settings: the options with those changed; nothing when cancelled.
    virtual std::optional<ProgramOptions> sharedLogSettings(QWidget* /*parent*/,
                                                            const ProgramOptions& /*current*/) {
        return std::nullopt;
    }
    // The shared log's password for this run, asked when libpq finds none of its own; nothing on Cancel.
    virtual std::optional<QString> sharedLogPassword(QWidget* /*parent*/, const QString& /*station*/,
                                                     const QString& /*server*/) {
        return std::nullopt;
    }
    // The operator at this station, the current one shown: a call, or empty for the own call's holder;
    // nothing on Cancel.
    virtual std::optional<QString> operatorCall(QWidget* /*parent*/, const QString& /*current*/) {
        return std::nullopt;
    }
    // The categories of a Cabrillo 3.0 export, the proposed ones shown: those confirmed, or nothing on
    // Cancel.
    virtual std::optional<Cabrillo3Categories> cabrillo3Categories(QWidget* /*parent*/,
                                                                   const Cabrillo3Categories& /*proposed*/) {
        return std::nullopt;
    }
    // The correction of a logged QSO, the focus in the given field: the fields as corrected, or nothing on
    // Cancel.
    virtual std::optional<QsoFields> editQso(QWidget* parent, const QsoFields& fields, QsoField focus);
    // The system's default beep.
    virtual void beep() { QApplication::beep(); }
};

} // namespace zelvik
