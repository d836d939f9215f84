#pragma once
// The main menu's choices without the window: the game category and its
// pitch, which entries the category offers, the reset before a direct entry
// into a board, and the navigation state each area entry sets.
#include <QList>
#include <QString>

namespace kv {

// Game category of the category option with that index: 0 futsal (5),
// 1 eight-a-side (8), 2 eleven-a-side (11), 3 beach soccer (3).
short CategoryOfOption(int optionIndex);

// Stores the category in gGameCategory with its pitch: length, width, ratio
// (length / width, in single precision) and name.
void SetGameCategory(short category);

// The simple, normal and advanced entries of the strategy-board and tactics
// groups are offered for eleven-a-side only; every other entry for all.
bool LevelEntriesOffered(short category);

// Before a board is opened directly: vertical pitch, colour scheme 2, white
// pitch lines, overlay switches off, no theme, no zone overlay, normal
// opening, operation level 0. withBuilderReset also puts the builder back in
// normal mode and blanks the current scene's name (the tactics-analysis
// entries do; the strategy-board entries leave both alone).
void DirectEntryReset(bool withBuilderReset);

// When the menu hides itself around showing an entry's window.
enum class MenuHide { BeforeTarget, AfterTarget, Never };

struct MenuEntry {
    QString control;   // object name of the button ("btnTmake_0": array name, "_", index)
    QString caption;
    QString form;      // window shown
    MenuHide hide;
    QString tip;       // tool tip, empty for none
};

// Every area entry of the menu, in the order of the menu's groups.
const QList<MenuEntry>& MenuEntries();
// The entry of that control, or nullptr.
const MenuEntry* FindMenuEntry(const QString& control);
// Sets the navigation state of the entry of that control, in the order the
// entry sets it. Returns false (and changes nothing) for an unknown control.
bool MenuEntrySet(const QString& control);

}  // namespace kv
