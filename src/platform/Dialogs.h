#pragma once
// Every dialog the program shows (message box, input box, file and colour
// choice) goes through this one interface. The program installs the Qt
// implementation at start-up; tests install a scripted one.
#include <QColor>
#include <QString>
#include <optional>

namespace kv {

// The title of a box that has none of its own.
inline const QString kProgramTitle = QStringLiteral("コルヴァンタ");

// A box closed without a choice (Esc, the title bar's close box) answers its
// safe answer: Ok, No for YesNo, Cancel for the others. YesNoOrClose shows
// Yes and No as YesNo does, and its close answers Cancel: a question about
// unsaved work, whose close without an answer must not drop the work.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoOrClose };
enum class MsgResult { Ok, Cancel, Yes, No };

class DialogService {
public:
    virtual ~DialogService() = default;
    // A plain message box without icon; an empty title shows kProgramTitle.
    virtual MsgResult Message(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                              const QString& title = {}) = 0;
    // An input box (empty title as for Message); nullopt when the user cancels.
    virtual std::optional<QString> Input(const QString& prompt, const QString& title = {},
                                         const QString& defaultText = {}) = 0;
    // File choice; an empty text when the user cancels. filter in Qt form
    // ("Text (*.txt);;All (*)").
    virtual QString OpenFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString SaveFileName(const QString& title, const QString& pathOrFolder, const QString& filter) = 0;
    // Colour choice; nullopt when the user cancels.
    virtual std::optional<QColor> Color(const QColor& initial) = 0;
};

// The installed service. Before anything is installed a silent one answers
// Ok / cancel, so window-free code never blocks.
DialogService& Dialogs();
// Installs a service (not owned); nullptr restores the silent one.
void SetDialogs(DialogService* service);

// The extension of a filter's first pattern, with its dot ("CSV (*.csv)"
// gives ".csv"); empty when the first pattern names no extension.
QString FilterSuffix(const QString& filter);
// A save-file choice whose answer ends in the filter's extension: a name
// given without it gets it appended, so the file written is one that an
// open dialog with the same filter shows. An empty text when cancelled.
QString SaveFileChoice(const QString& title, const QString& pathOrFolder, const QString& filter);

// The folder an open-file dialog starts in: the given folder when it exists,
// otherwise its nearest existing parent (empty when none exists). A dialog
// given a folder that does not exist would take its last part for the file
// name.
QString ExistingFolderOf(const QString& folder);

// Short form of Dialogs().Message.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, const QString& title = {});

}  // namespace kv
