#include "shell/ui/frmMainMenu.h"

#include "platform/FileFailure.h"
#include "platform/ui/Controls.h"

#include "platform/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/GroupFrame.h"
#include "platform/ui/Looks.h"
#include "render/RenderState.h"
#include "scene/SceneModel.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "shell/MenuNavigation.h"
#include "shell/Downloads.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "shell/StartupWait.h"
#include "shell/WebClient.h"
#include "shell/WebService.h"
#include "shell/WebState.h"
#include "app/ui/ClearPanelPlace.h"
#include "app/ui/HelpPanel.h"
#include "shell/ui/Shutdown.h"
#include "store/Compaction.h"
#include "store/DatabaseFiles.h"
#include "platform/RegularFile.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

namespace kv {

namespace {
const QString kUnit = QStringLiteral("f0100-");

// Geometry of the menu, in pixels.
constexpr int kFrameTop = 144;
constexpr int kFrameWidth = 230;
constexpr int kFrameHeight = 384;
constexpr int kFrameLeft[4] = {20, 270, 520, 770};  // support, strategy board, tactics, management
constexpr int kButtonLeft = 20;
constexpr int kButtonWidth = 190;
constexpr int kButtonHeight = 54;

int buttonTop(int row) { return 36 + row * 70; }

// The server steps start a fixed time after the menu's first paint, so that a
// press on the new menu is answered before the network module loads and the
// server's answer repaints the menu. A shown menu always gets its paint, late
// as it may be; no paint comes while the menu is hidden or minimised before
// it painted, and then the steps start that long after it was hidden.
constexpr int kServerStepsAfterPaintMs = 250;
constexpr int kServerStepsUnpaintedMs = 300;

// Runs one step of the load sequence under its own guard: a failure is
// logged with the step's code and the steps after it still run.
template <class F>
bool LoadStep(const char* code, F&& body)
{
    gErrScreenCode = QStringLiteral("0010-");
    ErrStep(QString::fromLatin1(code));
    return Guarded(kUnit, body);
}


QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent, const QRect& r)
{
    return Placed(new QLabel(text, parent), name, r);
}

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent, const QRect& r)
{
    return Placed(new QPushButton(text, parent), name, r);
}

// The groups are tall: their frames are painted in bands (see GroupFrame).
QGroupBox* makeFrame(const QString& name, const QString& title, QWidget* parent, int column)
{
    auto* f = new GroupFrame(title, parent);
    f->setObjectName(name);
    f->setGeometry(kFrameLeft[column], kFrameTop, kFrameWidth, kFrameHeight);
    QFont font = f->font();
    font.setPointSize(12);
    font.setBold(true);
    f->setFont(font);
    return f;
}

// Levels whose entries only eleven-a-side offers.
bool isLevelEntry(const QString& control)
{
    static const QStringList levels = {QStringLiteral("btnTboard_0"), QStringLiteral("btnTboard_1"),
                                       QStringLiteral("btnTboard_2"), QStringLiteral("btnTmake_1"),
                                       QStringLiteral("btnTactics_1"), QStringLiteral("btnTactics_2")};
    return levels.contains(control);
}
}  // namespace

frmMainMenu::frmMainMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMainMenu"));
    setWindowTitle(QStringLiteral("メニュー"));
    setFixedSize(15240 / gTwipsPerPixel, 10635 / gTwipsPerPixel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    forms::PlaceTopLeft(this);

    lblHead = makeLabel(QStringLiteral("lblHead"), QStringLiteral(" コルヴァンタ "), this, {20, 14, 340, 64});
    QFont headFont = lblHead->font();
    headFont.setPointSize(26);
    headFont.setBold(true);
    lblHead->setFont(headFont);
    lblHead->setAlignment(Qt::AlignCenter);
    lblHead->setStyleSheet(QStringLiteral("QLabel { color: white; border: 2px solid white; border-radius: 14px; }"));

    lblVersion = makeLabel(QStringLiteral("lblVersion"), QStringLiteral("Ver. ") + QString::fromLatin1(kProgramVersion),
                           this, {376, 50, 120, 24});

    btnEnd = makeButton(QStringLiteral("btnEnd"), QStringLiteral("終了"), this, {900, 12, 100, 36});
    connect(btnEnd, &QPushButton::clicked, this, &frmMainMenu::btnEnd_Click);
    btnHelp[0] = makeButton(Indexed("btnHelp", 0), QStringLiteral("ヘルプ"), this, {900, 54, 100, 32});
    connect(btnHelp[0], &QPushButton::clicked, this, [this] { btnHelp_Click(0); });

    // Category options, left to right: eleven-a-side, eight-a-side, futsal, beach soccer.
    const int optionOrder[4] = {2, 1, 0, 3};
    const char* optionText[4] = {"フットサル", "８人制サッカー", "11人制サッカー", "ビーチサッカー"};
    for (int pos = 0; pos < 4; ++pos) {
        const int i = optionOrder[pos];
        auto* o = new QRadioButton(QString::fromUtf8(optionText[i]), this);
        o->setObjectName(Indexed("optCateg", i));
        o->setGeometry(40 + pos * 240, 98, 220, 32);
        QFont f = o->font();
        f.setPointSize(13);
        f.setBold(true);
        o->setFont(f);
        connect(o, &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                optCateg_Click(i);
        });
        DarkBackIndicator(o);
        optCateg[i] = o;
    }

    // Support group.
    Frame2 = makeFrame(QStringLiteral("Frame2"), QStringLiteral("サポート機能"), this, 0);
    Command2 = entryButton(QStringLiteral("Command2"), Frame2);
    Command3 = entryButton(QStringLiteral("Command3"), Frame2);
    Command4 = entryButton(QStringLiteral("Command4"), Frame2);
    Command6 = entryButton(QStringLiteral("Command6"), Frame2);
    Command5 = entryButton(QStringLiteral("Command5"), Frame2);
    connect(Command2, &QPushButton::clicked, this, &frmMainMenu::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMainMenu::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmMainMenu::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &frmMainMenu::Command6_Click);
    connect(Command5, &QPushButton::clicked, this, &frmMainMenu::Command5_Click);

    // Strategy-board group, top to bottom: indexes 3, 4, 0, 1, 2.
    Frame5 = makeFrame(QStringLiteral("Frame5"), QStringLiteral("作戦図"), this, 1);
    for (int i : {3, 4, 0, 1, 2}) {
        btnTboard[i] = entryButton(Indexed("btnTboard", i), Frame5);
        connect(btnTboard[i], &QPushButton::clicked, this, [this, i] { btnTboard_Click(i); });
    }

    // Tactics-analysis group.
    Frame1 = makeFrame(QStringLiteral("Frame1"), QStringLiteral("戦術分析"), this, 2);
    btnTmake[0] = entryButton(Indexed("btnTmake", 0), Frame1);
    btnTactics[0] = entryButton(Indexed("btnTactics", 0), Frame1);
    btnTmake[1] = entryButton(Indexed("btnTmake", 1), Frame1);
    btnTactics[1] = entryButton(Indexed("btnTactics", 1), Frame1);
    btnTactics[2] = entryButton(Indexed("btnTactics", 2), Frame1);
    for (int i = 0; i < 2; ++i)
        connect(btnTmake[i], &QPushButton::clicked, this, [this, i] { btnTmake_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(btnTactics[i], &QPushButton::clicked, this, [this, i] { btnTactics_Click(i); });

    // Management group.
    Frame3 = makeFrame(QStringLiteral("Frame3"), QStringLiteral("管理"), this, 3);
    btnUpdate = makeButton(QStringLiteral("btnUpdate"), QStringLiteral("システム更新"), Frame3,
                           {kButtonLeft, buttonTop(0), kButtonWidth, kButtonHeight});
    btnCompress = makeButton(QStringLiteral("btnCompress"), QStringLiteral("データベース最適化"), Frame3,
                             {kButtonLeft, buttonTop(1), kButtonWidth, kButtonHeight});
    Command7 = entryButton(QStringLiteral("Command7"), Frame3);
    checkTriangle = new QCheckBox(QStringLiteral("トライアングルを無効化"), Frame3);
    checkTriangle->setObjectName(QStringLiteral("checkTriangle"));
    DarkBackIndicator(checkTriangle);
    checkTriangle->setGeometry(kButtonLeft, buttonTop(3) + 8, kButtonWidth + 10, 32);
    connect(btnUpdate, &QPushButton::clicked, this, &frmMainMenu::btnUpdate_Click);
    connect(btnCompress, &QPushButton::clicked, this, &frmMainMenu::btnCompress_Click);
    connect(Command7, &QPushButton::clicked, this, &frmMainMenu::Command7_Click);
    connect(checkTriangle, &QCheckBox::toggled, this, &frmMainMenu::checkTriangle_Click);
    // Shown by the load sequence.
    btnUpdate->setVisible(false);
    checkTriangle->setVisible(false);

    for (QGroupBox* f : {Frame1, Frame5, Frame2})
        f->setEnabled(false);

    // The server's notice below the groups, two lines high: the help panel
    // opens below it (buildHelpPanel), so that the notice its help item
    // points to stays in sight.
    const int messageTop = kFrameTop + kFrameHeight + 4;
    lblMessageHead = makeLabel(QStringLiteral("lblMessageHead"), QStringLiteral("メッセージ："), this,
                               {20, messageTop + 4, 110, 26});
    lblSvMessage = makeLabel(QStringLiteral("lblSvMessage"), QString(), this, {130, messageTop, 870, 0});
    lblSvMessage->resize(lblSvMessage->width(), 2 * lblSvMessage->fontMetrics().lineSpacing() + 8);
    lblSvMessage->setTextFormat(Qt::PlainText);
    lblSvMessage->setWordWrap(true);
    lblSvMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSvMessage->setAutoFillBackground(true);

    Command8 = entryButton(QStringLiteral("Command8"), this);
    Command8->setGeometry(900, 660, 100, 36);
    Command8->setVisible(false);
    connect(Command8, &QPushButton::clicked, this, &frmMainMenu::Command8_Click);

    buildUpdatePanel();
    buildHelpPanel();
    RefreshEntries();
    SetWebStateListener([this] { ShowWebState(); });
}

frmMainMenu::~frmMainMenu() { SetWebStateListener({}); }

QPushButton* frmMainMenu::entryButton(const QString& control, QWidget* parent)
{
    const MenuEntry* e = FindMenuEntry(control);
    const int row = parent->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).size();
    auto* b = makeButton(control, e->caption, parent, {kButtonLeft, buttonTop(row), kButtonWidth, kButtonHeight});
    if (!e->tip.isEmpty())
        b->setToolTip(e->tip);
    return b;
}

void frmMainMenu::buildHelpPanel()
{
    fraHelp = new QFrame(this);
    fraHelp->setObjectName(QStringLiteral("fraHelp"));
    fraHelp->setFrameStyle(QFrame::Panel | QFrame::Raised);
    fraHelp->setLineWidth(2);
    fraHelp->setAutoFillBackground(true);
    QPalette pal = fraHelp->palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    pal.setColor(QPalette::WindowText, Qt::black);
    fraHelp->setPalette(pal);
    // The menu's buttons and the notice fill the window down to the band
    // below the notice: the panel is as wide as the groups and short enough
    // for that band, where it opens (see btnHelp_Click).
    const int bandTop = lblSvMessage->y() + lblSvMessage->height() + 2;
    fraHelp->setGeometry(kFrameLeft[0] - 2, bandTop, kFrameLeft[3] + kFrameWidth - kFrameLeft[0] + 4,
                         height() - bandTop - 2);

    makeLabel(QStringLiteral("lblHelpHead"), QStringLiteral("ヘルプ"), fraHelp, {12, 8, 60, 26});
    makeLabel(QStringLiteral("lblHelpItem"), QStringLiteral("項目選択"), fraHelp, {80, 8, 80, 28});
    cmbHelp = new QComboBox(fraHelp);
    cmbHelp->setObjectName(QStringLiteral("cmbHelp"));
    cmbHelp->setGeometry(164, 8, 420, 28);
    connect(cmbHelp, &QComboBox::activated, this, [this](int) { cmbHelp_Click(); });
    btnHelp[1] = makeButton(Indexed("btnHelp", 1), QStringLiteral("消す"), fraHelp, {fraHelp->width() - 92, 6, 80, 32});
    connect(btnHelp[1], &QPushButton::clicked, this, [this] { btnHelp_Click(1); });
    rtfSetumei = new QTextEdit(fraHelp);
    rtfSetumei->setObjectName(QStringLiteral("rtfSetumei"));
    rtfSetumei->setReadOnly(true);
    rtfSetumei->setAcceptRichText(false);
    rtfSetumei->setGeometry(12, 42, fraHelp->width() - 24, fraHelp->height() - 50);
    fraHelp->setVisible(false);
    // The panel is dragged by its own surface.
    fraHelp->installEventFilter(this);
}

void frmMainMenu::buildUpdatePanel()
{
    fraDownLoad = new QFrame(this);
    fraDownLoad->setObjectName(QStringLiteral("fraDownLoad"));
    fraDownLoad->setFrameStyle(QFrame::NoFrame);
    fraDownLoad->setAutoFillBackground(true);
    QPalette pal = fraDownLoad->palette();
    pal.setColor(QPalette::Window, QColor(48, 48, 48));
    pal.setColor(QPalette::WindowText, Qt::white);
    fraDownLoad->setPalette(pal);
    fraDownLoad->setGeometry(kFrameLeft[0], kFrameTop, kFrameLeft[3] + kFrameWidth - kFrameLeft[0], kFrameHeight);

    QLabel* head = makeLabel(QStringLiteral("lblDownHead"), QStringLiteral("システム更新"), fraDownLoad, {20, 12, 300, 32});
    QFont headFont = head->font();
    headFont.setPointSize(16);
    headFont.setBold(true);
    head->setFont(headFont);
    btnDownClear = makeButton(QStringLiteral("btnDownClear"), QStringLiteral("画面消去"), fraDownLoad, {856, 12, 104, 34});
    connect(btnDownClear, &QPushButton::clicked, this, &frmMainMenu::btnDownClear_Click);

    const int colLeft[3] = {260, 490, 720};
    const char* colText[3] = {"プログラム", "サンプルデータ", "ヘルプ"};
    const char* colName[3] = {"lblColPgm", "lblColData", "lblColHelp"};
    for (int c = 0; c < 3; ++c) {
        QLabel* l = makeLabel(QString::fromLatin1(colName[c]), QString::fromUtf8(colText[c]), fraDownLoad,
                              {colLeft[c], 80, 200, 28});
        l->setAlignment(Qt::AlignCenter);
    }
    const int rowTop[3] = {136, 206, 276};
    const char* rowText[3] = {"サーバーのバージョン", "ご使用中のバージョン", "ダウンロードして更新"};
    const char* rowName[3] = {"lblRowSvr", "lblRowUse", "lblRowGet"};
    for (int r = 0; r < 3; ++r)
        makeLabel(QString::fromLatin1(rowName[r]), QString::fromUtf8(rowText[r]), fraDownLoad, {20, rowTop[r], 230, 32});

    QLabel** svr[3] = {&lblPgmSvr, &lblDataSvr, &lblHelpSvr};
    QLabel** use[3] = {&lblPgmUse, &lblDataUse, &lblHelpUse};
    QPushButton** get[3] = {&btnPgmGet, &btnDataGet, &btnHelpGet};
    const char* svrName[3] = {"lblPgmSvr", "lblDataSvr", "lblHelpSvr"};
    const char* useName[3] = {"lblPgmUse", "lblDataUse", "lblHelpUse"};
    const char* getName[3] = {"btnPgmGet", "btnDataGet", "btnHelpGet"};
    for (int c = 0; c < 3; ++c) {
        *svr[c] = makeLabel(QString::fromLatin1(svrName[c]), QString(), fraDownLoad, {colLeft[c], rowTop[0], 200, 32});
        *use[c] = makeLabel(QString::fromLatin1(useName[c]), QString(), fraDownLoad, {colLeft[c], rowTop[1], 200, 32});
        for (QLabel* l : {*svr[c], *use[c]}) {
            l->setAlignment(Qt::AlignCenter);
            l->setTextFormat(Qt::PlainText);
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        }
        *get[c] = makeButton(QString::fromLatin1(getName[c]), QStringLiteral("更新"), fraDownLoad,
                             {colLeft[c] + 40, rowTop[2] - 4, 120, 40});
    }
    connect(btnPgmGet, &QPushButton::clicked, this, &frmMainMenu::btnPgmGet_Click);
    connect(btnDataGet, &QPushButton::clicked, this, &frmMainMenu::btnDataGet_Click);
    connect(btnHelpGet, &QPushButton::clicked, this, &frmMainMenu::btnHelpGet_Click);
    fraDownLoad->setVisible(false);
}

void frmMainMenu::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    ErrEnter(QStringLiteral("0010-"));
    // Each step below runs under its own guard, so the menu always ends
    // usable.
    LoadStep("000", [this] {
        gActiveFormName = QStringLiteral("frmMainMenu");
        gWebOwner = 1;
        forms::PlaceTopLeft(this);
        gAccessState = QStringLiteral("Access Start");
        lblVersion->setText(QStringLiteral("Ver. ") + QString::fromLatin1(kProgramVersion));
    });

    LoadStep("020", [] { DimMotionArrays(); });
    LoadStep("020", [] {
        const FileFailureRoad road;
        try {
            OpenDatabases();
        } catch (...) {
            // Without its database the user can open no scene of their own:
            // tell once (naming what lies where a file of the database
            // should, if that was why), then go on with what works.
            MsgBox(UserDatabaseNotOpenedMessage());
            throw;
        }
    });
    LoadStep("020", [] { InitMotionDefaults(); });

    LoadStep("023", [] {
        gPitchColors.gPitchOliveColor = QColor(200, 200, 0);
        gPitchColors.gPitchGreenColor = QColor(0, 176, 0);
        gPitchColors.gPitchStripeColor = QColor(0, 192, 0);
    });
    // The hidden icon-store window: its image lists serve every board.
    LoadStep("023", [] { forms::Load(QStringLiteral("frmGraphic")); });

    // The sample database, when its file is there; a missing one is fetched
    // by the server steps below once the server has answered.
    LoadStep("027", [] {
        if (OwnPathKindOf(gSampleDbPath) == PathKind::Absent)
            return;
        const FileFailureRoad road;
        // What lies where a file of the database should is named.
        auto tellRefused = [] {
            if (!RefusedDatabaseFile().isEmpty())
                MsgBox(RefusedDatabaseFileWords().mid(4));
        };
        try {
            OpenSampleDatabase();
        } catch (...) {
            // A damaged file is left closed; the built-in and own scenes still work.
            CloseSampleDatabase();
            tellRefused();
            throw;
        }
        tellRefused();
    });

    // The help version now; the hidden help panel's item list and start text
    // once the menu has painted (fillHelpPanel), or when the panel is opened
    // before that.
    LoadStep("028", [] { HelpFileCheck(); });
    m_helpFilled = false;
    // Until the server steps have ended, the system-update button waits: its
    // state and the panel's labels come from the server's answer.
    m_serverSteps = ServerSteps::NotStarted;
    btnUpdate->setEnabled(false);
    LoadStep("028", [this] {
        fraHelp->move((width() - fraHelp->width()) / 2, (height() - fraHelp->height()) / 2);
        for (QGroupBox* f : {Frame1, Frame5, Frame2})
            f->setEnabled(true);
        btnUpdate->setVisible(true);
        checkTriangle->setVisible(true);
        setEnabled(true);
        show();
    });

    // Eleven-a-side: setting the option runs its handler, also when it was
    // already set.
    LoadStep("028", [this] {
        if (optCateg[2]->isChecked())
            optCateg_Click(2);
        else
            optCateg[2]->setChecked(true);
    });

    // The server steps follow the menu's first paint (see event()).
    startServerStepsUnpaintedIfHidden();
}

// The start of the server steps for a menu that will not paint: armed while
// the menu is hidden or minimised before its first paint, stopped when it is
// shown again (its paint then starts them) or paints.
void frmMainMenu::startServerStepsUnpaintedIfHidden()
{
    const bool waiting = m_serverSteps == ServerSteps::NotStarted && !m_serverStepsQueued;
    const bool unpainted = waiting && (!isVisible() || isMinimized());
    if (!unpainted) {
        if (m_unpaintedStart)
            m_unpaintedStart->stop();
        return;
    }
    if (!m_unpaintedStart) {
        m_unpaintedStart = new QTimer(this);
        m_unpaintedStart->setSingleShot(true);
        connect(m_unpaintedStart, &QTimer::timeout, this, [this] { startServerSteps(); });
    }
    if (!m_unpaintedStart->isActive())
        m_unpaintedStart->start(kServerStepsUnpaintedMs);
}

// The server steps of the load sequence. They run after the menu is shown,
// each started by an event (the first paint, the answer, the wait's end), in
// the order the load sequence has always had: the start-up request, the wait
// for its answer (at most kStartupWaitRounds rounds of kStartupWaitRoundMs),
// the error-log upload and the silent sample download when the server
// answered. Meanwhile the menu is usable; only the system-update button,
// whose state the answer decides, waits for them.
void frmMainMenu::startServerSteps()
{
    if (m_serverSteps != ServerSteps::NotStarted)
        return;
    fillHelpPanel();
    m_serverSteps = ServerSteps::AwaitingAnswer;
    // Only posts; the answer arrives through the event loop (ShowWebState).
    LoadStep("020", [] { SendStartupRequest(); });
    if (m_serverSteps != ServerSteps::AwaitingAnswer)
        return;  // answered at once
    m_answerWait = new QTimer(this);
    m_answerWait->setSingleShot(true);
    connect(m_answerWait, &QTimer::timeout, this, [this] { startupAnswerWaitEnded(); });
    m_answerWait->start(kStartupWaitRounds * kStartupWaitRoundMs);
}

void frmMainMenu::startupAnswerWaitEnded()
{
    if (m_serverSteps != ServerSteps::AwaitingAnswer)
        return;
    m_serverSteps = ServerSteps::Continuing;
    if (m_answerWait) {
        m_answerWait->stop();
        m_answerWait->deleteLater();
        m_answerWait = nullptr;
    }
    // Out of the answer's own handler: the steps below make requests and
    // wait for them.
    QTimer::singleShot(0, this, [this] { uploadAndDownloadSteps(); });
}

void frmMainMenu::uploadAndDownloadSteps()
{
    LoadStep("026", [] {
        if (gAccessState == u"Access OK") {
            UploadErrorLog();
            gRequestPending = 0;  // the upload's own answer is not awaited
        }
    });
    sampleDownloadStep();
}

void frmMainMenu::sampleDownloadStep()
{
    // The sample database is fetched silently when its file is missing and
    // the server answered.
    if (QFileInfo::exists(gSampleDbPath) || gAccessState != u"Access OK") {
        serverStepsEnded();
        return;
    }
    if (!isVisible()) {
        // An area window is open: the download, which replaces the sample
        // database, waits until the menu is shown again.
        m_serverSteps = ServerSteps::AwaitingMenu;
        return;
    }
    m_serverSteps = ServerSteps::Continuing;
    // The menu stays disabled while the download runs, as for the
    // sample-data button's download.
    setEnabled(false);
    LoadStep("027", [] {
        try {
            gRequestPending = 0;
            short got = 0;
            {
                // The download has a few seconds whatever the server does;
                // one cut short installs nothing and is tried again at the
                // next start.
                const WebDeadline bound(CurrentWebTimeouts().startupDownloadMs);
                got = DownloadSampleData(0);
            }
            if (got == -1) {
                OpenSampleDatabase();
                gUpdatePanel.lblDataUse = gDataVersion;
                NotifyWebState();
            }
        } catch (...) {
            // A damaged file is left closed; the built-in and own scenes still work.
            CloseSampleDatabase();
            throw;
        }
    });
    setEnabled(true);
    serverStepsEnded();
}

void frmMainMenu::fillHelpPanel()
{
    if (m_helpFilled)
        return;
    m_helpFilled = true;
    LoadStep("028", [this] {
        HelpPanelFill(cmbHelp, rtfSetumei, QStringLiteral("frmMainMenu"));
    });
}

void frmMainMenu::serverStepsEnded()
{
    m_serverSteps = ServerSteps::Done;
    ShowWebState();
}

void frmMainMenu::ShowWebState()
{
    lblPgmSvr->setText(gUpdatePanel.lblPgmSvr);
    lblDataSvr->setText(gUpdatePanel.lblDataSvr);
    lblHelpSvr->setText(gUpdatePanel.lblHelpSvr);
    lblPgmUse->setText(gUpdatePanel.lblPgmUse);
    lblDataUse->setText(gUpdatePanel.lblDataUse);
    lblHelpUse->setText(gUpdatePanel.lblHelpUse);
    for (QPushButton* b : {btnPgmGet, btnDataGet, btnHelpGet})
        b->setEnabled(gUpdatePanel.getButtonsEnabled);
    if (gUpdatePanel.shown && fraDownLoad->isHidden()) {
        // Over the four groups.
        fraDownLoad->move(Frame2->x(), Frame5->y());
        fraDownLoad->raise();
        fraDownLoad->show();
    } else if (!gUpdatePanel.shown) {
        fraDownLoad->hide();
    }
    lblSvMessage->setText(gSvMessage.text);
    QPalette pal = lblSvMessage->palette();
    pal.setColor(QPalette::Window, gSvMessage.failureColour ? QColor(255, 128, 128) : palette().color(QPalette::Window));
    pal.setColor(QPalette::WindowText, gSvMessage.failureColour ? QColor(Qt::black) : QColor(Qt::white));
    lblSvMessage->setPalette(pal);
    btnUpdate->setEnabled(gUpdateButtonEnabled && !ServerStepsRunning());
    // The start-up answer ends the start-up wait.
    if (m_serverSteps == ServerSteps::AwaitingAnswer && StartupAnswerArrived())
        startupAnswerWaitEnded();
}

void frmMainMenu::Form_Activate()
{
    ErrEnter(QStringLiteral("0020-"));
    Guarded(kUnit, [] {
        gActiveFormName = QStringLiteral("frmMainMenu");
        gWebOwner = 1;
    });
}

bool frmMainMenu::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != fraHelp)
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        // Grip point in the panel; the panel comes to the front.
        m_helpGrip = static_cast<QMouseEvent*>(e)->position().toPoint();
        m_helpDragging = true;
        fraHelp->raise();
        return true;
    }
    case QEvent::MouseMove:
        if (m_helpDragging) {
            // Moves by the difference between the mouse and the grip point.
            fraHelp->move(fraHelp->pos() + static_cast<QMouseEvent*>(e)->position().toPoint() - m_helpGrip);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        m_helpDragging = false;
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

bool frmMainMenu::event(QEvent* e)
{
    // Shown again by an area, or activated by the user: the menu is the
    // active window again (also where the platform activates no window).
    // An activation reaching the menu after it has been hidden is a late
    // one: the window opened from it is in front and keeps the active name.
    if ((e->type() == QEvent::WindowActivate && isVisible()) || (e->type() == QEvent::Show && m_loaded))
        Form_Activate();
    // A sample download that waited for the menu runs once it is back.
    if (e->type() == QEvent::Show && m_serverSteps == ServerSteps::AwaitingMenu) {
        m_serverSteps = ServerSteps::Continuing;
        QTimer::singleShot(0, this, [this] { sampleDownloadStep(); });
    }
    const bool handled = QWidget::event(e);
    // The menu has painted: it is usable, and the server steps follow.
    if (e->type() == QEvent::Paint && m_serverSteps == ServerSteps::NotStarted && !m_serverStepsQueued) {
        m_serverStepsQueued = true;
        startServerStepsUnpaintedIfHidden();  // stops the start without a paint
        QTimer::singleShot(kServerStepsAfterPaintMs, this, [this] { startServerSteps(); });
    }
    if (e->type() == QEvent::Show || e->type() == QEvent::Hide || e->type() == QEvent::WindowStateChange)
        startServerStepsUnpaintedIfHidden();
    return handled;
}

void frmMainMenu::optCateg_Click(int index)
{
    SetGameCategory(CategoryOfOption(index));
    RefreshEntries();
}

void frmMainMenu::RefreshEntries()
{
    const bool levels = LevelEntriesOffered(gGameCategory);
    for (const MenuEntry& e : MenuEntries()) {
        auto* b = findChild<QPushButton*>(e.control);
        if (!b)
            continue;
        // An area whose window does not exist is offered disabled.
        b->setEnabled(forms::IsRegistered(e.form) && (levels || !isLevelEntry(e.control)));
    }
}

void frmMainMenu::openEntry(const QString& control)
{
    const MenuEntry* e = FindMenuEntry(control);
    if (!e || !forms::IsRegistered(e->form))
        return;
    MenuEntrySet(control);
    if (e->hide == MenuHide::BeforeTarget)
        hide();
    QWidget* target = nullptr;
    Guarded(kUnit, [&] { target = forms::Show(e->form); });
    if (!target) {
        // The area could not be opened: stay on the menu.
        show();
        return;
    }
    if (e->hide == MenuHide::AfterTarget)
        hide();
}

void frmMainMenu::btnTmake_Click(int index) { openEntry(Indexed("btnTmake", index)); }
void frmMainMenu::btnTactics_Click(int index) { openEntry(Indexed("btnTactics", index)); }
void frmMainMenu::btnTboard_Click(int index) { openEntry(Indexed("btnTboard", index)); }
void frmMainMenu::Command2_Click() { openEntry(QStringLiteral("Command2")); }
void frmMainMenu::Command3_Click() { openEntry(QStringLiteral("Command3")); }
void frmMainMenu::Command4_Click() { openEntry(QStringLiteral("Command4")); }
void frmMainMenu::Command5_Click() { openEntry(QStringLiteral("Command5")); }
void frmMainMenu::Command6_Click() { openEntry(QStringLiteral("Command6")); }
void frmMainMenu::Command7_Click() { openEntry(QStringLiteral("Command7")); }
void frmMainMenu::Command8_Click() { openEntry(QStringLiteral("Command8")); }

void frmMainMenu::btnUpdate_Click() { ShowUpdatePanel(); }

void frmMainMenu::btnDownClear_Click()
{
    gUpdatePanel.shown = false;
    fraDownLoad->hide();
}

void frmMainMenu::runDownload(QPushButton* button, const std::function<void()>& download)
{
    // The menu stays disabled while the download runs.
    setEnabled(false);
    button->setText(QStringLiteral("受信中"));
    Guarded(kUnit, download);
    setEnabled(true);
    button->setText(QStringLiteral("更新"));
}

void frmMainMenu::btnDataGet_Click() { runDownload(btnDataGet, [] { SampleDataUpdate(); }); }
void frmMainMenu::btnHelpGet_Click() { runDownload(btnHelpGet, [] { HelpDataUpdate(); }); }
void frmMainMenu::btnPgmGet_Click() { ProgramUpdateStart(); }

void frmMainMenu::btnCompress_Click()
{
    Guarded(kUnit, [] { CompressUserDatabase(); });
}

void frmMainMenu::checkTriangle_Click() { gTriangleDisabled = checkTriangle->isChecked() ? 1 : 0; }

void frmMainMenu::btnHelp_Click(int index)
{
    fillHelpPanel();
    if (index == 0 && fraHelp->isHidden()) {
        // The panel opens where it leaves the menu's buttons, its choices,
        // the update panel and the server's notice free. It is placed before
        // it shows, so that its text is laid out and painted once, where it
        // opens.
        QList<QRect> keepClear = ShownRects(fraHelp, {btnEnd, btnHelp[0], Frame1, Frame2, Frame3, Frame5, fraDownLoad,
                                                      Command8, lblMessageHead, lblSvMessage});
        for (QRadioButton* o : optCateg)
            keepClear += ShownRects(fraHelp, {o});
        PlaceHelpPanelClear(fraHelp, rtfSetumei, keepClear, 120);
    }
    HelpFrameToggle(fraHelp, index);
}

void frmMainMenu::cmbHelp_Click()
{
    rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), QStringLiteral("frmMainMenu")));
}

void frmMainMenu::btnEnd_Click() { close(); }

void frmMainMenu::closeEvent(QCloseEvent* event)
{
    // Closing the menu ends the program.
    EndProc();
    event->accept();
    QApplication::quit();
}

}  // namespace kv
