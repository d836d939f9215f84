#pragma once
// Writing the current scene into a scene data file. The export reads the
// scene and never changes it.
#include "store/SceneDataFile.h"

#include <QList>
#include <QString>

namespace kv {

// The Game_ID the file carries: for the game categories 3, 5, 8 and 11 the
// category word, the installation identifier and the kind ("GameK1234Tactics");
// for any other category the header's Game_ID, trimmed.
QString DataFileGameId(const QString& kind);

// Every record of the current scene, in file order. kind is "Tactics" or
// "Tboard". Key points are the points whose key flag is 1: all points in the
// tactics-analysis area, the working range gStartPoint..gEndPoint elsewhere.
QList<DataFields> DataFileRecords(const QString& kind);

// Writes the current scene to path through the safe save: the file is
// replaced only when it was written whole. Shows "データ出力が完了しました。"
// after a good write; after a failed one "データ出力ができませんでした。"
// with the file or folder and the cause (an existing file is then left as
// it was). An empty path does nothing. Returns
// true when the file was written.
bool ExportDataFile(const QString& path, const QString& kind);

}  // namespace kv
