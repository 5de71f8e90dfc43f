#pragma once

#include "Messages.h"

#include <QString>

// The radio layer's texts, as the operator reads them: why the radio does not answer or does not do what
// it was asked.
namespace zelvik::rigtext {

// Hamlib's failures that the operator can do something about; any other comes in Hamlib's own words.
inline const QString kTimedOut = QStringLiteral("radio nie odpowiada (minął czas oczekiwania)");
inline const QString kRejected = QStringLiteral("radio odrzuciło polecenie");
inline const QString kNotAvailable = QStringLiteral("radio nie ma tej funkcji");
inline const QString kNotImplemented = QStringLiteral("Hamlib nie umie tego zrobić z tym radiem");
inline const QString kValueRefused = QStringLiteral("radio nie przyjęło tej wartości");
inline const QString kConnectionRefused =
    QStringLiteral("połączenie odrzucone: pod tym adresem nie działa rigctld");
inline const QString kNoSuchPort = QStringLiteral("nie ma takiego portu");
inline const QString kPortBusy = QStringLiteral("port zajęty przez inny program");
inline const QString kNoPortAccess = QStringLiteral("brak dostępu do portu: dodaj użytkownika do grupy "
                                                    "dialout (sudo usermod -aG dialout $USER) i zaloguj się "
                                                    "ponownie");

// Settings that never reach Hamlib; %1 is the model's number.
inline const QString kNoModel = QStringLiteral("nie wybrano modelu radia");
inline const QString kUnknownModel = QStringLiteral("nieznany model radia %1");

// A radio that cannot be set at all.
inline const QString kCannotBeSet = QStringLiteral("radio nie pozwala zmieniać ustawień");
// Keying asked for while rig control is off.
inline const QString kRigControlOff = QStringLiteral("sterowanie radiem jest wyłączone");
// A request while the radio does not answer: the words of the status line.
inline const QString kNotAnswering = QString::fromUtf8(msg::readable::kRadioNotAnswering);

} // namespace zelvik::rigtext
