#pragma once
// The strategy-diagram list: the strategy diagrams of the game category (the
// user's own, the sample database's and the built-in samples) in a grid of
// 48 columns. A row takes its diagram into memory; the user's own diagrams
// can be changed, deleted and written to a data file, every diagram copied;
// a data file can be read in and a new diagram started. The two pitch
// previews open the strategy board on the diagram in memory with the typed
// pitch size; closing the list returns to the main menu.
//
// Control arrays are kept as arrays of pointers; each control's object name is
// the array name, "_" and the index ("txtExp_3", "Picture3_2").
#include "board/ui/PitchPreviews.h"
#include "strategy/TboardList.h"

#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace kv {

class PictureBox;
class TableGridCells;

class frmTboardCtrl : public QWidget {
    Q_OBJECT
public:
    explicit frmTboardCtrl(QWidget* parent = nullptr);
    ~frmTboardCtrl() override;

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Command4_Click();
    void grdScene_Click();
    void btnAdd_Click();
    void btnChange_Click();
    void btnCopy_Click();
    void btnDelete_Click();
    void btnInput_Click();
    void btnOutput_Click();
    void btnHelp_Click(int index);
    void cmbHelp_Click();
    // Writes the current scene as builder statements (an authoring tool; the
    // button stays hidden).
    void Command1_Click();
    void Picture1_Click();
    void Picture2_Click();
    void Picture3_Click(int index);

    // 48 columns and the caption row, captions, widths and alignments.
    void GridSceneFormat();

    // The grid as the scene store sees it (row 0 the caption row).
    TableGridCells& Grid();
    // Selects grid row `row` (1..) as a click does.
    void ClickRow(short row);

    QLabel* Label2 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnInput = nullptr;
    std::array<QPushButton*, 2> btnHelp{};
    QPushButton* Command4 = nullptr;
    QPushButton* Command1 = nullptr;

    QGroupBox* fraSceneGrid = nullptr;
    QTableWidget* grdScene = nullptr;

    QGroupBox* fraScene = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtScene = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtKadai = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* txtJunjo = nullptr;
    QLabel* lblExp = nullptr;
    std::array<QLineEdit*, 5> txtExp{};
    std::array<QLabel*, 4> lblInf{};  // elements 0 ("課題") and 3 ("備考")
    std::array<QLineEdit*, 5> txtInf{};
    QPushButton* btnChange = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnOutput = nullptr;

    // fraPitch and its controls.
    PitchPreviewPanel pitch;

    QGroupBox* fraHelp = nullptr;
    QLabel* Label25 = nullptr;
    QComboBox* cmbHelp = nullptr;
    QTextEdit* rtfSetumei = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void FillSceneGrid();
    void SceneRowToEdit(short row);
    TboardEditTexts EditTexts() const;
    void SetEditTexts(const TboardEditTexts& texts);
    // The rows read again and the row of the diagram with the id chosen
    // again (its diagram read from the database), what was typed in the
    // boxes kept when keepTyped. False when the rows do not list it: no
    // row is chosen then, and the boxes keep what they hold.
    bool ChooseAgain(const QString& sceneId, bool keepTyped);
    // Before a road acts on the diagram of a row: when the user database
    // has taken up another file since the rows were read, they are read
    // again from it (ChooseAgain). False, told with failed, when that file
    // does not hold the diagram.
    bool RowsFromFileAtName(const QString& sceneId, const QString& failed, bool keepTyped);
    // After a change told as failed, which may have gone into the database
    // all the same (a sync after its commit failed): the rows and the
    // diagram shown as the database holds them, the typed texts kept.
    void ShowWhatIsStored();
    void EditToSceneRow(short row);
    void ClearSceneEdit();
    void SetRecordButtons(const TboardButtons& buttons);
    void OpenSimpleTboard(short orientation);
    // The scene-list index kept with a grid row (0 when none).
    short RowListIndex(short row) const;
    void SetRowListIndex(short row, short index);
    // The grid row of a diagram (0 when it is not listed).
    short RowOfScene(const QString& sceneId) const;
    void AlignRow(short row);
    void FitOrderColumn();

    QString mHelpKey;
    bool m_loaded = false;
    bool m_unloaded = false;
    TableGridCells* m_grid = nullptr;
    // The file of the user database the rows were read from
    // (UserDatabaseGeneration).
    quint64 m_rowsGeneration = 0;
    // The rows lack the own diagrams: they could not be read.
    bool m_ownLeftOut = false;
    // Whether the rows are to be read again before the window acts on one
    // (ListRowsToReadAgain).
    bool RowsToReadAgain() const;
};

}  // namespace kv
