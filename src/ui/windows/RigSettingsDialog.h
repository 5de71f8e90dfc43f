#pragma once

#include "Radio.h"
#include "RigSettings.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zelvik {

class RigControl;

// The radio's settings: on or off, Hamlib's model, the serial line or a network rigctld, and a test that
// reads the radio once without holding up the dialog.
class RigSettingsDialog : public QDialog {
    Q_OBJECT
public:
    RigSettingsDialog(const RigSettings& settings, RadioFactory factory, QWidget* parent = nullptr);
    ~RigSettingsDialog() override;

    RigSettings settings() const;

    QCheckBox* CheckBoxRig;
    QLineEdit* EditSearch;
    QListWidget* ListModels;
    QComboBox* ComboPort;
    QComboBox* ComboSpeed;
    QPushButton* ButtonTest;
    QLabel* LabelTest;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    void fillModels(int chosen);
    void filterModels(const QString& search);
    // Why the chosen settings cannot be tested or kept (Polish), or nothing.
    std::optional<QString> problem() const;
    // OK keeps settings that rig control can use, or rig control off; otherwise the dialog says why.
    void acceptIfUsable();
    void testRadio();
    void testEnded(const QString& result);

    RigControl* m_test;
};

} // namespace zelvik
