#pragma once
// Reads the current scene back for tests: key points, section starts and
// texts, notes, ball and players at chosen points, with gtest checks that
// name the point and piece in their failure message, and a readable dump of
// a point for diagnosing a failure.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace kv::test::probe {

// Points whose key flag is above 0, in ascending order.
std::vector<int> KeyPoints();
// Key points whose section-start flag is 1.
std::vector<int> SectionStarts();
// Trimmed section title and subtitle of a point.
QString SectionTitle(int point);
QString SectionSubtitle(int point);
// Trimmed note lines 1..9 of a point.
QStringList NoteLines(int point);

struct Piece {
    float x = 0;
    float y = 0;
    short facing = 0;   // players only
    short shown = 0;    // players only
    short curve = 0;    // curve flag
    float controlX = 0;
    float controlY = 0;
    QString color;      // trimmed colour name
};
Piece Ball(int point);
Piece Player(int team, int player, int point);

// Ball at (x, y) within tol metres.
::testing::AssertionResult BallAt(int point, float x, float y, float tol = 1e-3f);
// Player at (x, y) within tol metres, facing in whole degrees.
::testing::AssertionResult PlayerAt(int team, int player, int point, float x, float y, int facing,
                                    float tol = 1e-3f);
// Player at (x, y) within tol metres, facing not checked.
::testing::AssertionResult PlayerPosAt(int team, int player, int point, float x, float y, float tol = 1e-3f);

// One point as text: time-point flags and texts, note lines, ball and the
// shown players of both teams.
QString DumpPoint(int point);
// The key points and section starts, then DumpPoint of each point given.
QString DumpScene(const std::vector<int>& points);

}  // namespace kv::test::probe
