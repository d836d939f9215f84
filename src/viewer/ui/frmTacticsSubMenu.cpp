#include "viewer/ui/frmTacticsSubMenu.h"

#include "platform/FileFailure.h"
#include "platform/ui/Controls.h"

#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "board/ui/PanelDrag.h"
#include "board/ui/PitchPreviews.h"
#include "platform/Dialogs.h"
#include "platform/DialogScopes.h"
#include "platform/Text.h"
#include "platform/ui/CaptionHeader.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Looks.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchFit.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "board/ui/Markers.h"
#include "render/ui/PictureBox.h"
#include "scene/SceneState.h"
#include "scene/SceneIds.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "app/TextHelpers.h"
#include "app/ui/HelpPanel.h"
#include "store/DataFileExport.h"
#include "store/DataFileImport.h"
#include "store/DatabaseFiles.h"
#include "store/SceneGridRows.h"
#include "store/SceneHeaderRows.h"
#include "store/SampleDataMake.h"
#include "store/SceneList.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/ui/ListNotice.h"
#include "store/ui/SceneTextImport.h"
#include "store/ui/MoveNotingTable.h"
#include "store/ui/TableGridCells.h"
#include "viewer/DataSelect.h"
#include "store/SampleDispatch.h"
#include "scene/ThemeCatalogue.h"
#include "store/ThemeState.h"
#include "platform/Clock.h"
#include "platform/SafeSave.h"
#include "scene/SceneIds.h"
#include "board/PointRefresh.h"
#include "store/StoreState.h"
#include "store/SceneLoad.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace kv {

namespace {
const QString kUnit = QStringLiteral("f0210-");
const QString kName = QStringLiteral("frmTacticsSubMenu");
const QString kNotOpened = QStringLiteral("場面を開けませんでした。");
constexpr int kColSummary = 46;
constexpr int kColPicture = 47;
// Set widths of the number, order and name-and-subject columns.
constexpr int kNumberWidth = 450 / gTwipsPerPixel;
constexpr int kOrderWidth = 500 / gTwipsPerPixel;
constexpr int kSummaryWidth = 3500 / gTwipsPerPixel;
constexpr int kImageRowHeight = 2000 / gTwipsPerPixel;
constexpr int kListIndexRole = Qt::UserRole + 1;
// A thumbnail cell's picture, and the scene and revision it shows.
constexpr int kPictureRole = Qt::UserRole + 2;
constexpr int kPictureTagRole = Qt::UserRole + 3;

// Paints the picture of a cell centred in it, over the cell's background
// and highlight. A picture held as the cell's data, not as a widget in the
// cell: the table moves every cell widget at each scroll, and after a long
// scroll there are thousands of them.
class CentredPictureDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain(option);
        initStyleOption(&plain, index);
        plain.text.clear();
        plain.icon = QIcon();
        plain.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);
        const QPixmap picture = index.data(kPictureRole).value<QPixmap>();
        if (picture.isNull())
            return;
        const QSize size = picture.deviceIndependentSize().toSize();
        const QRect at = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
        painter->save();
        painter->setClipRect(option.rect);
        painter->drawPixmap(at, picture);
        painter->restore();
    }
};


// How long the highlight stays on a row before the row's whole scene is
// loaded: keys held down or pressed in a row load only the row they stop on.
constexpr int kSceneLoadDelayMs = 120;

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent, const QRect& r)
{
    return Placed(new QPushButton(text, parent), name, r);
}

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent, const QRect& r)
{
    return Placed(new QLabel(text, parent), name, r);
}

QLineEdit* makeEdit(const QString& name, QWidget* parent, const QRect& r)
{
    return Placed(new QLineEdit(parent), name, r);
}

QGroupBox* makeFrame(const QString& name, const QString& title, QWidget* parent, const QRect& r)
{
    return Placed(new QGroupBox(title, parent), name, r);
}

const QString kCsvFilter = QStringLiteral("CSV (*.csv)");

// What drawing a thumbnail changes in memory, put back when it goes: a
// stored scene's thumbnail leaves the chosen scene as it was (a built-in
// scene's build changes more).
class ThumbnailScratch {
public:
    ThumbnailScratch() = default;
    ThumbnailScratch(const ThumbnailScratch&) = delete;
    ThumbnailScratch& operator=(const ThumbnailScratch&) = delete;
    ~ThumbnailScratch()
    {
        gSceneHeader = m_header;
        gTeam1Header = m_team1Header;
        gTeam2Header = m_team2Header;
        gTeam1Current = m_team1Current;
        gTeam2Current = m_team2Current;
        gTeam1PieceState = m_team1Pieces;
        gTeam2PieceState = m_team2Pieces;
        gBallCurrent = m_ball;
        gPlayerHeaderRow = m_playerRow;
        gTeam1Size = m_team1Size;
        gTeam2Size = m_team2Size;
        gReadOnlyScene = m_readOnly;
        gDataSource = m_source;
        gDefenderLabelCount = m_defenders;
        gMidfielderLabelCount = m_midfielders;
        gForwardLabelCount = m_forwards;
        gPitchView = m_view;
        gPitchColors = m_colors;
        gLineWidths = m_lines;
        gPitchColorScheme = m_scheme;
    }

private:
    SceneHeader m_header = gSceneHeader;
    SceneArray<PlayerHeaderRec> m_team1Header = gTeam1Header;
    SceneArray<PlayerHeaderRec> m_team2Header = gTeam2Header;
    SceneArray<PlayerMotionRec> m_team1Current = gTeam1Current;
    SceneArray<PlayerMotionRec> m_team2Current = gTeam2Current;
    SceneArray<PieceStateRec> m_team1Pieces = gTeam1PieceState;
    SceneArray<PieceStateRec> m_team2Pieces = gTeam2PieceState;
    BallFrameRec m_ball = gBallCurrent;
    PlayerHeaderRec m_playerRow = gPlayerHeaderRow;
    short m_team1Size = gTeam1Size;
    short m_team2Size = gTeam2Size;
    short m_readOnly = gReadOnlyScene;
    short m_source = gDataSource;
    short m_defenders = gDefenderLabelCount;
    short m_midfielders = gMidfielderLabelCount;
    short m_forwards = gForwardLabelCount;
    PitchView m_view = gPitchView;
    PitchColors m_colors = gPitchColors;
    LineWidths m_lines = gLineWidths;
    short m_scheme = gPitchColorScheme;
};


}  // namespace

frmTacticsSubMenu::frmTacticsSubMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    setAttribute(Qt::WA_DeleteOnClose, true);
    build();
    Form_Load();
}

frmTacticsSubMenu::~frmTacticsSubMenu() { delete m_grid; }

TableGridCells& frmTacticsSubMenu::Grid() { return *m_grid; }

void frmTacticsSubMenu::build()
{
    setWindowTitle(QStringLiteral("戦術分析 データ選択"));
    setFixedSize(15240 / gTwipsPerPixel, 10560 / gTwipsPerPixel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 64, 64));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    // Top bar.
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("テーマ"), this, TwipsRect(240, 180, 900, 420));
    lblScene = makeLabel(QStringLiteral("lblScene"), QString(), this, TwipsRect(1260, 180, 5400, 420));
    // The title in the type of the main menu's category choices: a typeface
    // is set up the first time it draws, and this one is set up already when
    // the selection first opens.
    QFont head = lblScene->font();
    head.setPointSize(13);
    head.setBold(true);
    lblScene->setFont(head);
    Label2->setFont(head);
    btnAdd = makeButton(QStringLiteral("btnAdd"), QStringLiteral("新規に作成する"), this, TwipsRect(6840, 150, 1800, 450));
    btnInput = makeButton(QStringLiteral("btnInput"), QStringLiteral("ファイルから入力"), this, TwipsRect(8760, 150, 1800, 450));
    btnAdd->setEnabled(false);
    btnInput->setEnabled(false);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("元データ作成"), this, TwipsRect(10680, 150, 1200, 450));
    Command1->setVisible(false);
    btnHelp[0] = makeButton(Indexed("btnHelp", 0), QStringLiteral("ヘルプ"), this, TwipsRect(12120, 150, 1320, 450));
    btnHelp[0]->setToolTip(QStringLiteral("説明を表示します。"));
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("終了"), this, TwipsRect(13560, 150, 1320, 450));
    Command4->setToolTip(QStringLiteral("終了します。"));
    connect(btnHelp[0], &QPushButton::clicked, this, [this] { btnHelp_Click(0); });
    connect(Command4, &QPushButton::clicked, this, &frmTacticsSubMenu::Command4_Click);

    // Scene grid.
    fraSceneGrid = makeFrame(QStringLiteral("fraSceneGrid"), QStringLiteral("戦術分析データの一覧表"), this,
                             TwipsRect(120, 720, 8115, 9675));
    optGrid[1] = new QRadioButton(QStringLiteral("イメージ図を表示"), fraSceneGrid);
    optGrid[0] = new QRadioButton(QStringLiteral("データを一覧表表示"), fraSceneGrid);
    optGrid[1]->setGeometry(TwipsRect(240, 300, 2400, 330));
    optGrid[0]->setGeometry(TwipsRect(2760, 300, 2700, 330));
    for (int i = 0; i < 2; ++i) {
        optGrid[i]->setObjectName(Indexed("optGrid", i));
        DarkBackIndicator(optGrid[i]);
        connect(optGrid[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                optGrid_Click(i);
        });
    }
    auto* sceneTable = new MoveNotingTable(fraSceneGrid);
    sceneTable->keyTaken = [this] { HighlightAfterKey(); };
    grdScene = sceneTable;
    // Tab leaves the rows for the next control. (A view that steps through
    // its cells with Tab also does so when it loses the focus by being
    // hidden, as the rows read again hide it, and that step chose a row.)
    grdScene->setTabKeyNavigation(false);
    grdScene->setObjectName(QStringLiteral("grdScene"));
    grdScene->setGeometry(TwipsRect(180, 630, 7755, 8955));
    grdScene->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdScene->setSelectionMode(QAbstractItemView::SingleSelection);
    grdScene->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdScene->setWordWrap(true);
    grdScene->verticalHeader()->setVisible(false);
    // The captions are never highlighted, so never drawn bold.
    grdScene->setHorizontalHeader(new CaptionHeader(Qt::Horizontal, grdScene));
    grdScene->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The selected row stays marked when the grid loses the focus.
    QPalette gp = grdScene->palette();
    gp.setColor(QPalette::Inactive, QPalette::Highlight, gp.color(QPalette::Active, QPalette::Highlight));
    gp.setColor(QPalette::Inactive, QPalette::HighlightedText, gp.color(QPalette::Active, QPalette::HighlightedText));
    grdScene->setPalette(gp);
    grdScene->setItemDelegateForColumn(kColPicture, new CentredPictureDelegate(grdScene));
    m_grid = new TableGridCells(grdScene);
    // The cells of a row are made when it comes into sight; the number and
    // the order (and the list index kept with the number) exist for every row.
    m_grid->SetLazyRows({0, 1});
    m_grid->SetRowSource([this](int key) {
        if (key < 0 || size_t(key) >= m_listed.size())
            return QStringList();
        completeListed({key});
        return SceneListGridTexts(m_listed[size_t(key)].second, m_listed[size_t(key)].first);
    });
    // The highlight and the loaded scene go together: a row reached by the
    // mouse or the keys is loaded; a click on the loaded row loads nothing
    // new and leaves it highlighted (with Ctrl the table took the highlight
    // off it).
    connect(grdScene, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (TableGridCells::GridRowOf(row) != gSelGridRow)
            grdScene_Click();
        else if (HighlightedRow() != gSelGridRow)
            MarkGridRow(gSelGridRow);
    });
    // A press that read the rows again (its row's scene was met in another
    // file at the name) leaves the highlight on the chosen row (on none when
    // none is chosen): another scene's row may lie under the pointer now,
    // and the table would highlight that one. Any other press leaves it to
    // the table: a press on the row the grid made current on taking the
    // focus (nothing chosen yet) is highlighted, and its click chooses it.
    connect(grdScene, &QAbstractItemView::pressed, this, [this](const QModelIndex&) {
        if (m_rowsReadings == m_rowsReadingsAtPress)
            return;
        if (HighlightedRow() != gSelGridRow)
            MarkGridRow(gSelGridRow);
    });
    connect(grdScene->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { CurrentRowMoved(current.row()); });
    // Each paint of the rows is followed, when the window is idle, by the
    // reading of the rows next to come into sight.
    grdScene->viewport()->installEventFilter(this);
    m_readAhead = new QTimer(this);
    m_readAhead->setSingleShot(true);
    m_readAhead->setInterval(0);
    connect(m_readAhead, &QTimer::timeout, this, &frmTacticsSubMenu::ReadAheadStep);
    m_loadSelected = new QTimer(this);
    m_loadSelected->setSingleShot(true);
    m_loadSelected->setInterval(kSceneLoadDelayMs);
    connect(m_loadSelected, &QTimer::timeout, this, &frmTacticsSubMenu::LoadSelectedWhenIdle);
    // Rows scrolled into sight get their thumbnails.
    connect(grdScene->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
        FillRowsInSight();
        if (mGridMode == 1 && !m_markingRow)
            ShowVisibleThumbnails();
    });

    // Pitch previews and colours.
    const PitchPreviewPanel previews =
        BuildPitchPreviewPanel(this, TwipsRect(8400, 720, 6720, 2460), QStringLiteral("戦術分析画面へ移ります"));
    fraPitch = previews.fraPitch;
    Label1 = previews.Label1;
    Picture1 = previews.Picture1;
    Picture2 = previews.Picture2;
    Label8 = previews.Label8;
    txtWidth = previews.txtWidth;
    Label7 = previews.Label7;
    txtHeight = previews.txtHeight;
    Frame1 = previews.Frame1;
    Picture3 = previews.Picture3;
    connect(Picture1, &PictureBox::MouseUp, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, float, float) {
        Picture1_Click();
    });
    connect(Picture2, &PictureBox::MouseUp, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, float, float) {
        Picture2_Click();
    });
    for (int i = 0; i < 4; ++i)
        connect(Picture3[i], &PictureBox::MouseUp, this,
                [this, i](Qt::MouseButton, Qt::KeyboardModifiers, float, float) { Picture3_Click(i); });

    // Scene texts and record buttons.
    fraScene = makeFrame(QStringLiteral("fraScene"), QStringLiteral("戦術分析データ"), this, TwipsRect(8400, 3240, 6720, 7155));
    const int labelW = 64, editL = 76, editW = 360, rowH = 24;
    auto caption = [&](const QString& name, const QString& text, int y) {
        makeLabel(name, text, fraScene, {8, y + 2, labelW, 20});
    };
    caption(QStringLiteral("lblJunjo"), QStringLiteral("表示順序"), 24);
    txtJunjo = makeEdit(QStringLiteral("txtJunjo"), fraScene, {editL, 24, 90, 22});
    caption(QStringLiteral("lblSceneName"), QStringLiteral("名称"), 52);
    txtScene = makeEdit(QStringLiteral("txtScene"), fraScene, {editL, 52, editW, 22});
    caption(QStringLiteral("lblKadai"), QStringLiteral("分析事項"), 80);
    txtKadai = makeEdit(QStringLiteral("txtKadai"), fraScene, {editL, 80, editW, 22});
    caption(QStringLiteral("lblExp"), QStringLiteral("説明"), 112);
    for (int k = 0; k < 5; ++k)
        txtExp[k] = makeEdit(Indexed("txtExp", k), fraScene, {editL, 112 + k * rowH, editW, 22});
    caption(QStringLiteral("lblInf"), QStringLiteral("課題"), 240);
    for (int k = 0; k < 3; ++k)
        txtInf[k] = makeEdit(Indexed("txtInf", k), fraScene, {editL, 240 + k * rowH, editW, 22});
    caption(QStringLiteral("lblBiko"), QStringLiteral("備考"), 320);
    for (int k = 3; k < 5; ++k)
        txtInf[k] = makeEdit(Indexed("txtInf", k), fraScene, {editL, 320 + (k - 3) * rowH, editW, 22});
    const char* names[5] = {"btnChange", "btnDelete", "btnCopy", "btnSetSel", "btnOutput"};
    const char* texts[5] = {"変更", "削除", "複製", "テーマ設定", "ファイル出力"};
    QPushButton** buttons[5] = {&btnChange, &btnDelete, &btnCopy, &btnSetSel, &btnOutput};
    for (int k = 0; k < 5; ++k) {
        *buttons[k] = makeButton(QString::fromLatin1(names[k]), QString::fromUtf8(texts[k]), fraScene,
                                 {8 + k * 86, 400, 82, 34});
        (*buttons[k])->setEnabled(false);
    }
    btnSetSel->setToolTip(QStringLiteral("他のテーマでも使えるようにする"));
    connect(btnChange, &QPushButton::clicked, this, &frmTacticsSubMenu::btnChange_Click);
    connect(btnCopy, &QPushButton::clicked, this, &frmTacticsSubMenu::btnCopy_Click);
    connect(btnDelete, &QPushButton::clicked, this, &frmTacticsSubMenu::btnDelete_Click);
    connect(btnOutput, &QPushButton::clicked, this, &frmTacticsSubMenu::btnOutput_Click);
    connect(btnInput, &QPushButton::clicked, this, &frmTacticsSubMenu::btnInput_Click);
    fraScene->setVisible(false);

    fraTactics = makeFrame(QStringLiteral("fraTactics"), QStringLiteral("戦術分析データの対象テーマの設定"), this,
                           TwipsRect(120, 60, 15015, 6345));
    fraTactics->setAutoFillBackground(true);
    QPalette tp = fraTactics->palette();
    tp.setColor(QPalette::Window, QColor(0, 64, 64));
    tp.setColor(QPalette::WindowText, Qt::white);
    fraTactics->setPalette(tp);
    makeLabel(QStringLiteral("Label5"), QStringLiteral("名称"), fraTactics, {12, 24, 80, 22});
    lblSceneName = makeLabel(QStringLiteral("lblSceneName"), QString(), fraTactics, {96, 24, 890, 22});
    makeLabel(QStringLiteral("Label6"), QStringLiteral("分析事項"), fraTactics, {12, 50, 80, 22});
    lblSceneKadai = makeLabel(QStringLiteral("lblSceneKadai"), QString(), fraTactics, {96, 50, 890, 22});
    lstTactics = new QListWidget(fraTactics);
    lstTactics->setObjectName(QStringLiteral("lstTactics"));
    lstTactics->setGeometry(12, 80, 976, 288);
    // Three columns, filled top to bottom.
    lstTactics->setFlow(QListView::TopToBottom);
    lstTactics->setWrapping(true);
    lstTactics->setResizeMode(QListView::Adjust);
    lstTactics->setGridSize(QSize(324, 24));
    lstTactics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstTactics->setSelectionMode(QAbstractItemView::SingleSelection);
    btnTactics[0] = makeButton(Indexed("btnTactics", 0), QStringLiteral("登録"), fraTactics, {776, 378, 100, 34});
    btnTactics[1] = makeButton(Indexed("btnTactics", 1), QStringLiteral("戻る"), fraTactics, {886, 378, 100, 34});
    for (int i = 0; i < 2; ++i)
        connect(btnTactics[i], &QPushButton::clicked, this, [this, i] { btnTactics_Click(i); });
    connect(btnSetSel, &QPushButton::clicked, this, &frmTacticsSubMenu::btnSetSel_Click);
    connect(btnAdd, &QPushButton::clicked, this, &frmTacticsSubMenu::btnAdd_Click);
    connect(Command1, &QPushButton::clicked, this, &frmTacticsSubMenu::Command1_Click);
    fraTactics->setVisible(false);

    // Help panel.
    const HelpPanelControls help = BuildHelpPanel(this, QStringLiteral("lblHelpItem"));
    fraHelp = help.fraHelp;
    cmbHelp = help.cmbHelp;
    btnHelp[1] = help.hideButton;
    rtfSetumei = help.rtfSetumei;
    connect(cmbHelp, &QComboBox::activated, this, [this](int) { cmbHelp_Click(); });
    connect(btnHelp[1], &QPushButton::clicked, this, [this] { btnHelp_Click(1); });

    // The drawing surface of the thumbnails.
    Picture4 = MakeSizedPicture(QStringLiteral("Picture4"), this, {0, 0, 2895 / gTwipsPerPixel, 1935 / gTwipsPerPixel});
    Picture4->setVisible(false);

    // Whatever the user works acts on the chosen scene: every button and
    // picture of the window reads it back, when another one is in memory,
    // as it is pressed (by the mouse, by the keys or by its click), before it
    // acts. Nothing that acts on the scene takes it back itself.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        connect(b, &QAbstractButton::pressed, this, [this] { TakeBackSelectedScene(); });
    for (PictureBox* p : findChildren<PictureBox*>())
        connect(p, &PictureBox::MouseDown, this,
                [this](Qt::MouseButton, Qt::KeyboardModifiers, float, float) { TakeBackSelectedScene(); });
}

// ---------------------------------------------------------------------------------------
// Life of the window
// ---------------------------------------------------------------------------------------

void frmTacticsSubMenu::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("Senjutu");
        forms::PlaceTopLeft(this);
        mGridMode = DataSelectView();
        gTeamColor1 = 0xFF8080;
        gTeamColor2 = 0x8080FF;
        lblScene->setText(gSelThemeTitle);

        ErrStep(QStringLiteral("010"));
        EnableRecordButtons(true);
        // A new scene is named and staffed in the player setup window.
        btnAdd->setEnabled(gThemeNo >= 0 && forms::IsRegistered(QStringLiteral("frmGamePlayer")));
        btnInput->setEnabled(gThemeNo >= 0);
        // The previews open the board of the operation level, when it exists.
        const bool board = forms::IsRegistered(gOperationLevel == 1 ? QStringLiteral("frmAnimationMake")
                                                                     : QStringLiteral("frmAnimationPitch"));
        for (PictureBox* p : {Picture1, Picture2})
            p->setEnabled(board);

        ErrStep(QStringLiteral("020"));
        gPitchColorScheme = 2;
        gPitchColors.gPitchOliveColor = QColor(192, 192, 0);
        gStripeWidth = 1;
        DataSelectPitchSize(gGameCategory);
        txtWidth->setText(SingleToText(gPitchLength));
        txtHeight->setText(SingleToText(gPitchWidth));
        DrawPitchPreviews();
        DrawPitchColours();

        ErrStep(QStringLiteral("030"));
        mHelpKey = kName;
        HelpPanelStart(fraHelp, cmbHelp, rtfSetumei, mHelpKey);

        ErrStep(QStringLiteral("040"));
        m_grid->SetCols(kSceneGridColumns);
        m_grid->SetRows(1);
        grdScene->setColumnWidth(0, kNumberWidth);
        grdScene->setColumnWidth(1, kOrderWidth);
        SetSceneGridCaptions(*m_grid);
        // Every row gets the alignments, however it was added (list, copy, data file).
        for (int c = 0; c < kSceneGridColumns; ++c) {
            if (c <= 1)
                m_grid->SetColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            else if (c <= 24 || c == kColSummary)
                m_grid->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        }

        ErrStep(QStringLiteral("050"));
        // The rows come with the height of the display mode, so the rows in
        // sight whose scenes are read are those the window opens with.
        if (mGridMode == 1)
            grdScene->verticalHeader()->setDefaultSectionSize(kImageRowHeight);
        // Each opening of the list tells when the own scenes cannot be read.
        ForgetOwnScenesNotListedTold();
        FillTacticsList();
    });
    m_loaded = true;
    // Selecting the option applies the display mode, also when it is selected already.
    const int mode = mGridMode == 1 ? 1 : 0;
    if (optGrid[mode]->isChecked())
        optGrid_Click(mode);
    else
        optGrid[mode]->setChecked(true);
}

void frmTacticsSubMenu::Form_Activate()
{
    ErrEnter(QStringLiteral("0020-"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gStripeWidth = 1;
        // A list rebuilt elsewhere meanwhile no longer matches the rows: rebuild them.
        const bool rowsStale = gSceneDirty == 2 && gSelGridRow > 0 && RowListIndex(gSelGridRow) != gSelListIndex;
        // So do rows read from a file the user database no longer has.
        if (gSceneListStale == 1 || rowsStale || RowsToReadAgain()) {
            FillTacticsList();
            if (mGridMode == 1) {
                grdScene->hide();
                ShowAllThumbnails();
                grdScene->show();
            }
        } else if (gSceneDirty == 2 && gSelGridRow > 0) {
            // The row shows what the board's saves stored (the list entry
            // read it back), never what it showed before.
            if (gSelListIndex >= 1 && gSelListIndex <= gSceneCount)
                ShowStoredRow(gSelGridRow, gSelListIndex, false);
            if (mGridMode == 1)
                SetGrdScenePicture(gSelGridRow);
            MarkGridRow(gSelGridRow);
            // The scene the board showed, read again: a read in part was
            // told already.
            const SceneShownAgain again;
            SelectTacticsRow();
        }
        gSceneListStale = 0;
        gSceneDirty = 0;
        gPlayerSetupBack = 0;
        mHelpKey = kName;
    });
    // Back from a board or the player setup window: the keys move in the
    // list again (opening the board disabled the window, which took the
    // focus from the list).
    if (m_shownBefore)
        grdScene->setFocus(Qt::OtherFocusReason);
    m_shownBefore = true;
}

bool frmTacticsSubMenu::event(QEvent* e)
{
    // Shown again by a board: the window is active again.
    if (e->type() == QEvent::Show && m_loaded && !m_unloaded) {
        Form_Activate();
        TellOwnScenesNotListedOver(this);
    }
    return QWidget::event(e);
}

void frmTacticsSubMenu::Command4_Click() { close(); }

void frmTacticsSubMenu::Form_Unload()
{
    if (m_unloaded)
        return;
    // The scene of the highlighted row is in memory when the window goes.
    TakeBackSelectedScene();
    m_unloaded = true;
    if (forms::IsLoaded(QStringLiteral("frmGamePlayer"))) {
        gGamePlayerCaller = QStringLiteral("FormUnloadProc");
        forms::Unload(QStringLiteral("frmGamePlayer"));
    }
    SetDataSelectView(mGridMode);
    // At the program's end the theme menu, unloaded before, is not loaded
    // again.
    if (gProgramEnding != 1)
        forms::Show(QStringLiteral("frmTacticsMenu"));
}

void frmTacticsSubMenu::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

// ---------------------------------------------------------------------------------------
// The list
// ---------------------------------------------------------------------------------------

void frmTacticsSubMenu::FillTacticsList()
{
    QScopedValueRollback<bool> marking(m_markingRow, true);
    m_grid->SetRows(1);
    const QList<short> listed = GatherTacticsList();
    m_rowsGeneration = UserDatabaseGeneration();
    m_rowsOutdated = false;
    ++m_rowsReadings;
    m_ownLeftOut = OwnScenesLeftOut();
    // Own scenes that could not be read are told over the list.
    TellOwnScenesNotListedOver(this);
    gCurrentPoint = 0;
    m_grid->SetRows(1);
    // The rows are new: nothing is selected, so nothing can be opened or edited.
    gSelGridRow = 0;
    gSelListIndex = 0;
    fraScene->setVisible(false);
    fraPitch->setVisible(false);
    // All rows at once (each as high as the view's rows are). A row's texts
    // are those of its list entry as it is now; they and the row's cells are
    // made as the row comes into sight (the number and the order at once).
    m_listed.clear();
    m_readAheadSkipped.clear();
    m_listed.reserve(size_t(listed.size()));
    for (short i : listed)
        m_listed.emplace_back(i, gSceneList[i]);
    m_grid->SetRows(int(listed.size()) + 1);
    for (size_t k = 0; k < m_listed.size(); ++k) {
        const auto& [i, entry] = m_listed[k];
        const short r = short(k + 1);
        m_grid->SetRowKey(r, int(k));
        m_grid->SetTextMatrix(r, 0, SceneGridNumberText(entry));
        m_grid->SetTextMatrix(r, 1, SceneGridOrderText(entry));
        grdScene->item(r - 1, 0)->setData(kListIndexRole, int(i));
        gMaxSceneNumber = std::max(gMaxSceneNumber, entry.dt001);
    }
    FitNumberColumns();
    FillRowsInSight();
    m_markingRow = false;
    m_sceneDisplaced = false;
    m_chosenNotRead = false;
    m_loadSelected->stop();
    if (optGrid[1]->isChecked())
        ShowVisibleThumbnails();
}

bool frmTacticsSubMenu::RowsToReadAgain() const { return ListRowsToReadAgain(m_rowsGeneration, m_ownLeftOut); }

short frmTacticsSubMenu::RowListIndex(short row) const
{
    if (row < 1 || row > grdScene->rowCount())
        return 0;
    const QTableWidgetItem* item = grdScene->item(row - 1, 0);
    bool ok = false;
    const int n = item ? item->data(kListIndexRole).toInt(&ok) : 0;
    if (!ok || n < 1 || n > gSceneCount)
        return 0;
    // The index must still name the row's scene.
    if (Trim(gSceneList[n].Scene_ID) != Trim(m_grid->TextMatrix(row, 17)))
        return 0;
    return short(n);
}

void frmTacticsSubMenu::setRowHeight(short row, int height)
{
    if (row >= 1 && row <= grdScene->rowCount())
        grdScene->setRowHeight(row - 1, height);
}

void frmTacticsSubMenu::GridSceneFormat()
{
    mGridMode = optGrid[1]->isChecked() ? 1 : 0;
    grdScene->setColumnWidth(0, kNumberWidth);
    grdScene->setColumnWidth(1, kOrderWidth);
    for (int c = 2; c < kSceneGridColumns; ++c) {
        int w = 0;
        if (mGridMode == 1)
            w = c == kColSummary ? kSummaryWidth : c == kColPicture ? 2950 / gTwipsPerPixel : 0;
        else
            w = c <= 13 ? 3000 / gTwipsPerPixel : 0;
        grdScene->setColumnWidth(c, w);
        grdScene->setColumnHidden(c, w == 0);
    }
    FitNumberColumns();
}

void frmTacticsSubMenu::FitNumberColumns()
{
    // The number and the order column as wide as their widest text needs,
    // never narrower than their set width: a number neither wraps nor loses
    // its end.
    // In the image view the name and subject column gives up what they take
    // beyond their set widths, so that the thumbnails stay whole beside the
    // scroll bar.
    const QFontMetrics cells = grdScene->fontMetrics();
    const QFontMetrics captions = grdScene->horizontalHeader()->fontMetrics();
    // Each text is measured once (thousands of rows hold few lengths of
    // digits, and a change of view measures them all again).
    if (const QString font = grdScene->font().key(); font != m_advancesFont) {
        m_advances.clear();
        m_advancesFont = font;
    }
    const auto advance = [&](const QString& text) {
        auto it = m_advances.constFind(text);
        if (it == m_advances.cend())
            it = m_advances.insert(text, cells.horizontalAdvance(text));
        return *it;
    };
    int beyond = 0;
    for (int c : {0, 1}) {
        const int set = c == 0 ? kNumberWidth : kOrderWidth;
        int needs = set;
        if (const QTableWidgetItem* h = grdScene->horizontalHeaderItem(c))
            needs = std::max(needs, captions.horizontalAdvance(h->text()) + 16);
        for (int r = 0; r < grdScene->rowCount(); ++r)
            if (const QTableWidgetItem* it = grdScene->item(r, c))
                needs = std::max(needs, advance(it->text()) + 14);
        grdScene->setColumnWidth(c, needs);
        beyond += needs - set;
    }
    if (mGridMode == 1)
        grdScene->setColumnWidth(kColSummary, std::max(kSummaryWidth - beyond, 2000 / gTwipsPerPixel));
}

void frmTacticsSubMenu::optGrid_Click(int /*index*/)
{
    GridSceneFormat();
    if (mGridMode == 1) {
        grdScene->hide();
        ShowAllThumbnails();
        grdScene->show();
        ReselectAfterThumbnails();
    } else {
        for (int r = 0; r < grdScene->rowCount(); ++r) {
            if (QTableWidgetItem* picture = grdScene->item(r, kColPicture)) {
                picture->setData(kPictureRole, QVariant());
                picture->setData(kPictureTagRole, QVariant());
            }
        }
        // As high as the caption row: the height the table gives it, which
        // it has not been given yet when the window opens in this view.
        const QHeaderView* captions = grdScene->horizontalHeader();
        setRowHeights(std::max(captions->minimumHeight(), captions->sizeHint().height()));
    }
}

// ---------------------------------------------------------------------------------------
// Row selection
// ---------------------------------------------------------------------------------------

void frmTacticsSubMenu::grdScene_Click()
{
    if (m_grid->Rows() < 2)
        return;
    const int current = TableGridCells::GridRowOf(grdScene->currentRow());
    const short n = RowListIndex(short(current));
    if (n == 0) {
        // The row cannot be loaded: the highlight goes back to the loaded one.
        MarkGridRow(gSelGridRow);
        return;
    }
    // A row read from a file the database no longer has, or of an own
    // scene no longer stored, is not opened: the rows are read again and
    // the scene opened from the file at the name, when it holds it.
    const QString id = Trim(m_grid->TextMatrix(current, 17));
    const bool gone =
        SceneSourceOf(m_grid->TextMatrix(current, 19)) == SceneSource::Own && SceneStoredNow(id) == StoredNow::No;
    if (gone || RowsToReadAgain()) {
        if (!ChooseAgain(id, false))
            MsgBox(SceneNotStoredMessage(kNotOpened), MsgButtons::Ok, kProgramTitle);
        return;
    }
    ResetOverlayFlags();
    gSelGridRow = short(current);
    gSelListIndex = n;
    SelectTacticsRow();
}

short frmTacticsSubMenu::RowOfListedScene(const QString& sceneId) const
{
    const QString id = Trim(sceneId);
    for (size_t k = 0; k < m_listed.size() && !id.isEmpty(); ++k)
        if (Trim(m_listed[k].second.Scene_ID) == id)
            return short(k + 1);
    return 0;
}

std::array<QLineEdit*, 13> frmTacticsSubMenu::EditBoxes() const
{
    return {txtJunjo,  txtScene,  txtKadai,  txtExp[0], txtExp[1], txtExp[2], txtExp[3],
            txtExp[4], txtInf[0], txtInf[1], txtInf[2], txtInf[3], txtInf[4]};
}

QStringList frmTacticsSubMenu::TypedTexts() const
{
    QStringList texts;
    for (const QLineEdit* box : EditBoxes())
        texts << box->text();
    return texts;
}

void frmTacticsSubMenu::SetTypedTexts(const QStringList& texts)
{
    const std::array<QLineEdit*, 13> boxes = EditBoxes();
    for (size_t k = 0; k < boxes.size() && int(k) < texts.size(); ++k)
        boxes[k]->setText(texts[int(k)]);
}

bool frmTacticsSubMenu::ChooseAgain(const QString& sceneId, bool keepTyped)
{
    // Taken first: reading the list may replace the header in memory.
    const QString id = Trim(sceneId);
    const QStringList typed = TypedTexts();
    const SceneHeader shown = gSceneHeader;
    FillTacticsList();
    if (mGridMode == 1) {
        grdScene->hide();
        ShowAllThumbnails();
        grdScene->show();
    }
    const short row = RowOfListedScene(id);
    const short n = RowListIndex(row);
    if (row < 1 || n < 1) {
        // The header stays the one of the scene the window shows: a road
        // taken next names and acts on that scene, never on a row read.
        gSceneHeader = shown;
        return false;
    }
    ResetOverlayFlags();
    gSelGridRow = row;
    gSelListIndex = n;
    MarkGridRow(row);
    SelectTacticsRow();
    if (keepTyped)
        SetTypedTexts(typed);
    return true;
}

bool frmTacticsSubMenu::RowsFromFileAtName(const QString& sceneId, const QString& failed, bool keepTyped)
{
    if (!RowsToReadAgain())
        return true;
    const QString id = Trim(sceneId);
    const QStringList typed = TypedTexts();
    if (ChooseAgain(id, keepTyped))
        return true;
    // What was typed stays in sight.
    if (keepTyped) {
        SetTypedTexts(typed);
        fraScene->setVisible(true);
    }
    MsgBox(SceneNotStoredMessage(failed), MsgButtons::Ok, kProgramTitle);
    return false;
}

void frmTacticsSubMenu::ReadRowsAgainKeepingChoice()
{
    // The scene shown in the pane: that of the chosen row, or one shown
    // without a row (a road on it was refused).
    QString id;
    if (gSelGridRow >= 1 && gSelGridRow < m_grid->Rows())
        id = Trim(m_grid->TextMatrix(gSelGridRow, 17));
    else if (fraScene->isVisible())
        id = Trim(gSceneHeader.Scene_ID);
    const QStringList typed = TypedTexts();
    // Read again by the window itself: a scene told as read in part from
    // the file at the name is not told again. Nothing is read ahead while
    // the chosen scene's load lets the event loop turn.
    const SceneShownAgain again;
    const QScopedValueRollback<bool> reading(m_readingRowsAgain, true);
    if (ChooseAgain(id, true) || id.isEmpty())
        return;
    SetTypedTexts(typed);
    fraScene->setVisible(true);
}

void frmTacticsSubMenu::ShowWhatIsStored()
{
    const QString id = Trim(gSceneHeader.Scene_ID);
    const SceneShownAgain again;
    // A database that cannot be read now shows nothing new (what stood in
    // the way was told).
    if (SceneStoredNow(id) == StoredNow::Unread)
        return;
    // A scene shown without a row (the rows read from the file at the name
    // lack it, as the user was told) keeps the pane and what was typed in
    // it: reading the rows again shows nothing new.
    if (gSelGridRow < 1 && fraScene->isVisible() && !id.isEmpty() && !RowsToReadAgain())
        return;
    // A scene no longer stored is shown as after its deletion: no row
    // selected.
    ChooseAgain(gSelGridRow >= 1 ? id : QString(), true);
}

void frmTacticsSubMenu::SelectTacticsRow()
{
    ErrEnter(QStringLiteral("0030-"));
    Guarded(kUnit, [this] {
        const short row = gSelGridRow;
        m_sceneDisplaced = false;
        m_chosenNotRead = false;
        m_loadSelected->stop();
        SceneRowToEdit(gSelListIndex);
        fraScene->setEnabled(false);
        fraScene->setVisible(true);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

        ErrStep(QStringLiteral("010"));
        const SceneSource source = SceneSourceOf(m_grid->TextMatrix(row, 19));
        LoadSelectedScene(source, m_grid->TextMatrix(row, 17));
        EnableRecordButtons(source == SceneSource::Own);

        ErrStep(QStringLiteral("020"));
        ShowSelectionFrames(row);
    });
}

void frmTacticsSubMenu::ShowSelectionFrames(short row)
{
    fraScene->setEnabled(true);
    fraPitch->setEnabled(true);
    txtWidth->setText(SingleToText(gSceneHeader.dt019));
    txtHeight->setText(SingleToText(gSceneHeader.dt020));
    fraPitch->setVisible(Val(m_grid->TextMatrix(row, 15)) > 1);
}

bool frmTacticsSubMenu::SceneLoadOfRowCanWait(short row) const
{
    return SceneLoadCanWait(SceneSourceOf(m_grid->TextMatrix(row, 19)), m_grid->TextMatrix(row, 17));
}

void frmTacticsSubMenu::SelectTacticsRowLater()
{
    ErrEnter(QStringLiteral("0030-"));
    Guarded(kUnit, [this] {
        const short row = gSelGridRow;
        SceneRowToEdit(gSelListIndex);
        fraScene->setVisible(true);
        EnableRecordButtons(SceneSourceOf(m_grid->TextMatrix(row, 19)) == SceneSource::Own);
        ShowSelectionFrames(row);
    });
    if (m_sceneDisplaced)
        m_loadSelected->start();
}

void frmTacticsSubMenu::LoadSelectedWhenIdle()
{
    if (m_unloaded || !m_sceneDisplaced || gSelGridRow < 1)
        return;
    if (!ReadAheadAllowed()) {
        // A question is open: after it (the button that asked has the
        // scene it acts on).
        if (isVisible())
            m_loadSelected->start();
        return;
    }
    TakeBackSelectedScene();
}

void frmTacticsSubMenu::EnableRecordButtons(bool own)
{
    btnCopy->setEnabled(true);
    for (QPushButton* b : {btnChange, btnDelete, btnOutput})
        b->setEnabled(own);
    btnSetSel->setEnabled(own);
}

void frmTacticsSubMenu::SceneRowToEdit(short n)
{
    SceneRowToEditData(n);
    ShowSceneTexts(gSceneHeader);
}

void frmTacticsSubMenu::ShowSceneTexts(const SceneHeader& h)
{
    txtJunjo->setText(FormatFixed(h.dt002, QStringLiteral("####0.00")));
    txtScene->setText(Trim(h.dt023));
    txtKadai->setText(Trim(h.dt024));
    const QString exp[5] = {h.dt025, h.dt026, h.dt027, h.dt028, h.dt029};
    const QString inf[5] = {h.dt037, h.dt038, h.dt039, h.dt040, h.dt041};
    for (int k = 0; k < 5; ++k) {
        txtExp[k]->setText(Trim(exp[k]));
        txtInf[k]->setText(Trim(inf[k]));
    }
}

// ---------------------------------------------------------------------------------------
// Scene records
// ---------------------------------------------------------------------------------------

void frmTacticsSubMenu::ShowStoredRow(short row, short n, bool boxes)
{
    if (row < 1 || row >= m_grid->Rows() || n < 1 || n > gSceneCount)
        return;
    const SceneListEntry& stored = gSceneList[n];
    const QString id = Trim(stored.Scene_ID);
    SceneListToGridRow(*m_grid, row, n);
    if (QTableWidgetItem* item = grdScene->item(row - 1, 0))
        item->setData(kListIndexRole, int(n));
    // The window's own copies of the entry: a row not made yet takes its
    // texts from there.
    for (auto& [i, listed] : m_listed)
        if (Trim(listed.Scene_ID) == id && (i == n || SceneSourceOf(listed.dt034) == SceneSource::Own))
            listed = stored;
    // The current header holds what was written, as the database keeps it.
    SceneHeader& h = gSceneHeader;
    if (Trim(h.Scene_ID) == id) {
        h.dt002 = stored.dt002;
        h.dt023 = stored.dt023;
        h.dt024 = stored.dt024;
        h.dt025 = stored.dt025;
        h.dt026 = stored.dt026;
        h.dt027 = stored.dt027;
        h.dt028 = stored.dt028;
        h.dt029 = stored.dt029;
        h.dt033 = stored.dt033;
        h.dt037 = stored.dt037;
        h.dt038 = stored.dt038;
        h.dt039 = stored.dt039;
        h.dt040 = stored.dt040;
        h.dt041 = stored.dt041;
    }
    // The number or the order may now be longer than the columns show.
    FitNumberColumns();
    if (boxes)
        ShowSceneTexts(stored);
}

void frmTacticsSubMenu::EditToSceneRecord()
{
    SceneHeader& h = gSceneHeader;
    h.dt023 = SqlSafeText(txtScene->text());
    h.dt024 = SqlSafeText(txtKadai->text());
    QString* exp[5] = {&h.dt025, &h.dt026, &h.dt027, &h.dt028, &h.dt029};
    QString* inf[5] = {&h.dt037, &h.dt038, &h.dt039, &h.dt040, &h.dt041};
    for (size_t k = 0; k < 5; ++k) {
        *exp[k] = SqlSafeText(txtExp[k]->text());
        *inf[k] = SqlSafeText(txtInf[k]->text());
    }
    h.dt002 = float(Val(txtJunjo->text()));
}

void frmTacticsSubMenu::EditToSceneRow(short row)
{
    if (row < 1 || row >= m_grid->Rows())
        return;
    const QLineEdit* boxes[13] = {txtJunjo,  txtScene,  txtKadai,  txtExp[0], txtExp[1], txtExp[2], txtExp[3],
                                  txtExp[4], txtInf[0], txtInf[1], txtInf[2], txtInf[3], txtInf[4]};
    for (int c = 1; c <= 13; ++c)
        m_grid->SetTextMatrix(row, c, boxes[c - 1]->text());
    const QString paragraph = QStringLiteral("\r\n\n");
    const QString line = QStringLiteral("\r\n");
    QStringList exp;
    for (const QLineEdit* e : txtExp)
        exp << Trim(e->text());
    m_grid->SetTextMatrix(row, kColSummary,
                          Trim(txtScene->text()) + paragraph + Trim(txtKadai->text()) + paragraph + exp.join(line));
    FitNumberColumns();
}

void frmTacticsSubMenu::btnAdd_Click()
{
    ResetOverlayFlags();
    fraScene->setVisible(false);
    fraPitch->setVisible(false);
    // The new scene replaces the selected one in memory: no row is selected
    // any more, so a click on the row highlighted until now loads it again.
    gSelGridRow = 0;
    gSelListIndex = 0;
    MarkGridRow(0);
    NewTacticsScene();
    // The player setup window names and staffs the new scene and saves it.
    gGamePlayerCaller = kName;
    if (forms::Show(QStringLiteral("frmGamePlayer")))
        hide();
}

void frmTacticsSubMenu::NewTacticsScene()
{
    gPitchView.gPitchOrientation = 0;
    gReadOnlyScene = 0;
    gDataSource = 1;
    gSceneOpenMode = 1;
    gSceneListStale = 0;
    gSceneDirty = 0;

    SceneHeader& h = gSceneHeader;
    h.Game_ID = PadTo(MakeGameId(), 35);
    h.Scene_ID = PadTo(QStringLiteral("GmSc") + NewUniqueId(), 35);
    h.dt001 = 0;
    h.dt002 = 0;
    h.dt032 = gSelCategoryKey;
    h.dt033 = gSelThemeList;
    h.dt023 = QStringLiteral("戦術-") + Trim(gSearchName) + u' ' + Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    h.dt024 = QStringLiteral("分析-") + Trim(gSearchSubject);
    // A new scene plays 5 s until its length is changed. The save takes the
    // length from the scene time, which otherwise still holds whatever the
    // list showed last (0 when no scene was shown yet).
    gSceneSeconds = 5.0;
    h.dt007 = gSceneSeconds;

    gTimePointRow = {};
    gPlayerMotionRow = {};
    gTeam1Size = 17;
    gTeam2Size = 17;
    PreparePlayerImages();
    ClearSceneData();
    // The default formation of the category, built under the new scene's id.
    BuildNewSceneDefault(gGameCategory);

    // Players without a shirt number get the numbers after the team's highest.
    for (SceneArray<PlayerHeaderRec>* roster : {&gTeam1Header, &gTeam2Header}) {
        short highest = 0;
        for (int p = 1; p <= 17; ++p)
            highest = std::max(highest, (*roster)[p].dt005);
        for (int p = 1; p <= 17; ++p) {
            if ((*roster)[p].dt005 == 0)
                (*roster)[p].dt005 = ++highest;
        }
    }
    gCurrentPoint = 0;
    LoadFramePieces();
}

void frmTacticsSubMenu::btnSetSel_Click()
{
    lstTactics->clear();
    btnTactics[0]->setEnabled(true);
    const QString themes = gSceneHeader.dt033;
    for (size_t o = 0; o < gTermOrderMap.size(); ++o) {
        const short n = gTermOrderMap[o];
        if (n < 0 || n >= short(gTermTable.size()))
            continue;
        const TermRec& term = gTermTable[size_t(n)];
        auto* item = new QListWidgetItem(Trim(term.TermTitle), lstTactics);
        item->setData(Qt::UserRole, int(n));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const QString key = Trim(term.TermKey);
        item->setCheckState(!key.isEmpty() && themes.contains(key, Qt::CaseSensitive) ? Qt::Checked : Qt::Unchecked);
    }
    lblSceneName->setText(txtScene->text());
    lblSceneKadai->setText(txtKadai->text());
    fraTactics->move(8, 4);
    fraTactics->raise();
    fraTactics->setVisible(true);
}

void frmTacticsSubMenu::btnTactics_Click(int index)
{
    // What the road tells is shown over the list as it shows the change.
    const HeldMessages toldOverTheChange;
    if (index == 0) {
        QStringList keys;
        for (int i = 0; i < lstTactics->count(); ++i) {
            const QListWidgetItem* item = lstTactics->item(i);
            if (item->checkState() == Qt::Checked)
                keys << Trim(gTermTable[size_t(item->data(Qt::UserRole).toInt())].TermKey);
        }
        if (!RowsFromFileAtName(gSceneHeader.Scene_ID, kSaveFailedMessage, true))
            return;
        const QString kept = gSceneHeader.dt033;
        gSceneHeader.dt033 = SqlSafeText(keys.join(u','));
        const FileFailureRoad road;
        int written = 0;
        bool storedNotLasting = false;
        if (!Guarded(kUnit, [&] {
                storedNotLasting = StoredNotLasting(kUnit, [&] { written = UpdateSceneKeywords(); });
            })) {
            gSceneHeader.dt033 = kept;
            MsgBox(SaveFailedMessage(), MsgButtons::Ok, kProgramTitle);
            ShowWhatIsStored();
            return;
        }
        if (storedNotLasting)
            MsgBox(SaveFailedMessage(), MsgButtons::Ok, kProgramTitle);
        else if (written == 0) {
            gSceneHeader.dt033 = kept;
            MsgBox(SceneNotStoredMessage(kSaveFailedMessage), MsgButtons::Ok, kProgramTitle);
            return;
        }
        // The row carries the new themes at once (the list entry read them back).
        if (RowListIndex(gSelGridRow) == gSelListIndex)
            ShowStoredRow(gSelGridRow, gSelListIndex, false);
        else if (gSelGridRow >= 1 && gSelGridRow < m_grid->Rows())
            m_grid->SetTextMatrix(gSelGridRow, 20, PadTo(gSceneHeader.dt033, 250));
    }
    fraTactics->setVisible(false);
}

void frmTacticsSubMenu::Command1_Click()
{
    SampleDataMake();
}

void frmTacticsSubMenu::btnChange_Click()
{
    // What the road tells is shown over the list as it shows the change.
    const HeldMessages toldOverTheChange;
    if (Trim(txtScene->text()).isEmpty()) {
        MsgBox(QStringLiteral("戦術分析の名称を入力してください。"), MsgButtons::Ok, kProgramTitle);
        return;
    }
    if (!StorableOrderText(txtJunjo->text())) {
        MsgBox(QStringLiteral("表示順序には -9999999 から 9999999 までの数値を入力してください。"), MsgButtons::Ok,
               kProgramTitle);
        txtJunjo->setFocus();
        return;
    }
    if (!RowsFromFileAtName(gSceneHeader.Scene_ID, kSaveFailedMessage, true))
        return;
    EditToSceneRecord();
    // Only the edited texts are written: the rest of the header in memory
    // is the list's copy with the defaults a selection fills in, not what
    // the scene's last save stored. The list entry reads the row back.
    int written = 0;
    bool storedNotLasting = false;
    const FileFailureRoad road;
    if (!Guarded(kUnit, [&] {
            storedNotLasting =
                StoredNotLasting(kUnit, [&] { written = UpdateSceneHeaderColumns(SceneListEditColumns()); });
        })) {
        // The user is told what stood in the way and where.
        MsgBox(SaveFailedMessage(), MsgButtons::Ok, kProgramTitle);
        ShowWhatIsStored();
        return;
    }
    if (storedNotLasting)
        MsgBox(SaveFailedMessage(), MsgButtons::Ok, kProgramTitle);
    else if (written == 0) {
        MsgBox(SceneNotStoredMessage(kSaveFailedMessage), MsgButtons::Ok, kProgramTitle);
        return;
    }
    // The row and the boxes show what was stored.
    if (RowListIndex(gSelGridRow) == gSelListIndex)
        ShowStoredRow(gSelGridRow, gSelListIndex, true);
    else
        EditToSceneRow(gSelGridRow);
}

void frmTacticsSubMenu::btnCopy_Click()
{
    // What the road tells is shown over the list as it shows the change.
    const HeldMessages toldOverTheChange;
    if (!RowsFromFileAtName(gSceneHeader.Scene_ID, kSaveFailedMessage, true) || CopyOfShownSceneRefused())
        return;
    const std::optional<QString> answer = Dialogs().Input(QStringLiteral("名称を入力してください"), QStringLiteral("戦術分析の名称"),
                                                          Trim(gSceneHeader.dt023) + QStringLiteral("のコピー"));
    const QString name = Trim(answer.value_or(QString()));
    if (name.isEmpty())
        return;
    // A copy that is not made leaves the scene shown as it was.
    const SceneHeader source = gSceneHeader;
    gSceneHeader.Game_ID = PadTo(MakeGameId(), 35);
    // A copy of a built-in scene gets scaling factors of its own, as every new scene does.
    if (gDataSource > 20)
        DrawScalingFactors();
    if (!AddSceneCopy(name)) {
        // A copy the database holds all the same (a step after its commit
        // failed) is the scene in memory: the list shows it chosen, as the
        // database holds it.
        if (Trim(gSceneHeader.Scene_ID) != Trim(source.Scene_ID)) {
            const SceneShownAgain again;
            ChooseAgain(gSceneHeader.Scene_ID, false);
            return;
        }
        gSceneHeader = source;
        ShowWhatIsStored();
        return;
    }
    gSelListIndex = short(gSceneListIndex);
    // The copy is an own scene of this area, as the list reads it back.
    gSceneHeader.dt034 = PadTo(QStringLiteral("Tactics"), 40);
    gSceneList[gSelListIndex].dt034 = gSceneHeader.dt034;
    m_grid->AddItem(QString::number(gSceneHeader.dt001));
    gSelGridRow = short(m_grid->Rows() - 1);
    SceneToGridRow(*m_grid, gSelGridRow);
    m_grid->SetTextMatrix(gSelGridRow, 45, QString::number(gSelListIndex));
    grdScene->item(gSelGridRow - 1, 0)->setData(kListIndexRole, int(gSelListIndex));
    ShowStoredRow(gSelGridRow, gSelListIndex, true);
    if (mGridMode == 1) {
        setRowHeight(gSelGridRow, kImageRowHeight);
        SetGrdScenePicture(gSelGridRow);
    }
    MarkGridRow(gSelGridRow);
    SelectTacticsRow();
}

void frmTacticsSubMenu::btnDelete_Click()
{
    // What the road tells is shown over the list as it shows the change.
    const HeldMessages toldOverTheChange;
    // A scene shown whose row the file at the name does not hold (a change
    // refused for that) is still the one the button is for.
    const bool shownWithoutRow = gSelGridRow < 1 && fraScene->isVisible() && !Trim(gSceneHeader.Scene_ID).isEmpty();
    if (!shownWithoutRow && (m_grid->Rows() < 2 || gSelGridRow < 1))
        return;
    if (!RowsFromFileAtName(gSceneHeader.Scene_ID, kDeleteFailedMessage, true))
        return;
    // The question names the scene of the highlighted row, the one deleted.
    const QString question = SceneQuestion(gSelGridRow >= 1 ? m_grid->TextMatrix(gSelGridRow, 2) : gSceneHeader.dt023,
                                           QStringLiteral("戦術分析データを削除してもよろしいですか？"));
    if (MsgBox(question, MsgButtons::YesNo, QStringLiteral("戦術分析")) != MsgResult::Yes)
        return;
    if (!DeleteSceneTold(gSceneHeader.Scene_ID)) {
        ShowWhatIsStored();
        return;
    }
    if (gSelGridRow < 1) {
        FillTacticsList();
    } else {
        QScopedValueRollback<bool> marking(m_markingRow, true);
        if (m_grid->Rows() == 2)
            m_grid->SetRows(1);
        else
            m_grid->RemoveRow(gSelGridRow);
    }
    m_readAheadSkipped.clear();
    FillRowsInSight();
    gSelGridRow = 0;
    MarkGridRow(0);
    if (mGridMode == 1)
        ShowVisibleThumbnails();
    fraScene->setVisible(false);
    fraPitch->setVisible(false);
}

void frmTacticsSubMenu::btnInput_Click()
{
    // What the road tells is shown over the list as it shows the change.
    const HeldMessages toldOverTheChange;
    if (MsgBox(QStringLiteral("戦術分析/デジタイズのファイルを読み込みますか？"), MsgButtons::YesNo) != MsgResult::Yes)
        return;
    const QString path = Dialogs().OpenFileName(QString(), gAnimeDataFolder, kCsvFilter);
    if (path.isEmpty())
        return;
    ResetOverlayFlags();
    // The read scene's row joins the rows of the file at the name.
    if (RowsToReadAgain())
        ChooseAgain(gSelGridRow >= 1 ? Trim(gSceneHeader.Scene_ID) : QString(), true);
    SceneTextImport target(*m_grid, {txtScene, txtKadai, txtExp, txtInf}, {fraScene, fraPitch});
    if (OpenDataFile(target, path) != 1) {
        ShowWhatIsStored();
        return;
    }
    // The read scene is the one in memory now.
    m_sceneDisplaced = false;
    m_chosenNotRead = false;
    m_loadSelected->stop();
    // The read scene gets its own list entry, so its row can be selected and
    // a board opens it.
    gSceneHeader.dt034 = PadTo(QStringLiteral("Tactics"), 40);
    gSelGridRow = short(m_grid->Rows() - 1);
    gSelListIndex = 0;
    // The boxes the store does not fill, until the stored row is read.
    ShowSceneTexts(gSceneHeader);
    if (Guarded(kUnit, [] {
            AppendSceneListEntry();
            ReadBackSceneEntries(gSceneHeader.Scene_ID);
        })) {
        gSceneListIndex = gSceneCount;
        gSelListIndex = gSceneCount;
        m_grid->SetTextMatrix(gSelGridRow, 45, QString::number(gSelListIndex));
        grdScene->item(gSelGridRow - 1, 0)->setData(kListIndexRole, int(gSelListIndex));
        // The row and the boxes show the scene as it was stored, as a later
        // selection of the row shows it.
        ShowStoredRow(gSelGridRow, gSelListIndex, true);
    }
    if (mGridMode == 1)
        setRowHeight(gSelGridRow, kImageRowHeight);
    // The read scene's row is the highlighted one: the buttons act on it.
    MarkGridRow(gSelGridRow);
    if (mGridMode == 1) {
        SetGrdScenePicture(gSelGridRow);
        ShowVisibleThumbnails();
        // The read scene is saved: in this view it is read back, as its
        // row's selection reads it, before anything acts on it.
        m_sceneDisplaced = true;
    }
    fraPitch->setEnabled(true);
    EnableRecordButtons(true);
    QString told = QStringLiteral("戦術分析のデータがメモリーに読み込まれました。");
    // A scene of sections is listed at the highest level only: said now, so
    // that it does not seem lost when this list is opened again.
    if (!ListHereShowsMarker(gSceneHeader.dt042))
        told += QStringLiteral("\r\n") + ListedElsewhereMessage();
    MsgBox(told, MsgButtons::Ok, kProgramTitle);
}

void frmTacticsSubMenu::btnOutput_Click()
{
    if (MsgBox(QStringLiteral("この戦術分析のデータをファイルに書き出しますか？"), MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // The scene name may hold characters no file name can.
    const QString proposed =
        gAnimeDataFolder + u'/' + PlainFileName(Trim(gSceneHeader.dt023) + u' ' + gStartDate + gStartTime)
        + FilterSuffix(kCsvFilter);
    // The file keeps the extension the read dialog looks for.
    const QString path = SaveFileChoice(QString(), proposed, kCsvFilter);
    if (!path.isEmpty())
        ExportDataFile(path, QStringLiteral("Tactics"));
}

// ---------------------------------------------------------------------------------------
// Pitch previews, colours and opening a board
// ---------------------------------------------------------------------------------------

void frmTacticsSubMenu::DrawPitchPreviews() { kv::DrawPitchPreviews(previewPanel(), gGameCategory); }

void frmTacticsSubMenu::DrawPitchColours() { kv::DrawPitchColours(previewPanel(), gGameCategory); }

PitchPreviewPanel frmTacticsSubMenu::previewPanel() const
{
    return {fraPitch, Label1, Picture1, Picture2, Label8, txtWidth, Label7, txtHeight, Frame1, Picture3};
}

void frmTacticsSubMenu::Picture3_Click(int index)
{
    gPitchColorScheme = short(index);
    DrawPitchPreviews();
}

void frmTacticsSubMenu::Picture1_Click() { OpenBoardFromSubMenu(0); }
void frmTacticsSubMenu::Picture2_Click() { OpenBoardFromSubMenu(1); }

void frmTacticsSubMenu::OpenBoardFromSubMenu(short layout)
{
    // The board opens the scene as the file at the name holds it.
    if (!RowsFromFileAtName(gSceneHeader.Scene_ID, kNotOpened, true))
        return;
    setEnabled(false);
    gSceneOpenMode = 2;
    gSceneListStale = 0;
    gSceneDirty = 0;
    if (!TakeTypedPitchSize(txtWidth->text(), txtHeight->text())) {
        setEnabled(true);
        return;
    }
    gPitchView.gPitchOrientation = layout;
    const bool editor = gOperationLevel == 1;
    const QString board = editor ? QStringLiteral("frmAnimationMake") : QStringLiteral("frmAnimationPitch");
    if (editor)
        gEditorCaller = kName;
    else
        gPitchViewerCaller = kName;
    QWidget* shown = nullptr;
    Guarded(kUnit, [&] {
        if (!forms::IsRegistered(board))
            return;
        // A board closed earlier but still loaded is loaded afresh.
        if (QWidget* old = forms::Find(board); old && !old->isVisible())
            forms::Unload(board);
        shown = forms::Show(board);
    });
    setEnabled(true);
    if (shown)
        hide();
}

// ---------------------------------------------------------------------------------------
// Thumbnails
// ---------------------------------------------------------------------------------------

void frmTacticsSubMenu::ShowAllThumbnails()
{
    setRowHeights(kImageRowHeight);
    ShowVisibleThumbnails();
}

void frmTacticsSubMenu::setRowHeights(int height)
{
    // Every row, and every row added later, as high as that.
    grdScene->verticalHeader()->setDefaultSectionSize(height);
    for (int r = 0; r < grdScene->rowCount(); ++r)
        if (grdScene->rowHeight(r) != height && !grdScene->isRowHidden(r))
            grdScene->setRowHeight(r, height);
    FillRowsInSight();
}

void frmTacticsSubMenu::FillRowsInSight()
{
    const auto [first, last] = RowsInSight();
    // Which way the rows moved: the reading ahead goes that way first.
    if (first != m_sightTop) {
        m_lastTop = m_sightTop;
        m_sightTop = first;
    }
    // The rows coming into sight read their scenes' headers in one go.
    QList<int> keys;
    for (int r = std::max<int>(first, 1); r <= last; ++r)
        if (const int key = m_grid->PendingRowKey(r); key >= 0)
            keys.append(key);
    completeListed(keys);
    m_grid->FillRows(first, last);
}

void frmTacticsSubMenu::completeListed(const QList<int>& keys)
{
    QList<SceneListEntry*> entries;
    for (int key : keys)
        if (key >= 0 && size_t(key) < m_listed.size() && m_listed[size_t(key)].second.keysOnly)
            entries.append(&m_listed[size_t(key)].second);
    if (entries.isEmpty())
        return;
    // A failed read leaves the rows with their numbers; the error is reported.
    Guarded(kUnit, [&] { CompleteSceneEntries(entries); });
    // The list's own entries, while they still name these scenes, are read too.
    for (int key : keys) {
        if (key < 0 || size_t(key) >= m_listed.size())
            continue;
        const auto& [i, listed] = m_listed[size_t(key)];
        if (listed.keysOnly || i < 1 || i > gSceneCount)
            continue;
        SceneListEntry& e = gSceneList[i];
        if (e.keysOnly && Trim(e.Scene_ID) == Trim(listed.Scene_ID))
            e = listed;
    }
}

std::pair<short, short> frmTacticsSubMenu::RowsInSight() const
{
    const int rows = grdScene->rowCount();
    if (rows == 0)
        return {short(0), short(-1)};
    // The grid's own height bounds its view also before it was first laid out.
    // The top is where the scroll bar puts it: after the rows changed height
    // (the display mode) the table moves its rows there only when it lays
    // them out again, and a scroll position counted in rows then stays as it
    // was, so no scroll tells of the rows that came into sight.
    const QHeaderView* side = grdScene->verticalHeader();
    int top = side->offset();
    if (grdScene->verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
        // Counted in rows: the table shows the row the scroll bar names at
        // the top (the last rows at the bottom, when scrolled to the end).
        const int named = std::clamp(grdScene->verticalScrollBar()->value(), 0, rows - 1);
        if (std::abs(top - side->sectionPosition(named)) >= std::max(side->sectionSize(named), 1))
            top = side->sectionPosition(named);
    }
    const int at = top - side->offset();
    const int first = std::max(side->logicalIndexAt(at), 0);
    int last = side->logicalIndexAt(at + std::max(grdScene->height(), grdScene->viewport()->height()));
    if (last < 0)
        last = rows - 1;
    return {short(first + 1), short(last + 1)};
}

void frmTacticsSubMenu::ShowVisibleThumbnails()
{
    const QScopedValueRollback<bool> drawing(m_drawingRows, true);
    const auto [first, last] = RowsInSight();
    // The rows may be read again while one is drawn (the store's wait
    // window lets paints through, and a paint draws the rows in sight):
    // no row beyond them.
    for (short r = first; r >= 1 && r <= last && r < m_grid->Rows(); ++r)
        SetGrdScenePicture(r);
}

bool frmTacticsSubMenu::RowReady(short row) const
{
    if (!m_grid->RowFilled(row))
        return false;
    if (mGridMode != 1)
        return true;
    const QTableWidgetItem* cell = grdScene->item(row - 1, kColPicture);
    return cell && !cell->data(kPictureRole).isNull();
}

bool frmTacticsSubMenu::SightComplete() const
{
    const auto [first, last] = RowsInSight();
    for (short r = std::max<short>(first, 1); r <= last; ++r)
        if (!RowReady(r))
            return false;
    return true;
}

bool frmTacticsSubMenu::ReadAheadAllowed() const
{
    // Only while the user looks at the list: a thumbnail replaces the scene
    // in memory, which a button's work (its question open) must keep.
    return m_loaded && !m_unloaded && isVisible() && isEnabled() && !m_markingRow && !m_readingRowsAgain
           && !m_drawingRows
           && !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

QList<short> frmTacticsSubMenu::RowsAhead() const
{
    const short rows = short(m_grid->Rows() - 1);
    const auto [first, last] = RowsInSight();
    QList<short> ahead;
    if (rows < 1 || last < first)
        return ahead;
    // Two pages on either side, the nearer rows first, the way the rows
    // last came being first; then the first and the last page (Ctrl+Home,
    // Ctrl+End).
    const int page = std::max(last - first + 1, 1);
    const bool down = m_lastTop <= first;
    for (int k = 1; k <= 2 * page; ++k) {
        const int below = last + k, above = first - k;
        for (int r : down ? std::array<int, 2>{below, above} : std::array<int, 2>{above, below})
            if (r >= 1 && r <= rows)
                ahead << short(r);
    }
    for (int k = 0; k < page; ++k) {
        if (k + 1 <= rows)
            ahead << short(k + 1);
        if (rows - k >= 1)
            ahead << short(rows - k);
    }
    return ahead;
}

QList<short> frmTacticsSubMenu::ImageRowsAhead() const
{
    const short rows = short(m_grid->Rows() - 1);
    const auto [first, last] = RowsInSight();
    QList<short> ahead;
    if (rows < 1 || last < first)
        return ahead;
    // The image view keeps the first row in sight (or the one after it, when
    // that one is cut) at its top, or shows its last page when that row is
    // on it; then its first and its last page.
    const int page = std::max(grdScene->viewport()->height(), grdScene->height()) / kImageRowHeight + 2;
    const int top = std::clamp<int>(first, 1, std::max(rows - page + 1, 1));
    for (int start : {top, 1, std::max(rows - page + 1, 1)})
        for (int r = start; r <= start + page && r <= rows; ++r)
            if (!ahead.contains(short(r)))
                ahead << short(r);
    return ahead;
}

void frmTacticsSubMenu::ReadAheadStep()
{
    if (!ReadAheadAllowed())
        return;
    QList<short> ahead = RowsAhead();
    // In the list view the thumbnails the image view would show first are
    // drawn too, so that choosing it finds them ready.
    const QList<short> pictured = mGridMode == 1 ? QList<short>() : ImageRowsAhead();
    ahead += pictured;
    const auto it = std::find_if(ahead.cbegin(), ahead.cend(), [&](short r) {
        if (m_readAheadSkipped.contains(r))
            return false;
        if (!RowReady(r))
            return true;
        const QTableWidgetItem* cell = pictured.contains(r) ? grdScene->item(r - 1, kColPicture) : nullptr;
        return pictured.contains(r) && (!cell || cell->data(kPictureRole).isNull());
    });
    if (it == ahead.cend() && !m_rowsOutdated) {
        // The rows were taken in whole: another file at the name is read
        // again from as the last one was.
        m_readAheadReadAgain = false;
        return;
    }
    // Nothing is read ahead from rows read from a file the user database no
    // longer has (another file put at its name, or the file written again):
    // they are read again from the file there first. Once only until a row
    // is read ahead from them: a file that does not settle at the name
    // leaves the rows to the user's next road.
    if (m_rowsOutdated || UserDatabaseGenerationNow() != m_rowsGeneration) {
        if (m_readAheadReadAgain)
            return;
        ReadRowsAgainKeepingChoice();
        m_readAheadReadAgain = true;
        m_readAhead->start();
        return;
    }
    m_readAheadReadAgain = false;
    const short row = *it;
    if (!m_grid->RowFilled(row)) {
        // The rows ahead not read yet read their scenes' headers in one go.
        QList<int> keys;
        for (short r : ahead)
            if (const int key = m_grid->PendingRowKey(r); key >= 0)
                keys.append(key);
        completeListed(keys);
        m_grid->FillRows(row, row);
    } else if (SceneSourceOf(m_grid->TextMatrix(row, 19)) == SceneSource::Builtin) {
        // A built-in scene's picture builds the whole scene in memory: it is
        // drawn when its row comes into sight.
        m_readAheadSkipped.insert(row);
    } else {
        SetGrdScenePicture(row);
        // A picture that cannot be drawn is tried again when its row comes
        // into sight, not over and over while the user looks.
        const QTableWidgetItem* cell = grdScene->item(row - 1, kColPicture);
        if (!cell || cell->data(kPictureRole).isNull())
            m_readAheadSkipped.insert(row);
    }
    // One row at a time: the user's next key or click waits for one row
    // at most.
    m_readAhead->start();
}

bool frmTacticsSubMenu::TakeBackSelectedScene()
{
    m_loadSelected->stop();
    if (!m_sceneDisplaced)
        return true;
    m_sceneDisplaced = false;
    const bool chosen = std::exchange(m_chosenNotRead, false);
    if (gSelGridRow < 1 || gSelListIndex < 1 || RowListIndex(gSelGridRow) != gSelListIndex)
        return true;
    const short row = gSelGridRow;
    // The chosen scene read back after thumbnails took its place: a read in
    // part was told when it was chosen. The scene of a row the keys stopped
    // on is read for that choice, and told as a click's read is.
    std::optional<SceneShownAgain> again;
    if (!chosen)
        again.emplace();
    const bool loaded = Guarded(kUnit, [&] {
        SceneRowToEditData(gSelListIndex);
        LoadSelectedScene(SceneSourceOf(m_grid->TextMatrix(row, 19)), m_grid->TextMatrix(row, 17));
    });
    // As after a failed selection: nothing acts on the scene until a row
    // is chosen again (a press whose control is disabled now clicks nothing).
    if (!loaded) {
        fraScene->setEnabled(false);
        fraPitch->setEnabled(false);
        btnTactics[0]->setEnabled(false);
    }
    return loaded;
}

void frmTacticsSubMenu::MarkGridRow(short row)
{
    m_markingRow = true;
    const bool valid = row >= 1 && row <= grdScene->rowCount();
    if (valid)
        grdScene->setCurrentCell(row - 1, 0);
    else
        grdScene->selectionModel()->clear();
    m_markingRow = false;
    if (valid) {
        // Rows added just now count for the scroll range.
        grdScene->doItemsLayout();
        grdScene->scrollTo(grdScene->model()->index(row - 1, 0));
    }
    // Marking the row may have scrolled the grid (also while the highlight
    // moved, when scrolling draws nothing): the rows now in sight get their
    // cells and thumbnails.
    FillRowsInSight();
    if (mGridMode == 1)
        ShowVisibleThumbnails();
}

void frmTacticsSubMenu::CurrentRowMoved(int tableRow)
{
    if (m_markingRow || tableRow < 0 || TableGridCells::GridRowOf(tableRow) == gSelGridRow)
        return;
    // The grid took the focus without a current row (the rows were read
    // again) and made its first row current, for the keys to go on from:
    // nothing is chosen or highlighted by that.
    if (static_cast<const MoveNotingTable*>(grdScene)->focusMoving)
        return;
    // Keys page through the rows: each row they pass shows its record, and
    // the scene of the row they stop on is loaded.
    const short row = short(TableGridCells::GridRowOf(tableRow));
    const short n = RowListIndex(row);
    if (!static_cast<const MoveNotingTable*>(grdScene)->keyMoving || m_grid->Rows() < 2 || n == 0
        || !SceneLoadOfRowCanWait(row) || RowsToReadAgain()) {
        grdScene_Click();
        return;
    }
    ResetOverlayFlags();
    gSelGridRow = row;
    gSelListIndex = n;
    m_sceneDisplaced = true;
    m_chosenNotRead = true;
    SelectTacticsRowLater();
}

short frmTacticsSubMenu::HighlightedRow() const
{
    const QModelIndexList marked = grdScene->selectionModel()->selectedRows();
    return marked.size() == 1 ? short(TableGridCells::GridRowOf(marked.first().row())) : 0;
}

void frmTacticsSubMenu::HighlightAfterKey()
{
    if (m_unloaded || m_markingRow || HighlightedRow() == gSelGridRow)
        return;
    // A key that highlights the row the grid made current on taking the
    // focus without moving to another (End or Right on it) chooses it, as a
    // key that moves to a row does.
    const short shown = HighlightedRow();
    if (shown >= 1 && TableGridCells::GridRowOf(grdScene->currentRow()) == shown)
        CurrentRowMoved(grdScene->currentRow());
    // A key that took the highlight off the chosen row (Ctrl+Space), or a
    // row that was not chosen: the highlight goes back to the chosen row.
    if (!m_unloaded && HighlightedRow() != gSelGridRow)
        MarkGridRow(gSelGridRow);
}

void frmTacticsSubMenu::ReselectAfterThumbnails()
{
    if (gSelGridRow < 1 || RowListIndex(gSelGridRow) != gSelListIndex || gSelListIndex < 1)
        return;
    // The boxes show the stored record again; the scene, when a built-in
    // thumbnail replaced it in memory, is read again when it is next used.
    if (SceneLoadOfRowCanWait(gSelGridRow))
        SelectTacticsRowLater();
    else
        SelectTacticsRow();
}

void frmTacticsSubMenu::SetGrdScenePicture(short row)
{
    ErrEnter(QStringLiteral("0040-"));
    Guarded(kUnit, [&] {
        const SceneSource source = SceneSourceOf(m_grid->TextMatrix(row, 19));
        const QString id = m_grid->TextMatrix(row, 17);
        const QString fx = m_grid->TextMatrix(row, 35), fy = m_grid->TextMatrix(row, 36),
                      ff = m_grid->TextMatrix(row, 37);
        const unsigned readings = m_rowsReadings;
        const ThumbnailKey key = ThumbnailKeyOf(source, id, fx, fy, ff);
        // The rows were read again meanwhile: this row's texts are gone.
        if (readings != m_rowsReadings)
            return;
        // An own scene's picture comes only from rows read from the file now
        // at the name: rows read from another are read again first (by the
        // reading ahead, when the window is idle).
        if (source == SceneSource::Own && key.file != m_rowsGeneration) {
            m_rowsOutdated = true;
            m_readAhead->start();
            return;
        }
        const QString tag = key.scene + u'#' + QString::number(key.revision);
        if (const QImage kept = m_thumbnails.Find(key); !kept.isNull()) {
            fraScene->setEnabled(true);
            placeRowPicture(row, kept, tag);
            return;
        }
        // The chosen scene stays in memory: what the drawing reads into it
        // is put back, also when the picture fails. A built-in scene is built
        // whole to be drawn, more than is put back: the chosen scene is read
        // again before anything acts on it.
        const ThumbnailScratch scratch;
        if (source == SceneSource::Builtin)
            m_sceneDisplaced = true;
        ThumbnailPositions(source, id, float(Val(fx)), float(Val(fy)), float(Val(ff)));
        fraScene->setEnabled(true);
        if (SetGrdSceneCellPicture(row)) {
            m_thumbnails.Keep(key, Picture4->Canvas().Image().copy());
            if (QTableWidgetItem* cell = grdScene->item(row - 1, kColPicture))
                cell->setData(kPictureTagRole, tag);
        }
    });
}

bool frmTacticsSubMenu::SetGrdSceneCellPicture(short row)
{
    const short kept = gPitchColorScheme;
    const bool drawn = Guarded(kUnit, [&] {
        gLineWidths.gPitchLineWidth = 1;
        gPitchView.gPitchOrientation = 0;
        gPitchColorScheme = 0;
        PictureCanvas& c = Picture4->Canvas();
        TakePictureSizes(c);
        c.FillStyle = PictureCanvas::FillTransparent;
        SetPitchColors(c);
        c.Cls();
        switch (gGameCategory) {
        case 3: DrawBeachPitch(c); break;
        case 5: DrawFutsalPitch(c); break;
        case 8: DrawEightPitch(c); break;
        case 11:
            FitElevenPitch();
            DrawSoccerPitchH(c);
            break;
        default: break;
        }
        DrawThumbnailPieces(c);
        ++m_thumbnailsDrawn;
        placeRowPicture(row, c.Image(), QString());
    });
    gPitchColorScheme = kept;
    return drawn;
}

void frmTacticsSubMenu::placeRowPicture(short row, const QImage& picture, const QString& tag)
{
    QTableWidgetItem* cell = grdScene->item(row - 1, kColPicture);
    if (cell && !tag.isEmpty() && cell->data(kPictureTagRole).toString() == tag
        && !cell->data(kPictureRole).isNull())
        return;
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        grdScene->setItem(row - 1, kColPicture, cell);
    }
    cell->setData(kPictureTagRole, tag);
    cell->setData(kPictureRole, QPixmap::fromImage(picture));
}

QImage frmTacticsSubMenu::RowPicture(short row) const
{
    if (row < 1 || row > grdScene->rowCount())
        return {};
    const QTableWidgetItem* cell = grdScene->item(row - 1, kColPicture);
    return cell ? cell->data(kPictureRole).value<QPixmap>().toImage() : QImage();
}

// ---------------------------------------------------------------------------------------
// Help panel
// ---------------------------------------------------------------------------------------

void frmTacticsSubMenu::btnHelp_Click(int index) { HelpFrameToggle(fraHelp, index); }

void frmTacticsSubMenu::cmbHelp_Click() { rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), mHelpKey)); }

bool frmTacticsSubMenu::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == fraHelp && FrameDragEvent(fraHelp, e))
        return true;
    if (watched == grdScene->viewport() && e->type() == QEvent::MouseButtonPress)
        m_rowsReadingsAtPress = m_rowsReadings;
    if (watched == grdScene->viewport() && e->type() == QEvent::Paint && m_loaded && !m_unloaded) {
        // Rows painted without their cells or thumbnail (a road that moved
        // the rows without a scroll) get them at once after this paint.
        if (!m_sightPosted && !SightComplete()) {
            m_sightPosted = true;
            QTimer::singleShot(0, this, [this] {
                m_sightPosted = false;
                if (!ReadAheadAllowed())
                    return;
                FillRowsInSight();
                if (mGridMode == 1)
                    ShowVisibleThumbnails();
            });
        }
        if (!m_readAhead->isActive())
            m_readAhead->start();
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
