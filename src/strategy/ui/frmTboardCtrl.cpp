#include "strategy/ui/frmTboardCtrl.h"

#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "app/TextHelpers.h"
#include "app/ui/HelpPanel.h"
#include "board/DisplayFlags.h"
#include "board/PitchSizeEntry.h"
#include "board/ui/PanelDrag.h"
#include "platform/FileFailure.h"
#include "platform/Dialogs.h"
#include "platform/DialogScopes.h"
#include "platform/SafeSave.h"
#include "platform/Text.h"
#include "platform/ui/CaptionHeader.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "scene/SceneIds.h"
#include "scene/SceneState.h"
#include "store/DataFileExport.h"
#include "store/DataFileImport.h"
#include "store/DatabaseFiles.h"
#include "store/SampleDataMake.h"
#include "store/SceneGridRows.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneLoad.h"
#include "store/SceneList.h"
#include "store/SceneSchema.h"
#include "store/SceneSave.h"
#include "store/ui/ListNotice.h"
#include "store/ui/SceneTextImport.h"
#include "store/ui/MoveNotingTable.h"
#include "store/ui/TableGridCells.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>

namespace kv {

namespace {

const QString kUnit = QStringLiteral("f0300-");
const QString kName = QStringLiteral("frmTboardCtrl");
const QString kBoard = QStringLiteral("frmSimpleTboard");
const QString kPlayerSetup = QStringLiteral("frmGamePlayer");
const QString kCsvFilter = QStringLiteral("CSV (*.csv)");
const QString kNotOpened = QStringLiteral("作戦図を開けませんでした。");
constexpr int kListIndexRole = Qt::UserRole + 1;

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

// Captions and widths (twips) of the grid columns that have them.
struct GridColumn {
    int col;
    const char* caption;
    int width;
};
const GridColumn kGridColumns[] = {
    {0, "No", 0},          {1, "順序", 800},        {2, "作戦図の名称", 5000}, {3, "テーマ", 4000},
    {4, "説明１", 1000},   {5, "説明２", 1000},     {6, "説明３", 1000},       {7, "説明４", 1000},
    {8, "説明５", 1000},   {9, "課題１", 1000},     {10, "課題２", 1000},      {11, "課題３", 1000},
    {12, "備考１", 1000},  {13, "備考２", 1000},    {14, "時間", 0},           {15, "ポイント数", 0},
    {16, "試合ID", 0},     {17, "シーンID", 0},     {18, "パターン", 0},       {19, "区分", 0},
    {20, "選択語句", 0},   {21, "背景画", 0},       {22, "イラスト画", 0},     {23, "アニメーション", 0},
    {24, "ビデオファイル", 0}, {25, "ビデオIN点", 0},
};

}  // namespace

frmTboardCtrl::frmTboardCtrl(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    setAttribute(Qt::WA_DeleteOnClose, true);
    build();
    Form_Load();
}

frmTboardCtrl::~frmTboardCtrl() { delete m_grid; }

TableGridCells& frmTboardCtrl::Grid() { return *m_grid; }

void frmTboardCtrl::build()
{
    setWindowTitle(QStringLiteral("作戦図データ"));
    setFixedSize(15240 / gTwipsPerPixel, 10530 / gTwipsPerPixel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 64, 64));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    // Top bar.
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("作戦図データ"), this, TwipsRect(240, 180, 3000, 420));
    QFont head = Label2->font();
    head.setPointSize(14);
    head.setBold(true);
    Label2->setFont(head);
    btnAdd = makeButton(QStringLiteral("btnAdd"), QStringLiteral("新規に作成する"), this, TwipsRect(6840, 150, 1800, 450));
    btnInput = makeButton(QStringLiteral("btnInput"), QStringLiteral("ファイルから入力"), this, TwipsRect(8760, 150, 1800, 450));
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("元データ作成"), this, TwipsRect(10680, 150, 1200, 450));
    Command1->setVisible(false);
    btnHelp[0] = makeButton(Indexed("btnHelp", 0), QStringLiteral("ヘルプ"), this, TwipsRect(12120, 150, 1320, 450));
    btnHelp[0]->setToolTip(QStringLiteral("説明を表示します。"));
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("終了"), this, TwipsRect(13560, 150, 1320, 450));
    Command4->setToolTip(QStringLiteral("終了します。"));
    connect(btnAdd, &QPushButton::clicked, this, &frmTboardCtrl::btnAdd_Click);
    connect(btnInput, &QPushButton::clicked, this, &frmTboardCtrl::btnInput_Click);
    connect(Command1, &QPushButton::clicked, this, &frmTboardCtrl::Command1_Click);
    connect(btnHelp[0], &QPushButton::clicked, this, [this] { btnHelp_Click(0); });
    connect(Command4, &QPushButton::clicked, this, &frmTboardCtrl::Command4_Click);

    // Diagram grid.
    fraSceneGrid = makeFrame(QStringLiteral("fraSceneGrid"), QStringLiteral("作戦図データの一覧表"), this,
                             TwipsRect(120, 720, 8115, 9675));
    grdScene = new MoveNotingTable(fraSceneGrid);
    grdScene->setObjectName(QStringLiteral("grdScene"));
    grdScene->setGeometry(TwipsRect(180, 330, 7755, 9225));
    grdScene->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdScene->setSelectionMode(QAbstractItemView::SingleSelection);
    grdScene->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdScene->verticalHeader()->setVisible(false);
    // The captions are never highlighted; one whose column reaches past the
    // grid's edge stays readable in the part in sight.
    grdScene->setHorizontalHeader(new CaptionHeader(Qt::Horizontal, grdScene));
    grdScene->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The selected row stays marked when the grid loses the focus.
    QPalette gp = grdScene->palette();
    gp.setColor(QPalette::Inactive, QPalette::Highlight, gp.color(QPalette::Active, QPalette::Highlight));
    gp.setColor(QPalette::Inactive, QPalette::HighlightedText, gp.color(QPalette::Active, QPalette::HighlightedText));
    grdScene->setPalette(gp);
    m_grid = new TableGridCells(grdScene);
    connect(grdScene, &QTableWidget::cellClicked, this, [this](int, int) { grdScene_Click(); });
    // The boxes, the buttons and the pitch follow the highlight also when the
    // keys or a drag of the mouse move it; the rows this window marks itself
    // (filling the list, a copy, a read file) load nothing here.
    const auto followHighlight = [this] {
        if (!static_cast<const MoveNotingTable*>(grdScene)->UserMoving())
            return;
        const int row = TableGridCells::GridRowOf(grdScene->currentRow());
        if (row >= 1 && (row != gSceneGridRow || !fraScene->isVisible()))
            grdScene_Click();
        else if (row >= 1 && !grdScene->selectionModel()->hasSelection())
            grdScene->selectRow(row - 1);  // Ctrl+Space: the chosen row stays highlighted
    };
    connect(grdScene->selectionModel(), &QItemSelectionModel::currentRowChanged, this, followHighlight);
    connect(grdScene->selectionModel(), &QItemSelectionModel::selectionChanged, this, followHighlight);

    // Pitch previews and colours.
    pitch = BuildPitchPreviewPanel(this, TwipsRect(8400, 720, 6720, 2460), QStringLiteral("作戦図画面へ移ります"));
    connect(pitch.Picture1, &PictureBox::MouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, float, float) { Picture1_Click(); });
    connect(pitch.Picture2, &PictureBox::MouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, float, float) { Picture2_Click(); });
    // The darker schemes stand in the top row here.
    const int topRow = pitch.Picture3[0]->y(), bottomRow = pitch.Picture3[2]->y();
    for (int i = 0; i < 4; ++i)
        pitch.Picture3[size_t(i)]->move(pitch.Picture3[size_t(i)]->x(), i >= 2 ? topRow : bottomRow);
    for (int i = 0; i < 4; ++i)
        connect(pitch.Picture3[size_t(i)], &PictureBox::MouseUp, this,
                [this, i](Qt::MouseButton, Qt::KeyboardModifiers, float, float) { Picture3_Click(i); });

    // Diagram texts and record buttons.
    fraScene = makeFrame(QStringLiteral("fraScene"), QStringLiteral("作戦図データ"), this, TwipsRect(8400, 3240, 6720, 7155));
    const int labelW = 64, editL = 76, editW = 360, rowH = 24;
    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("名称"), fraScene, {8, 26, labelW, 20});
    txtScene = makeEdit(QStringLiteral("txtScene"), fraScene, {editL, 24, editW, 22});
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("テーマ"), fraScene, {8, 54, labelW, 20});
    txtKadai = makeEdit(QStringLiteral("txtKadai"), fraScene, {editL, 52, editW, 22});
    Label12 = makeLabel(QStringLiteral("Label12"), QStringLiteral("順序"), fraScene, {8, 82, labelW, 20});
    txtJunjo = makeEdit(QStringLiteral("txtJunjo"), fraScene, {editL, 80, 90, 22});
    txtJunjo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtJunjo->setText(QStringLiteral("0.00"));
    lblExp = makeLabel(QStringLiteral("lblExp"), QStringLiteral("説明"), fraScene, {8, 114, labelW, 20});
    for (int k = 0; k < 5; ++k)
        txtExp[size_t(k)] = makeEdit(Indexed("txtExp", k), fraScene, {editL, 112 + k * rowH, editW, 22});
    lblInf[0] = makeLabel(Indexed("lblInf", 0), QStringLiteral("課題"), fraScene, {8, 242, labelW, 20});
    for (int k = 0; k < 3; ++k)
        txtInf[size_t(k)] = makeEdit(Indexed("txtInf", k), fraScene, {editL, 240 + k * rowH, editW, 22});
    lblInf[3] = makeLabel(Indexed("lblInf", 3), QStringLiteral("備考"), fraScene, {8, 322, labelW, 20});
    for (int k = 3; k < 5; ++k)
        txtInf[size_t(k)] = makeEdit(Indexed("txtInf", k), fraScene, {editL, 320 + (k - 3) * rowH, editW, 22});
    btnChange = makeButton(QStringLiteral("btnChange"), QStringLiteral("変更"), fraScene, {8, 400, 100, 34});
    btnChange->setToolTip(QStringLiteral("アニメーションの基本データを変更します。"));
    btnDelete = makeButton(QStringLiteral("btnDelete"), QStringLiteral("削除"), fraScene, {114, 400, 100, 34});
    btnDelete->setToolTip(QStringLiteral("アニメーションを削除します。"));
    btnCopy = makeButton(QStringLiteral("btnCopy"), QStringLiteral("複製"), fraScene, {220, 400, 100, 34});
    btnCopy->setToolTip(QStringLiteral("アニメーションを追加します。"));
    btnOutput = makeButton(QStringLiteral("btnOutput"), QStringLiteral("ファイルに出力"), fraScene, {326, 400, 110, 34});
    btnChange->setEnabled(false);
    btnDelete->setEnabled(false);
    connect(btnChange, &QPushButton::clicked, this, &frmTboardCtrl::btnChange_Click);
    connect(btnDelete, &QPushButton::clicked, this, &frmTboardCtrl::btnDelete_Click);
    connect(btnCopy, &QPushButton::clicked, this, &frmTboardCtrl::btnCopy_Click);
    connect(btnOutput, &QPushButton::clicked, this, &frmTboardCtrl::btnOutput_Click);
    fraScene->setVisible(false);

    // Help panel.
    const HelpPanelControls help = BuildHelpPanel(this, QStringLiteral("Label25"));
    fraHelp = help.fraHelp;
    Label25 = help.itemLabel;
    cmbHelp = help.cmbHelp;
    btnHelp[1] = help.hideButton;
    rtfSetumei = help.rtfSetumei;
    connect(cmbHelp, &QComboBox::activated, this, [this](int) { cmbHelp_Click(); });
    connect(btnHelp[1], &QPushButton::clicked, this, [this] { btnHelp_Click(1); });
}

// ---------------------------------------------------------------------------------------
// Life of the window
// ---------------------------------------------------------------------------------------

void frmTboardCtrl::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("Sakusen");
        gBoardCaller = kName;
        forms::PlaceTopLeft(this);

        // A new diagram is named and staffed in the player setup window; the
        // previews open the strategy board. Either is offered once it exists.
        btnAdd->setEnabled(forms::IsRegistered(kPlayerSetup));
        for (PictureBox* p : {pitch.Picture1, pitch.Picture2})
            p->setEnabled(forms::IsRegistered(kBoard));

        ErrStep(QStringLiteral("010"));
        DataSelectPitchSize(gGameCategory);
        pitch.txtWidth->setText(SingleToText(gPitchLength));
        pitch.txtHeight->setText(SingleToText(gPitchWidth));
        DrawPitchColours(pitch, gGameCategory);
        DrawPitchPreviews(pitch, gGameCategory);

        ErrStep(QStringLiteral("020"));
        mHelpKey = kName;
        HelpPanelStart(fraHelp, cmbHelp, rtfSetumei, mHelpKey);

        ErrStep(QStringLiteral("030"));
        gSelCategoryKey = QStringLiteral("Tboard");
        gSelThemeList = QStringLiteral("Tboard");
        GridSceneFormat();
        // Each opening of the list tells when the own diagrams cannot be read.
        ForgetOwnScenesNotListedTold();
        FillSceneGrid();
    });
    m_loaded = true;
}

void frmTboardCtrl::Form_Activate()
{
    ErrEnter(QStringLiteral("0020-"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("Sakusen");
        // Rows read from a file the user database no longer has are read
        // again, as after a save that moved rows.
        if (gSceneListStale == 1 || RowsToReadAgain()) {
            // Reading the list replaces the header in memory: the id of the
            // diagram just saved is taken first.
            const QString saved = gSceneHeader.Scene_ID;
            FillSceneGrid();
            // The rows are new: the diagram just saved is selected and shown
            // when it is listed; else nothing is shown.
            const short row = RowOfScene(saved);
            if (row >= 1) {
                ClickRow(row);
            } else {
                fraScene->setVisible(false);
                pitch.fraPitch->setVisible(false);
            }
        } else if (gSceneGridRow >= 1) {
            // Back from a board: the row and the edit boxes show what its
            // saves stored (the list entry read it back), never what the
            // row showed before.
            const short row = gSceneGridRow;
            const short n = RowListIndex(row);
            if (n >= 1 && n <= gSceneCount && Trim(gSceneList[n].Scene_ID) == Trim(m_grid->TextMatrix(row, 17))) {
                SceneListToGridRow(*m_grid, row, n);
                SetRowListIndex(row, n);
                AlignRow(row);
                FitOrderColumn();
                if (fraScene->isVisible()) {
                    const SceneShownAgain again;
                    ClickRow(row);
                }
            }
        }
        gSceneListStale = 0;
        gSceneDirty = 0;
    });
}

bool frmTboardCtrl::event(QEvent* e)
{
    // Shown again by the board or the player setup: the window is active again.
    if (e->type() == QEvent::Show && m_loaded && !m_unloaded) {
        Form_Activate();
        TellOwnScenesNotListedOver(this);
    }
    return QWidget::event(e);
}

void frmTboardCtrl::Command4_Click() { close(); }

void frmTboardCtrl::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (forms::IsLoaded(kPlayerSetup)) {
        gGamePlayerCaller = QStringLiteral("FormUnloadProc");
        forms::Unload(kPlayerSetup);
    }
    forms::Show(QStringLiteral("frmMainMenu"));
}

void frmTboardCtrl::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

// ---------------------------------------------------------------------------------------
// The grid
// ---------------------------------------------------------------------------------------

void frmTboardCtrl::GridSceneFormat()
{
    m_grid->SetCols(kSceneGridColumns);
    m_grid->SetRows(1);
    for (int c = 0; c < kSceneGridColumns; ++c) {
        grdScene->setColumnHidden(c, true);
        m_grid->SetTextMatrix(0, c, QString());
    }
    for (const GridColumn& column : kGridColumns) {
        m_grid->SetTextMatrix(0, column.col, QString::fromUtf8(column.caption));
        if (column.width > 0) {
            grdScene->setColumnHidden(column.col, false);
            grdScene->setColumnWidth(column.col, column.width / gTwipsPerPixel);
        }
    }
}

void frmTboardCtrl::AlignRow(short row)
{
    for (int c = 0; c <= 24; ++c) {
        if (QTableWidgetItem* item = grdScene->item(row - 1, c))
            item->setTextAlignment(c == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void frmTboardCtrl::FillSceneGrid()
{
    // Reading the list builds the samples' headers in memory: the diagram
    // in memory stays the one the window shows, so that a road taken next
    // (削除's question, 複製's name) names the diagram the pane shows.
    const SceneHeader shown = gSceneHeader;
    const QList<short> listed = GatherTboardList();
    gSceneHeader = shown;
    m_rowsGeneration = UserDatabaseGeneration();
    m_ownLeftOut = OwnScenesLeftOut();
    // Own scenes that could not be read are told over the list.
    TellOwnScenesNotListedOver(this);
    m_grid->SetRows(1);
    gSceneGridRow = 0;
    for (short i : listed) {
        m_grid->AddItem(QString::number(gSceneList[i].dt001));
        const short r = short(m_grid->Rows() - 1);
        SceneListToGridRow(*m_grid, r, i);
        SetRowListIndex(r, i);
        AlignRow(r);
    }
    FitOrderColumn();
}

void frmTboardCtrl::FitOrderColumn()
{
    // The order column is as wide as its longest order needs (an order may
    // have seven digits and two decimals), never narrower than set.
    const QFontMetrics cells = grdScene->fontMetrics();
    int needs = kGridColumns[1].width / gTwipsPerPixel;
    for (int r = 0; r < grdScene->rowCount(); ++r)
        if (const QTableWidgetItem* item = grdScene->item(r, 1))
            needs = std::max(needs, cells.horizontalAdvance(item->text()) + 14);
    grdScene->setColumnWidth(1, needs);
}

bool frmTboardCtrl::RowsToReadAgain() const { return ListRowsToReadAgain(m_rowsGeneration, m_ownLeftOut); }

short frmTboardCtrl::RowListIndex(short row) const
{
    if (row < 1 || row > grdScene->rowCount())
        return 0;
    const QTableWidgetItem* item = grdScene->item(row - 1, 0);
    bool ok = false;
    const int n = item ? item->data(kListIndexRole).toInt(&ok) : 0;
    return ok ? short(n) : short(0);
}

short frmTboardCtrl::RowOfScene(const QString& sceneId) const
{
    const QString id = Trim(sceneId);
    if (id.isEmpty())
        return 0;
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (Trim(m_grid->TextMatrix(r, 17)) == id)
            return short(r);
    return 0;
}

void frmTboardCtrl::SetRowListIndex(short row, short index)
{
    if (QTableWidgetItem* item = grdScene->item(row - 1, 0))
        item->setData(kListIndexRole, int(index));
}

// ---------------------------------------------------------------------------------------
// Choosing a row
// ---------------------------------------------------------------------------------------

void frmTboardCtrl::ClickRow(short row)
{
    if (row >= 1 && row <= grdScene->rowCount())
        grdScene->setCurrentCell(row - 1, 2);
    grdScene_Click();
}

void frmTboardCtrl::grdScene_Click()
{
    if (m_grid->Rows() < 2)
        return;
    const int current = TableGridCells::GridRowOf(grdScene->currentRow());
    if (current < 1)
        return;
    // A row read from a file the database no longer has, or of an own
    // diagram no longer stored, is not opened: the rows are read again and
    // the diagram opened from the file at the name, when it holds it.
    const QString id = Trim(m_grid->TextMatrix(current, 17));
    const bool gone =
        TboardKindOf(m_grid->TextMatrix(current, 19)) == TboardKind::Own && SceneStoredNow(id) == StoredNow::No;
    if (gone || RowsToReadAgain()) {
        if (!ChooseAgain(id, false)) {
            fraScene->setVisible(false);
            pitch.fraPitch->setVisible(false);
            MsgBox(SceneNotStoredMessage(kNotOpened), MsgButtons::Ok, kProgramTitle);
        }
        return;
    }
    ErrEnter(QStringLiteral("0030-"));
    Guarded(kUnit, [this, current] {
        ResetOverlayFlags();
        gSceneGridRow = short(current);
        // The chosen row is the highlighted one (a Ctrl+click takes the
        // highlight away from a row, not the choice).
        if (!grdScene->selectionModel()->isRowSelected(current - 1))
            grdScene->selectRow(current - 1);
        SceneRowToEdit(gSceneGridRow);
        ErrStep(QStringLiteral("010"));
        const TboardKind kind = TboardKindOf(m_grid->TextMatrix(gSceneGridRow, 19));
        LoadTboardScene(kind, m_grid->TextMatrix(gSceneGridRow, 17));
        SetRecordButtons(TboardButtonsFor(kind));
        ErrStep(QStringLiteral("020"));
        pitch.txtWidth->setText(SingleToText(gPitchLength));
        pitch.txtHeight->setText(SingleToText(gPitchWidth));
        fraScene->setVisible(true);
        pitch.fraPitch->setVisible(true);
    });
}

void frmTboardCtrl::SceneRowToEdit(short row)
{
    TboardRowToHeader(*m_grid, row, RowListIndex(row));
    // The grid shows the order with one decimal; the box shows the order of
    // the header just taken (the stored one), so that a change of another
    // field does not round it.
    txtJunjo->setText(FormatFixed(gSceneHeader.dt002, QStringLiteral("###0.00")));
    txtScene->setText(Trim(m_grid->TextMatrix(row, 2)));
    txtKadai->setText(Trim(m_grid->TextMatrix(row, 3)));
    for (int k = 0; k < 5; ++k) {
        txtExp[size_t(k)]->setText(Trim(m_grid->TextMatrix(row, 4 + k)));
        txtInf[size_t(k)]->setText(Trim(m_grid->TextMatrix(row, 9 + k)));
    }
}

void frmTboardCtrl::SetRecordButtons(const TboardButtons& buttons)
{
    btnChange->setEnabled(buttons.change);
    btnDelete->setEnabled(buttons.del);
    btnCopy->setEnabled(buttons.copy);
    btnOutput->setEnabled(buttons.output);
}

// ---------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------

TboardEditTexts frmTboardCtrl::EditTexts() const
{
    TboardEditTexts t;
    t.order = txtJunjo->text();
    t.name = txtScene->text();
    t.subject = txtKadai->text();
    for (size_t k = 0; k < 5; ++k) {
        t.exp[k] = txtExp[k]->text();
        t.inf[k] = txtInf[k]->text();
    }
    return t;
}

void frmTboardCtrl::SetEditTexts(const TboardEditTexts& texts)
{
    txtJunjo->setText(texts.order);
    txtScene->setText(texts.name);
    txtKadai->setText(texts.subject);
    for (size_t k = 0; k < 5; ++k) {
        txtExp[k]->setText(texts.exp[k]);
        txtInf[k]->setText(texts.inf[k]);
    }
}

bool frmTboardCtrl::ChooseAgain(const QString& sceneId, bool keepTyped)
{
    // Taken first: reading the list replaces the header in memory.
    const QString id = Trim(sceneId);
    const TboardEditTexts typed = EditTexts();
    const SceneHeader shown = gSceneHeader;
    FillSceneGrid();
    const short row = RowOfScene(id);
    if (row < 1) {
        // No row is chosen, and the header stays the one of the diagram the
        // window shows: a road taken next names and acts on that diagram,
        // never on the last row read.
        gSceneHeader = shown;
        grdScene->clearSelection();
        grdScene->setCurrentCell(-1, -1);
        return false;
    }
    ClickRow(row);
    if (keepTyped)
        SetEditTexts(typed);
    return true;
}

bool frmTboardCtrl::RowsFromFileAtName(const QString& sceneId, const QString& failed, bool keepTyped)
{
    const QString id = Trim(sceneId);
    if (!RowsToReadAgain() || ChooseAgain(id, keepTyped))
        return true;
    MsgBox(SceneNotStoredMessage(failed), MsgButtons::Ok, kProgramTitle);
    return false;
}

void frmTboardCtrl::ShowWhatIsStored()
{
    const QString id = Trim(gSceneHeader.Scene_ID);
    const SceneShownAgain again;
    // A database that cannot be read now shows nothing new (what stood in
    // the way was told).
    if (SceneStoredNow(id) == StoredNow::Unread)
        return;
    if (gSceneGridRow < 1) {
        FillSceneGrid();
        return;
    }
    // A diagram no longer stored is shown as after its deletion.
    if (!ChooseAgain(id, true)) {
        pitch.fraPitch->setVisible(false);
        ClearSceneEdit();
    }
}

void frmTboardCtrl::EditToSceneRow(short row)
{
    if (row < 1 || row >= m_grid->Rows())
        return;
    // The order as it is stored (single precision), not as typed, and as
    // the list shows every order.
    SceneHeader stored;
    stored.dt002 = float(Val(txtJunjo->text()));
    m_grid->SetTextMatrix(row, 1, SceneGridOrderText(stored));
    m_grid->SetTextMatrix(row, 2, txtScene->text());
    m_grid->SetTextMatrix(row, 3, txtKadai->text());
    for (int k = 0; k < 5; ++k) {
        m_grid->SetTextMatrix(row, 4 + k, txtExp[size_t(k)]->text());
        m_grid->SetTextMatrix(row, 9 + k, txtInf[size_t(k)]->text());
    }
}

void frmTboardCtrl::ClearSceneEdit()
{
    FillSceneGrid();
    for (QLineEdit* e : {txtScene, txtKadai})
        e->clear();
    for (size_t k = 0; k < 5; ++k) {
        txtExp[k]->clear();
        txtInf[k]->clear();
    }
    txtJunjo->setText(QStringLiteral("0.00"));
    fraScene->setVisible(false);
}

void frmTboardCtrl::btnAdd_Click()
{
    ResetOverlayFlags();
    fraScene->setVisible(false);
    pitch.fraPitch->setVisible(false);
    // No row is chosen while the new diagram is made: none is highlighted.
    grdScene->clearSelection();
    gGamePlayerCaller = kName;
    NewTboardScene();
    // The player setup window staffs and saves the new diagram.
    if (forms::Show(kPlayerSetup))
        hide();
}

void frmTboardCtrl::btnChange_Click()
{
    // What the road tells is shown over the list as it shows the change.
    const HeldMessages toldOverTheChange;
    if (Trim(txtScene->text()).isEmpty()) {
        MsgBox(QStringLiteral("作戦図の名称を入力してください。"), MsgButtons::Ok, kProgramTitle);
        return;
    }
    if (!StorableOrderText(txtJunjo->text())) {
        MsgBox(QStringLiteral("順序には -9999999 から 9999999 までの数値を入力してください。"), MsgButtons::Ok,
               kProgramTitle);
        txtJunjo->setFocus();
        return;
    }
    if (!RowsFromFileAtName(gSceneHeader.Scene_ID, kSaveFailedMessage, true))
        return;
    bool written = false;
    bool storedNotLasting = false;
    const TboardEditTexts texts = EditTexts();
    const FileFailureRoad road;
    if (!Guarded(kUnit, [&] {
            storedNotLasting = StoredNotLasting(kUnit, [&] { written = ChangeTboardHeader(texts); });
        })) {
        MsgBox(SaveFailedMessage(), MsgButtons::Ok, kProgramTitle);
        ShowWhatIsStored();
        return;
    }
    if (storedNotLasting)
        MsgBox(SaveFailedMessage(), MsgButtons::Ok, kProgramTitle);
    else if (!written) {
        MsgBox(SceneNotStoredMessage(kSaveFailedMessage), MsgButtons::Ok, kProgramTitle);
        return;
    }
    EditToSceneRow(gSceneGridRow);
    FitOrderColumn();
    // The box shows the order as stored (single precision), as the row does.
    txtJunjo->setText(FormatFixed(gSceneHeader.dt002, QStringLiteral("###0.00")));
}

void frmTboardCtrl::btnCopy_Click()
{
    // What the road tells is shown over the list as it shows the change.
    const HeldMessages toldOverTheChange;
    if (!RowsFromFileAtName(gSceneHeader.Scene_ID, kSaveFailedMessage, true) || CopyOfShownSceneRefused())
        return;
    const std::optional<QString> answer = Dialogs().Input(QStringLiteral("名称を入力してください"), QStringLiteral("作戦図の名称"),
                                                          Trim(gSceneHeader.dt023) + QStringLiteral("のコピー"));
    const QString name = Trim(answer.value_or(QString()));
    if (name.isEmpty())
        return;
    // A copy that is not made leaves the diagram shown as it was.
    const SceneHeader source = gSceneHeader;
    gSceneHeader.Game_ID = PadTo(MakeGameId(), 35);
    gSceneHeader.dt023 = PadTo(name, 60);
    // A copy of a built-in sample gets scaling factors of its own, as every new diagram does.
    if (gDataSource > 20)
        DrawScalingFactors();
    if (!AddSceneCopy(name)) {
        // A copy the database holds all the same (a step after its commit
        // failed) is the diagram in memory: the list shows it chosen, as
        // the database holds it.
        if (Trim(gSceneHeader.Scene_ID) != Trim(source.Scene_ID)) {
            const SceneShownAgain again;
            ChooseAgain(gSceneHeader.Scene_ID, false);
            return;
        }
        gSceneHeader = source;
        ShowWhatIsStored();
        return;
    }
    // The copy's row stands where the list read again puts it (among the
    // own diagrams, by their order), so that no later reading moves a row.
    if (ChooseAgain(gSceneHeader.Scene_ID, false)) {
        gDataSource = 2;
        return;
    }
    // The copy is an own diagram, as the list reads it back.
    gSceneHeader.dt034 = PadTo(QStringLiteral("Tboard"), 40);
    const short index = short(gSceneListIndex);
    if (index >= 1 && index <= gSceneCount)
        gSceneList[index].dt034 = gSceneHeader.dt034;
    gReadOnlyScene = 0;
    gDataSource = 2;
    gSceneGridRow = short(m_grid->Rows());
    m_grid->AddItem(QString::number(gSceneHeader.dt001));
    SceneToGridRow(*m_grid, gSceneGridRow);
    SetRowListIndex(gSceneGridRow, index);
    AlignRow(gSceneGridRow);
    FitOrderColumn();
    grdScene->setCurrentCell(gSceneGridRow - 1, 2);
    txtScene->setText(name);
    // The copy has an order of its own, just after its source's.
    txtJunjo->setText(FormatFixed(gSceneHeader.dt002, QStringLiteral("###0.00")));
    gTeam1Size = 17;
    gTeam2Size = 17;
    SetRecordButtons(TboardButtonsFor(TboardKind::Own));
}

void frmTboardCtrl::btnDelete_Click()
{
    // What the road tells is shown over the list as it shows the change.
    const HeldMessages toldOverTheChange;
    if (!RowsFromFileAtName(gSceneHeader.Scene_ID, kDeleteFailedMessage, true))
        return;
    // The question names the diagram in memory, the one deleted.
    const QString question =
        SceneQuestion(gSceneHeader.dt023, QStringLiteral("作戦図データを削除してもよろしいですか？"));
    if (MsgBox(question, MsgButtons::YesNo, QStringLiteral("作戦図")) != MsgResult::Yes)
        return;
    // A deletion that did not happen says so, and the diagram stays shown.
    if (!DeleteSceneTold(gSceneHeader.Scene_ID)) {
        ShowWhatIsStored();
        return;
    }
    pitch.fraPitch->setVisible(false);
    ClearSceneEdit();
}

void frmTboardCtrl::btnInput_Click()
{
    // What the road tells is shown over the list as it shows the change.
    const HeldMessages toldOverTheChange;
    if (MsgBox(QStringLiteral("作戦図データのファイルを読み込みますか？"), MsgButtons::YesNo) != MsgResult::Yes)
        return;
    const QString path = Dialogs().OpenFileName(QString(), gAnimeDataFolder, kCsvFilter);
    if (path.isEmpty())
        return;
    // The read diagram's row joins the rows of the file at the name.
    if (RowsToReadAgain())
        ChooseAgain(gSceneGridRow >= 1 ? Trim(gSceneHeader.Scene_ID) : QString(), true);
    SceneTextImport target(*m_grid, {txtScene, txtKadai, txtExp, txtInf}, {fraScene, pitch.fraPitch});
    short opened = 0;
    Guarded(kUnit, [&] { opened = OpenDataFile(target, path); });
    if (opened != 1) {
        ShowWhatIsStored();
        return;
    }
    ResetOverlayFlags();
    gSceneHeader.dt034 = PadTo(QStringLiteral("Tboard"), 40);
    // The read diagram's row stands where the list read again puts it (the
    // user's own diagrams first, by their order), as a copy's does, so that
    // no later reading moves it; the boxes keep what the file gave.
    FillSceneGrid();
    gSceneGridRow = RowOfScene(gSceneHeader.Scene_ID);
    if (gSceneGridRow >= 1) {
        gSceneListIndex = RowListIndex(gSceneGridRow);
    } else {
        // A diagram this list does not show (another level's list does) is
        // shown as read, on a last row with a list entry of its own.
        gSceneGridRow = short(m_grid->Rows());
        m_grid->AddItem(QString::number(gSceneHeader.dt001));
        SceneToGridRow(*m_grid, gSceneGridRow);
        if (Guarded(kUnit, [] { AppendSceneListEntry(); })) {
            gSceneListIndex = gSceneCount;
            SetRowListIndex(gSceneGridRow, gSceneCount);
        }
    }
    AlignRow(gSceneGridRow);
    FitOrderColumn();
    grdScene->setCurrentCell(gSceneGridRow - 1, 2);
    txtJunjo->setText(FormatFixed(gSceneHeader.dt002, QStringLiteral("###0.00")));
    QString told = QStringLiteral("作戦図のデータがメモリーに読み込まれました。");
    // A diagram this list does not show from its next opening on is said to
    // be listed elsewhere, so that it does not seem lost.
    if (!ListHereShowsMarker(gSceneHeader.dt042))
        told += QStringLiteral("\r\n") + ListedElsewhereMessage();
    MsgBox(told, MsgButtons::Ok, kProgramTitle);
}

void frmTboardCtrl::btnOutput_Click()
{
    if (MsgBox(QStringLiteral("この作戦図のデータをファイルに書き出しますか？"), MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // The diagram's name may hold characters no file name can.
    const QString proposed =
        gAnimeDataFolder + u'/' + PlainFileName(Trim(gSceneHeader.dt023) + u' ' + gStartDate + gStartTime)
        + FilterSuffix(kCsvFilter);
    // The file keeps the extension the read dialog looks for.
    const QString path = SaveFileChoice(QString(), proposed, kCsvFilter);
    if (path.isEmpty())
        return;
    gStartPoint = 0;
    gEndPoint = 100;
    ExportDataFile(path, QStringLiteral("Tboard"));
}

void frmTboardCtrl::Command1_Click() { SampleDataMake(); }

// ---------------------------------------------------------------------------------------
// Pitch previews, colours and opening the board
// ---------------------------------------------------------------------------------------

void frmTboardCtrl::Picture3_Click(int index)
{
    gPitchColorScheme = short(index);
    DrawPitchPreviews(pitch, gGameCategory);
}

void frmTboardCtrl::Picture1_Click() { OpenSimpleTboard(0); }
void frmTboardCtrl::Picture2_Click() { OpenSimpleTboard(1); }

void frmTboardCtrl::OpenSimpleTboard(short orientation)
{
    if (!forms::IsRegistered(kBoard))
        return;
    gBoardCaller = kName;
    if (!TakeTypedPitchSize(pitch.txtWidth->text(), pitch.txtHeight->text())) {
        // The boxes offer the standard size of the category again; the size
        // in force stays.
        const float length = gPitchLength, width = gPitchWidth, ratio = gPitchRatio;
        DataSelectPitchSize(gGameCategory);
        pitch.txtWidth->setText(SingleToText(gPitchLength));
        pitch.txtHeight->setText(SingleToText(gPitchWidth));
        gPitchLength = length;
        gPitchWidth = width;
        gPitchRatio = ratio;
        return;
    }
    // The board opens the diagram as the file at the name holds it.
    if (!RowsFromFileAtName(gSceneHeader.Scene_ID, kNotOpened, true))
        return;
    setEnabled(false);
    gSceneOpenMode = 2;
    gSceneListStale = 0;
    gSceneDirty = 0;
    gPitchView.gPitchOrientation = orientation == 1 ? short(1) : short(0);
    QWidget* shown = nullptr;
    Guarded(kUnit, [&] {
        // A board closed earlier but still loaded is loaded afresh.
        if (QWidget* old = forms::Find(kBoard); old && !old->isVisible())
            forms::Unload(kBoard);
        shown = forms::Show(kBoard);
    });
    setEnabled(true);
    if (shown)
        hide();
}

// ---------------------------------------------------------------------------------------
// Help panel
// ---------------------------------------------------------------------------------------

void frmTboardCtrl::btnHelp_Click(int index) { HelpFrameToggle(fraHelp, index); }

void frmTboardCtrl::cmbHelp_Click() { rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), mHelpKey)); }

bool frmTboardCtrl::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == fraHelp && FrameDragEvent(fraHelp, e))
        return true;
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
