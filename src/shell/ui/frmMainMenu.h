#pragma once
// The program's home window: game category, the entries into every working
// area, the system-update panel and the help panel. It stays loaded for the
// whole run; closing it ends the program.
//
// Control arrays are kept as arrays of pointers; each control's object name is
// the array name, "_" and the index ("btnTboard_3", "optCateg_2", "btnHelp_1").
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace kv {

class frmMainMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmMainMenu(QWidget* parent = nullptr);
    ~frmMainMenu() override;

    // The load sequence: runs once, when the program starts, and ends with the
    // menu shown and eleven-a-side selected. Every step is guarded on its own,
    // so a failing step is logged and the rest still run. The steps that talk
    // to the server (start-up request, its wait, log upload, silent sample
    // download) follow once the menu has painted, driven by events, in the
    // same order; ServerStepsRunning() is true until they have ended.
    void Form_Load();
    bool ServerStepsRunning() const { return m_serverSteps != ServerSteps::Done; }
    bool ServerStepsStarted() const { return m_serverSteps != ServerSteps::NotStarted; }
    // Each time the menu becomes the active window.
    void Form_Activate();

    // Handlers, named after their controls.
    void optCateg_Click(int index);
    void btnTmake_Click(int index);
    void btnTactics_Click(int index);
    void btnTboard_Click(int index);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void btnUpdate_Click();
    void btnCompress_Click();
    void checkTriangle_Click();
    void btnHelp_Click(int index);
    void cmbHelp_Click();
    void btnDownClear_Click();
    void btnPgmGet_Click();
    void btnDataGet_Click();
    void btnHelpGet_Click();
    void btnEnd_Click();

    // Enables each entry whose window exists, as the category allows.
    void RefreshEntries();
    // Copies the online-service state (update panel, server notice, update
    // button) into the controls.
    void ShowWebState();

    QLabel* lblHead = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* btnEnd = nullptr;
    std::array<QPushButton*, 2> btnHelp{};
    std::array<QRadioButton*, 4> optCateg{};

    QGroupBox* Frame2 = nullptr;   // support
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command5 = nullptr;

    QGroupBox* Frame5 = nullptr;   // strategy board
    std::array<QPushButton*, 5> btnTboard{};

    QGroupBox* Frame1 = nullptr;   // tactics analysis
    std::array<QPushButton*, 2> btnTmake{};
    std::array<QPushButton*, 3> btnTactics{};

    QGroupBox* Frame3 = nullptr;   // management
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnCompress = nullptr;
    QPushButton* Command7 = nullptr;
    QCheckBox* checkTriangle = nullptr;

    QLabel* lblMessageHead = nullptr;
    QLabel* lblSvMessage = nullptr;
    QPushButton* Command8 = nullptr;

    QFrame* fraHelp = nullptr;
    QComboBox* cmbHelp = nullptr;
    QTextEdit* rtfSetumei = nullptr;

    QFrame* fraDownLoad = nullptr;
    QLabel* lblPgmSvr = nullptr;
    QLabel* lblDataSvr = nullptr;
    QLabel* lblHelpSvr = nullptr;
    QLabel* lblPgmUse = nullptr;
    QLabel* lblDataUse = nullptr;
    QLabel* lblHelpUse = nullptr;
    QPushButton* btnPgmGet = nullptr;
    QPushButton* btnDataGet = nullptr;
    QPushButton* btnHelpGet = nullptr;
    QPushButton* btnDownClear = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHelpPanel();
    void buildUpdatePanel();
    // Sets the entry's navigation state and opens its window.
    void openEntry(const QString& control);
    QPushButton* entryButton(const QString& control, QWidget* parent);
    // A download button's run: menu disabled and "受信中" meanwhile.
    void runDownload(QPushButton* button, const std::function<void()>& download);

    // The server steps of the load sequence, one after the other.
    void startServerSteps();
    void startServerStepsUnpaintedIfHidden();
    void startupAnswerWaitEnded();
    void uploadAndDownloadSteps();
    void sampleDownloadStep();
    void serverStepsEnded();
    // The help panel's item list and start text, read from the help file
    // once per run.
    void fillHelpPanel();
    bool m_helpFilled = true;

    enum class ServerSteps { NotStarted, Started, AwaitingAnswer, Continuing, AwaitingMenu, Done };
    ServerSteps m_serverSteps = ServerSteps::Done;
    bool m_serverStepsQueued = false;  // the start after the first paint is on its way
    class QTimer* m_unpaintedStart = nullptr;  // the start while no paint can come
    class QTimer* m_answerWait = nullptr;

    bool m_loaded = false;
    bool m_helpDragging = false;
    QPoint m_helpGrip;
};

}  // namespace kv
