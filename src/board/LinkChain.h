#pragma once
// The link-line chain: nine chain points (0..8), each the ball (kind 0), a
// team-1 player (1), a team-2 player (2) or nothing (-1), joined by eight
// lines. Link entry i of gLinkLines is line i, from chain point i (its first
// end) to chain point i + 1 (its second end). Entries 10 and 11 hold the
// defence-line and view-line players in their first end.
#include <QList>

namespace kv {

// The lines a chain point belongs to: point 0 line 0, point 8 line 7,
// points 1..7 lines k - 1 and k. Empty for any other point.
QList<int> LinkLinesOfPoint(int k);

// Makes (kind, player) chain point k: the second end of line k - 1 and the
// first end of line k, where they exist.
void SetLinkChainPoint(int k, short kind, short player);
// Removes chain point k: its ends become (-1, 0).
void ClearLinkChainPoint(int k);

// True when both ends of line i have a piece.
bool LinkEntryComplete(int i);
// True when some line 0..7 is on.
bool AnyLinkEntryOn();

// True when line i is to be seen: the link lines are on, the marker style is
// below 7 (name labels), entry i is on and its player ends are shown; a ball
// end needs no show switch, but a line from the ball to the ball is never seen.
bool LinkLineVisible(int i);

// Puts (kind, player) into the first end of entry 10 or 11 and switches it on;
// ClearLinkPlayer gives the entry (-1, 0) and switches it off.
void SetLinkPlayer(int entry, short kind, short player);
void ClearLinkPlayer(int entry);

}  // namespace kv
