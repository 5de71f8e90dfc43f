#pragma once

#include "CountryFile.h"
#include "FormContext.h"

#include <QObject>

#include <functional>
#include <memory>

class QLineEdit;
class QWidget;

namespace zelvik {

class TForm1;

// The zone filled in: with the option on, leaving the call field for the received exchange (Tab, Enter,
// or Space, which then leaves it as Enter does) puts the ITU zone of the call's country there when it is
// empty, selected so that typing replaces it. While the option is off every key behaves as without it.
class ZoneFill : public QObject {
    Q_OBJECT
public:
    // The country file in use, which the score may replace while the program runs.
    using Countries = std::function<std::shared_ptr<const CountryFile>()>;
    ZoneFill(FormContext context, TForm1& mainWindow, Countries countries);

    void fill();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);

    FormContext m_context;
    // The fields, not the window: the window's own part is gone while its children still take events and
    // focus changes. Events and focus changes are told apart by the fields' addresses as objects, taken
    // while they were whole: a field being destroyed is no longer a QLineEdit.
    QLineEdit* m_call;
    QLineEdit* m_exchange;
    const QObject* m_callObject;
    const QObject* m_exchangeObject;
    Countries m_countries;
};

} // namespace zelvik
