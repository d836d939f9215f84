// Long random sequences of what a user does in the digitiser window (kind
// buttons, typed sizes, "変更", the grid list, photos, the eight clicks,
// "登録", "読込み", "削除", setting files, the comparison, closing and opening
// again), the questions answered はい or いいえ at random. After every step:
// the pitch drawn has the kind and size that the kind buttons and the size
// boxes show; every photo kept by point was measured on the pitch in force;
// nothing kept went without a question answered はい that named the change;
// the comparison's file boxes name only the rows chosen there.
//
// The suite plays a few thousand steps from fixed seeds. A longer run:
// KV_PITCH_ROADS_STEPS=100000 (steps per seed), KV_PITCH_ROADS_SEEDS=1,2,3.
// A failing sequence is shortened and printed with its seed.
#include "DigitiserFixture.h"
#include "digitiser/DigitiserPoints.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/DigitiserWork.h"
#include "digitiser/ui/frmDigitizer.h"
#include "platform/ui/Forms.h"
#include "shell/ui/Shutdown.h"
#include "app/NavState.h"
#include "platform/Text.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchFit.h"
#include "render/PhotoState.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

using namespace kv;

namespace {

enum class Act {
    Kind,           // a = kind button 0..3
    Type,           // a = box (0 横, 1 縦), b = text
    Apply,          // "変更"
    Grid,           // the grid list: a = 0 up, 1 down (keyboard)
    Photo,          // "画像ファイル": a = photo 0..1
    Clicks,         // a = clicks of the correspondence (1..8)
    PickFree,       // "画像データの無い場所": a = rows down
    Register,       // "登録" under it
    PickKept,       // "画像データの有る場所": a = rows down
    RegisterAgain,  // "登録" under it
    Load,           // "読込み"
    Forget,         // "削除"
    Write,          // setting file "書出し": a = file 0..1
    Read,           // setting file "読込み": a = file 0..2 (2 does not exist)
    DeleteFile,     // setting file "削除"
    Workspace,      // a = 0 "デジタイズ作業", 1 "２画像比較"
    PickCompare,    // a = list 2..3, b = rows down
    View,           // a = 0 "画像", 1 "ピッチ"
    Reopen,         // "終了", then the menu's "簡易デジタイザー"
};

const char* const kTexts[] = {"105", "68", "100", "64", "50", "40", "20", "60", "37", "28", "abc", "0.5", "1", "120", "68.5"};

struct Step {
    Act act = Act::Apply;
    int a = 0;
    int b = 0;
    quint32 answers = 0;  // bit i: the i-th message of the step answered はい
};

QString Describe(const Step& s)
{
    const QString yes = QStringLiteral(" [answers %1]").arg(s.answers & 0xF, 4, 2, QLatin1Char('0'));
    switch (s.act) {
    case Act::Kind: return QStringLiteral("kind button %1 (%2)").arg(s.a).arg(DigitiserPitchKindAt(s.a).caption) + yes;
    case Act::Type:
        return QStringLiteral("type %1 \"%2\"").arg(s.a == 0 ? QStringLiteral("横") : QStringLiteral("縦"),
                                                   QString::fromLatin1(kTexts[s.b]));
    case Act::Apply: return QStringLiteral("変更") + yes;
    case Act::Grid: return QStringLiteral("grid list %1").arg(s.a == 0 ? "up" : "down") + yes;
    case Act::Photo: return QStringLiteral("photo %1").arg(s.a);
    case Act::Clicks: return QStringLiteral("%1 clicks of the correspondence").arg(s.a) + yes;
    case Act::PickFree: return QStringLiteral("rows without photo: down %1").arg(s.a);
    case Act::Register: return QStringLiteral("登録");
    case Act::PickKept: return QStringLiteral("rows with photo: down %1").arg(s.a);
    case Act::RegisterAgain: return QStringLiteral("登録 again");
    case Act::Load: return QStringLiteral("読込み (row)");
    case Act::Forget: return QStringLiteral("削除 (row)");
    case Act::Write: return QStringLiteral("setting file 書出し %1").arg(s.a) + yes;
    case Act::Read: return QStringLiteral("setting file 読込み %1").arg(s.a) + yes;
    case Act::DeleteFile: return QStringLiteral("setting file 削除") + yes;
    case Act::Workspace: return s.a == 0 ? QStringLiteral("デジタイズ作業") : QStringLiteral("２画像比較");
    case Act::PickCompare: return QStringLiteral("comparison list %1: down %2").arg(s.a).arg(s.b);
    case Act::View: return s.a == 0 ? QStringLiteral("view 画像") : QStringLiteral("view ピッチ");
    case Act::Reopen: return QStringLiteral("close and open again");
    }
    return QString();
}

std::vector<Step> RandomSteps(quint32 seed, int count)
{
    std::mt19937 rng(seed);
    const std::pair<Act, int> weights[] = {
        {Act::Kind, 10}, {Act::Type, 8},      {Act::Apply, 6},     {Act::Grid, 4},          {Act::Photo, 6},
        {Act::Clicks, 3}, {Act::PickFree, 2}, {Act::Register, 6},  {Act::PickKept, 2},      {Act::RegisterAgain, 3},
        {Act::Load, 6},  {Act::Forget, 2},    {Act::Write, 3},     {Act::Read, 4},          {Act::DeleteFile, 2},
        {Act::Workspace, 2}, {Act::View, 4}, {Act::Reopen, 1},
    };
    int total = 0;
    for (const auto& w : weights)
        total += w.second;
    std::vector<Step> steps;
    steps.reserve(size_t(count) + 8);
    const auto add = [&](Act act, int a = 0, int b = 0) {
        Step s;
        s.act = act;
        s.a = a;
        s.b = b;
        s.answers = rng();
        steps.push_back(s);
    };
    while (int(steps.size()) < count) {
        int pick = int(rng() % quint32(total));
        Act act = Act::Apply;
        for (const auto& w : weights) {
            if (pick < w.second) {
                act = w.first;
                break;
            }
            pick -= w.second;
        }
        switch (act) {
        case Act::Kind: add(act, int(rng() % 4)); break;
        case Act::Type: add(act, int(rng() % 2), int(rng() % (sizeof kTexts / sizeof kTexts[0]))); break;
        case Act::Grid: add(act, int(rng() % 2)); break;
        case Act::Photo:
            // Mostly what follows a photo: the clicks, then a row registered.
            add(act, int(rng() % 2));
            if (rng() % 4 != 0)
                add(Act::Clicks, rng() % 4 == 0 ? int(1 + rng() % 7) : 8);
            if (rng() % 2 == 0) {
                add(Act::PickFree, int(1 + rng() % 4));
                add(Act::Register);
            }
            break;
        case Act::Clicks: add(act, rng() % 3 == 0 ? int(1 + rng() % 8) : 8); break;
        case Act::PickFree:
        case Act::PickKept: add(act, int(1 + rng() % 4)); break;
        case Act::Write: add(act, int(rng() % 2)); break;
        case Act::Read: add(act, int(rng() % 5 == 0 ? 2 : rng() % 2)); break;
        case Act::Workspace:
        case Act::PickCompare:
            // A look at the comparison, and back.
            add(Act::Workspace, 1);
            for (int i = int(rng() % 3); i > 0; --i)
                add(Act::PickCompare, int(2 + rng() % 2), int(1 + rng() % 3));
            if (rng() % 4 != 0)
                add(Act::Workspace, 0);
            break;
        case Act::View: add(act, int(rng() % 2)); break;
        case Act::Register:
        case Act::RegisterAgain:
        case Act::Load:
        case Act::Forget:
            // Mostly with a row chosen first.
            if (rng() % 4 != 0)
                add(act == Act::Register ? Act::PickFree : Act::PickKept, int(1 + rng() % 4));
            add(act);
            break;
        default: add(act); break;
        }
    }
    steps.resize(size_t(count));
    return steps;
}

// A question of the step and its answer.
struct Asked {
    QString text;
    bool yes = false;
};

// What the test knows of the kept photos and of its setting files.
struct Model {
    std::map<int, DigitiserPitch> rows;   // kept rows and the pitch each was measured on
    std::optional<DigitiserPitch> tied;   // the pitch the loaded photo is tied to
    struct File {
        DigitiserPitch pitch;
        std::set<int> rows;
    };
    std::map<int, File> files;
    int named = -1;  // the file the window names (read in this opening)
};

QString Text(const DigitiserPitch& p)
{
    return QStringLiteral("kind %1 %2 x %3").arg(p.kind).arg(double(p.length)).arg(double(p.width));
}

std::set<int> KeptRows()
{
    std::set<int> rows;
    for (int r = 0; r <= 100; ++r)
        if (!Trim(gDigitizePicPath[size_t(r)]).isEmpty())
            rows.insert(r);
    return rows;
}

bool Clickable(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

void Press(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    test::WindowRoad::Settle();
}

class DigitiserPitchRoads : public test::DigitiserFixture {
protected:
    QString FilePath(int i) const
    {
        return QDir(roots.dataRoot()).filePath(QStringLiteral("setting%1.csv").arg(i));
    }

    // A fresh start: no setting files, the window opened afresh from the menu.
    frmDigitizer* Start()
    {
        for (int i = 0; i < 3; ++i) {
            QFile f(FilePath(i));
            f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
            f.remove();
        }
        ForgetSettingFiles();
        ResetDigitiserState();
        dialogs.messageAnswers.clear();
        dialogs.fileAnswers.clear();
        dialogs.messages.clear();
        m_model = Model{};
        return Open();
    }

    QString PhotoPath(int i)
    {
        const QString name = QStringLiteral("photo%1.bmp").arg(i);
        const QString path = QDir(roots.dataRoot()).filePath(name);
        if (!QFile::exists(path)) {
            QImage img(i == 0 ? 1010 : 640, i == 0 ? 560 : 480, QImage::Format_RGB32);
            img.fill(i == 0 ? QColor(200, 40, 40) : QColor(40, 40, 200));
            img.save(path, "BMP");
        }
        return path;
    }

    // The pitch view that the pitch in force has in the picture.
    struct Fit {
        float scale = 0, originX = 0, originY = 0;
    };
    static Fit ReferenceFit(frmDigitizer* w)
    {
        const PitchView saved = gPitchView;
        const float length = gPitchLength, width = gPitchWidth, ratio = gPitchRatio;
        PictureCanvas scratch(w->Picture1->Canvas().ScaleWidth(), w->Picture1->Canvas().ScaleHeight());
        PitchView& v = gPitchView;
        v.gPitchOrientation = 0;
        v.gBoxWidth = float(w->Picture1->width());
        v.gBoxHeight = float(w->Picture1->height());
        v.gBoxScaleWidth = float(scratch.ScaleWidth());
        v.gBoxScaleHeight = float(scratch.ScaleHeight());
        v.gOriginX = v.gOriginY = -1;
        switch (gPitchKind) {
        case 2: DrawGridPitch(scratch); break;
        case 5: FitFutsalPitchH(); break;
        case 8: FitEightPitchH(); break;
        default: FitPitchToBox(scratch, length, width); break;
        }
        // Every pitch of the digitiser lies in the middle of the picture.
        const Fit f{v.gPitchScale, float(scratch.ScaleWidth()) / 2.0f, float(scratch.ScaleHeight()) / 2.0f};
        gPitchView = saved;
        gPitchLength = length;
        gPitchWidth = width;
        gPitchRatio = ratio;
        return f;
    }

    // One step as the user does it; false when its control is not there to
    // use (nothing done).
    bool Play(frmDigitizer*& w, const Step& s, std::vector<Asked>& asked)
    {
        int next = 0;
        dialogs.messageAnswers.clear();
        dialogs.whileMessageOpen = [&](const QString& text) {
            const bool yes = (s.answers >> (next++ % 32)) & 1u;
            dialogs.messageAnswers.push_front(yes ? MsgResult::Yes : MsgResult::No);
            asked.push_back({text, yes});
        };
        const auto done = [&](bool r) {
            dialogs.whileMessageOpen = nullptr;
            dialogs.messageAnswers.clear();
            dialogs.fileAnswers.clear();
            return r;
        };
        switch (s.act) {
        case Act::Kind:
            if (!Clickable(w->btnPitch[s.a]))
                return done(false);
            Press(w->btnPitch[s.a]);
            return done(true);
        case Act::Type: {
            QLineEdit* box = s.a == 0 ? w->txtWidth : w->txtHeight;
            if (!Clickable(box))
                return done(false);
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(kTexts[s.b]));
            return done(true);
        }
        case Act::Apply:
            if (!Clickable(w->btnSize))
                return done(false);
            Press(w->btnSize);
            return done(true);
        case Act::Grid:
            if (!Clickable(w->cmbMasu))
                return done(false);
            QTest::keyClick(w->cmbMasu, s.a == 0 ? Qt::Key_Up : Qt::Key_Down);
            test::WindowRoad::Settle();
            return done(true);
        case Act::Photo:
            if (!Clickable(w->btnGazoButton))
                return done(false);
            dialogs.fileAnswers.push_back(PhotoPath(s.a));
            Press(w->btnGazoButton);
            return done(true);
        case Act::Clicks: {
            if (gCalibClicksLeft < 1 || !w->Picture1->isEnabled() || !w->Picture1->isVisible())
                return done(false);
            const QPointF metres[4] = {{-0.35, 0.3}, {0.35, 0.3}, {0.35, -0.3}, {-0.35, -0.3}};
            for (int i = 0; i < s.a && gCalibClicksLeft >= 1; ++i) {
                const int k = gCalibPairIndex;
                const QPoint at = gCalibClickSide == 1
                                      ? test::kPhotoQuad[k]
                                      : PitchPoint({metres[k].x() * gPitchLength, metres[k].y() * gPitchWidth});
                QTest::mouseClick(w->Picture1, Qt::LeftButton, Qt::NoModifier, at);
                test::WindowRoad::Settle();
            }
            return done(true);
        }
        case Act::PickFree:
        case Act::PickKept:
        case Act::PickCompare: {
            QComboBox* list = w->cmbGazo[s.act == Act::PickFree ? 0 : s.act == Act::PickKept ? 1 : s.a];
            if (!Clickable(list) || list->count() == 0)
                return done(false);
            const int n = s.act == Act::PickCompare ? s.b : s.a;
            for (int i = 0; i < n; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            test::WindowRoad::Settle();
            return done(true);
        }
        case Act::Register:
        case Act::RegisterAgain:
        case Act::Load:
        case Act::Forget: {
            const int i = s.act == Act::Register ? 0 : s.act == Act::RegisterAgain ? 1 : s.act == Act::Load ? 2 : 3;
            if (!Clickable(w->btnSave[i]))
                return done(false);
            Press(w->btnSave[i]);
            return done(true);
        }
        case Act::Write:
        case Act::Read:
            if (!Clickable(w->btnSettingFile[s.act == Act::Write ? 1 : 0]))
                return done(false);
            dialogs.fileAnswers.push_back(FilePath(s.a));
            Press(w->btnSettingFile[s.act == Act::Write ? 1 : 0]);
            return done(true);
        case Act::DeleteFile:
            if (!Clickable(w->btnSettingFile[2]))
                return done(false);
            Press(w->btnSettingFile[2]);
            return done(true);
        case Act::Workspace:
            if (!Clickable(w->optGazo[s.a]))
                return done(false);
            Press(w->optGazo[s.a]);
            return done(true);
        case Act::View:
            if (!Clickable(w->optPitchGazo[s.a]))
                return done(false);
            Press(w->optPitchGazo[s.a]);
            return done(true);
        case Act::Reopen:
            // Over kept photos the close asks first; いいえ keeps the window.
            Press(w->btnEnd);
            m_reopened = !forms::IsLoaded(QStringLiteral("frmDigitizer"));
            if (m_reopened)
                w = road.Digitiser();
            return done(w != nullptr);
        }
        return done(false);
    }

    // The questions of a step that name a change of the pitch.
    static int PitchQuestions(const std::vector<Asked>& asked, bool* yes = nullptr, QString* which = nullptr)
    {
        int n = 0;
        for (const Asked& q : asked) {
            if (q.text == KeptPhotosGoQuestion() || q.text == KeptPhotosGoSizeQuestion()) {
                ++n;
                if (yes)
                    *yes = q.yes;
                if (which)
                    *which = q.text;
            }
        }
        return n;
    }

    static bool AnsweredYes(const std::vector<Asked>& asked, const QString& start)
    {
        for (const Asked& q : asked)
            if (q.yes && q.text.startsWith(start))
                return true;
        return false;
    }

    // What the window shows before a step, for judging it.
    struct Before {
        DigitiserPitch pitch;
        std::set<int> kept;
        QString typedLength, typedWidth;
        int gridIndex = -1;
        int keptChoice = -1;
        QString settingFileLabel;
    };

    Before Look(frmDigitizer* w) const
    {
        Before b;
        b.pitch = PitchInForce();
        b.kept = KeptRows();
        b.typedLength = w->txtWidth->text();
        b.typedWidth = w->txtHeight->text();
        b.gridIndex = w->cmbMasu->currentIndex();
        b.keptChoice = w->cmbGazo[1]->currentIndex() >= 0 ? int(Val(w->cmbGazo[1]->currentText())) : -1;
        b.settingFileLabel = w->lblDigitizeFile->text();
        return b;
    }

    // Judges one step; the empty text when all holds. Brings the model up to
    // date.
    QString Judge(frmDigitizer* w, const Step& s, bool played, const Before& b, const std::vector<Asked>& asked)
    {
        QStringList faults;
        const DigitiserPitch now = PitchInForce();
        Model& m = m_model;
        const std::set<int> kept = KeptRows();

        // ---- Questions: once, only when kept photos would be measured on
        // another pitch, naming the change.
        bool pitchYes = false;
        QString pitchQuestion;
        const int pitchAsked = PitchQuestions(asked, &pitchYes, &pitchQuestion);
        if (pitchAsked > 1)
            faults << QStringLiteral("the pitch question was asked %1 times").arg(pitchAsked);
        std::optional<DigitiserPitch> wanted;  // the pitch the step asks for
        if (played && s.act == Act::Kind) {
            const short kind = DigitiserPitchKindAt(s.a).kind;
            wanted = kind == b.pitch.kind ? b.pitch : StandardPitch(kind);
        } else if (played && s.act == Act::Grid && w->cmbMasu->currentIndex() != b.gridIndex) {
            wanted = b.pitch.kind == 2 ? b.pitch : StandardPitch(2);
        } else if (played && s.act == Act::Apply) {
            if (PitchSizeTextsValid(b.typedLength, b.typedWidth))
                wanted = DigitiserPitch{b.pitch.kind, float(Val(b.typedLength)), float(Val(b.typedWidth))};
            else if (b.kept.empty())
                wanted = StandardPitch(b.pitch.kind);
            else
                wanted = b.pitch;  // refused under kept photos
        }
        if (wanted) {
            const bool shouldAsk = !b.kept.empty() && !SamePitch(*wanted, b.pitch);
            if ((pitchAsked > 0) != shouldAsk)
                faults << QStringLiteral("asked %1 times for a change from %2 to %3 with %4 rows kept")
                              .arg(pitchAsked).arg(Text(b.pitch), Text(*wanted)).arg(b.kept.size());
            if (pitchAsked == 1) {
                const QString named = wanted->kind != b.pitch.kind ? KeptPhotosGoQuestion() : KeptPhotosGoSizeQuestion();
                if (pitchQuestion != named)
                    faults << QStringLiteral("the question does not name the change: %1").arg(pitchQuestion);
            }
            const DigitiserPitch expected = pitchAsked == 1 && !pitchYes ? b.pitch : *wanted;
            if (!SamePitch(now, expected))
                faults << QStringLiteral("the pitch is %1, not %2").arg(Text(now), Text(expected));
        } else if (pitchAsked > 0) {
            faults << QStringLiteral("a pitch question on a step that changes no pitch: %1").arg(pitchQuestion);
        }

        // ---- Nothing kept goes without a question answered はい naming it.
        std::set<int> gone;
        for (int r : b.kept)
            if (!kept.count(r))
                gone.insert(r);
        if (!gone.empty()) {
            bool allowed = false;
            switch (s.act) {
            case Act::Forget: allowed = gone == std::set<int>{b.keptChoice}; break;
            case Act::Kind:
            case Act::Grid: allowed = AnsweredYes(asked, KeptPhotosGoQuestion()); break;
            case Act::Apply: allowed = AnsweredYes(asked, KeptPhotosGoSizeQuestion()); break;
            case Act::Read: allowed = AnsweredYes(asked, SettingFileReadQuestion()); break;
            case Act::DeleteFile:
                allowed = AnsweredYes(asked, QStringLiteral("デジタイズデータのファイルを削除しますか？"));
                break;
            case Act::Reopen: allowed = AnsweredYes(asked, KeptPhotosGoCloseQuestion()); break;
            default: break;
            }
            if (!allowed) {
                QStringList rows;
                for (int r : gone)
                    rows << QString::number(r);
                faults << QStringLiteral("kept rows %1 went without a question answered はい").arg(rows.join(u','));
            }
        }

        // ---- The model follows: rows gone, rows registered, files read.
        for (int r : gone)
            m.rows.erase(r);
        const bool fileRead = s.act == Act::Read && played && w->lblDigitizeFile->text() == QFileInfo(FilePath(s.a)).fileName()
                              && AnsweredYes(asked, SettingFileReadQuestion());
        if (fileRead) {
            m.rows.clear();
            m.named = s.a;
            if (m.files.count(s.a))
                for (int r : m.files[s.a].rows)
                    m.rows[r] = m.files[s.a].pitch;
        }
        // The close asks exactly when photos are kept, and only its はい closes.
        if (s.act == Act::Reopen && played) {
            int closeAsked = 0;
            for (const Asked& q : asked)
                closeAsked += q.text == KeptPhotosGoCloseQuestion() ? 1 : 0;
            if (closeAsked != (b.kept.empty() ? 0 : 1))
                faults << QStringLiteral("the close asked %1 times with %2 rows kept").arg(closeAsked).arg(b.kept.size());
            if (m_reopened != (closeAsked == 0 || AnsweredYes(asked, KeptPhotosGoCloseQuestion())))
                faults << QStringLiteral("the window %1 after the close question").arg(m_reopened ? "closed" : "stayed");
        }
        if (s.act == Act::Reopen && m_reopened) {
            m.rows.clear();
            m.named = -1;
            m.tied.reset();
        }
        if ((s.act == Act::Register || s.act == Act::RegisterAgain) && played && kept.count(gDigitizeRow))
            m.rows[gDigitizeRow] = m.tied ? *m.tied : now;
        for (int r : kept)
            if (!m.rows.count(r))
                faults << QStringLiteral("row %1 holds a photo nobody registered or read").arg(r);
        for (auto it = m.rows.begin(); it != m.rows.end();) {
            if (!kept.count(it->first)) {
                faults << QStringLiteral("row %1 lost its photo").arg(it->first);
                it = m.rows.erase(it);
            } else {
                ++it;
            }
        }
        if (s.act == Act::Write && played && AnsweredYes(asked, SettingFileWriteQuestion()) && QFile::exists(FilePath(s.a))) {
            Model::File f{now, {}};
            for (const auto& [r, p] : m.rows)
                f.rows.insert(r);
            m.files[s.a] = f;
        }
        if (s.act == Act::DeleteFile && played && b.settingFileLabel != w->lblDigitizeFile->text() && m.named >= 0) {
            if (!QFile::exists(FilePath(m.named)))
                m.files.erase(m.named);
            m.named = -1;
        }

        // ---- The loaded photo is tied to the pitch in force.
        if (s.act == Act::Load && played && w->PlacementMode() == 0 && m.rows.count(gDigitizeRow))
            m.tied = m.rows[gDigitizeRow];
        if (s.act == Act::Clicks && played && gCalibClicksLeft == 0 && w->PlacementMode() == 0 && gPhotoMode == 1)
            m.tied = now;
        if (Trim(w->lblFile->text()).isEmpty() || gCalibClicksLeft >= 1)
            m.tied.reset();
        if (m.tied && !SamePitch(*m.tied, now))
            faults << QStringLiteral("the loaded photo is tied to %1 under %2").arg(Text(*m.tied), Text(now));

        // ---- Every kept row was measured on the pitch in force.
        for (const auto& [r, p] : m.rows)
            if (!SamePitch(p, now))
                faults << QStringLiteral("row %1 was measured on %2, the pitch is %3").arg(r).arg(Text(p), Text(now));
        if (!m.rows.empty() && !SamePitch(KeptRowsPitch(), now))
            faults << QStringLiteral("the table keeps %1 under %2").arg(Text(KeptRowsPitch()), Text(now));

        // ---- The pitch drawn is the kind and size the window shows.
        const int index = DigitiserPitchKindIndex(gPitchKind);
        for (int i = 0; i < 4; ++i) {
            const bool chosen = w->btnPitch[i]->palette().color(QPalette::Button) == QColor(255, 192, 192);
            if (chosen != (i == index))
                faults << QStringLiteral("kind button %1 is %2shown as chosen under kind %3").arg(i).arg(chosen ? "" : "not ").arg(gPitchKind);
        }
        if (gGameCategory != gPitchKind)
            faults << QStringLiteral("category %1 under kind %2").arg(gGameCategory).arg(gPitchKind);
        if (std::fabs(gPitchRatio - gPitchLength / gPitchWidth) > 1e-5f)
            faults << QStringLiteral("ratio %1 for %2").arg(double(gPitchRatio)).arg(Text(now));
        if (w->txtWidth->isModified() || w->txtHeight->isModified()) {
            // A typed size waits for "変更": the pitch stays as it was.
            if (!SamePitch(now, b.pitch))
                faults << QStringLiteral("the pitch changed to %1 under a typed size").arg(Text(now));
        } else if (float(Val(w->txtWidth->text())) != gPitchLength || float(Val(w->txtHeight->text())) != gPitchWidth) {
            faults << QStringLiteral("the boxes show %1 x %2 under %3")
                          .arg(w->txtWidth->text(), w->txtHeight->text(), Text(now));
        }
        if (gGridSquareCount != short(Val(w->cmbMasu->currentText())))
            faults << QStringLiteral("grid of %1 squares, the list shows %2").arg(gGridSquareCount).arg(w->cmbMasu->currentText());
        if (!w->fraDataComp->isVisible()) {
            const Fit f = ReferenceFit(w);
            const PitchView& v = gPitchView;
            if (std::fabs(v.gPitchScale - f.scale) > 1e-3f || std::fabs(v.gOriginX - f.originX) > 0.01f
                || std::fabs(v.gOriginY - f.originY) > 0.01f)
                faults << QStringLiteral("the pitch is drawn at scale %1, origin %2, %3; %4 has %5, %6, %7")
                              .arg(double(v.gPitchScale)).arg(double(v.gOriginX)).arg(double(v.gOriginY))
                              .arg(Text(now)).arg(double(f.scale)).arg(double(f.originX)).arg(double(f.originY));
        }

        // ---- The comparison on show names only the rows chosen there.
        for (int i = 0; i <= 1 && w->fraDataComp->isVisible(); ++i) {
            QComboBox* list = w->cmbGazo[2 + i];
            const QString expected = list->currentIndex() >= 0
                                         ? Trim(gDigitizePicPath[size_t(qBound(0, int(Val(list->currentText())), 100))])
                                         : QString();
            if (w->txtImgFl[i]->text() != expected)
                faults << QStringLiteral("comparison file box %1 shows \"%2\", its row \"%3\"")
                              .arg(i).arg(w->txtImgFl[i]->text(), expected);
        }
        return faults.join(QStringLiteral("; "));
    }

    // Plays the steps from a fresh start; the index of the first step after
    // which something is wrong (-1 when none) and what.
    int Run(const std::vector<Step>& steps, QString* fault)
    {
        frmDigitizer* w = Start();
        if (!w) {
            *fault = QStringLiteral("the digitiser did not open");
            return 0;
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            const Before b = Look(w);
            std::vector<Asked> asked;
            const bool played = Play(w, steps[i], asked);
            if (!w) {
                *fault = QStringLiteral("the digitiser did not open again");
                return int(i);
            }
            const QString f = Judge(w, steps[i], played, b, asked);
            if (played)
                ++m_reached.played[int(steps[i].act)];
            if (qEnvironmentVariableIsSet("KV_PITCH_ROADS_TRACE"))
                std::printf("%s %s | %s clicks %d mode %d kept %d file '%s' free %d/%d kept %d/%d\n", played ? "+" : "-",
                            qPrintable(Describe(steps[i])), qPrintable(Text(PitchInForce())), gCalibClicksLeft,
                            w->PlacementMode(), int(m_model.rows.size()), qPrintable(w->lblFile->text().right(12)),
                            w->cmbGazo[0]->currentIndex(), w->cmbGazo[0]->count(), w->cmbGazo[1]->currentIndex(),
                            w->cmbGazo[1]->count());
            bool yes = false;
            if (PitchQuestions(asked, &yes) > 0) {
                ++m_reached.pitchQuestions;
                m_reached.pitchYes += yes ? 1 : 0;
            }
            m_reached.keptSteps += m_model.rows.empty() ? 0 : 1;
            m_reached.fileReadsWithRows += steps[i].act == Act::Read && !m_model.rows.empty() && played ? 1 : 0;
            m_reached.rowLoads += steps[i].act == Act::Load && played ? 1 : 0;
            m_reached.solves += steps[i].act == Act::Clicks && m_model.tied ? 1 : 0;
            m_reached.pitchChanges += SamePitch(b.pitch, PitchInForce()) ? 0 : 1;
            if (!f.isEmpty()) {
                QStringList q;
                for (const Asked& a : asked)
                    q << QStringLiteral("\"%1\" %2").arg(a.text.left(30), a.yes ? "はい" : "いいえ");
                *fault = f + (q.isEmpty() ? QString() : QStringLiteral(" (asked: %1)").arg(q.join(QStringLiteral(", "))));
                return int(i);
            }
        }
        return -1;
    }

    // The failing steps made shorter: chunks that the failure does not need
    // are dropped, as long as the time allows.
    std::vector<Step> Shorten(std::vector<Step> steps, QString* fault)
    {
        QElapsedTimer clock;
        clock.start();
        size_t chunk = steps.size() / 2;
        while (chunk >= 1 && clock.elapsed() < 60000) {
            bool dropped = false;
            for (size_t at = 0; at < steps.size() && clock.elapsed() < 60000;) {
                std::vector<Step> shorter(steps.begin(), steps.begin() + long(at));
                shorter.insert(shorter.end(), steps.begin() + long(std::min(steps.size(), at + chunk)), steps.end());
                QString f;
                const int failed = shorter.empty() ? -1 : Run(shorter, &f);
                if (failed >= 0) {
                    shorter.resize(size_t(failed) + 1);
                    steps = shorter;
                    *fault = f;
                    dropped = true;
                } else {
                    at += chunk;
                }
            }
            if (!dropped)
                chunk /= 2;
        }
        return steps;
    }

    void PlaySeed(quint32 seed, int count)
    {
        const std::vector<Step> steps = RandomSteps(seed, count);
        QString fault;
        const int failed = Run(steps, &fault);
        if (failed < 0)
            return;
        std::vector<Step> shortest(steps.begin(), steps.begin() + failed + 1);
        QString shortFault = fault;
        shortest = Shorten(shortest, &shortFault);
        QStringList lines;
        for (size_t i = 0; i < shortest.size(); ++i)
            lines << QStringLiteral("  %1. %2").arg(i + 1).arg(Describe(shortest[i]));
        ADD_FAILURE() << "seed " << seed << ", step " << failed + 1 << " of " << count << ": " << fault.toStdString()
                      << "\nshortened to " << shortest.size() << " steps: " << shortFault.toStdString() << "\n"
                      << lines.join(u'\n').toStdString();
    }

    Model m_model;
    bool m_reopened = false;  // the last Reopen step closed the window
    // What the runs reached (printed at the end, to see that the roads were
    // taken).
    struct Reached {
        std::map<int, int> played;
        int pitchQuestions = 0, pitchYes = 0, keptSteps = 0, fileReadsWithRows = 0, rowLoads = 0, solves = 0;
        int pitchChanges = 0;
    } m_reached;
};

}  // namespace

TEST_F(DigitiserPitchRoads, RandomSequencesKeepThePitchAndTheKeptPhotosTrue)
{
    QList<quint32> seeds = {11, 22, 33};
    int steps = 2000;
    if (const QString s = qEnvironmentVariable("KV_PITCH_ROADS_STEPS"); !s.isEmpty())
        steps = s.toInt();
    if (const QString s = qEnvironmentVariable("KV_PITCH_ROADS_SEEDS"); !s.isEmpty()) {
        seeds.clear();
        for (const QString& part : s.split(u','))
            seeds << part.toUInt();
    }
    for (quint32 seed : seeds) {
        SCOPED_TRACE(seed);
        PlaySeed(seed, steps);
    }
    QStringList played;
    for (const auto& [act, n] : m_reached.played)
        played << QStringLiteral("%1:%2").arg(act).arg(n);
    std::printf("steps played by kind %s\npitch changes %d, pitch questions %d (はい %d), steps with kept rows %d, "
                "setting files read with rows %d, row loads %d, solved clicks %d\n",
                qPrintable(played.join(u' ')), m_reached.pitchChanges, m_reached.pitchQuestions, m_reached.pitchYes,
                m_reached.keptSteps, m_reached.fileReadsWithRows, m_reached.rowLoads, m_reached.solves);
}

// ---- The roads one by one ----------------------------------------------------------------

namespace {

void SendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

class DigitiserPitchRoad : public DigitiserPitchRoads {
protected:
    // The photo loaded and tied to the pitch in force with the answer Yes.
    void Tie(frmDigitizer* w)
    {
        LoadPhoto(w);
        dialogs.messageAnswers = {MsgResult::Yes};
        // Places on the pitch in proportion to its size.
        const QPointF metres[4] = {{-0.35, 0.3}, {0.35, 0.3}, {0.35, -0.3}, {-0.35, -0.3}};
        for (int k = 0; k < 4; ++k) {
            test::Click(w->Picture1, test::kPhotoQuad[k]);
            test::Click(w->Picture1, PitchPoint({metres[k].x() * gPitchLength, metres[k].y() * gPitchWidth}));
        }
        ASSERT_EQ(w->PlacementMode(), 0);
        dialogs.messages.clear();
        dialogs.messageAnswers.clear();
    }

    static void Register(frmDigitizer* w, const QString& row)
    {
        test::TypeChoice(w->cmbGazo[0], row);
        test::Click(w->btnSave[0]);
    }

    static void LoadRow(frmDigitizer* w, const QString& row)
    {
        test::TypeChoice(w->cmbGazo[1], row);
        test::Click(w->btnSave[2]);
    }

    static void Type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // The first point of pair 0 dropped on the photo at a pixel of the
    // picture.
    static void Measure(frmDigitizer* w, QPoint at)
    {
        QWidget* marker = w->lblPnt1[0];
        SendMouse(marker, QEvent::MouseButtonPress, QPointF(4, 4), Qt::LeftButton);
        SendMouse(marker, QEvent::MouseMove, QPointF(at - marker->pos()), Qt::LeftButton);
        SendMouse(marker, QEvent::MouseButtonRelease, QPointF(at - marker->pos()), Qt::NoButton);
    }

    // The read-out with the pointer over a pixel of the picture.
    static QString ReadOut(frmDigitizer* w, QPoint at)
    {
        QTest::mouseMove(w->Picture1, at + QPoint(3, 3));
        QTest::mouseMove(w->Picture1, at);
        return w->lblYoko->text() + u' ' + w->lblTate->text();
    }

    // The pitch in force as the window shows it: the chosen kind button and
    // the size boxes.
    static void ExpectShown(frmDigitizer* w, int button, const char* length, const char* width)
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w->btnPitch[i]->palette().color(QPalette::Button) == QColor(255, 192, 192), i == button) << i;
        EXPECT_EQ(gPitchKind, DigitiserPitchKindAt(button).kind);
        EXPECT_EQ(w->txtWidth->text(), QString::fromLatin1(length));
        EXPECT_EQ(w->txtHeight->text(), QString::fromLatin1(width));
        EXPECT_EQ(gPitchLength, float(Val(QString::fromLatin1(length))));
        EXPECT_EQ(gPitchWidth, float(Val(QString::fromLatin1(width))));
    }

    // The read-out on the pitch view at the right goal line, on the pitch's
    // centre line.
    static QString GoalLineReadOut(frmDigitizer* w)
    {
        if (gPhotoMode == 1)
            test::Click(w->optPitchGazo[1]);
        return ReadOut(w, PitchPoint({gPitchLength / 2.0, 0.0}));
    }
};

}  // namespace

// After the window is closed and opened again, another kind is judged
// against the kind in force: the kept photos are asked about, and the kind
// comes with its standard size (the goal line reads half its length), not
// with a size typed into the boxes without "変更".
TEST_F(DigitiserPitchRoad, AKindChangeAfterOpeningAgainAsksAndGivesTheStandardSize)
{
    struct Case {
        int button;
        bool yes;
        const char* typed;  // typed into 横 before the click (nullptr: nothing)
        const char* length;
        const char* width;
        const char* goal;
    };
    const Case cases[] = {
        {1, true, nullptr, "68", "50", "右：34.0"},
        {2, true, nullptr, "40", "20", "右：20.0"},
        {1, false, nullptr, "105", "68", "右：52.5"},
        {1, true, "100", "68", "50", "右：34.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << (c.yes ? " yes" : " no") << (c.typed ? " typed" : ""));
        ResetDigitiserState();
        frmDigitizer* w = Open();
        ASSERT_TRUE(w);
        test::Click(w->btnPitch[c.button]);  // chosen in an earlier opening
        test::Click(w->btnEnd);
        w = road.Digitiser();
        ASSERT_TRUE(w);
        Tie(w);
        Register(w, QStringLiteral("4"));
        if (c.typed)
            Type(w->txtWidth, QString::fromLatin1(c.typed));
        dialogs.messageAnswers = {c.yes ? MsgResult::Yes : MsgResult::No};
        test::Click(w->btnPitch[c.button]);
        EXPECT_EQ(dialogs.messages, QStringList{KeptPhotosGoQuestion()});
        ExpectShown(w, c.yes ? c.button : 0, c.length, c.width);
        EXPECT_EQ(RowsWithPhoto().isEmpty(), c.yes);
        const QString goal = GoalLineReadOut(w);
        EXPECT_TRUE(goal.startsWith(QString::fromUtf8(c.goal))) << goal.toStdString();
    }
}

// A click on the kind in force changes nothing, whatever the size boxes
// hold (a typed size waits for "変更"), and asks nothing: the kept photo
// and its measured point read as before, also after the window was opened
// again with another kind chosen before.
TEST_F(DigitiserPitchRoad, AClickOnTheKindInForceChangesNothing)
{
    struct Case {
        const char* what;
        bool reopened;
        const char* length;  // typed without "変更" (nullptr: nothing typed)
        const char* width;
    };
    const Case cases[] = {
        {"reopened", true, nullptr, nullptr},
        {"typed size", false, "100", "64"},
        {"typed invalid size", false, "abc", "64"},
        {"reopened, typed size", true, "80", "60"},
    };
    const QPoint spot(700, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDigitiserState();
        frmDigitizer* w = Open();
        ASSERT_TRUE(w);
        if (c.reopened) {
            test::Click(w->btnPitch[1]);
            test::Click(w->btnEnd);
            w = road.Digitiser();
            ASSERT_TRUE(w);
        }
        Tie(w);
        Measure(w, spot);
        const QString measured = w->lblPos1[0]->text();
        ASSERT_FALSE(measured.isEmpty());
        Register(w, QStringLiteral("4"));
        if (c.length) {
            Type(w->txtWidth, QString::fromLatin1(c.length));
            Type(w->txtHeight, QString::fromLatin1(c.width));
        }
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        test::Click(w->btnPitch[0]);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        ExpectShown(w, 0, "105", "68");
        EXPECT_EQ(RowsWithPhoto(), QStringList{QStringLiteral("4")});
        LoadRow(w, QStringLiteral("4"));
        ExpectShown(w, 0, "105", "68");
        EXPECT_EQ(w->lblPos1[0]->text(), measured);
        EXPECT_EQ(ReadOut(w, spot), measured.section(u' ', 1) + u' ' + measured.section(u' ', 0, 0));
    }
}

// A setting file brings the pitch its photos were measured on: the kind and
// size drawn, shown and kept by a row loaded from it. A file that does not
// note the kind (written elsewhere) is read by its standard size.
TEST_F(DigitiserPitchRoad, ASettingFileBringsThePitchItsPhotosWereMeasuredOn)
{
    struct Case {
        const char* what;
        int button;           // the kind the file is written under
        const char* length;   // its size ("変更" when not standard)
        const char* width;
        int otherButton;      // the kind in force when it is read
        bool dropKindNote;
    };
    const Case cases[] = {
        {"eleven-a-side read under eight-a-side", 0, "105", "68", 1, false},
        {"eight-a-side 70 x 52 read under futsal", 1, "70", "52", 2, false},
        {"futsal read under the grid", 2, "40", "20", 3, false},
        {"eleven-a-side without the kind noted", 0, "105", "68", 1, true},
        {"futsal 40 x 1 read under eleven-a-side", 2, "40", "1", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDigitiserState();
        ForgetSettingFiles();
        frmDigitizer* w = Open();
        ASSERT_TRUE(w);
        if (c.button != 0)
            test::Click(w->btnPitch[c.button]);
        Type(w->txtWidth, QString::fromLatin1(c.length));
        Type(w->txtHeight, QString::fromLatin1(c.width));
        test::Click(w->btnSize);
        Tie(w);
        Register(w, QStringLiteral("4"));
        const QString file = FilePath(0);
        QFile::remove(file);
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {file};
        test::Click(w->btnSettingFile[1]);
        ASSERT_TRUE(QFile::exists(file));
        if (c.dropKindNote) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray text = f.readAll();
            f.close();
            const QByteArray note = "\"40\",\"101\",\"" + QByteArray::number(DigitiserPitchKindAt(c.button).kind) + "\"";
            ASSERT_TRUE(text.contains(note)) << text.toStdString();
            text.replace(note, "\"40\",\"101\",\"0\"");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        dialogs.messageAnswers = {MsgResult::Yes};
        test::Click(w->btnPitch[c.otherButton]);
        ASSERT_TRUE(RowsWithPhoto().isEmpty());
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {file};
        test::Click(w->btnSettingFile[0]);
        EXPECT_EQ(dialogs.messages, QStringList{SettingFileReadQuestion()});
        ExpectShown(w, c.button, c.length, c.width);
        LoadRow(w, QStringLiteral("4"));
        ExpectShown(w, c.button, c.length, c.width);
        const QString goal = GoalLineReadOut(w);
        EXPECT_TRUE(goal.startsWith(QStringLiteral("右：") + FormatFixed(double(gPitchLength) / 2.0, QStringLiteral("00.0"))))
            << goal.toStdString();
    }
}

// When a change of the pitch lets the kept photos go, the comparison shows
// none of them: its file boxes are empty.
TEST_F(DigitiserPitchRoad, TheComparisonNamesNoPhotoAfterTheKeptPhotosWent)
{
    for (bool bySize : {false, true}) {
        SCOPED_TRACE(bySize ? "size" : "kind");
        ResetDigitiserState();
        frmDigitizer* w = Open();
        ASSERT_TRUE(w);
        Tie(w);
        Register(w, QStringLiteral("4"));
        test::Click(w->optGazo[1]);
        test::TypeChoice(w->cmbGazo[2], QStringLiteral("4"));
        ASSERT_FALSE(w->txtImgFl[0]->text().isEmpty());
        test::Click(w->optGazo[0]);
        dialogs.messageAnswers = {MsgResult::Yes};
        if (bySize) {
            Type(w->txtWidth, QStringLiteral("100"));
            test::Click(w->btnSize);
        } else {
            test::Click(w->btnPitch[2]);
        }
        ASSERT_TRUE(RowsWithPhoto().isEmpty());
        EXPECT_TRUE(w->txtImgFl[0]->text().isEmpty());
        test::Click(w->optGazo[1]);
        EXPECT_TRUE(w->txtImgFl[0]->text().isEmpty());
        EXPECT_EQ(w->cmbGazo[2]->count(), 0);
    }
}

// A photo tied to the pitch is tied to its size: a change of the size (no
// photo kept, so no question) starts its clicks again, and what is
// registered then is not measured on the pitch before.
TEST_F(DigitiserPitchRoad, APitchChangeStartsALoadedPhotosClicksAgain)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    Tie(w);
    Measure(w, QPoint(700, 300));
    ASSERT_FALSE(w->lblPos1[0]->text().isEmpty());
    Type(w->txtWidth, QStringLiteral("100"));
    test::Click(w->btnSize);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(gPitchLength, 100.0f);
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(w->lblSagyo->text(), DigitiserPromptPhoto(1));
    EXPECT_TRUE(w->lblPos1[0]->text().isEmpty());
    EXPECT_EQ(gTeam1Current[1].dt023, 0);
}

// "登録" again needs a photo on show: after a setting file is read there is
// none, and the row keeps its photo.
TEST_F(DigitiserPitchRoad, RegisteringAgainNeedsAPhotoOnShow)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    Tie(w);
    Register(w, QStringLiteral("4"));
    const QString file = FilePath(1);
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers = {file};
    test::Click(w->btnSettingFile[1]);
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers = {file};
    test::Click(w->btnSettingFile[0]);
    test::TypeChoice(w->cmbGazo[1], QStringLiteral("4"));
    EXPECT_FALSE(w->btnSave[1]->isEnabled());
    w->btnSave_Click(1);
    EXPECT_EQ(RowsWithPhoto(), QStringList{QStringLiteral("4")});
    // A new row registered now holds no photo.
    Register(w, QStringLiteral("5"));
    EXPECT_EQ(RowsWithPhoto(), QStringList{QStringLiteral("4")});
}

// Photos and measured points kept by point live only in the window: "終了"
// and the window's close box ask before they go, as a pitch change does;
// いいえ keeps the window and its rows. Without kept photos, and at the
// program's end, the window closes without a question.
TEST_F(DigitiserPitchRoad, AClosingOverKeptPhotosAsksFirst)
{
    const QString digitiser = QStringLiteral("frmDigitizer");
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the window's close box" : "終了");
        auto close = [&](frmDigitizer* w) {
            if (closeBox)
                w->close();
            else
                Press(w->btnEnd);
            test::WindowRoad::Settle();
        };
        for (const bool kept : {true, false}) {
            SCOPED_TRACE(kept ? "a photo kept at point 4" : "nothing kept");
            ResetDigitiserState();
            frmDigitizer* w = Open();
            ASSERT_TRUE(w);
            Tie(w);
            if (kept)
                Register(w, QStringLiteral("4"));
            const std::set<int> rows = KeptRows();
            ASSERT_EQ(rows, kept ? std::set<int>{4} : std::set<int>{});
            dialogs.messages.clear();
            if (kept) {
                dialogs.messageAnswers = {MsgResult::No};
                close(w);
                EXPECT_EQ(dialogs.messages, QStringList{KeptPhotosGoCloseQuestion()});
                ASSERT_TRUE(forms::IsLoaded(digitiser));
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(KeptRows(), rows);
                dialogs.messages.clear();
                dialogs.messageAnswers = {MsgResult::Yes};
            }
            close(w);
            EXPECT_EQ(dialogs.messages, kept ? QStringList{KeptPhotosGoCloseQuestion()} : QStringList{});
            EXPECT_FALSE(forms::IsLoaded(digitiser));
        }
    }
    // The program's end.
    ResetDigitiserState();
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    Tie(w);
    Register(w, QStringLiteral("4"));
    ASSERT_FALSE(KeptRows().empty());
    dialogs.messages.clear();
    EndProc();
    test::WindowRoad::Settle();
    EXPECT_EQ(dialogs.messages, QStringList{});
    EXPECT_FALSE(forms::IsLoaded(digitiser));
}
