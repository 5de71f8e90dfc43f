#include "LiveTimeBox.h"

#include "FormBuilder.h"
#include "LiveClock.h"
#include "Settings.h"
#include "Unit1.h"
#include "UpDown.h"
#include "WindowHost.h"
#include "WindowTexts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

namespace zelvik {

namespace {
// Often enough that the time field turns within a second of the minute.
constexpr int kTickMs = 1000;
} // namespace

LiveTimeBox::LiveTimeBox(FormContext context, TForm1& form)
    : QObject(&form), m_context(context), m_form(form),
      m_box(placeControl<QCheckBox>(&form, "CheckBox2", 16, 47, 136, 16, uitext::kLiveTime)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("LiveTime"));
    // Alt+C from anywhere in the window, and Tab after every control of the form, whose order stays as it
    // was; a click ticks it and leaves the focus in the entry.
    m_box->setFocusPolicy(Qt::TabFocus);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &LiveTimeBox::tick);
    connect(m_box, &QCheckBox::clicked, this, [this](bool on) {
        m_context.settings.change([on](ProgramOptions& options) { options.liveUtcTime = on; });
    });
    connect(&m_context.settings, &Settings::updated, this, &LiveTimeBox::followOptions);
    followOptions();
}

void LiveTimeBox::followOptions() {
    const bool on = m_context.settings.options().liveUtcTime;
    if (on == m_on)
        return;
    m_on = on;
    m_box->setChecked(on);
    apply(on);
}

void LiveTimeBox::apply(bool on) {
    m_context.host.handle([this, on] { SetLiveTime(m_context.log, m_context.host, on); });
    m_form.Edit2->setReadOnly(on);
    m_form.Edit3->setReadOnly(on);
    m_form.UpDown1->setEnabled(!on);
    if (on)
        m_timer->start();
    else
        m_timer->stop();
}

void LiveTimeBox::tick() {
    if (m_context.log.Entry.LiveTime)
        m_context.host.handle([this] { FollowUtcClock(m_context.log, m_context.host); });
}

} // namespace zelvik
