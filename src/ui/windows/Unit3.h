#pragma once

#include "AdifOptions.h"
#include "FieldBinding.h"
#include "FormContext.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zelvik {

// The ADIF export window: comment, operator and the frequency choice; it takes the main window's place.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(FormContext context);

    void showLog();
    // The first showing centres the window over the main window; later ones keep where it was left.
    void placeOver(const QWidget& mainWindow);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormCreate();
    void FormCloseQuery();
    void Button1Click();
    void Button2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void bindControls();

    FormContext m_context;
    bool m_placed = false;
    FieldBindings<AdifOptions> m_fields;
};

} // namespace zelvik
