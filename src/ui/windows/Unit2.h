#pragma once

#include "ContestLog.h"
#include "FieldBinding.h"
#include "FormContext.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zelvik {

// The header window: the fields of the Cabrillo header, accepted with OK.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(FormContext context);

    void showLog();

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLineEdit* Edit11;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button3;
    // The Cabrillo 3.0 export, in the free corner above the contest's name.
    QPushButton* ButtonCabrillo3;
    QLabel* Label13;

    void FormCreate();
    void FormCloseQuery();
    void Button3Click();
    void Button1Click();
    void ButtonCabrillo3Click();
    bool Edit7KeyPress(char ch);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void bindControls();
    void memoChanged();

    FormContext m_context;
    FieldBindings<CabrilloHeader> m_fields;
};

} // namespace zelvik
