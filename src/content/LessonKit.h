#pragma once
// Table runners shared by the built-in lessons: each turns one table of
// literal lesson data into the builder calls of one lesson part, in the
// table's order. They read nothing but the table they are given.
#include "scene/Builder.h"

#include <QString>

#include <span>

using namespace Qt::Literals::StringLiterals;

namespace kv::lesson {

// One roster row; the name is team 1's, team 2's begins with "2:" instead of
// "1:" (or "2;" instead of "1;"). An empty icon colour lets the builder choose
// it by position.
struct RosterRow {
    short slot;
    short shirt;
    const char* name;
    const char* shortName;
    const char* position;
    const char* iconColour;
    short displayClass;
};

// One key point written through TimeKeyData.
struct TimeKeyRow {
    short point;
    short sectionStart;
    float seconds;
    const char* title;
    const char* subtitle;
};

// The ball at one key point, written through BallPosData.
struct BallRow {
    short point;
    float x;
    float y;
    const char* colour;
    const char* text1;
    const char* text2;
};

// One placement: x, y and facing.
struct Spot {
    float x;
    float y;
    float facing;
};

// How a move part walks its table: slot by slot (every point of slot 1, then
// of slot 2, ...) or point by point (every slot at the first point, then ...).
enum class MoveOrder { SlotBySlot, PointByPoint };

// Team1PlayerName / Team2PlayerName for every row, in order.
void RunRoster(int team, std::span<const RosterRow> rows);
// TimeKeyData for every row, in order.
void RunTimeKeys(std::span<const TimeKeyRow> rows);
// BallPosData for every row, in order.
void RunBallTrack(std::span<const BallRow> rows);
// Team1PlayerPos / Team2PlayerPos for slots 1..slotCount at the given points;
// cells[(slot - 1) * pointCount + i] is the placement at points[i].
void RunMoves(int team, std::span<const short> points, const Spot* cells, int slotCount, MoveOrder order);

// Build-procedure key test: trims the current Scene_ID, stores the trimmed
// text back (padded to its width) and tells whether it is exactly the key.
bool IsCurrentKey(const QString& key);

// SceneDataToTable with the text in line 1 and one blank in lines 2 to 5.
void RunNoteLine1(short point, const char* text);

// Team1PlayerPos / Team2PlayerPos for the listed slots only, slot by slot in
// the order given and within a slot the points in order; cells[row *
// points.size() + i] is the placement of slotNos[row] at points[i].
void RunSlotMoves(int team, std::span<const short> slotNos, std::span<const short> points, const Spot* cells);

// One key point with the ball, written through TimeKeyBallData.
struct TimeKeyBallRow {
    short point;
    float x;
    float y;
    const char* title;
    const char* subtitle;
    const char* colour;
    const char* text1;
    const char* text2;
};

// TimeKeyBallData for every row, in order.
void RunTimeKeyBall(std::span<const TimeKeyBallRow> rows);

// One strategy of a merged strategy board: the lesson parts run into it, in
// order (time keys first; unused entries null), and the strategy's title.
struct MergedStrategy {
    void (*parts[4])();
    const char* title;
};

// The merge build of a strategy board: append mode on, the board's rosters
// named, then strategy n (from 1) gets the n-th lesson packed into points
// 10(n-1) to 10(n-1)+9. Afterwards the strategy's first point is a key point
// that starts a section of 1.0 seconds under the strategy's title (subtitle
// one blank), and a key point of the strategy whose ball has no colour gets
// "White". Normal mode is back in force when it returns, also on an error.
void RunMergeBuild(void (*team1Roster)(), void (*team2Roster)(), std::span<const MergedStrategy> strategies);

// Registration of built-in headers in normal mode: for each header procedure
// in order, a fresh header, the procedure, and the header appended to the
// scene list. Normal mode is in force during and after the run.
void AppendSampleHeaders(std::span<void (*const)()> headerSets);

// One built-in lesson: its key, header procedure and build procedure. A null
// header procedure means the lesson is built by key only and never listed.
struct BuiltinLesson {
    const char* key;
    void (*headerSet)();
    void (*dataMake)();
};

// Each lesson's header (when it has one) and build procedure registered
// under its key, in the table's order.
void RegisterLessons(std::span<const BuiltinLesson> lessons);

}  // namespace kv::lesson
