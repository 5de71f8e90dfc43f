#pragma once

#include <QProxyStyle>

namespace zelvik {

// Lets the program set the pause before a hint appears.
class HintStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void setHintPause(int milliseconds) { m_pause = milliseconds; }

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    int m_pause = 700;
};

} // namespace zelvik
