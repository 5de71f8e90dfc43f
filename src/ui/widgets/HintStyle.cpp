/*
 * Answers Qt's query for the tooltip wake-up delay with the stored pause; other hints go to the
 * base style.
 */
#include "HintStyle.h"

namespace zelvik {

int HintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay)
        return m_pause;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace zelvik
