#pragma once
// The scene source exporter: the current scene written as the builder
// statements of a built-in content procedure ("Call GameSceneDataSet(" ...),
// one statement per line, each line ended by CR LF, in code page 932. It is a
// content-authoring tool; the current scene is only read.
#include <QString>
#include <QStringList>

namespace kv {

// The file name the exporter proposes: the scene name without its outer
// blanks and without any ":" (a full-width colon stays), followed by
// "のデータ", made a plain file name.
QString SampleDataDefaultName();

// The statements of the current scene in file order, without line ends.
QStringList SampleDataStatements();

// Asks the file name ("ファイル名を入力してください", "データファイルの名称"),
// reduces the answer to a plain file name in the program folder, asks before
// replacing an existing file, writes the statements through the safe save and
// reports the folder ("...にデータを出力しました。"), or the reason when the
// file could not be written. A blank or cancelled answer ends silently.
// Returns whether the file was written.
bool SampleDataMake();

}  // namespace kv
