#pragma once
// The measurement of the viewer's data-analysis panel: two targets of the
// scene in memory (the ball or one player, each at a chosen point), the
// distance between them, the direction from the second towards the first,
// and from a time in seconds a speed and a time per 100 m. It only reads the
// scene.
#include <QString>

namespace kv {

// One target: kind 0 ball, 1 team-1 player, 2 team-2 player; player is the
// index in the target's player list (slot index + 1), -1 when none is
// chosen; point 0..100.
struct DataTarget {
    int kind = 0;
    int player = -1;
    int point = 0;
};

// The texts the panel shows, or the message that stopped the measurement
// (then no text is to be written).
struct DataMeasurement {
    QString message;     // empty when the measurement ran
    QString distance;    // "##0.0" metres
    QString angle;       // "##0.0" degrees
    QString speed;       // "###0.0" km/h, empty when the time is 0
    QString per100;      // "###0.0" seconds per 100 m, empty when the time is 0 or the distance is not above 0.1
};

// The time box's text derived from the two chosen points: the point
// distance times the scene length over 100, "###0.0".
QString DataTimeFromPoints(int point1, int point2, double sceneSeconds);

// Direction in degrees from (x2, y2) towards (x1, y1), counter-clockwise from
// the pitch length, in (0, 360]; on a vertical pitch (orientation 1) turned
// by a quarter.
double DataDirection(float x1, float y1, float x2, float y2, short orientation);

// The whole measurement on the current scene: the time text is checked
// first, then target 1, then target 2.
DataMeasurement MeasureTargets(const QString& timeText, const DataTarget& t1, const DataTarget& t2, short orientation);

}  // namespace kv
