#pragma once
// The five-player rosters of the futsal and beach-soccer system lessons, one
// per formation: goleiro in slot 1, fixos from slot 3, alas from slot 8,
// pivos from slot 13.
#include "content/LessonKit.h"

namespace kv::lesson {

// Team 1's names; RunRoster gives team 2 the same rows named "2:...".
// 1-2-1
inline constexpr RosterRow kFutsal121Roster[] = {
    {1, 1, "1:GOLEIRO-1", "G1", "GK", "GK", 1},
    {3, 2, "1:FIXO-1", "F1", "DF", "", 1},
    {8, 3, "1:ALA-1", "A1", "MF", "", 1},
    {9, 4, "1:ALA-2", "A2", "MF", "", 1},
    {13, 5, "1:PIVO-1", "P1", "FD", "", 1},
};

// 2-2
inline constexpr RosterRow kFutsal22Roster[] = {
    {1, 1, "1:GOLEIRO-1", "G1", "GK", "GK", 1},
    {3, 2, "1:FIXO-1", "F1", "DF", "", 1},
    {4, 3, "1:FIXO-2", "F2", "DF", "", 1},
    {13, 4, "1:PIVO-1", "P1", "FD", "", 1},
    {14, 5, "1:PIVO-2", "P2", "FD", "", 1},
};

// 2-1-1
inline constexpr RosterRow kFutsal211Roster[] = {
    {1, 1, "1:GOLEIRO-1", "G1", "GK", "GK", 1},
    {3, 2, "1:FIXO-1", "F1", "DF", "", 1},
    {4, 3, "1:FIXO-2", "F2", "DF", "", 1},
    {8, 4, "1:ALA-1", "A1", "MF", "", 1},
    {13, 5, "1:PIVO-1", "P1", "FD", "", 1},
};

// 3-1
inline constexpr RosterRow kFutsal31Roster[] = {
    {1, 1, "1:GOLEIRO-1", "G1", "GK", "GK", 1},
    {3, 2, "1:FIXO-1", "F1", "DF", "", 1},
    {4, 3, "1:FIXO-2", "F2", "DF", "", 1},
    {5, 4, "1:FIXO-3", "F3", "DF", "", 1},
    {13, 5, "1:PIVO-1", "P1", "FD", "", 1},
};

// 4-0
inline constexpr RosterRow kFutsal40Roster[] = {
    {1, 1, "1:GOLEIRO-1", "G1", "GK", "GK", 1},
    {8, 2, "1:ALA-1", "A1", "MF", "", 1},
    {9, 3, "1:ALA-2", "A2", "MF", "", 1},
    {10, 4, "1:ALA-3", "A3", "MF", "", 1},
    {11, 5, "1:ALA-4", "A4", "MF", "", 1},
};

}  // namespace kv::lesson
