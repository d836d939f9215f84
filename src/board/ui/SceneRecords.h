#pragma once
// The scene records of the boards (the viewer, the scene editor and the
// strategy board): "追加" saves the current scene as a new one under a typed
// name, "更新" overwrites it in place, "削除" deletes it, "保存" overwrites
// the user's own scene or offers to save any other as a new one. The boards
// differ only in their texts and in how they refill their scene combo.
//
// Every save stores the board's display switches (gDisplayFlags) with the
// header.
#include "board/ui/ControlArray.h"
#include "store/SceneList.h"

#include <QString>
#include <functional>

class QComboBox;
class QPushButton;

namespace kv {

struct SceneRecordTexts {
    QString saveQuestion;    // before saving as new (Yes/No)
    QString nameTitle;       // title of the name input box
    QString deleteQuestion;  // before deleting (Yes/No)
    QString deleteTitle;     // title of that question
};

// The current scene is the user's own (from the user database, new, a copy
// or read from a data file: gDataSource below 10) and is saved in place; a
// sample or built-in scene is only ever saved as a new one. Every own-scene
// decision of the boards asks this.
bool IsOwnScene();

// The scene combo of a board: fills it preselecting a Scene_ID; the
// preselection runs the board's combo click.
using SceneComboRefill = std::function<void(const QString& sceneId)>;

// A board's scene combo box as the scene list sees it: filled from code
// without running its handler; selecting an item runs click, as a user's
// choice does.
class SceneComboBox : public SceneCombo {
public:
    SceneComboBox(QComboBox* combo, std::function<void()> click);
    void Clear() override;
    int AddItem(const QString& text, int data) override;
    void SelectItem(int position) override;

private:
    QComboBox* m_combo;
    std::function<void()> m_click;
};

// The current scene over its stored copy, with the display switches; true
// when saved. A scene read only in part is refused with what the board
// offers instead: its "追加" where the board shows it, else only to check
// the database and open the scene again.
bool SceneRecordOverwrite();
// The current scene as a new user scene under the name (quotes become
// blanks); a blank name saves nothing. True when saved: the saved scene is
// then the current user scene, unchanged, and the lists reload.
bool SceneRecordSaveAs(const QString& name);
// The question and the name box of a save as new, then the save; true when
// saved.
bool SceneRecordAskSaveAsNew(const SceneRecordTexts& texts);

// What the question about a changed scene came to.
enum class CloseSave {
    Unchanged,  // nothing to save: nothing was asked
    Declined,   // the user chose not to save (No to a question)
    Saved,
    NotSaved,   // the user wanted it saved and it was not: the save failed,
                // or the name of the new scene was cancelled or left blank;
                // or a question was closed without an answer
};
// The closing board's question about a changed scene (gSceneDirty 1):
// "データは変更されています。保存しますか？"; Yes overwrites the user's own
// scene (gDataSource below 10) and offers any other, a sample or built-in
// scene, to be saved as a new one. An unchanged scene asks nothing. The board
// closes unless the answer is NotSaved: then it stays with its changes.
CloseSave SceneRecordSaveOnClose(const SceneRecordTexts& texts);
// The same for a board's close: whether it may close. A new scene told as
// not saved but stored all the same is the one the board goes on on, its
// combo filled again on it.
bool SceneRecordSaveOnBoardClose(const SceneRecordTexts& texts, const SceneComboRefill& refill);

// A user's choice of another scene in a board's scene combo. A changed
// current scene (gSceneDirty 1) is offered for saving first through save,
// the board's question of its closing; either answer then loads the chosen
// scene through click. When the answer stored the changes as a new scene,
// the combo is refilled on the chosen scene instead, so that it lists the
// new one too. When save returns false (a wanted save did not happen) the
// changed scene stays and the combo shows it again.
void SceneComboChoice(QComboBox* combo, const std::function<bool()>& save, const std::function<void()>& click,
                      const SceneComboRefill& refill);

// btnDataProc(index): 0 "追加", 1 "更新", 2 "削除". After a save as new the
// combo is refilled on the new scene, after a delete on gDefaultSceneId.
void SceneDataProc(int index, const SceneRecordTexts& texts, const SceneComboRefill& refill);
// btnDataSave "保存".
void SceneDataSave(const SceneRecordTexts& texts);
// "更新" and "削除" are offered for the user's own scenes only.
void EnableOwnSceneRecords(const ControlArray<QPushButton>& btnDataProc);

}  // namespace kv
