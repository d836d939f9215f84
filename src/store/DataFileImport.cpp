#include "store/DataFileImport.h"

#include "scene/DigitizeTable.h"
#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "scene/Motion.h"
#include "scene/SceneIds.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "app/TextHelpers.h"
#include "store/MotionScaling.h"
#include "store/SceneHeaderRows.h"
#include "store/StoreState.h"
#include "store/SceneGridRows.h"
#include "store/SceneList.h"
#include "store/SceneSave.h"

#include <QFile>
#include <cfloat>
#include <cmath>
#include <map>
#include <utility>

namespace kv {

namespace {

const QString kTitle = QStringLiteral("コルヴァンタ");
const QString kWrongFile = QStringLiteral("データファイルが間違っています。");

// The factors of a new scene header, in force until record "17" is read.
constexpr float kNewSceneFactor = 1.0f;

// How far from the centre of the pitch anything that is drawn may lie, in
// metres: positions of the ball and the players, curve control points, the
// free spaces' centres and sizes, the pitch's own length and width. Pieces
// may stand well off the pitch (the parking spots beside it, a ball kicked
// out), but nothing a scene holds lies this far out; the drawing can then
// rely on every value it maps to pixels.
constexpr double kPitchReach = 500.0;
// The smallest pitch length or width a file may give (0 stands for none).
constexpr double kSmallestPitch = 1.0;
// Marker size classes the program knows (one per group of pitch-size steps).
constexpr int kLargestMarkerSizeClass = 3;

// How much of a file that is too large is read, for the header test.
constexpr qint64 kHeadBytes = 64 * 1024;

// Record codes a file may hold, with how often: once (the header records)
// or any number of times.
enum class Occurs { First, Once, Many };
const std::map<QString, Occurs>& KnownCodes()
{
    static const std::map<QString, Occurs> codes = [] {
        std::map<QString, Occurs> m;
        m[QStringLiteral("10")] = Occurs::First;
        for (const char* c : {"11", "12", "13", "15", "16", "17", "18"})
            m[QString::fromLatin1(c)] = Occurs::Once;
        for (const char* c : {"30", "31", "32", "50", "51", "52", "53", "60", "110", "111", "120", "121", "122",
                              "210", "211", "220", "221", "222", "310", "320", "410", "420", "510"})
            m[QString::fromLatin1(c)] = Occurs::Many;
        return m;
    }();
    return codes;
}

QString Shown(const QString& text)
{
    return text.size() > 24 ? text.left(24) + QStringLiteral("…") : text;
}

// Field conversions by the reading rules. A field that does not fit its
// target throws a DataFileFault naming the record's line.
class FieldReader {
public:
    explicit FieldReader(const DataFileRecord& r) : m_r(r) {}

    const QString& Raw(int i) const { return m_r.f[static_cast<size_t>(i)]; }

    [[noreturn]] void Fail(const QString& reason) const { throw DataFileFault{m_r.line, reason}; }
    [[noreturn]] void FailField(int i, const QString& what) const
    {
        Fail(QStringLiteral("%1 番目の項目「%2」%3").arg(i + 1).arg(Shown(Raw(i)), what));
    }

    // A number field: the whole text must be a number.
    double Number(int i) const
    {
        if (!IsNumeric(Raw(i)))
            FailField(i, QStringLiteral("が数値ではありません。"));
        const double v = Val(Raw(i));
        if (!std::isfinite(v))
            FailField(i, QStringLiteral("が大きすぎます。"));
        return v;
    }
    short Int16(int i) const
    {
        const double v = Number(i);
        if (!(v > -32768.5 && v < 32767.5))
            FailField(i, QStringLiteral("が範囲外です。"));
        return RoundToShort(v);
    }
    int Int32(int i) const
    {
        const double v = Number(i);
        if (!(v > -2147483648.5 && v < 2147483647.5))
            FailField(i, QStringLiteral("が範囲外です。"));
        return RoundToInt(v);
    }
    float Single(int i) const { return ToSingle(i, Number(i)); }
    float ToSingle(int i, double v) const
    {
        if (!(std::fabs(v) <= static_cast<double>(FLT_MAX)))
            FailField(i, QStringLiteral("が範囲外です。"));
        return static_cast<float>(v);
    }
    double Double(int i) const { return Number(i); }
    // A whole number within lo..hi.
    int Index(int i, int lo, int hi, const QString& what) const
    {
        const double v = Number(i);
        if (!(v > lo - 0.5 && v < hi + 0.5) || RoundHalfEven(v) < lo || RoundHalfEven(v) > hi)
            Fail(QStringLiteral("%1「%2」が %3～%4 の範囲外です。").arg(what, Shown(Raw(i))).arg(lo).arg(hi));
        return RoundToInt(v);
    }
    int Point(int i) const { return Index(i, 0, kLastPointBound, QStringLiteral("時点")); }
    // A value in metres that the drawing places on the pitch picture.
    double Within(int i, double v, double lo, double hi, const QString& what) const
    {
        if (!(v >= lo && v <= hi))
            Fail(QStringLiteral("%1「%2」が %3～%4 m の範囲外です。").arg(what, Shown(Raw(i))).arg(lo).arg(hi));
        return v;
    }
    // A position or control point (metres from the centre of the pitch).
    float Coordinate(int i, const QString& what) const
    {
        return static_cast<float>(Within(i, Single(i), -kPitchReach, kPitchReach, what));
    }
    // A width or height in metres.
    float Extent(int i, const QString& what) const
    {
        return static_cast<float>(Within(i, Single(i), 0.0, kPitchReach, what));
    }
    int Player(int i) const { return Index(i, 1, 17, QStringLiteral("選手番号")); }

    // Texts are cleaned as typed texts are: trimmed, quotes and apostrophes
    // made blanks, one blank for nothing; fixed-width ones filled to width.
    QString Text(int i) const { return SqlSafeText(Raw(i)); }
    QString Text(int i, int width) const { return PadTo(SqlSafeText(Raw(i)), width); }

private:
    const DataFileRecord& m_r;
};

// One pass over the records. The checking pass converts every field and
// writes nothing; the applying pass converts the same way and writes into the
// current scene, so a file the checking pass accepted applies without fault.
class RecordPass {
public:
    explicit RecordPass(bool apply) : m_apply(apply) {}

    void Record(const DataFileRecord& r, bool first);
    // After the last record (checking pass): what the whole file must hold.
    void CheckWhole(const QList<DataFileRecord>& records) const;

    short team1Size = 0;
    short team2Size = 0;

private:
    void Team(const FieldReader& f, int team, int kind);

    bool m_apply;
    float m_fx = kNewSceneFactor;
    float m_fy = kNewSceneFactor;
    float m_ff = kNewSceneFactor;
    // Largest magnitudes of the positions and facings read, for the check
    // that the save can scale them with the file's final factors.
    double m_maxX = 0;
    double m_maxY = 0;
    double m_maxFacing = 0;
    std::map<QString, int> m_seen;
};

void RecordPass::Record(const DataFileRecord& r, bool first)
{
    const FieldReader f(r);
    const QString& code = r.f[0];
    const auto known = KnownCodes().find(code);
    if (known == KnownCodes().end())
        f.Fail(QStringLiteral("記録の種類「%1」は使えません。").arg(Shown(code)));
    if (first != (known->second == Occurs::First))
        f.Fail(first ? QStringLiteral("最初の記録が「10」ではありません。")
                     : QStringLiteral("記録「10」は最初の行にだけ置けます。"));
    if (known->second == Occurs::Once && ++m_seen[code] > 1)
        f.Fail(QStringLiteral("記録「%1」が二度あります。").arg(code));

    SceneHeader& h = gSceneHeader;
    const int c = code.toInt();
    switch (c) {
    case 10:
        f.Int16(7);  // the scene number: must be a whole number; a new one is given
        break;
    case 11: {
        const QString name = f.Text(1, 60), subject = f.Text(2, 60);
        const short a = f.Int16(3), b = f.Int16(4);
        if (m_apply) {
            h.dt023 = name;
            h.dt024 = subject;
            h.dt030 = a;
            h.dt031 = b;
        }
        break;
    }
    case 12: {
        const short marker =
            static_cast<short>(f.Index(1, 0, kLargestMarkerSizeClass, QStringLiteral("マーカーの大きさ")));
        const short count = f.Int16(2);
        const QString anim = f.Text(3);
        // The video field keeps only the number its text begins with.
        const double video = Val(f.Raw(4));
        if (!std::isfinite(video))
            f.FailField(4, QStringLiteral("が大きすぎます。"));
        const QString pitch = f.Text(6), flags = f.Text(7, 40);
        if (m_apply) {
            h.dt009 = marker;
            h.dt010 = count;
            h.dt045 = anim;
            h.dt046 = DoubleToText(video);
            h.dt043 = pitch;
            h.dt050 = flags;
        }
        break;
    }
    case 13: {
        const short inClass = f.Int16(1);
        const double inPoint = f.Double(2);
        const short outClass = f.Int16(3);
        const double outPoint = f.Double(4), seconds = f.Double(5);
        const short v8 = f.Int16(6);
        if (m_apply) {
            h.dt003 = inClass;
            h.dt004 = inPoint;
            h.dt005 = outClass;
            h.dt006 = outPoint;
            h.dt007 = seconds;
            h.dt008 = v8;
        }
        break;
    }
    case 15: {
        const QString e1 = f.Text(1), e2 = f.Text(2), e3 = f.Text(3), e4 = f.Text(4), e5 = f.Text(5);
        const QString t1 = f.Text(6), t2 = f.Text(7);
        if (m_apply) {
            h.dt025 = e1;
            h.dt026 = e2;
            h.dt027 = e3;
            h.dt028 = e4;
            h.dt029 = e5;
            h.dt037 = t1;
            h.dt038 = t2;
        }
        break;
    }
    case 16: {
        const QString t3 = f.Text(1), r1 = f.Text(2), r2 = f.Text(3);
        int color1 = f.Int32(4), color2 = f.Int32(5);
        if (f.Number(4) == 0)
            color1 = kDefaultTeamColor1;
        if (f.Number(5) == 0)
            color2 = kDefaultTeamColor2;
        const double v13 = f.Double(6), v14 = f.Double(7);
        if (m_apply) {
            h.dt039 = t3;
            h.dt040 = r1;
            h.dt041 = r2;
            h.dt011 = color1;
            h.dt012 = color2;
            h.dt013 = v13;
            h.dt014 = v14;
        }
        break;
    }
    case 17: {
        // The scaling factors divide the stored positions: none may be 0.
        const float fx = f.Single(1), fy = f.Single(2), ff = f.Single(3);
        for (int i : {1, 2, 3})
            if (f.Single(i) == 0.0f)
                f.FailField(i, QStringLiteral("は倍率なので 0 にできません。"));
        const float category = f.Single(4);
        // The pitch a scene is drawn on when it is opened again; 0 gives none.
        auto pitchSize = [&f](int i, const QString& what) {
            const float v = f.Single(i);
            if (v != 0.0f && !(v >= kSmallestPitch && v <= kPitchReach))
                f.Fail(QStringLiteral("%1「%2」が 0（指定なし）か %3～%4 m ではありません。")
                           .arg(what, Shown(f.Raw(i)))
                           .arg(kSmallestPitch)
                           .arg(kPitchReach));
            return v;
        };
        const float length = pitchSize(5, QStringLiteral("ピッチの長さ"));
        const float width = pitchSize(6, QStringLiteral("ピッチの幅"));
        m_fx = fx;
        m_fy = fy;
        m_ff = ff;
        if (m_apply) {
            h.dt015 = fx;
            h.dt016 = fy;
            h.dt017 = ff;
            h.dt018 = category;
            h.dt019 = length;
            h.dt020 = width;
        }
        break;
    }
    case 18: {
        const int theme = f.Int32(1), v52 = f.Int32(2);
        const float v53 = f.Single(3), v54 = f.Single(4);
        const QString inst = f.Text(7, 250);
        if (m_apply) {
            h.dt051 = theme;
            h.dt052 = v52;
            h.dt053 = v53;
            h.dt054 = v54;
            h.dt055 = inst;
        }
        break;
    }
    case 30:
    case 31: {
        const int p = f.Point(2);
        const int firstLine = c == 30 ? 1 : 6;
        const int lines = c == 30 ? 5 : 4;
        QString text[5];
        for (int k = 0; k < lines; ++k)
            text[k] = f.Text(3 + k, 40);
        if (m_apply)
            for (int k = 0; k < lines; ++k)
                gFrameNotes[p].Line(firstLine + k) = text[k];
        break;
    }
    case 32: {
        const int p = f.Point(2);
        const short mode = f.Int16(3), player = f.Int16(4);
        const QString comment = f.Text(5, 60);
        if (m_apply) {
            FrameNoteRec& n = gFrameNotes[p];
            n.dt011 = mode;
            n.dt012 = player;
            n.dt013 = comment;
        }
        break;
    }
    case 50: {
        const int p = f.Point(2);
        const short key = f.Int16(3);
        QString timeCode = f.Text(4);
        if (Trim(timeCode).isEmpty())
            timeCode = QStringLiteral("0");
        const int v4 = f.Int32(5);
        const float v5 = f.Single(6);
        const short start = f.Int16(7);
        if (m_apply) {
            TimePointRec& t = gTimePoints[p];
            t.dt002 = key;
            t.dt003 = PadTo(timeCode, 10);
            t.dt004 = v4;
            t.dt005 = v5;
            t.dt006 = start;
        }
        break;
    }
    case 51: {
        const int p = f.Point(2);
        const short v9 = f.Int16(3);
        const float v10 = f.Single(4);
        const short v11 = f.Int16(5), v12 = f.Int16(6), v13 = f.Int16(7);
        if (m_apply) {
            TimePointRec& t = gTimePoints[p];
            t.dt009 = v9;
            t.dt010 = v10;
            t.dt011 = v11;
            t.dt012 = v12;
            t.dt013 = v13;
        }
        break;
    }
    case 52: {
        const int p = f.Point(2);
        const short v14 = f.Int16(3);
        const QString title = f.Text(4, 40), subtitle = f.Text(5, 40), t15 = f.Text(6, 60), t16 = f.Text(7, 60);
        if (m_apply) {
            TimePointRec& t = gTimePoints[p];
            t.dt014 = v14;
            t.dt007 = title;
            t.dt008 = subtitle;
            t.dt015 = t15;
            t.dt016 = t16;
        }
        break;
    }
    case 53: {
        const int p = f.Point(2);
        const short lr = f.Int16(3), half = f.Int16(4);
        if (m_apply) {
            gTimePoints[p].dt017 = lr;
            gTimePoints[p].dt018 = half;
        }
        break;
    }
    case 60: {
        const int p = f.Point(2);
        const short v2 = f.Int16(3);
        const float x = f.Coordinate(4, QStringLiteral("ボールの位置"));
        const float y = f.Coordinate(5, QStringLiteral("ボールの位置"));
        const float v5 = f.Single(6);
        const short v15 = f.Int16(7);
        if (m_apply) {
            BallFrameRec& b = gBallFrames[p];
            b.dt002 = v2;
            b.dt003 = x;
            b.dt004 = y;
            b.dt005 = v5;
            b.dt015 = v15;
        }
        break;
    }
    case 110: case 111: case 120: case 121: case 122:
        Team(f, 1, c - 100);
        break;
    case 210: case 211: case 220: case 221: case 222:
        Team(f, 2, c - 200);
        break;
    case 310: {
        const int s = f.Index(1, 0, kSpaceSlotBound, QStringLiteral("スペース番号"));
        const int p = f.Point(2);
        // The type words are 16-bit columns of the database.
        const short key = f.Int16(3), type1 = f.Int16(4), type2 = f.Int16(5), shown = f.Int16(6);
        const float x1 = f.Coordinate(7, QStringLiteral("スペースの位置"));
        if (m_apply) {
            SpaceRec& r = gSpaces(s, p);
            r.Space_KeyFr = key;
            r.Space_Type1 = type1;
            r.Space_Type2 = type2;
            r.Space_Disp = shown;
            r.Space_X1 = x1;
        }
        break;
    }
    case 320: {
        const int s = f.Index(1, 0, kSpaceSlotBound, QStringLiteral("スペース番号"));
        const int p = f.Point(2);
        const float y1 = f.Coordinate(3, QStringLiteral("スペースの位置"));
        const float z1 = f.Single(4);
        const float x2 = f.Extent(5, QStringLiteral("スペースの大きさ"));
        const float y2 = f.Extent(6, QStringLiteral("スペースの大きさ"));
        const float z2 = f.Single(7);
        if (m_apply) {
            SpaceRec& r = gSpaces(s, p);
            r.Space_Y1 = y1;
            r.Space_Z1 = z1;
            r.Space_X2 = x2;
            r.Space_Y2 = y2;
            r.Space_Z2 = z2;
        }
        break;
    }
    case 410: {
        const int a = f.Index(1, 0, kAreaBound, QStringLiteral("エリア番号"));
        const short on = f.Int16(2);
        const float v3 = f.Single(3), v4 = f.Single(4), v5 = f.Single(5);
        if (m_apply) {
            AreaRec& r = gAreaSettings[a];
            r.dt002 = on;
            r.dt003 = v3;
            r.dt004 = v4;
            r.dt005 = v5;
        }
        break;
    }
    case 420: {
        const int a = f.Index(1, 0, kAreaBound, QStringLiteral("エリア番号"));
        const float v6 = f.Single(2), v7 = f.Single(3), v8 = f.Single(4);
        if (m_apply) {
            AreaRec& r = gAreaSettings[a];
            r.dt006 = v6;
            r.dt007 = v7;
            r.dt008 = v8;
        }
        break;
    }
    case 510: {
        const int l = f.Index(1, 0, kLinkLineBound, QStringLiteral("リンク線番号"));
        short v[5];
        for (int i = 0; i < 5; ++i)
            v[i] = f.Int16(2 + i);
        if (m_apply) {
            LinkLineRec& r = gLinkLines[l];
            r.dt002 = v[0];
            r.dt003 = v[1];
            r.dt004 = v[2];
            r.dt005 = v[3];
            r.dt006 = v[4];
        }
        break;
    }
    default:
        break;
    }
}

// Records x10, x11, x20, x21 and x22 of a team (kind 10, 11, 20, 21, 22).
void RecordPass::Team(const FieldReader& f, int team, int kind)
{
    SceneArray<PlayerHeaderRec>& roster = team == 1 ? gTeam1Header : gTeam2Header;
    SceneGrid<PlayerMotionRec>& motion = team == 1 ? gTeam1Motion : gTeam2Motion;
    short& size = team == 1 ? team1Size : team2Size;
    switch (kind) {
    case 10: {
        const int n = f.Player(2);
        const float order = f.Single(3);
        const short shirt = f.Int16(4);
        const QString name = f.Text(5, 40), shortName = f.Text(6, 20), position = f.Text(7, 20);
        if (n > size)
            size = static_cast<short>(n);
        if (m_apply) {
            PlayerHeaderRec& r = roster[n];
            r.dt003 = static_cast<short>(n);
            r.dt004 = order;
            r.dt005 = shirt;
            r.dt006 = name;
            r.dt007 = shortName;
            r.dt008 = position;
            r.dt001 = PadTo(QStringLiteral("Plyr") + NewUniqueId(), 35);
            r.dt010 = 0;
            r.dt011 = 0;
            r.dt009 = PadTo(QStringLiteral(" "), 20);
            r.dt012 = PadTo(QStringLiteral(" "), 20);
            r.dt013 = PadTo(QStringLiteral(" "), 40);
            r.dt014 = PadTo(QStringLiteral(" "), 40);
            r.dt018 = 1;
            r.dt015 = 0;
            r.dt016 = 0;
            r.dt017 = 0;
        }
        break;
    }
    case 11: {
        const int n = f.Player(2);
        const QString icon = f.Text(3, 20), t12 = f.Text(4, 20), t13 = f.Text(5, 40), t14 = f.Text(6, 40);
        const short display = f.Int16(7);
        if (m_apply) {
            PlayerHeaderRec& r = roster[n];
            r.dt009 = icon;
            r.dt012 = t12;
            r.dt013 = t13;
            r.dt014 = t14;
            r.dt018 = display;
        }
        break;
    }
    case 20: {
        const int n = f.Player(1);
        const int p = f.Point(2);
        const short v6 = f.Int16(3);
        // Stored positions and facings, scaled by the factors in force.
        const double storedX = f.Single(4), storedY = f.Single(5);
        const float v9 = f.Single(6);
        const double storedFacing = f.Single(7);
        const float x = f.ToSingle(4, UnscaleMotionValue(storedX, m_fx, kMotionXMultiplier));
        const float y = f.ToSingle(5, UnscaleMotionValue(storedY, m_fy, kMotionYMultiplier));
        // The stored values are scaled: the range is that of the metres they give.
        for (const auto& [i, metres] : {std::pair{4, x}, std::pair{5, y}})
            if (!(std::fabs(metres) <= kPitchReach))
                f.Fail(QStringLiteral("選手の位置「%1」は %2 m にあたり、%3～%4 m の範囲外です。")
                           .arg(Shown(f.Raw(i)))
                           .arg(static_cast<double>(metres), 0, 'g', 7)
                           .arg(-kPitchReach)
                           .arg(kPitchReach));
        const double degrees = UnscaleMotionValue(storedFacing, m_ff, kMotionFacingMultiplier);
        if (!(degrees > -32768.5 && degrees < 32767.5))
            f.FailField(7, QStringLiteral("が範囲外です。"));
        const short facing = UnscaleMotionFacing(storedFacing, m_ff);
        m_maxX = std::max(m_maxX, std::fabs(static_cast<double>(x)));
        m_maxY = std::max(m_maxY, std::fabs(static_cast<double>(y)));
        m_maxFacing = std::max(m_maxFacing, std::fabs(static_cast<double>(facing)));
        if (m_apply) {
            PlayerMotionRec& m = motion(n, p);
            m.dt006 = v6;
            m.dt007 = x;
            m.dt008 = y;
            m.dt009 = v9;
            m.dt011 = facing;
        }
        break;
    }
    case 21: {
        const int n = f.Player(1);
        const int p = f.Point(2);
        const QString t19 = f.Text(3, 40), t20 = f.Text(4, 40), t21 = f.Text(5, 60), color = f.Text(6, 20);
        const short shown = f.Int16(7);
        if (m_apply) {
            PlayerMotionRec& m = motion(n, p);
            m.dt019 = t19;
            m.dt020 = t20;
            m.dt021 = t21;
            m.dt022 = color;
            m.dt023 = shown;
        }
        break;
    }
    case 22: {
        const int n = f.Player(1);
        const int p = f.Point(2);
        const short curve = f.Int16(3);
        const float cx = f.Coordinate(4, QStringLiteral("曲線の制御点"));
        const float cy = f.Coordinate(5, QStringLiteral("曲線の制御点"));
        const float v18 = f.Single(6);
        const short shown = f.Int16(7);
        if (m_apply) {
            PlayerMotionRec& m = motion(n, p);
            m.dt010 = curve;
            m.dt016 = cx;
            m.dt017 = cy;
            m.dt018 = v18;
            m.dt023 = shown;
        }
        break;
    }
    default:
        break;
    }
}

void RecordPass::CheckWhole(const QList<DataFileRecord>& records) const
{
    for (const auto& [code, occurs] : KnownCodes())
        if (occurs == Occurs::Once && m_seen.find(code) == m_seen.end())
            throw DataFileFault{0, QStringLiteral("記録「%1」がありません。").arg(code)};
    // Every written file ends with the link lines: a file that stops before
    // them was cut short.
    if (records.last().f[0] != QLatin1String("510"))
        throw DataFileFault{records.last().line, QStringLiteral("ファイルが途中で終わっています。")};
    // The save stores positions and facings scaled by the scene's final
    // factors; they must still fit.
    auto fits = [](float factor, double value, double multiplier) {
        const double v = static_cast<double>(factor) * value * multiplier;
        return std::isfinite(v) && std::fabs(v) <= static_cast<double>(FLT_MAX);
    };
    if (!fits(m_fx, m_maxX, kMotionXMultiplier) || !fits(m_fy, m_maxY, kMotionYMultiplier)
        || !fits(m_ff, m_maxFacing, kMotionFacingMultiplier))
        throw DataFileFault{0, QStringLiteral("選手の位置が倍率に対して大きすぎます。")};
    if (gMaxSceneNumber >= 32767)
        throw DataFileFault{0, QStringLiteral("場面番号がこれ以上つけられません。")};
}

// The current scene and its working values, kept while a file is opened so
// that a cancelled or failed opening leaves the scene as it was.
struct SceneSnapshot {
    SceneHeader header = gSceneHeader;
    SceneArray<TimePointRec> timePoints = gTimePoints;
    SceneArray<FrameNoteRec> frameNotes = gFrameNotes;
    SceneArray<BallFrameRec> ballFrames = gBallFrames;
    SceneArray<PlayerHeaderRec> team1Header = gTeam1Header;
    SceneArray<PlayerHeaderRec> team2Header = gTeam2Header;
    SceneGrid<PlayerMotionRec> team1Motion = gTeam1Motion;
    SceneGrid<PlayerMotionRec> team2Motion = gTeam2Motion;
    SceneGrid<SpaceRec> spaces = gSpaces;
    SceneArray<AreaRec> areas = gAreaSettings;
    SceneArray<LinkLineRec> links = gLinkLines;
    QString displayFlags = gDisplayFlags;
    short team1Size = gTeam1Size;
    short team2Size = gTeam2Size;
    int teamColor1 = gTeamColor1;
    int teamColor2 = gTeamColor2;
    short markerSizeClass = gMarkerSizeClass;
    double sceneSeconds = gSceneSeconds;
    short defenderLabels = gDefenderLabelCount;
    short midfielderLabels = gMidfielderLabelCount;
    short forwardLabels = gForwardLabelCount;
    std::array<DigitizeRow, kDigitizeRows> digitize = gDigitizeTbl;
    std::array<QString, kDigitizeRows> digitizePictures = gDigitizePicPath;
    QString digitizeFile = gDigitizeFilePath;

    void Restore()
    {
        gSceneHeader = header;
        gTimePoints = timePoints;
        gFrameNotes = frameNotes;
        gBallFrames = ballFrames;
        gTeam1Header = team1Header;
        gTeam2Header = team2Header;
        gTeam1Motion = team1Motion;
        gTeam2Motion = team2Motion;
        gSpaces = spaces;
        gAreaSettings = areas;
        gLinkLines = links;
        gDisplayFlags = displayFlags;
        gTeam1Size = team1Size;
        gTeam2Size = team2Size;
        gTeamColor1 = teamColor1;
        gTeamColor2 = teamColor2;
        gMarkerSizeClass = markerSizeClass;
        gSceneSeconds = sceneSeconds;
        gDefenderLabelCount = defenderLabels;
        gMidfielderLabelCount = midfielderLabels;
        gForwardLabelCount = forwardLabels;
        gDigitizeTbl = digitize;
        gDigitizePicPath = digitizePictures;
        gDigitizeFilePath = digitizeFile;
    }
};

// Stores the imported scene as a new scene of the user database: the header
// row and every detail row in one transaction. A failure leaves the database
// as it was and has told the user.
bool SaveImportedScene()
{
    try {
        SceneDatabase::Transaction tx(gUserDb);
        InsertNewSceneHeader();
        if (!WriteSceneRows())
            return false;  // said so already; the header row goes with the rollback
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("b0230-"), e);
        MsgBox(kSaveFailedMessage);
        return false;
    }
}

enum class FileRead { Whole, TooLarge, CannotOpen };

// The bytes of a data file, read whole when it is within the cap. A larger
// file is not read whole: only its head, enough for the header test.
FileRead ReadFileBytes(const QString& path, QByteArray* bytes)
{
    bytes->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileRead::CannotOpen;
    if (!file.isSequential() && file.size() > kDataFileByteCap) {
        *bytes = file.read(kHeadBytes);
        return FileRead::TooLarge;
    }
    // The size a file gives may be wrong (a device, a file that grows): never
    // more than the cap and one byte is read.
    *bytes = file.read(kDataFileByteCap + 1);
    if (bytes->size() > kDataFileByteCap) {
        bytes->truncate(kHeadBytes);
        return FileRead::TooLarge;
    }
    return FileRead::Whole;
}

DataFileFault TooLargeFault()
{
    return {0, QStringLiteral("ファイルが大きすぎます（%1 MB までのファイルを開けます）。")
                   .arg(kDataFileByteCap / (1024 * 1024))};
}

}  // namespace

short CheckDataFileHeaderBytes(const QByteArray& bytes)
{
    const QList<QString> f = LeadingDataFields(bytes, 4);
    QString refusal;
    if (f[2] != kDataFileMaker || f[0] != QLatin1String("10"))
        refusal = kWrongFile;
    else if (f[1] == QLatin1String("PlenwoodAnimation"))
        refusal = QStringLiteral("プレンウッドで作成したデータファイルは使えません。");
    else if (f[1] != kDataFileProduct)
        refusal = kWrongFile;
    else if (gMenuArea == QLatin1String("Senjutu")) {
        if (f[3] == kDataFileKindBoard)
            refusal = QStringLiteral("作戦図のファイルを開こうとしています。");
        else if (f[3] != kDataFileKindTactics)
            refusal = kWrongFile;
    } else if (gMenuArea == QLatin1String("Sakusen")) {
        if (f[3] == kDataFileKindTactics)
            refusal = QStringLiteral("戦術分析のファイルを開こうとしています。");
        else if (f[3] != kDataFileKindBoard)
            refusal = kWrongFile;
    } else {
        refusal = kWrongFile;
    }
    if (refusal.isEmpty())
        return 0;
    MsgBox(refusal, MsgButtons::Ok, kTitle);
    return -1;
}

short CheckDataFileHeader(const QString& path)
{
    QByteArray bytes;
    if (ReadFileBytes(path, &bytes) == FileRead::CannotOpen) {
        MsgBox(QStringLiteral("ファイルを開けませんでした。"), MsgButtons::Ok, kTitle);
        return -1;
    }
    return CheckDataFileHeaderBytes(bytes);
}

bool ReadDataFileBytes(const QByteArray& bytes, DataFileImage* image, DataFileFault* fault)
{
    image->records.clear();
    if (bytes.size() > kDataFileByteCap) {
        *fault = TooLargeFault();
        return false;
    }
    QList<DataFileRecord> records;
    if (!ParseDataFile(bytes, &records, fault))
        return false;
    if (records.isEmpty()) {
        *fault = {0, QStringLiteral("記録がありません。")};
        return false;
    }
    try {
        RecordPass pass(false);
        for (qsizetype i = 0; i < records.size(); ++i)
            pass.Record(records[i], i == 0);
        pass.CheckWhole(records);
    } catch (const DataFileFault& f) {
        *fault = f;
        return false;
    }
    image->records = std::move(records);
    return true;
}

bool ReadDataFile(const QString& path, DataFileImage* image, DataFileFault* fault)
{
    image->records.clear();
    QByteArray bytes;
    switch (ReadFileBytes(path, &bytes)) {
    case FileRead::CannotOpen:
        *fault = {0, QStringLiteral("ファイルを開けませんでした。")};
        return false;
    case FileRead::TooLarge:
        *fault = TooLargeFault();
        return false;
    case FileRead::Whole:
        break;
    }
    return ReadDataFileBytes(bytes, image, fault);
}

short ImportDataFile(const DataFileImage& image)
{
    gSceneHeader.Game_ID = MakeGameId();
    gSceneHeader.Scene_ID = QStringLiteral("GmSc") + NewUniqueId();
    gTeam1Size = 0;
    gTeam2Size = 0;
    RecordPass pass(true);
    for (qsizetype i = 0; i < image.records.size(); ++i)
        pass.Record(image.records[i], i == 0);
    gTeam1Size = pass.team1Size;
    gTeam2Size = pass.team2Size;
    gMarkerSizeClass = gSceneHeader.dt009;
    gSceneSeconds = gSceneHeader.dt007;
    gSceneHeader.dt001 = static_cast<short>(CheckInt16(gMaxSceneNumber + 1));
    gSceneHeader.dt032 = gSelCategoryKey;
    gSceneHeader.dt033 = gSelThemeList;
    return 0;
}

short AskSceneName(const DataFileImage& image)
{
    if (ImportDataFile(image) != 0)
        return -1;
    const QString title = gMenuArea == QLatin1String("Sakusen") ? QStringLiteral("作戦図の名称")
                                                                 : QStringLiteral("戦術分析の名称");
    const QString suggestion = Trim(gSceneHeader.dt023);
    QString answer;
    do {
        const std::optional<QString> typed =
            Dialogs().Input(QStringLiteral("名称を入力してください"), title, suggestion);
        if (!typed)
            return -1;  // cancelling ends the opening; nothing is saved
        answer = *typed;
    } while (Trim(answer).isEmpty());
    gSceneHeader.dt023 = PadTo(answer, 60);

    gTeamColor1 = gSceneHeader.dt011;
    gTeamColor2 = gSceneHeader.dt012;
    gMarkerSizeClass = gSceneHeader.dt009;
    gSceneSeconds = gSceneHeader.dt007;
    gDisplayFlags = gSceneHeader.dt050;

    return SaveImportedScene() ? 0 : -1;
}

short OpenDataFile(DataFileListWindow& form, const QString& path)
{
    QByteArray bytes;
    const FileRead read = ReadFileBytes(path, &bytes);
    if (read == FileRead::CannotOpen) {
        MsgBox(QStringLiteral("ファイルを開けませんでした。"), MsgButtons::Ok, kTitle);
        return 0;
    }
    if (CheckDataFileHeaderBytes(bytes) != 0)
        return 0;
    if (read == FileRead::TooLarge) {
        MsgBox(TooLargeFault().Message(), MsgButtons::Ok, kTitle);
        return 0;
    }
    DataFileImage image;
    DataFileFault fault;
    if (!ReadDataFileBytes(bytes, &image, &fault)) {
        MsgBox(fault.Message(), MsgButtons::Ok, kTitle);
        return 0;
    }

    SceneSnapshot previous;
    try {
        NewSceneHeader();
        ResetAllSceneTables();
        // The photos of the scene shown before do not belong to the new one:
        // the save would store them as its digitise file.
        DigitizeTableClear();
        gDigitizeFilePath.clear();
        if (AskSceneName(image) != 0) {
            previous.Restore();
            return 0;
        }
    } catch (...) {
        previous.Restore();
        throw;
    }

    GridCells& grid = form.SceneGrid();
    const int row = grid.Rows();
    grid.AddItem(QStringLiteral(" "));
    SceneToGridRow(grid, static_cast<short>(row));
    const SceneHeader& h = gSceneHeader;
    form.SetSceneText(PadTo(h.dt023, 60));
    form.SetKadaiText(PadTo(h.dt024, 60));
    const QString exp[5] = {h.dt025, h.dt026, h.dt027, h.dt028, h.dt029};
    const QString inf[5] = {h.dt037, h.dt038, h.dt039, h.dt040, h.dt041};
    for (int i = 0; i < 5; ++i) {
        form.SetExpText(i, exp[i]);
        form.SetInfText(i, inf[i]);
    }
    gReadOnlyScene = 0;
    gDataSource = 3;
    form.ShowSceneFrames();
    RecalcMotion();
    return 1;
}

}  // namespace kv
