#pragma once
// Selection state of the tactics-analysis road: what the theme menu chose
// (a theme, a word search, all own data, own data no theme reaches) and the
// WHERE part of the latest scene-list query. Set by the theme menu, read by
// the data selection window and the scene-list query.
#include <QString>
#include <QVariantList>

namespace kv {

// A WHERE part with the values bound to its placeholders, in order.
struct SqlWhere {
    QString text;
    QVariantList values;
};

// Theme number; -1 word search, -2 all own data, -3 own data that no offered
// theme reaches, 0 for the main menu's direct board entries.
inline short gThemeNo = 0;
inline QString gSelGameIdPattern;  // scene-kind pattern of the selection
// Scene the direct entry of a board opens by default (viewer and editor).
inline QString gDefaultSceneId;
inline QString gSearchName;        // word searched in the scene name
inline QString gSearchSubject;     // word searched in the scene subject
inline QString gSelThemeTitle;     // second name of the chosen theme
inline SqlWhere gSceneListWhere;   // WHERE part of the latest scene-list query

// Back to the values at program start.
void ResetThemeState();

}  // namespace kv
