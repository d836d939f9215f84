/*
 * Turns two targets of the current scene and a time text into the formatted distance, speed, time
 * per 100 m and angle. MeasureTargets resolves each target through PositionOf and stops at the
 * first failed check, with only the message filled. DataTimeFromPoints separately makes a time
 * text from two points.
 */
#include "viewer/DataAnalysis.h"

#include "platform/Text.h"
#include "scene/SceneState.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kv {

namespace {

constexpr double kPi = 3.14159265358979;

struct Position {
    float x = 0;
    float y = 0;
};

int ClampedPoint(int point) { return std::clamp(point, 0, int(kLastPointBound)); }

// The target's position, or nothing when a team target has no player chosen.
std::optional<Position> PositionOf(const DataTarget& t)
{
    const int p = ClampedPoint(t.point);
    if (t.kind == 1 || t.kind == 2) {
        if (t.player < 0)
            return std::nullopt;
        // List index 0 is slot 1; the clamp keeps a too large index within the player bound.
        const int slot = std::clamp(t.player + 1, 0, int(kPlayerBound));
        const PlayerMotionRec& m = t.kind == 1 ? gTeam1Motion(slot, p) : gTeam2Motion(slot, p);
        return Position{m.dt007, m.dt008};
    }
    // Any kind but 1 and 2 is the ball, and player is then ignored.
    return Position{gBallFrames[p].dt003, gBallFrames[p].dt004};
}

}  // namespace

QString DataTimeFromPoints(int point1, int point2, double sceneSeconds)
{
    // The order of the points does not matter: 20 and 70 in a 5-second scene give 50 * 5 / 100 =
    // 2.5.
    const float t = static_cast<float>(std::fabs((point2 - point1) * sceneSeconds / 100.0));
    return FormatFixed(double(t), QStringLiteral("###0.0"));
}

double DataDirection(float x1, float y1, float x2, float y2, short orientation)
{
    double a = 0;
    if (x1 == x2) {
        a = y1 > y2 ? 90.0 : 270.0;
    } else {
        // atan covers only half a turn, so the signs choose the rest: from (10, 10) towards (0, 0)
        // it gives 45, and x1 < x2 makes it 225. Equal heights with x1 > x2 give 360, not 0.
        a = std::atan(double(y1 - y2) / double(x1 - x2)) * 180.0 / kPi;
        if (x1 < x2)
            a += 180.0;
        else if (y1 <= y2)
            a += 360.0;
    }
    // The quarter turn wraps below 90: 45 becomes 315, while 90 becomes 0.
    if (orientation == 1)
        a = a >= 90.0 ? a - 90.0 : a + 270.0;
    return a;
}

DataMeasurement MeasureTargets(const QString& timeText, const DataTarget& t1, const DataTarget& t2, short orientation)
{
    DataMeasurement r;
    if (!IsNumeric(timeText)) {
        r.message = QStringLiteral("時間は数字で入力してください。");
        return r;
    }
    const float t = static_cast<float>(Val(timeText));
    if (t < 0) {
        r.message = QStringLiteral("時間はプラスの数字を入力してください。");
        return r;
    }
    const std::optional<Position> p1 = PositionOf(t1);
    const std::optional<Position> p2 = p1 ? PositionOf(t2) : std::nullopt;
    if (!p1 || !p2) {
        r.message = QStringLiteral("選手を選択してください。");
        return r;
    }
    const float dx = p1->x - p2->x;
    const float dy = p1->y - p2->y;
    const float d = std::sqrt(dy * dy + dx * dx);
    r.distance = FormatFixed(double(d), QStringLiteral("##0.0"));
    // A time of 0 still gives distance and angle. For 20 m in 2.5 s the speed is 28.8 and the time
    // per 100 m 12.5.
    if (t > 0) {
        // Metres per second times 3.6 gives kilometres per hour.
        r.speed = FormatFixed(double(d) / double(t) * 3.6, QStringLiteral("###0.0"));
        if (d > 0.1f)
            r.per100 = FormatFixed(double(t / d * 100.0f), QStringLiteral("###0.0"));
    }
    r.angle = FormatFixed(DataDirection(p1->x, p1->y, p2->x, p2->y, orientation), QStringLiteral("##0.0"));
    return r;
}

}  // namespace kv
