#include "store/DataFileTable.h"

#include "app/NavState.h"
#include "app/TextHelpers.h"
#include "platform/Text.h"
#include "scene/SceneIds.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"
#include "store/MotionScaling.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <type_traits>
#include <utility>

namespace kv {

namespace {

const QString kBlank = QStringLiteral(" ");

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

// What the writer walks: players 1..17 of each team, free-space slots 0..4,
// areas 0..9 and link lines 0..15. The reader takes every index the scene
// arrays hold (players 1..17 only: the rosters are of 17).
constexpr int kWrittenPlayers = 17;
constexpr int kWrittenSpaceSlots = 4;
constexpr int kWrittenAreas = 9;
constexpr int kWrittenLinkLines = kDataFileLastLinkLine;

const QString kPatternFixed3 = QStringLiteral("###0.000");
const QString kPatternFixed2 = QStringLiteral("####0.00");

QString Whole(long long v) { return QString::number(v); }

// Field conversions by the reading rules. A field that does not fit its
// target throws a DataFileFault naming the record's line.
class FieldReader {
public:
    explicit FieldReader(const DataFileRecord& r) : m_r(r) {}

    const QString& Raw(int i) const { return m_r.f[static_cast<size_t>(i)]; }

    [[noreturn]] void Fail(const QString& reason) const { throw DataFileFault{m_r.line, reason}; }
    [[noreturn]] void FailField(int i, const QString& what) const
    {
        Fail(QStringLiteral("%1 番目の項目「%2」%3").arg(i + 1).arg(ShownFieldText(Raw(i)), what));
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
    // A scaled player value (position or facing times the scene's factor and
    // multiplier), kept as the double its text gives until it is unscaled:
    // the writer formed it in double from the single position, and only the
    // position it gives back is rounded to single. Rounded to single first,
    // a value of thousands with three decimals (more digits than a single
    // holds) would lose part of its last digit, and the position read back
    // would be written as a neighbouring text.
    double Scaled(int i) const
    {
        const double v = Number(i);
        if (!(std::fabs(v) <= static_cast<double>(FLT_MAX)))
            FailField(i, QStringLiteral("が範囲外です。"));
        return v;
    }
    // A whole number within lo..hi.
    int Index(int i, int lo, int hi, const QString& what) const
    {
        const double v = Number(i);
        if (!(v > lo - 0.5 && v < hi + 0.5) || RoundHalfEven(v) < lo || RoundHalfEven(v) > hi) {
            if (lo == hi)
                Fail(QStringLiteral("%1「%2」は %3 でなければなりません。").arg(what, ShownFieldText(Raw(i))).arg(lo));
            Fail(QStringLiteral("%1「%2」が %3～%4 の範囲外です。").arg(what, ShownFieldText(Raw(i))).arg(lo).arg(hi));
        }
        return RoundToInt(v);
    }
    int Point(int i) const { return Index(i, 0, kLastPointBound, QStringLiteral("時点")); }
    int Player(int i) const { return Index(i, 1, kWrittenPlayers, QStringLiteral("選手番号")); }
    // A value in metres that the drawing places on the pitch picture.
    double Within(int i, double v, double lo, double hi, const QString& what) const
    {
        if (!(v >= lo && v <= hi))
            Fail(QStringLiteral("%1「%2」が %3～%4 m の範囲外です。")
                     .arg(what, ShownFieldText(Raw(i)))
                     .arg(lo)
                     .arg(hi));
        return v;
    }

    // A play time in seconds, within what the boards take: a scene's time,
    // or a section's own one (0 plays the scene's).
    double Seconds(int i, double v, FieldCheck check, const QString& what) const
    {
        if (check == FieldCheck::SceneTime && !SceneSecondsAccepted(v))
            Fail(QStringLiteral("%1「%2」が %3～%4 秒の範囲外です。")
                     .arg(what, ShownFieldText(Raw(i)))
                     .arg(kShortestSceneSeconds)
                     .arg(kLongestSceneSeconds));
        if (check == FieldCheck::SectionTime && !SectionSecondsAccepted(v))
            Fail(QStringLiteral("%1「%2」が 0（場面の時間）か 0 を超え %3 秒までではありません。")
                     .arg(what, ShownFieldText(Raw(i)))
                     .arg(kLongestSceneSeconds));
        return v;
    }

    // Texts are cleaned as typed texts are: trimmed, quotes and apostrophes
    // made blanks, one blank for nothing; fixed-width ones filled to width.
    QString Text(int i, int width) const
    {
        return width > 0 ? PadTo(SqlSafeText(Raw(i)), width) : SqlSafeText(Raw(i));
    }

private:
    const DataFileRecord& m_r;
};

// ---- Writing a field ----------------------------------------------------

// A scaling factor as the file carries it (record "17", seven digits) and
// its reader takes it: the stored values are scaled by that factor, so that
// the reader unscales them by the very factor they were scaled with. Scaled
// by the scene's own factor, a position whose scaled value needs all its
// digits came back a thousandth off for some factors.
double FileFactor(float factor) { return static_cast<double>(SingleAsRead(factor)); }

QString WriteValue(short v, FieldForm form, const SceneHeader& h, int)
{
    if (form == FieldForm::ScaledFacing)
        return FormatFixed(static_cast<double>(v) * (FileFactor(h.dt017) * kMotionFacingMultiplier),
                           kPatternFixed2);
    return Whole(v);
}

QString WriteValue(int v, FieldForm, const SceneHeader&, int) { return Whole(v); }

QString WriteValue(float v, FieldForm form, const SceneHeader& h, int)
{
    switch (form) {
    case FieldForm::Fixed3:
        return FormatFixed(static_cast<double>(v), kPatternFixed3);
    case FieldForm::ScaledX:
        return FormatFixed(static_cast<double>(v) * (FileFactor(h.dt015) * kMotionXMultiplier), kPatternFixed3);
    case FieldForm::ScaledY:
        return FormatFixed(static_cast<double>(v) * (FileFactor(h.dt016) * kMotionYMultiplier), kPatternFixed3);
    default:
        return SingleToText(v);
    }
}

QString WriteValue(double v, FieldForm, const SceneHeader&, int) { return DoubleToText(v); }

QString WriteValue(const QString& v, FieldForm form, const SceneHeader&, int width)
{
    switch (form) {
    case FieldForm::DisplayFlags: {
        QString t = PadTo(v, width);
        t.replace(u' ', u'0');
        return t;
    }
    case FieldForm::TimeCode: {
        const QString t = Trim(v);
        return t.isEmpty() ? QStringLiteral("0") : t;
    }
    case FieldForm::Trimmed:
        return Trim(v);
    default:
        return SqlSafeText(v);
    }
}

template <class Rec>
QString WriteField(const DataField<Rec>& d, const Rec& rec, const DataFileWriting& w)
{
    switch (d.form) {
    case FieldForm::Blank: return kBlank;
    case FieldForm::Constant: return d.text;
    case FieldForm::FileKind: return w.kind;
    case FieldForm::FileGameId: return w.gameId;
    case FieldForm::MarkerSizeNow: return Whole(gMarkerSizeClass);
    default: break;
    }
    return std::visit(
        [&](auto member) -> QString {
            if constexpr (std::is_same_v<decltype(member), std::monostate>)
                return kBlank;
            else
                return WriteValue(rec.*member, d.form, gSceneHeader, d.width);
        },
        d.member);
}

// ---- Reading a field ----------------------------------------------------

template <class Rec>
short ReadShort(const FieldReader& f, int i, const DataField<Rec>& d, DataFileReadState& s)
{
    if (d.form == FieldForm::ScaledFacing) {
        const double stored = f.Scaled(i);
        const double degrees = UnscaleMotionValue(stored, s.ff, kMotionFacingMultiplier);
        if (!(degrees > -32768.5 && degrees < 32767.5))
            f.FailField(i, QStringLiteral("が範囲外です。"));
        const short facing = UnscaleMotionFacing(stored, s.ff);
        s.maxFacing = std::max(s.maxFacing, std::fabs(static_cast<double>(facing)));
        return facing;
    }
    if (d.check == FieldCheck::Range)
        return static_cast<short>(f.Index(i, d.lo, d.hi, d.text));
    const short v = f.Int16(i);
    if (d.check == FieldCheck::NotZero && v == 0)
        f.Fail(QStringLiteral("%1「%2」が 0 です。").arg(d.text, ShownFieldText(f.Raw(i))));
    return v;
}

template <class Rec>
int ReadInt(const FieldReader& f, int i, const DataField<Rec>& d)
{
    if (d.form == FieldForm::Word16)
        return f.Int16(i);
    const int v = f.Int32(i);
    if (d.form == FieldForm::TeamColour && f.Number(i) == 0)
        return d.fallback;
    return v;
}

template <class Rec>
float ReadFloat(const FieldReader& f, int i, const DataField<Rec>& d, DataFileReadState& s)
{
    if (d.form == FieldForm::ScaledX || d.form == FieldForm::ScaledY) {
        // A stored position, scaled by the factors in force: the range is
        // that of the metres it gives.
        const bool isX = d.form == FieldForm::ScaledX;
        const double stored = f.Scaled(i);
        const float metres = f.ToSingle(
            i, UnscaleMotionValue(stored, isX ? s.fx : s.fy, isX ? kMotionXMultiplier : kMotionYMultiplier));
        if (!(std::fabs(metres) <= kPitchReach))
            f.Fail(QStringLiteral("選手の位置「%1」は %2 m にあたり、%3～%4 m の範囲外です。")
                       .arg(ShownFieldText(f.Raw(i)))
                       .arg(static_cast<double>(metres), 0, 'g', 7)
                       .arg(-kPitchReach)
                       .arg(kPitchReach));
        double& largest = isX ? s.maxX : s.maxY;
        largest = std::max(largest, std::fabs(static_cast<double>(metres)));
        return metres;
    }
    const float v = f.Single(i);
    switch (d.check) {
    case FieldCheck::Coordinate:
        return static_cast<float>(f.Within(i, v, -kPitchReach, kPitchReach, d.text));
    case FieldCheck::Extent:
        return static_cast<float>(f.Within(i, v, 0.0, kPitchReach, d.text));
    case FieldCheck::Factor:
        // The scaling factors divide the stored positions: none may be 0.
        if (v == 0.0f)
            f.FailField(i, QStringLiteral("は倍率なので 0 にできません。"));
        return v;
    case FieldCheck::SectionTime:
        return static_cast<float>(f.Seconds(i, v, d.check, d.text));
    case FieldCheck::PitchSize:
        // The pitch a scene is drawn on when it is opened again; 0 gives none.
        if (v != 0.0f && !(v >= kSmallestPitch && v <= kPitchReach))
            f.Fail(QStringLiteral("%1「%2」が 0（指定なし）か %3～%4 m ではありません。")
                       .arg(d.text, ShownFieldText(f.Raw(i)))
                       .arg(kSmallestPitch)
                       .arg(kPitchReach));
        return v;
    default:
        return v;
    }
}

template <class Rec>
double ReadDouble(const FieldReader& f, int i, const DataField<Rec>& d)
{
    const double v = f.Double(i);
    return d.check == FieldCheck::SceneTime ? f.Seconds(i, v, d.check, d.text) : v;
}

template <class Rec>
QString ReadText(const FieldReader& f, int i, const DataField<Rec>& d)
{
    switch (d.form) {
    case FieldForm::TimeCode: {
        QString t = f.Text(i, 0);
        if (Trim(t).isEmpty())
            t = QStringLiteral("0");
        return PadTo(t, d.width);
    }
    case FieldForm::VideoNumber: {
        // A field that carries nothing (the writer's one blank for a scene
        // without a video) stays a blank, as the scene had it: read as the
        // number 0, it would be written back as "0".
        if (Trim(f.Raw(i)).isEmpty())
            return QStringLiteral(" ");
        // Only the number the text begins with is kept.
        const double video = Val(f.Raw(i));
        if (!std::isfinite(video))
            f.FailField(i, QStringLiteral("が大きすぎます。"));
        return DoubleToText(video);
    }
    default:
        return f.Text(i, d.width);
    }
}

template <class Rec>
void ReadField(const FieldReader& f, int i, const DataField<Rec>& d, Rec& rec, DataFileReadState& s)
{
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, short Rec::*>)
                rec.*member = ReadShort(f, i, d, s);
            else if constexpr (std::is_same_v<M, int Rec::*>)
                rec.*member = ReadInt(f, i, d);
            else if constexpr (std::is_same_v<M, float Rec::*>)
                rec.*member = ReadFloat(f, i, d, s);
            else if constexpr (std::is_same_v<M, double Rec::*>)
                rec.*member = ReadDouble(f, i, d);
            else if constexpr (std::is_same_v<M, QString Rec::*>)
                rec.*member = ReadText(f, i, d);
        },
        d.member);
}

// ---- What reading a record does besides storing its fields ---------------

// Record "17": the factors the next player positions are divided by.
void TakeFactors(SceneHeader& h, int, DataFileReadState& s, bool)
{
    s.fx = h.dt015;
    s.fy = h.dt016;
    s.ff = h.dt017;
}

// Records "110" and "210": a new roster entry; its other fields take their
// defaults (the "111" and "211" records that follow set them).
template <int Team>
void NewRosterEntry(PlayerHeaderRec& r, int n, DataFileReadState& s, bool apply)
{
    short& size = Team == 1 ? s.team1Size : s.team2Size;
    if (n > size)
        size = static_cast<short>(n);
    if (!apply)
        return;
    r.dt003 = static_cast<short>(n);
    r.dt001 = PadTo(QStringLiteral("Plyr") + NewUniqueId(), 35);
    r.dt010 = 0;
    r.dt011 = 0;
    r.dt009 = PadTo(kBlank, 20);
    r.dt012 = PadTo(kBlank, 20);
    r.dt013 = PadTo(kBlank, 40);
    r.dt014 = PadTo(kBlank, 40);
    r.dt018 = 1;
    r.dt015 = 0;
    r.dt016 = 0;
    r.dt017 = 0;
}

// ---- The table ------------------------------------------------------------

template <int Team>
std::vector<AnyRecordStep> TeamSteps()
{
    using H = PlayerHeaderRec;
    using M = PlayerMotionRec;
    const QString t = QString::number(Team);
    const QString word = QStringLiteral("Team") + t;
    auto roster = [](int n, int) -> H& { return (Team == 1 ? gTeam1Header : gTeam2Header)[n]; };
    auto motion = [](int n, int p) -> M& { return (Team == 1 ? gTeam1Motion : gTeam2Motion)(n, p); };
    const QString position = QStringLiteral("曲線の制御点");
    return {
        RecordStep<H>{RecordWalk::Player, word, roster,
                      {{t + "10",
                        {Value(&H::dt004), Value(&H::dt005), Value(&H::dt006, 40), Value(&H::dt007, 20),
                         Value(&H::dt008, 20)},
                        nullptr,
                        NewRosterEntry<Team>}}},
        RecordStep<H>{RecordWalk::Player, word, roster,
                      {{t + "11",
                        {Value(&H::dt009, 20), Value(&H::dt012, 20), Value(&H::dt013, 40), Value(&H::dt014, 40),
                         Value(&H::dt018)}}}},
        RecordStep<M>{
            RecordWalk::PlayerPoint,
            QString(),
            motion,
            {{t + "20",
              {Value(&M::dt006), Value(&M::dt007).As(FieldForm::ScaledX), Value(&M::dt008).As(FieldForm::ScaledY),
               Value(&M::dt009), Value(&M::dt011).As(FieldForm::ScaledFacing)}},
             {t + "21",
              {Value(&M::dt019, 40), Value(&M::dt020, 40), Value(&M::dt021, 60), Value(&M::dt022, 20),
               Value(&M::dt023)}},
             // A curved run also carries its curve: flag, control point (in
             // metres, not scaled) and shown flag. Written only for a curve,
             // so a record without one would not be written back: refused.
             {t + "22",
              {Value(&M::dt010).Check(FieldCheck::NotZero, QStringLiteral("曲線の記録の曲線フラグ")),
               Value(&M::dt016).Check(FieldCheck::Coordinate, position),
               Value(&M::dt017).Check(FieldCheck::Coordinate, position), Value(&M::dt018), Value(&M::dt023)},
              [](const M& m) { return m.dt010 != 0; }}}},
    };
}

std::vector<AnyRecordStep> MakeTable()
{
    using S = SceneHeader;
    using N = FrameNoteRec;
    using T = TimePointRec;
    using B = BallFrameRec;
    using P = SpaceRec;
    using A = AreaRec;
    using L = LinkLineRec;
    auto header = [](int, int) -> S& { return gSceneHeader; };
    auto note = [](int, int p) -> N& { return gFrameNotes[p]; };
    auto time = [](int, int p) -> T& { return gTimePoints[p]; };
    auto ball = [](int, int p) -> B& { return gBallFrames[p]; };
    const QString timeWord = QStringLiteral("Time");
    const QString ballPlace = QStringLiteral("ボールの位置");
    const QString spacePlace = QStringLiteral("スペースの位置");
    const QString spaceSize = QStringLiteral("スペースの大きさ");

    std::vector<AnyRecordStep> table;
    // Scene header.
    table.push_back(RecordStep<S>{
        RecordWalk::Once,
        QString(),
        header,
        {
            // The scene number is read to check it; the import gives a new one.
            {"10",
             {Written<S>(FieldForm::Constant, kDataFileProduct), Written<S>(FieldForm::Constant, kDataFileMaker),
              Written<S>(FieldForm::FileKind), Written<S>(FieldForm::Constant, kDataFileVersion),
              Written<S>(FieldForm::FileGameId), Value(&S::Scene_ID).As(FieldForm::Trimmed), Value(&S::dt001)}},
            // Category key and theme list: the import takes the current selection's.
            {"11",
             {Value(&S::dt023, 60), Value(&S::dt024, 60), Value(&S::dt030), Value(&S::dt031),
              Value(&S::dt032).WrittenOnly(), Value(&S::dt033).WrittenOnly()}},
            {"12",
             {Value(&S::dt009).Within(0, kLargestMarkerSizeClass, QStringLiteral("マーカーの大きさ")),
              Value(&S::dt010), Value(&S::dt045), Value(&S::dt046).As(FieldForm::VideoNumber),
              Written<S>(FieldForm::MarkerSizeNow), Value(&S::dt043),
              Value(&S::dt050, 40).As(FieldForm::DisplayFlags)}},
            {"13",
             {Value(&S::dt003), Value(&S::dt004), Value(&S::dt005), Value(&S::dt006),
              Value(&S::dt007).Check(FieldCheck::SceneTime, QStringLiteral("場面の時間")), Value(&S::dt008)}},
            {"15",
             {Value(&S::dt025), Value(&S::dt026), Value(&S::dt027), Value(&S::dt028), Value(&S::dt029),
              Value(&S::dt037), Value(&S::dt038)}},
            {"16",
             {Value(&S::dt039), Value(&S::dt040), Value(&S::dt041), Value(&S::dt011).Or(kDefaultTeamColor1),
              Value(&S::dt012).Or(kDefaultTeamColor2), Value(&S::dt013), Value(&S::dt014)}},
            {"17",
             {Value(&S::dt015).Check(FieldCheck::Factor, QString()),
              Value(&S::dt016).Check(FieldCheck::Factor, QString()),
              Value(&S::dt017).Check(FieldCheck::Factor, QString()), Value(&S::dt018),
              Value(&S::dt019).Check(FieldCheck::PitchSize, QStringLiteral("ピッチの長さ")),
              Value(&S::dt020).Check(FieldCheck::PitchSize, QStringLiteral("ピッチの幅"))},
             nullptr,
             TakeFactors},
            {"18",
             {Value(&S::dt051), Value(&S::dt052), Value(&S::dt053), Value(&S::dt054), Written<S>(FieldForm::Blank),
              Written<S>(FieldForm::Blank), Value(&S::dt055, 250)}},
        }});
    // Notes, then five passes over the key points.
    table.push_back(RecordStep<N>{
        RecordWalk::Point,
        QStringLiteral("SceneData"),
        note,
        {{"30",
          {Value(&N::dt002, 40), Value(&N::dt003, 40), Value(&N::dt004, 40), Value(&N::dt005, 40),
           Value(&N::dt006, 40)}},
         {"31", {Value(&N::dt007, 40), Value(&N::dt008, 40), Value(&N::dt009, 40), Value(&N::dt010, 40)}},
         {"32", {Value(&N::dt011), Value(&N::dt012), Value(&N::dt013, 60)}}}});
    table.push_back(RecordStep<T>{RecordWalk::Point,
                                  timeWord,
                                  time,
                                  // Only key points are written, each with its
                                  // key flag of 1: any other flag would not be
                                  // written back, so it is refused.
                                  {{"50",
                                    {Value(&T::dt002).Within(1, 1, QStringLiteral("キーフラグ")),
                                     Value(&T::dt003, 10).As(FieldForm::TimeCode), Value(&T::dt004),
                                     Value(&T::dt005), Value(&T::dt006)}}}});
    table.push_back(RecordStep<T>{
        RecordWalk::Point,
        timeWord,
        time,
        {{"51",
          {Value(&T::dt009), Value(&T::dt010).Check(FieldCheck::SectionTime, QStringLiteral("区間の時間")),
           Value(&T::dt011), Value(&T::dt012), Value(&T::dt013)}}}});
    table.push_back(RecordStep<T>{RecordWalk::Point,
                                  timeWord,
                                  time,
                                  {{"52",
                                    {Value(&T::dt014), Value(&T::dt007, 40), Value(&T::dt008, 40), Value(&T::dt015, 60),
                                     Value(&T::dt016, 60)}}}});
    table.push_back(RecordStep<T>{RecordWalk::Point, timeWord, time, {{"53", {Value(&T::dt017), Value(&T::dt018)}}}});
    table.push_back(RecordStep<B>{
        RecordWalk::Point,
        QStringLiteral("Ball"),
        ball,
        {{"60",
          {Value(&B::dt002), Value(&B::dt003).As(FieldForm::Fixed3).Check(FieldCheck::Coordinate, ballPlace),
           Value(&B::dt004).As(FieldForm::Fixed3).Check(FieldCheck::Coordinate, ballPlace), Value(&B::dt005),
           Value(&B::dt015)}}}});
    // Rosters and player positions, team 1 then team 2.
    for (AnyRecordStep& step : TeamSteps<1>())
        table.push_back(std::move(step));
    for (AnyRecordStep& step : TeamSteps<2>())
        table.push_back(std::move(step));
    // Free spaces, areas, link lines.
    table.push_back(RecordStep<P>{
        RecordWalk::SlotPoint,
        QString(),
        [](int s, int p) -> P& { return gSpaces(s, p); },
        {{"310",
          {Value(&P::Space_KeyFr), Value(&P::Space_Type1).As(FieldForm::Word16),
           Value(&P::Space_Type2).As(FieldForm::Word16), Value(&P::Space_Disp),
           Value(&P::Space_X1).Check(FieldCheck::Coordinate, spacePlace)}},
         {"320",
          {Value(&P::Space_Y1).Check(FieldCheck::Coordinate, spacePlace), Value(&P::Space_Z1),
           Value(&P::Space_X2).Check(FieldCheck::Extent, spaceSize),
           Value(&P::Space_Y2).Check(FieldCheck::Extent, spaceSize), Value(&P::Space_Z2)}}}});
    table.push_back(RecordStep<A>{
        RecordWalk::Area,
        QString(),
        [](int a, int) -> A& { return gAreaSettings[a]; },
        {{"410", {Value(&A::dt002), Value(&A::dt003), Value(&A::dt004), Value(&A::dt005)}},
         {"420", {Value(&A::dt006), Value(&A::dt007), Value(&A::dt008)}}}});
    table.push_back(RecordStep<L>{
        RecordWalk::Link,
        QString(),
        [](int l, int) -> L& { return gLinkLines[l]; },
        {{"510", {Value(&L::dt002), Value(&L::dt003), Value(&L::dt004), Value(&L::dt005), Value(&L::dt006)}}}});
    return table;
}

// ---- Walking the table ----------------------------------------------------

template <class Rec>
void WriteRecord(const RecordKind<Rec>& kind, RecordWalk walk, const QString& key1, const QString& key2,
                 const Rec& rec, const DataFileWriting& w, QList<DataFields>* out)
{
    if (kind.writtenWhen && !kind.writtenWhen(rec))
        return;
    DataFields f;
    f.fill(kBlank);
    f[0] = kind.code;
    if (walk != RecordWalk::Once)
        f[1] = key1;
    if (FirstValueField(walk) > 2)
        f[2] = key2;
    size_t i = static_cast<size_t>(FirstValueField(walk));
    for (const DataField<Rec>& d : kind.fields)
        f.at(i++) = WriteField(d, rec, w);
    out->append(f);
}

template <class Rec>
void WriteStep(const RecordStep<Rec>& step, const DataFileWriting& w, QList<DataFields>* out)
{
    auto all = [&](int index, int point, const QString& key1, const QString& key2) {
        const Rec& rec = step.at(index, point);
        for (const RecordKind<Rec>& kind : step.kinds)
            WriteRecord(kind, step.walk, key1, key2, rec, w, out);
    };
    switch (step.walk) {
    case RecordWalk::Once:
        all(0, 0, QString(), QString());
        break;
    case RecordWalk::Point:
        for (int p : w.keys)
            all(0, p, step.word, Whole(p));
        break;
    case RecordWalk::Player:
        for (int n = 1; n <= kWrittenPlayers; ++n)
            all(n, 0, step.word, Whole(n));
        break;
    case RecordWalk::PlayerPoint:
        for (int n = 1; n <= kWrittenPlayers; ++n)
            for (int p : w.keys)
                all(n, p, Whole(n), Whole(p));
        break;
    case RecordWalk::SlotPoint:
        for (int s = 0; s <= kWrittenSpaceSlots; ++s)
            for (int p : w.keys)
                all(s, p, Whole(s), Whole(p));
        break;
    case RecordWalk::Area:
        for (int a = 0; a <= kWrittenAreas; ++a)
            all(a, 0, Whole(a), QString());
        break;
    case RecordWalk::Link:
        for (int l = 0; l <= kWrittenLinkLines; ++l)
            all(l, 0, Whole(l), QString());
        break;
    }
}

template <class Rec>
void ReadRecord(const RecordStep<Rec>& step, const RecordKind<Rec>& kind, const DataFileRecord& r,
                DataFileReadState& s, bool apply)
{
    const FieldReader f(r);
    int index = 0;
    int point = 0;
    switch (step.walk) {
    case RecordWalk::Once:
        break;
    case RecordWalk::Point:
        point = f.Point(2);
        break;
    case RecordWalk::Player:
        index = f.Player(2);
        break;
    case RecordWalk::PlayerPoint:
        index = f.Player(1);
        point = f.Point(2);
        break;
    case RecordWalk::SlotPoint:
        index = f.Index(1, 0, kSpaceSlotBound, QStringLiteral("スペース番号"));
        point = f.Point(2);
        break;
    case RecordWalk::Area:
        index = f.Index(1, 0, kAreaBound, QStringLiteral("エリア番号"));
        break;
    case RecordWalk::Link:
        index = f.Index(1, 0, kLinkLineBound, QStringLiteral("リンク線番号"));
        break;
    }
    Rec scratch{};
    Rec& rec = apply ? step.at(index, point) : scratch;
    int i = FirstValueField(step.walk);
    for (const DataField<Rec>& d : kind.fields) {
        if (d.Reads())
            ReadField(f, i, d, rec, s);
        ++i;
    }
    if (kind.afterRead)
        kind.afterRead(rec, index, s, apply);
}

// Where each code stands in the table: step and kind.
const std::map<QString, std::pair<size_t, size_t>>& KindPlaces()
{
    static const std::map<QString, std::pair<size_t, size_t>> places = [] {
        std::map<QString, std::pair<size_t, size_t>> m;
        const std::vector<AnyRecordStep>& table = DataFileTable();
        for (size_t si = 0; si < table.size(); ++si)
            std::visit(
                [&](const auto& step) {
                    for (size_t ki = 0; ki < step.kinds.size(); ++ki)
                        m[step.kinds[ki].code] = {si, ki};
                },
                table[si]);
        return m;
    }();
    return places;
}

}  // namespace

int FirstValueField(RecordWalk walk)
{
    switch (walk) {
    case RecordWalk::Once:
        return 1;
    case RecordWalk::Area:
    case RecordWalk::Link:
        return 2;
    default:
        return 3;
    }
}

const std::vector<AnyRecordStep>& DataFileTable()
{
    static const std::vector<AnyRecordStep> table = MakeTable();
    return table;
}

const std::map<QString, RecordOccurs>& DataRecordCodes()
{
    static const std::map<QString, RecordOccurs> codes = [] {
        std::map<QString, RecordOccurs> m;
        bool first = true;
        for (const AnyRecordStep& any : DataFileTable())
            std::visit(
                [&](const auto& step) {
                    for (const auto& kind : step.kinds) {
                        m[kind.code] = first ? RecordOccurs::First
                                       : step.walk == RecordWalk::Once ? RecordOccurs::Once
                                                                       : RecordOccurs::Many;
                        first = false;
                    }
                },
                any);
        return m;
    }();
    return codes;
}

QList<DataFields> WriteTableRecords(const DataFileWriting& writing)
{
    QList<DataFields> out;
    for (const AnyRecordStep& any : DataFileTable())
        std::visit([&](const auto& step) { WriteStep(step, writing, &out); }, any);
    return out;
}

void ReadTableRecord(const DataFileRecord& record, DataFileReadState& state, bool apply)
{
    const auto place = KindPlaces().find(record.f[0]);
    if (place == KindPlaces().end())
        throw DataFileFault{record.line,
                            QStringLiteral("記録の種類「%1」は使えません。").arg(ShownFieldText(record.f[0]))};
    std::visit(
        [&](const auto& step) { ReadRecord(step, step.kinds[place->second.second], record, state, apply); },
        DataFileTable()[place->second.first]);
}

std::optional<int> RecordPointOf(const DataFileRecord& record)
{
    const auto place = KindPlaces().find(record.f[0]);
    if (place == KindPlaces().end())
        return std::nullopt;
    return std::visit(
        [&](const auto& step) -> std::optional<int> {
            switch (step.walk) {
            case RecordWalk::Point:
            case RecordWalk::PlayerPoint:
            case RecordWalk::SlotPoint:
                return FieldReader(record).Point(2);
            default:
                return std::nullopt;
            }
        },
        DataFileTable()[place->second.first]);
}

std::optional<int> RecordLinkLineOf(const DataFileRecord& record)
{
    const auto place = KindPlaces().find(record.f[0]);
    if (place == KindPlaces().end())
        return std::nullopt;
    return std::visit(
        [&](const auto& step) -> std::optional<int> {
            if (step.walk != RecordWalk::Link)
                return std::nullopt;
            return FieldReader(record).Index(1, 0, kLinkLineBound, QStringLiteral("リンク線番号"));
        },
        DataFileTable()[place->second.first]);
}

QString ShownFieldText(const QString& text)
{
    return text.size() > 24 ? text.left(24) + QStringLiteral("…") : text;
}

}  // namespace kv
