#pragma once
// The strategy-diagram list without its window: which diagrams it lists, the
// kind of a row and the record buttons that kind allows, a grid row taken
// into memory as the current header, the scene of a row loaded, a new
// diagram prepared for the player setup window, and the edited texts
// written back into the stored header.
#include "scene/SceneRecords.h"

#include <QList>
#include <QString>

#include <array>

namespace kv {

class GridCells;

// The grid row of the diagram now in memory (the clicked row, or the row a
// copy or an import added); 0 when none.
inline short gSceneGridRow = 0;

// Where the diagram of a row comes from, by the data kind of grid column 19:
// "PAT" or "MODEL" built-in content, "PwData" the sample database, anything
// else the user database.
enum class TboardKind { Builtin, Sample, Own };
TboardKind TboardKindOf(const QString& dataKind);

// The record buttons a kind of diagram allows.
struct TboardButtons {
    bool change = false;  // "変更"
    bool del = false;     // "削除"
    bool copy = false;    // "複製"
    bool output = false;  // "ファイルに出力"
    bool operator==(const TboardButtons&) const = default;
};
TboardButtons TboardButtonsFor(TboardKind kind);

// Whether the list shows a scene-list entry at an operation level: above
// level 1 every entry, at level 1 only diagrams whose sections marker dt042
// is below 2.
bool TboardEntryListed(const SceneListEntry& entry, short level);
// Rebuilds the scene list and returns the indexes of the entries to list at
// gOperationLevel, in list order. Own scenes that cannot be read are left
// out, to be told (TellOwnScenesNotListed, store/SceneList.h).
QList<short> GatherTboardList();

// Grid row `row` into gSceneHeader and gLastPoint. The header starts from
// the row's own scene-list entry when listIndex names an entry with the
// row's Scene_ID (else from the header in memory); the row's columns and
// the list's fixed values then go over it. The maker's identifier dt055
// comes from that entry, or from column 45 for a row without one.
void TboardRowToHeader(const GridCells& grid, short row, short listIndex);

// Loads the scene of the current header by the row's kind: built-in
// diagrams are built, sample and own diagrams read from their database;
// sets gReadOnlyScene and gDataSource.
void LoadTboardScene(TboardKind kind, const QString& sceneId);

// The in-memory work of the new-diagram button before the player setup
// window opens: a new header (id, name with the date and time, subject,
// category key and theme list "Tboard"), the default board of ten tactics
// of one placement each, every tactic's first point a key point and section
// start with its note lines.
void NewTboardScene();

// The texts of the edit boxes.
struct TboardEditTexts {
    QString order;   // txtJunjo
    QString name;    // txtScene
    QString subject; // txtKadai
    std::array<QString, 5> exp;  // txtExp(0..4)
    std::array<QString, 5> inf;  // txtInf(0..4)
};
// The edited texts into gSceneHeader: name, subject, explanations, tasks and
// remarks through SqlSafeText, the order as the numeric value of its text.
void EditToSceneRecord(const TboardEditTexts& texts);
// "変更": the edited texts into gSceneHeader, then only their columns of the
// stored header row are rewritten. Returns whether the row was written.
bool ChangeTboardHeader(const TboardEditTexts& texts);

}  // namespace kv
