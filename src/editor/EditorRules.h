#pragma once
// Rules of the scene editor that need no window: its help key, its scene of
// the direct entry and its pitch name by game category, the end of a play
// and the point under a release on the time slider.
#include <QString>

namespace kv {

// "BS" beach soccer (3), "FS" futsal (5), "M8" eight-a-side (8), else "".
QString EditorCategorySuffix(short category);

// "frmAnimationMake", the category suffix, then "01" when the editor was
// opened from the main menu, else "02".
QString EditorHelpKey(short category, bool fromMenu);

// The scene the direct entry opens: "BsSystemAll", "FsSystemAll",
// "M8System23201" or "System01"; `current` for any other category.
QString EditorDefaultSceneId(short category, const QString& current);

// The pitch drawn for the category: the small-sided pitches by name, any
// other category the trimmed pitch name of the scene header.
QString EditorPitchName(short category, const QString& headerPitchName);

// The last point after `from` up to gLastPoint whose key flag is above 0;
// -1 when there is none.
short LastKeyPointAfter(short from);

}  // namespace kv
