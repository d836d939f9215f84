/*
 * Builds the check window in code and ties its controls to the database functions. A search button
 * fills column 2 of the grid with the ids found, a click or a user-made move of the highlight
 * copies the id to lblSceneID, and the create button writes a header from that label and the
 * fields below it. Form_Load runs at the end of the constructor because it needs the grid and the
 * combo box.
 */
#include "store/ui/frmDbCheck.h"

#include "platform/ui/Controls.h"

#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "app/ErrorReport.h"
#include "store/DbCheck.h"
#include "store/ui/MoveNotingTable.h"
#include "store/ui/TableGridCells.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kv {

namespace {

constexpr int px(int twips) { return twips / gTwipsPerPixel; }

const QString kUnit = QStringLiteral("frmDbCheck-");

// Returns w with its own type, so a new widget can be named and assigned in one expression.
template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

}  // namespace

frmDbCheck::frmDbCheck(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmDbCheck"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(px(15240), px(10410));

    // The rows are 34 pixels apart: the last, i = 7, starts at 8 + 7 * 34 = 246 and ends at 276,
    // above the check box at 284.
    for (int i = 0; i < 8; ++i) {
        const QString caption = i == 7 ? QStringLiteral("スペース　検索") : QStringLiteral("検索");
        Command3[i] = named(new QPushButton(caption, this), QStringLiteral("Command3_%1").arg(i));
        Command3[i]->setGeometry(8, 8 + i * 34, 120, 30);
        auto* table = new QLabel(DbCheckTables().at(i), this);
        table->setGeometry(136, 8 + i * 34, 120, 30);
        Command2[i] = named(new QPushButton(QStringLiteral("削除"), this), QStringLiteral("Command2_%1").arg(i));
        Command2[i]->setGeometry(264, 8 + i * 34, 60, 30);
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    }
    chkGyaku = named(new QCheckBox(QStringLiteral("逆チェック"), this), QStringLiteral("chkGyaku"));
    chkGyaku->setGeometry(8, 284, 160, 24);

    grdCheck = named(new MoveNotingTable(this), QStringLiteral("grdCheck"));
    grdCheck->setGeometry(340, 8, px(15240) - 348, 420);
    grdCheck->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Created without a parent, so the destructor deletes it; the table itself belongs to this
    // window.
    m_grid = new TableGridCells(grdCheck);
    connect(grdCheck, &QTableWidget::cellClicked, this, [this] { grdCheck_Click(); });
    // The scene id follows the highlight also when the keys or a drag of the
    // mouse move it.
    connect(grdCheck->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // The cast relies on grdCheck having been created as a MoveNotingTable above. Moves that
        // come from emptying the rows for a new search leave lblSceneID as it is.
        if (static_cast<const MoveNotingTable*>(grdCheck)->UserMoving())
            grdCheck_Click();
    });

    auto* idCaption = new QLabel(QStringLiteral("シーンＩＤ"), this);
    idCaption->setGeometry(8, 450, 90, 26);
    lblSceneID = named(new QLabel(this), QStringLiteral("lblSceneID"));
    lblSceneID->setGeometry(100, 450, 420, 26);
    // Without this the label would not paint the white Window color set below.
    lblSceneID->setAutoFillBackground(true);
    QPalette white = lblSceneID->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblSceneID->setPalette(white);

    auto* nameCaption = new QLabel(QStringLiteral("名称"), this);
    nameCaption->setGeometry(8, 484, 90, 26);
    txtName = named(new QLineEdit(this), QStringLiteral("txtName"));
    txtName->setGeometry(100, 484, 420, 26);

    auto* themeCaption = new QLabel(QStringLiteral("区分"), this);
    themeCaption->setGeometry(8, 518, 90, 26);
    cmbTheme = named(new QComboBox(this), QStringLiteral("cmbTheme"));
    cmbTheme->setEditable(true);
    cmbTheme->setGeometry(100, 518, 200, 26);

    Option1[0] = named(new QRadioButton(QStringLiteral("作戦図"), this), QStringLiteral("Option1_0"));
    Option1[1] = named(new QRadioButton(QStringLiteral("戦術分析"), this), QStringLiteral("Option1_1"));
    Option1[0]->setGeometry(320, 518, 90, 26);
    Option1[1]->setGeometry(410, 518, 110, 26);

    Command6 = named(new QPushButton(QStringLiteral("作成"), this), QStringLiteral("Command6"));
    Command6->setGeometry(540, 450, 100, 34);
    Command7 = named(new QPushButton(QStringLiteral("削除"), this), QStringLiteral("Command7"));
    Command7->setGeometry(540, 490, 100, 34);
    Command4 = named(new QPushButton(QStringLiteral("Command4"), this), QStringLiteral("Command4"));
    Command4->setGeometry(650, 450, 100, 34);
    Command5 = named(new QPushButton(QStringLiteral("Command5"), this), QStringLiteral("Command5"));
    Command5->setGeometry(650, 490, 100, 34);
    Command1 = named(new QPushButton(QStringLiteral("終了"), this), QStringLiteral("Command1"));
    Command1->setGeometry(px(15240) - 120, px(10410) - 50, 100, 34);
    connect(Command6, &QPushButton::clicked, this, &frmDbCheck::Command6_Click);
    connect(Command1, &QPushButton::clicked, this, &frmDbCheck::Command1_Click);

    lblWarning = named(new QLabel(QStringLiteral("GameSceneのデータには、変換係数が必要である。このため、レコードの作成は意味がない！！"),
                                  this),
                       QStringLiteral("lblWarning"));
    lblWarning->setGeometry(8, 560, px(15240) - 16, 26);
    QPalette red = lblWarning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblWarning->setPalette(red);

    Form_Load();
}

frmDbCheck::~frmDbCheck() { delete m_grid; }

void frmDbCheck::Form_Load()
{
    forms::PlaceTopLeft(this);
    // The columns have to exist before their widths are set; a width for a missing column has no
    // effect.
    m_grid->SetCols(4);
    m_grid->SetRows(1);
    grdCheck->setColumnWidth(1, px(4000));
    grdCheck->setColumnWidth(2, px(4000));
    grdCheck->setColumnWidth(3, px(9000));
    cmbTheme->clear();
    for (const char* item : {" ", "Tboard", "System", "Dual", "Compact", "Speed", "Coaching", " ", " ", "CrossPass",
                             " ", " "})
        cmbTheme->addItem(QString::fromLatin1(item));
}

void frmDbCheck::Command3_Click(int index)
{
    try {
        // The search runs before the grid is touched, so a failed one leaves the earlier list in
        // place.
        const QStringList ids = FindUnmatchedSceneIds(index, chkGyaku->isChecked());
        // Dropping the rows first clears old cells and the highlight; resizing alone would keep
        // the rows that remain.
        m_grid->SetRows(1);
        m_grid->SetRows(static_cast<int>(ids.size()) + 1);
        for (int i = 0; i < ids.size(); ++i)
            m_grid->SetTextMatrix(i + 1, 2, ids[i]);
    } catch (const std::exception& e) {
        // Caught here because an exception must not leave a slot into Qt's event loop.
        ReportError(kUnit, e);
        MsgBox(QStringLiteral("検索できませんでした。"));
    }
}

void frmDbCheck::grdCheck_Click()
{
    // Without a highlight currentRow is -1 and stays -1, which the test below turns away; table
    // row 0 becomes grid row 1.
    const int row = TableGridCells::GridRowOf(grdCheck->currentRow());
    if (m_grid->Rows() >= 2 && row >= 1)
        lblSceneID->setText(Trim(m_grid->TextMatrix(row, 2)));
}

void frmDbCheck::Command6_Click()
{
    const QString id = Trim(lblSceneID->text());
    const QString name = Trim(txtName->text());
    // With either text empty after trimming, nothing is written and no message appears.
    if (id.isEmpty() || name.isEmpty())
        return;
    try {
        // The theme goes out as text, typed or chosen, so a blank entry gives one space. With
        // neither option button checked the last argument is false.
        CreateBareSceneHeader(id, name, cmbTheme->currentText(), Option1[0]->isChecked());
    } catch (const std::exception& e) {
        ReportError(kUnit, e);
        MsgBox(QStringLiteral("作成できませんでした。"));
    }
}

// Unloads the form under the object name set in the constructor.
void frmDbCheck::Command1_Click() { forms::Unload(objectName()); }

}  // namespace kv
