#pragma once
// The theme menu of the tactics-analysis road: one button per theme the game
// category offers, in seven panels, and a panel for the user's own data (all
// of it, the part no theme reaches, a word search). A choice sets the
// selection state and opens the data selection window; closing the menu
// returns to the main menu.
//
// Control arrays are kept as arrays of pointers; each control's object name is
// the array name, "_" and the index ("btnScene_16", "fraCategory_7").
#include "viewer/ThemeMenu.h"

#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace kv {

class frmTacticsMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmTacticsMenu(QWidget* parent = nullptr);
    ~frmTacticsMenu() override;

    void Form_Load();
    void Form_Unload();
    void btnScene_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void btnHelp_Click(int index);
    void cmbHelp_Click();

    // Shows the next button for theme n when the category offers it.
    void AddThemeButton(short n);

    QLabel* lblHead = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command4 = nullptr;
    std::array<QPushButton*, 2> btnHelp{};
    std::array<QGroupBox*, 8> fraCategory{};
    std::array<QPushButton*, 87> btnScene{};  // design indexes only; others nullptr
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* fraHelp = nullptr;
    QComboBox* cmbHelp = nullptr;
    QLabel* Label25 = nullptr;
    QTextEdit* rtfSetumei = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // Opens the data selection window and hides the menu.
    void openDataSelection();

    short ButtonHeight = 375;
    short ButtonTop = 360;
    short NextButtonIndex = 1;
    QString mHelpKey;
    bool m_unloaded = false;
    // Where the load puts the buttons of the category (see ThemeButtonLayout).
    QList<ThemeButtonPlace> m_layout;
    short m_layoutCategory = -1;
};

}  // namespace kv
