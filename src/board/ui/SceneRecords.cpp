#include "board/ui/SceneRecords.h"

#include "app/ErrorReport.h"
#include "app/TextHelpers.h"
#include "platform/FileFailure.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "store/DatabaseFiles.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneSchema.h"
#include "store/SceneSave.h"
#include "store/ThemeState.h"

#include "board/ui/BoardForm.h"
#include "board/ui/FormBuilders.h"

#include <QComboBox>
#include <QPushButton>

namespace kv {

SceneComboBox::SceneComboBox(QComboBox* combo, std::function<void()> click) : m_combo(combo), m_click(std::move(click)) {}

namespace {
// The file of the user database a scene combo was filled from
// (UserDatabaseGeneration), kept with the combo.
const char* const kFilledFrom = "kvFilledFromUserDatabase";
}  // namespace

void SceneComboBox::Clear()
{
    controls::ByCode([&] { m_combo->clear(); });
    m_combo->setProperty(kFilledFrom, QVariant::fromValue(UserDatabaseGeneration()));
}

int SceneComboBox::AddItem(const QString& text, int data)
{
    controls::ByCode([&] { m_combo->addItem(text, data); });
    return m_combo->count() - 1;
}

void SceneComboBox::SelectItem(int position)
{
    controls::ByCode([&] { m_combo->setCurrentIndex(position); });
    m_click();
}

namespace {

const QString kUnit = QStringLiteral("basMotionMain");

// After a save: the board's scene combo names every scene as the list
// entries (read back by the save) name it, and a scene that the list the
// user works in showed before and does not show now is said to be listed
// elsewhere.
void afterSave(bool listedBefore)
{
    BoardForm* b = gBoardForm;
    if (QComboBox* combo = b && b->Form() ? b->Form()->findChild<QComboBox*>(QStringLiteral("cmbTheme")) : nullptr) {
        controls::ByCode([&] {
            for (int i = 0; i < combo->count(); ++i) {
                const int n = combo->itemData(i).toInt();
                if (n >= 1 && n <= gSceneCount)
                    combo->setItemText(i, Trim(gSceneList[n].dt023));
            }
        });
    }
    if (listedBefore && !ListHereShowsMarker(gSceneHeader.dt042))
        MsgBox(ListedElsewhereMessage(), MsgButtons::Ok, kProgramTitle);
}

// The board's "追加", which saves the scene as a new one under a new name,
// where the board shows it and it can be pressed; else null.
const QPushButton* addButton()
{
    BoardForm* b = gBoardForm;
    QWidget* form = b ? b->Form() : nullptr;
    const QPushButton* add = form ? form->findChild<QPushButton*>(QStringLiteral("btnDataProc_0")) : nullptr;
    return add && add->isVisibleTo(form) && add->isEnabled() ? add : nullptr;
}

// What the board offers in place of overwriting a scene read only in part:
// its "追加"; else only to check the database and open the scene again.
QString partlyReadAdvice()
{
    const QPushButton* add = addButton();
    if (!add)
        return kPartlyReadCheckAndReopen;
    return QStringLiteral("「%1」ボタンで新しい名前で保存するか、").arg(add->text()) + kPartlyReadCheckAndReopen;
}

// What the board offers in place of a save of a scene the database at its
// name does not hold: its "追加", where it has one.
QString notStoredAdvice()
{
    const QPushButton* add = addButton();
    return add ? QStringLiteral("「%1」ボタンで新しい名前で保存できます。").arg(add->text()) : QString();
}

// Whether the scene is stored now; true when that cannot be read.
bool storedNow(const QString& sceneId) { return SceneStoredNow(sceneId) != StoredNow::No; }

}  // namespace

bool SceneRecordOverwrite()
{
    // Where the stored scene is listed before the save: a store that cannot
    // be read now cannot be written either, and the save stops here as any
    // failed save does, told and with every change kept.
    std::optional<short> before;
    const FileFailureRoad road;
    try {
        before = StoredSectionMarker(gSceneHeader.Scene_ID);
    } catch (const std::exception& e) {
        ReportError(kUnit, e);
        MsgBox(SaveFailedMessage());
        return false;
    }
    gSceneHeader.dt050 = gDisplayFlags;
    if (!OverwriteScene(partlyReadAdvice(), notStoredAdvice()))
        return false;
    afterSave(before && ListHereShowsMarker(*before));
    return true;
}

bool SceneRecordSaveAs(const QString& name)
{
    if (Trim(name).isEmpty())
        return false;
    gSceneHeader.dt050 = gDisplayFlags;
    // Quotes of a typed name are stored as blanks, as every stored user text.
    if (!SaveSceneAs(SqlSafeText(Trim(name))))
        return false;
    gSceneDirty = 0;
    gDataSource = 1;
    gSceneListStale = 1;
    // A new scene saved from a list's board belongs to that list.
    afterSave(true);
    return true;
}

namespace {

// The question and the name box of a save as new, then the save.
CloseSave askSaveAsNew(const SceneRecordTexts& texts)
{
    const MsgResult asNew = MsgBox(texts.saveQuestion, MsgButtons::YesNoOrClose);
    if (asNew != MsgResult::Yes)
        return asNew == MsgResult::No ? CloseSave::Declined : CloseSave::NotSaved;
    const auto answer = Dialogs().Input(QStringLiteral("名称を入力してください"), texts.nameTitle,
                                        Trim(gSceneHeader.dt023) + QStringLiteral("のコピー"));
    if (!answer || Trim(*answer).isEmpty())
        return CloseSave::NotSaved;
    return SceneRecordSaveAs(*answer) ? CloseSave::Saved : CloseSave::NotSaved;
}

}  // namespace

bool SceneRecordAskSaveAsNew(const SceneRecordTexts& texts) { return askSaveAsNew(texts) == CloseSave::Saved; }

bool IsOwnScene() { return gDataSource < 10; }

CloseSave SceneRecordSaveOnClose(const SceneRecordTexts& texts)
{
    if (gSceneDirty != 1)
        return CloseSave::Unchanged;
    const MsgResult save = MsgBox(QStringLiteral("データは変更されています。保存しますか？"), MsgButtons::YesNoOrClose);
    if (save != MsgResult::Yes)
        return save == MsgResult::No ? CloseSave::Declined : CloseSave::NotSaved;
    if (IsOwnScene())
        return SceneRecordOverwrite() ? CloseSave::Saved : CloseSave::NotSaved;
    return askSaveAsNew(texts);
}

bool SceneRecordSaveOnBoardClose(const SceneRecordTexts& texts, const SceneComboRefill& refill)
{
    const QString before = Trim(gSceneHeader.Scene_ID);
    if (SceneRecordSaveOnClose(texts) != CloseSave::NotSaved)
        return true;
    if (refill && Trim(gSceneHeader.Scene_ID) != before)
        refill(Trim(gSceneHeader.Scene_ID));
    return false;
}

void SceneComboChoice(QComboBox* combo, const std::function<bool()>& save, const std::function<void()>& click,
                      const SceneComboRefill& refill)
{
    // The chosen entry is named by its Scene_ID: a refill renumbers the
    // combo.
    const int pos = combo->currentIndex();
    const int n = pos < 0 ? 0 : combo->itemData(pos).toInt();
    const QString chosenId = n >= 1 && n <= gSceneCount ? Trim(gSceneList[n].Scene_ID) : QString();
    if (gSceneDirty == 1 && save) {
        const QString currentId = Trim(gSceneHeader.Scene_ID);
        if (!save()) {
            // A new scene told as failed but stored all the same is the one
            // in memory now: the board goes on on it.
            if (refill && Trim(gSceneHeader.Scene_ID) != currentId) {
                refill(Trim(gSceneHeader.Scene_ID));
                return;
            }
            // The changes stay: the combo names the scene shown again.
            for (int i = 0; i < combo->count(); ++i) {
                const int k = combo->itemData(i).toInt();
                if (k >= 1 && k <= gSceneCount && Trim(gSceneList[k].Scene_ID) == currentId) {
                    controls::ByCode([&] { combo->setCurrentIndex(i); });
                    break;
                }
            }
            return;
        }
        if (refill && !chosenId.isEmpty() && Trim(gSceneHeader.Scene_ID) != currentId) {
            refill(chosenId);
            return;
        }
    }
    // A combo filled from a file the user database no longer has is filled
    // again from the file at the name, with the chosen scene chosen there; a
    // scene that file does not hold is not opened.
    const QVariant filledFrom = combo->property(kFilledFrom);
    if (refill && !chosenId.isEmpty() && filledFrom.isValid()
        && filledFrom.toULongLong() != UserDatabaseGenerationNow()) {
        refill(chosenId);
        if (Trim(gSceneHeader.Scene_ID) != chosenId)
            MsgBox(SceneNotStoredMessage(QStringLiteral("場面を開けませんでした。")), MsgButtons::Ok, kProgramTitle);
        return;
    }
    if (click)
        click();
}

void SceneDataProc(int index, const SceneRecordTexts& texts, const SceneComboRefill& refill)
{
    switch (index) {
    case 0: {
        // A save told as failed may have stored the new scene all the same
        // (a step after its commit failed): the board then goes on on it, as
        // after a stored save, so that another 追加 does not store it twice.
        const QString before = Trim(gSceneHeader.Scene_ID);
        const bool saved = SceneRecordAskSaveAsNew(texts);
        if (refill && (saved || Trim(gSceneHeader.Scene_ID) != before))
            refill(Trim(gSceneHeader.Scene_ID));
        return;
    }
    case 1:
        SceneRecordOverwrite();
        return;
    case 2: {
        // The question names the scene deleted: the one shown.
        if (MsgBox(SceneQuestion(gSceneHeader.dt023, texts.deleteQuestion), MsgButtons::YesNo, texts.deleteTitle) !=
            MsgResult::Yes)
            return;
        // A deletion told as failed may have gone into the database all the
        // same (a sync after its commit failed): the board then shows what
        // the database holds, as after a deletion that went through.
        const QString id = Trim(gSceneHeader.Scene_ID);
        const bool storedBefore = storedNow(id);
        if (!DeleteSceneTold(id) && (!storedBefore || storedNow(id)))
            return;
        if (refill)
            refill(gDefaultSceneId);
        return;
    }
    default:
        return;
    }
}

void SceneDataSave(const SceneRecordTexts& texts)
{
    if (IsOwnScene())
        SceneRecordOverwrite();
    else
        SceneRecordAskSaveAsNew(texts);
}

void EnableOwnSceneRecords(const ControlArray<QPushButton>& btnDataProc)
{
    const bool own = IsOwnScene();
    for (int i = 1; i <= 2; ++i)
        if (QPushButton* b = btnDataProc.At(i))
            b->setEnabled(own);
}

}  // namespace kv
