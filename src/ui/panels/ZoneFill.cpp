#include "ZoneFill.h"

#include "ContestLog.h"
#include "Settings.h"
#include "TextRules.h"
#include "Unit1.h"
#include "WindowHost.h"
#include "ZoneToFill.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace zelvik {

ZoneFill::ZoneFill(FormContext context, TForm1& mainWindow, Countries countries)
    : QObject(&mainWindow), m_context(context), m_call(mainWindow.Edit4), m_exchange(mainWindow.Edit6),
      m_callObject(m_call), m_exchangeObject(m_exchange), m_countries(std::move(countries)) {
    setObjectName(QStringLiteral("ZoneFill"));
    // Before the window's own filter: Space is taken here while the option is on.
    m_call->installEventFilter(this);
    m_exchange->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &ZoneFill::focusChanged);
}

// Space leaves the call field as Enter does; no call holds a blank. Held down, its repeats reach the
// exchange, where they would replace the zone just filled in: they are dropped there.
bool ZoneFill::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_context.settings.options().zoneFill) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier) {
            if (watched == m_callObject) {
                m_context.host.setFocus(Control::ExchangeReceived);
                return true;
            }
            if (watched == m_exchangeObject && key.isAutoRepeat())
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ZoneFill::focusChanged(QWidget* old, QWidget* now) {
    const QObject* left = old;
    const QObject* entered = now;
    if (left == m_callObject && entered == m_exchangeObject && m_context.settings.options().zoneFill)
        fill();
}

// A received exchange holding anything but blanks is the operator's and stays.
void ZoneFill::fill() {
    m_context.host.handle([this] {
        QsoEntry& entry = m_context.log.Entry;
        const std::shared_ptr<const CountryFile> countries = m_countries();
        if (!countries || !trimmedControl(entry.ExchangeReceived).empty())
            return;
        const std::optional<int> zone = ituZoneToFill(*countries, m_context.log, entry.WorkedCall);
        if (!zone)
            return;
        // Through the field's own typing, so that the log's entry and the score's hint follow; then selected.
        m_exchange->selectAll();
        m_exchange->insert(QString::number(*zone));
        m_exchange->selectAll();
    });
}

} // namespace zelvik
