#pragma once
// The data selection window of the tactics-analysis road: the scenes of the
// chosen theme (or word search, all own data, own data without theme) from
// the user database, the sample database and the built-in content, as a
// table of texts or as a column of point-0 thumbnails. A row loads its
// scene; the two pitch previews open it on the viewer (or, at operation
// level 1, on the editor); closing the window returns to the theme menu.
//
// Control arrays are kept as arrays of pointers; each control's object name is
// the array name, "_" and the index ("optGrid_1", "txtExp_3", "Picture3_2").
#include "board/ui/PitchPreviews.h"
#include "viewer/DataSelect.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <array>
#include <utility>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextEdit;
class QTimer;

namespace kv {

class PictureBox;
class TableGridCells;

class frmTacticsSubMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmTacticsSubMenu(QWidget* parent = nullptr);
    ~frmTacticsSubMenu() override;

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Command4_Click();
    void optGrid_Click(int index);
    void grdScene_Click();
    void Picture1_Click();
    void Picture2_Click();
    void Picture3_Click(int index);
    void btnHelp_Click(int index);
    void cmbHelp_Click();

    // Scene records: change the texts of an own scene, copy any scene into
    // the user database, delete an own scene, read a scene data file, write
    // the loaded scene to a scene data file.
    void btnChange_Click();
    void btnCopy_Click();
    void btnDelete_Click();
    void btnInput_Click();
    void btnOutput_Click();
    // A new scene from the category's default formation, handed to the
    // player setup window.
    void btnAdd_Click();
    // The tactics themes under which an own scene is listed.
    void btnSetSel_Click();
    void btnTactics_Click(int index);
    // Writes the current scene as builder statements (an authoring tool; the
    // button stays hidden).
    void Command1_Click();
    // Steps of a new scene before the player setup window: the new header
    // (id, name, subject, category key and theme list of the selection) and
    // the default formation of the category, shirt numbers completed.
    void NewTacticsScene();

    // Column widths of the display mode chosen by optGrid; sets mGridMode.
    void GridSceneFormat();
    // Widens the number and order columns to their widest text.
    void FitNumberColumns();
    // Makes and places the thumbnail of grid row `row`; a thumbnail drawn
    // before for the row's scene is placed again unless the scene changed.
    // The chosen scene stays in memory (a built-in one's build is noted, and
    // the chosen scene read again before anything acts on it).
    void SetGrdScenePicture(short row);
    // Draws Picture4 from the current-position records into cell (row, 47).
    // Returns false when the drawing failed (the row keeps its picture).
    bool SetGrdSceneCellPicture(short row);

    // The grid as the scene store sees it (row 0 the caption row).
    TableGridCells& Grid();
    // The thumbnail image of a grid row (null when it has none).
    QImage RowPicture(short row) const;
    short GridMode() const { return mGridMode; }
    // The grid rows in sight (first and last, 0 and -1 when none).
    std::pair<short, short> RowsInSight() const;
    // How many thumbnails this window has drawn (kept ones placed again are
    // not counted).
    int ThumbnailsDrawn() const { return m_thumbnailsDrawn; }

    QLabel* Label2 = nullptr;
    QLabel* lblScene = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnInput = nullptr;
    std::array<QPushButton*, 2> btnHelp{};
    QPushButton* Command4 = nullptr;
    QPushButton* Command1 = nullptr;

    QGroupBox* fraSceneGrid = nullptr;
    std::array<QRadioButton*, 2> optGrid{};
    QTableWidget* grdScene = nullptr;

    QGroupBox* fraPitch = nullptr;
    std::array<QLabel*, 2> Label1{};
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtHeight = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<PictureBox*, 4> Picture3{};

    QGroupBox* fraScene = nullptr;
    QLineEdit* txtJunjo = nullptr;
    QLineEdit* txtScene = nullptr;
    QLineEdit* txtKadai = nullptr;
    std::array<QLineEdit*, 5> txtExp{};
    std::array<QLineEdit*, 5> txtInf{};
    QPushButton* btnChange = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnSetSel = nullptr;
    QPushButton* btnOutput = nullptr;

    QGroupBox* fraTactics = nullptr;
    QLabel* lblSceneName = nullptr;
    QLabel* lblSceneKadai = nullptr;
    QListWidget* lstTactics = nullptr;
    std::array<QPushButton*, 2> btnTactics{};
    QGroupBox* fraHelp = nullptr;
    QComboBox* cmbHelp = nullptr;
    QTextEdit* rtfSetumei = nullptr;
    PictureBox* Picture4 = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void FillTacticsList();
    void SelectTacticsRow();
    void SceneRowToEdit(short n);
    // The edit boxes show the texts and the order of a header.
    void ShowSceneTexts(const SceneHeader& h);
    // After a write: grid row `row`, the window's copies of the entry and the
    // current header's texts (and with `boxes` the edit boxes) take scene-list
    // entry n, which holds the stored header row.
    void ShowStoredRow(short row, short n, bool boxes);
    void DrawPitchPreviews();
    void DrawPitchColours();
    PitchPreviewPanel previewPanel() const;
    void OpenBoardFromSubMenu(short layout);
    // Image view: every row gets the picture height, and the rows in sight
    // their thumbnails; the others get theirs when scrolled into sight.
    void ShowAllThumbnails();
    // Draws (or places the kept) thumbnails of the rows in sight.
    void ShowVisibleThumbnails();
    // The owner of the chosen scene: when the selected row's scene is not
    // the one in memory (a built-in thumbnail was built, or its load
    // waits), it is read again. Every button and picture of the window calls
    // it as it is pressed, and so do the window's close and the wait; false
    // when the read failed (the frames that act on the scene are disabled
    // then).
    bool TakeBackSelectedScene();
    // The selected row (gSelGridRow, gSelListIndex) shows its record in the
    // boxes and frames at once; its whole scene, when not in memory, is
    // loaded once the window is idle, or before a button acts on it.
    void SelectTacticsRowLater();
    // The timer's end of that wait.
    void LoadSelectedWhenIdle();
    // Whether the scene load of a row can wait (nothing of it reaches the user).
    bool SceneLoadOfRowCanWait(short row) const;
    // The frames after a row's record is shown: enabled, the pitch size of
    // the current header, the previews for a scene of more than one point.
    void ShowSelectionFrames(short row);
    // Marks grid row `row` (0: none) as the highlighted row without loading it.
    void MarkGridRow(short row);
    // The highlight moved to a row (mouse or keys): that row's scene is
    // loaded, after keys once they stop on it.
    void CurrentRowMoved(int tableRow);
    // The grid row the table highlights (0: none).
    short HighlightedRow() const;
    // After a key the grid took: the highlighted row is the chosen one.
    void HighlightAfterKey();
    // The edit boxes into the current header, and into grid row `row`.
    void EditToSceneRecord();
    void EditToSceneRow(short row);
    // The edit boxes (order, name, subject, explanations, remarks) and what
    // they hold.
    std::array<QLineEdit*, 13> EditBoxes() const;
    QStringList TypedTexts() const;
    void SetTypedTexts(const QStringList& texts);
    // The rows read again and the row of the scene with the id selected
    // again (its scene read from its database), what was typed in the boxes
    // kept when keepTyped. False when the rows do not list it: no row is
    // selected then.
    bool ChooseAgain(const QString& sceneId, bool keepTyped);
    // Before a road acts on the scene of a row: when the user database has
    // taken up another file since the rows were read, they are read again
    // from it (ChooseAgain). False, told with failed, when that file does
    // not hold the scene; the boxes then keep what was typed.
    bool RowsFromFileAtName(const QString& sceneId, const QString& failed, bool keepTyped);
    // After a change told as failed, which may have gone into the database
    // all the same (a sync after its commit failed): the rows and the scene
    // selected as the database holds them, the typed texts kept.
    void ShowWhatIsStored();
    // The grid row of a listed scene (0 when it is not listed).
    short RowOfListedScene(const QString& sceneId) const;
    // Enables the record buttons whose work exists.
    void EnableRecordButtons(bool own);
    // After the image view was chosen: the selected row shows its stored
    // record again, and its scene, when not in memory, is loaded again, so
    // a board opens (and saves) the scene of the row.
    void ReselectAfterThumbnails();
    // The scene-list index kept with a grid row; 0 when the row has none or
    // it is outside the list.
    short RowListIndex(short row) const;
    void setRowHeight(short row, int height);
    // Every row's height (and that of rows added later).
    void setRowHeights(int height);
    // The rows in sight get their cells.
    void FillRowsInSight();
    // The listed entries under these keys are read whole (those read by
    // their keys only), and the list's own entries of the same scenes.
    void completeListed(const QList<int>& keys);
    // Whether a row has its cells and, in the image view, a thumbnail.
    bool RowReady(short row) const;
    // Whether every row in sight is ready.
    bool SightComplete() const;
    // The rows read ahead, in the order they are read: the pages around the
    // rows in sight, then the first and the last page.
    QList<short> RowsAhead() const;
    // In the list view: the rows whose thumbnails the image view shows first
    // when chosen (from the first row in sight), then its first and last page.
    QList<short> ImageRowsAhead() const;
    // Whether the window is idle in front of the user (no question open).
    bool ReadAheadAllowed() const;
    // Reads one row ahead of the rows in sight (its cells, in the image view
    // its thumbnail) and comes again for the next, until the rows ahead are
    // ready.
    void ReadAheadStep();
    // Puts a thumbnail into cell (row, 47), unless the cell shows it already.
    void placeRowPicture(short row, const QImage& picture, const QString& tag);

    short mGridMode = 0;
    QString mHelpKey;
    bool m_loaded = false;
    bool m_unloaded = false;
    // The window was shown once: a later showing is a return to it.
    bool m_shownBefore = false;
    TableGridCells* m_grid = nullptr;
    // The listed scene-list entries (index and entry as listed), by row.
    std::vector<std::pair<short, SceneListEntry>> m_listed;
    ThumbnailCache m_thumbnails;
    int m_thumbnailsDrawn = 0;
    // The highlight is being set by the window itself, not by the user.
    bool m_markingRow = false;
    // The selected row's scene is not the one in memory: a built-in scene's
    // thumbnail was built since it was loaded, or its load waits.
    bool m_sceneDisplaced = false;
    // The keys stopped on the selected row and its scene has not been read
    // since: its read is the user's choice of the row, told as such.
    bool m_chosenNotRead = false;
    // The file of the user database the rows were read from
    // (UserDatabaseGeneration).
    quint64 m_rowsGeneration = 0;
    // The rows lack the own scenes: they could not be read.
    bool m_ownLeftOut = false;
    // Whether the rows are to be read again before the window acts on one
    // (ListRowsToReadAgain).
    bool RowsToReadAgain() const;
    // The rows were read from a file the user database no longer has (a
    // thumbnail was not drawn from them): the reading ahead reads them again.
    bool m_rowsOutdated = false;
    // The reading ahead read the rows again and has not found them current
    // since (a row read ahead from them, or nothing left to read and no
    // picture refused): it does not read them again (a file at the name that
    // never settles is not read over and over), the user's next road does.
    bool m_readAheadReadAgain = false;
    // The rows read again from the file at the name by the window itself:
    // the scene shown in the pane is chosen again with what was typed kept;
    // one that file lacks keeps its pane and what was typed, without a row
    // (a road that acts on it tells it).
    void ReadRowsAgainKeepingChoice();
    // The window reads its rows again so: nothing is read ahead meanwhile.
    bool m_readingRowsAgain = false;
    // The window draws the thumbnails of the rows in sight: the store may
    // let paints through meanwhile (its wait window, when it meets another
    // file at the name), and nothing is read ahead within the drawing.
    bool m_drawingRows = false;
    // Counts the readings of the rows: a drawing that let the event loop
    // turn sees whether the rows it drew from were replaced meanwhile.
    unsigned m_rowsReadings = 0;
    // Its count when the rows were last pressed: whether a press read them
    // again.
    unsigned m_rowsReadingsAtPress = 0;
    // The wait before the selected row's scene is loaded.
    QTimer* m_loadSelected = nullptr;
    // The widths of the texts of the number and order columns, in the font
    // they were measured in.
    QHash<QString, int> m_advances;
    QString m_advancesFont;
    // Reading ahead, one row per turn of the event loop.
    QTimer* m_readAhead = nullptr;
    // Rows of built-in scenes the reading ahead leaves to their coming into sight.
    QSet<short> m_readAheadSkipped;
    // A fill of the rows in sight is posted.
    bool m_sightPosted = false;
    // The first row in sight, and the one before it.
    short m_sightTop = 0;
    short m_lastTop = 0;
};

}  // namespace kv
