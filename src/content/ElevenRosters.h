#pragma once
// The eleven-player roster of the side-change and offside-trap lessons.
#include "content/LessonKit.h"

namespace kv::lesson {

// Team 1's names; RunRoster gives team 2 the same rows named "2:...".
inline constexpr RosterRow kElevenRoster[] = {
    {1, 1, "1:GK-1", "K1", "GK", "", 1},
    {2, 2, "1:DF-1", "D1", "DF", "", 1},
    {3, 3, "1:DF-2", "D2", "DF", "", 1},
    {4, 4, "1:DF-3", "D3", "DF", "", 1},
    {5, 5, "1:DF-4", "D4", "DF", "", 1},
    {6, 6, "1:MF-1", "M1", "MF", "", 1},
    {7, 7, "1:MF-2", "M2", "MF", "", 1},
    {8, 8, "1:MF-3", "M3", "MF", "", 1},
    {9, 9, "1:MF-4", "M4", "MF", "", 1},
    {10, 10, "1:FD-1", "F1", "FD", "", 1},
    {11, 11, "1:FD-2", "F2", "FD", "", 1},
};

// Team 1's roster of the later scenes, whose slot 6 is named "1;MF-1".
inline constexpr RosterRow kElevenRosterMf1Semicolon[] = {
    {1, 1, "1:GK-1", "K1", "GK", "", 1},
    {2, 2, "1:DF-1", "D1", "DF", "", 1},
    {3, 3, "1:DF-2", "D2", "DF", "", 1},
    {4, 4, "1:DF-3", "D3", "DF", "", 1},
    {5, 5, "1:DF-4", "D4", "DF", "", 1},
    {6, 6, "1;MF-1", "M1", "MF", "", 1},
    {7, 7, "1:MF-2", "M2", "MF", "", 1},
    {8, 8, "1:MF-3", "M3", "MF", "", 1},
    {9, 9, "1:MF-4", "M4", "MF", "", 1},
    {10, 10, "1:FD-1", "F1", "FD", "", 1},
    {11, 11, "1:FD-2", "F2", "FD", "", 1},
};

}  // namespace kv::lesson
