#pragma once
// The colour combo boxes of the team setup: nine items with the colour-choice
// icons of a team and the colour words a player's icon colour takes.
class QComboBox;

namespace kv {

class ImageList;

// Clears the combo and adds the nine items ("GK", "Team1", "White", "Red",
// "Purple", "Brown", "Orange", "Cyan", "Gray"), each with image n of the
// list as its icon and the key "imgPlay" + n as its item data.
void SetColorComboItems1(QComboBox* combo, const ImageList& icons);
// The same for team 2 ("Team2" as item 2).
void SetColorComboItems2(QComboBox* combo, const ImageList& icons);

}  // namespace kv
