/*
 * Remembers the first file failure of an operation and turns it into words for the user. Code that
 * touches files notes failures as they happen, and FailedStepMessage later puts the first one into
 * a message. The record, the road count and the name scopes are thread_local, so a failure must be
 * noted and told on the same thread. A FileFailureRoad marks off one operation: it sets the
 * earlier record aside and decides at its end which one stays. FileFailureNamedAs swaps a written
 * name for the one the user knows.
 */
#include "platform/FileFailure.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>
#include <vector>

#include <unistd.h>

namespace kv {

namespace {

thread_local std::optional<FileFailure> gFirst;
thread_local int gRoads = 0;  // the roads under way on this thread
// FileFailureNamedAs scopes under way on this thread: the name written, the
// name told.
thread_local std::vector<std::pair<QString, QString>> gNamedAs;

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString folderOf(const QString& path) { return native(QFileInfo(path).absolutePath()); }

// The failure under the name the user knows (FileFailureNamedAs).
FileFailure told(FileFailure f)
{
    // Only System failures are renamed; the other kinds keep the path they were noted with.
    if (f.kind != FileFailure::Kind::System)
        return f;
    // Runs from the innermost scope outwards and goes on after a match, so names chain: with b
    // told as c outside and a told as b inside, a failure on a ends up under c.
    for (auto named = gNamedAs.rbegin(); named != gNamedAs.rend(); ++named) {
        if (f.path == named->first)
            f.path = named->second;
    }
    return f;
}

}  // namespace

void NoteFileFailure(const FileFailure& failure)
{
    // The name is translated now, since the scope that knows it may have ended by the time the
    // failure is told.
    if (!gFirst)
        gFirst = told(failure);
}

FileFailureNamedAs::FileFailureNamedAs(const QString& written, const QString& told)
{
    gNamedAs.emplace_back(written, told);
}

// Takes off the newest entry, whichever scope made it, so scopes must end in the reverse order of
// their making and on the thread that made them.
FileFailureNamedAs::~FileFailureNamedAs() { gNamedAs.pop_back(); }

namespace {

// The error code is a parameter because errno may change before the failure is noted. making and
// reading only choose the words for some codes: making points to the folder, reading speaks of
// permission to read.
void noteSystem(const QString& path, int error, bool making, bool reading)
{
    FileFailure f;
    f.kind = FileFailure::Kind::System;
    f.path = path;
    f.error = error;
    f.making = making;
    f.reading = reading;
    NoteFileFailure(f);
}

}  // namespace

void NoteSystemFailure(const QString& path, int error, bool making) { noteSystem(path, error, making, false); }

void NoteReadFailure(const QString& path, int error) { noteSystem(path, error, false, true); }

void NoteFileRefused(const QString& path, FileFailure::Kind kind)
{
    FileFailure f;
    f.kind = kind;
    f.path = path;
    NoteFileFailure(f);
}

void NoteJournalKeptAside(const QString& path, const QString& keptAs)
{
    // Without an earlier failure, the journal kept aside is itself recorded as a file replaced
    // during the change. With one, the kept name is only added to it, so the first cause is still
    // what the user reads.
    if (!gFirst) {
        FileFailure f;
        f.kind = FileFailure::Kind::ReplacedDuringChange;
        f.path = path;
        gFirst = f;
    }
    // The first kept name stays, since a failure has room for only one.
    if (gFirst->journalKeptAs.isEmpty())
        gFirst->journalKeptAs = keptAs;
}

std::optional<FileFailure> FirstFileFailure() { return gFirst; }

void ForgetFileFailure() { gFirst.reset(); }

// The earlier record is copied and the enclosing road looked for before the body counts this road
// and clears the record; after that the road would take itself for nested.
FileFailureRoad::FileFailureRoad(Tells tells) : m_outer(gFirst), m_nested(gRoads > 0), m_tells(tells)
{
    ++gRoads;
    gFirst.reset();
}

FileFailureRoad::~FileFailureRoad()
{
    --gRoads;
    // A road that tells its failure itself puts the earlier record back. Otherwise an earlier
    // failure of the enclosing road wins: after ENOSPC outside and EACCES inside, ENOSPC stays. If
    // the enclosing road had none, what this road noted is left for it. An outermost road that
    // does not tell its own failure drops whatever was recorded before it.
    if (m_tells == Tells::Itself || (m_nested && m_outer))
        gFirst = m_outer;
}

QString FailedStepMessage(const QString& failed, const QString& action, const QString& otherwise)
{
    // The fallback text is used only when nothing was noted; with no reason at all the message is
    // the first part alone, without the blank line.
    const std::optional<FileFailure> noted = FirstFileFailure();
    const QString why = noted ? FileFailureWords(*noted, action) : otherwise;
    return why.isEmpty() ? failed : failed + QStringLiteral("\r\n\r\n") + why;
}

bool RemoveNoted(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    // Saved at once, because the calls below may overwrite errno.
    const int code = errno;
    // The folder may not be changed when the system says so for it too.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // Removing a name needs write and search permission on its folder, not on the file. If the
    // folder lacks them, this is passed on as making, so that the words name the folder; otherwise
    // they name the file.
    const bool folders = (code == EACCES || code == EPERM) && ::access(folder.constData(), W_OK | X_OK) != 0;
    NoteSystemFailure(path, code, folders);
    return false;
}

// Gives short phrases without a full stop, because the messages here set them inside parentheses.
// The permission phrase speaks of writing, so failed reads need their own, as in
// SystemReadErrorWords.
QString SystemErrorWords(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("ディスクに空きがありません");
    case EACCES:
    case EPERM: return QStringLiteral("書き込む権限がありません");
    case EROFS: return QStringLiteral("読み取り専用のドライブです");
    case EIO: return QStringLiteral("ディスクの読み書きでエラーが起きました");
    case EFBIG: return QStringLiteral("ファイルの大きさの上限を超えました");
    case ENOENT: return QStringLiteral("見つかりません");
    case ENOTDIR: return QStringLiteral("途中のフォルダーがありません");
    case EISDIR: return QStringLiteral("フォルダーがあります");
    case ELOOP: return QStringLiteral("リンクがあります");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているファイルが多すぎます");
    case ENAMETOOLONG: return QStringLiteral("名前が長すぎます");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("ほかのプログラムが使っています");
    case ENOMEM: return QStringLiteral("メモリーが足りません");
    case EXDEV: return QStringLiteral("別のドライブへは移せません");
    default: return QStringLiteral("システムのエラー（番号 %1）").arg(error);
    }
}

QString SystemReadErrorWords(int error)
{
    if (error == EACCES || error == EPERM)
        return QStringLiteral("読む権限がありません");
    return SystemErrorWords(error);
}

QString FileNotReadWords(const QString& path, int error)
{
    const QString name = native(path);
    switch (error) {
    // 0 is not a system error; it marks a path that holds something other than a file.
    case 0: return QStringLiteral("「%1」はファイルではありません（フォルダー、パイプ、デバイス）。").arg(name);
    case EACCES:
    case EPERM:
        return QStringLiteral("「%1」を読む権限がありません。読めるようにしてから、もう一度操作してください。").arg(name);
    case EIO:
        return QStringLiteral("「%1」の読み書きで、ディスクのエラーが起きました。ディスクを確かめてから、もう一度操作してください。")
            .arg(name);
    case ENOENT:
    case ENOTDIR: return QStringLiteral("「%1」が見つかりません。").arg(name);
    default: return QStringLiteral("「%1」を読み込めませんでした（%2）。").arg(name, SystemErrorWords(error));
    }
}

QString SecondNameMessage(const QString& path)
{
    return QStringLiteral("「%1」は、ほかの名前（ハードリンク）でも使われているファイルです。"
                          "このプログラムは、自分のファイルとして作ったもの以外には書き込みません。"
                          "これを別の場所へ移してから、もう一度操作してください。")
        .arg(native(path));
}

QString NotOursMessage(const QString& path)
{
    return QStringLiteral("「%1」は、このプログラムが作らないファイルです。"
                          "これを別の場所へ移してから、もう一度操作してください。")
        .arg(native(path));
}

namespace {

// Words about a journal and the database file at its name: %1 the journal,
// %2 the database, %3 the action.
QString journalWords(const QString& words, const QString& journal, const QString& action)
{
    QString database = journal;
    // "x.db-journal" gives "x.db"; a name without that ending is used in both places.
    if (database.endsWith(QStringLiteral("-journal")))
        database.chop(8);
    // All three values are filled in by one call, so a "%1" inside a file name is not taken for a
    // placeholder.
    return words.arg(native(journal), native(database), action);
}

}  // namespace

QString JournalOfAnotherFileMessage(const QString& journal, const QString& action)
{
    return journalWords(QStringLiteral("「%1」は、データベースの途中で止まった変更を元に戻すためのファイル（ジャーナル）ですが、"
                                       "今「%2」にあるデータベースの内容のために書かれたものではありません。このジャーナルは、その変更が"
                                       "始まったときの内容を持つデータベースのファイル（別の場所へ移したか、ほかのファイルで置き換えられた"
                                       "データベース）のものです。データベースを壊さないよう、どちらのファイルにも何も書き込みませんでした。"
                                       "このジャーナルは削除せずに別の場所へ移して保管してから、もう一度%3してください。このジャーナルの"
                                       "データベースのファイルを元の名前に戻すときは、このジャーナルも一緒に元の名前に戻してください。"),
                        journal, action);
}

QString CopiedInPartMessage(const QString& journal, const QString& action)
{
    return journalWords(QStringLiteral("「%1」は、データベースの途中で止まった変更を元に戻すためのファイル（ジャーナル）ですが、"
                                       "このジャーナルか、今「%2」にあるデータベースのファイルのどちらかが、途中までしか書き写されて"
                                       "いません（コピーが途中で止まったなど）。データベースを壊さないよう、どちらのファイルにも何も書き込み"
                                       "ませんでした。このジャーナルは削除せずに別の場所へ移して保管し、二つのファイルを元から最後まで"
                                       "書き写してから、一緒に元の名前に戻して、もう一度%3してください。"),
                        journal, action);
}

QString PartOfUndoneChangeMessage(const QString& path, const QString& action)
{
    return QStringLiteral("「%1」には、途中で取り消された変更の一部だけが書き込まれています（変更の途中で書き写した"
                          "ファイルなど）。このままではデータが正しくないため、このファイルは使わず、何も書き込みませんでした。"
                          "このファイルは削除せずに別の場所へ移して保管し、変更の前か後に最後まで書き写したデータベースの"
                          "ファイル（バックアップ）を元の名前に置いてから、もう一度%2してください。")
        .arg(native(path), action);
}

QString ReplacedDuringChangeMessage(const QString& path, const QString& action)
{
    return QStringLiteral("「%1」が、%2の途中でほかのファイルに置き換えられた（移された、またはほかのプログラムに書き換え"
                          "られた）ため、変更は今この名前にあるファイルには入っていないことがあります。今このファイルにある"
                          "データを確かめてから、もう一度%2してください。")
        .arg(native(path), action);
}

QString OtherProgramsDatabaseMessage(const QString& path, const QString& action)
{
    return QStringLiteral("「%1」は、このプログラムのデータベースではありません（ほかのプログラムのファイルです）。"
                          "このファイルには書き込みません。これを別の場所へ移し、このプログラムのデータベースのファイルを"
                          "元の場所に戻してから、もう一度%2してください。")
        .arg(native(path), action);
}

QString StoredNotLastingMessage(const FileFailure& failure, const QString& action)
{
    // The action itself was done, so this reads as a success with a warning. The path is taken as
    // the folder itself, not as a file whose folder has to be found.
    return QStringLiteral("%1しました。ただし、その最後の手順で、フォルダー「%2」をディスクに書き込めませんでした（%3）。"
                          "このままコンピューターが突然止まると、この%1が取り消されることがあります。ディスクを確かめてください。")
        .arg(action, native(failure.path), SystemErrorWords(failure.error));
}

namespace {

QString failureWords(const FileFailure& failure, const QString& action)
{
    // A failure that did not come through NoteFileFailure has not been renamed yet, so the name
    // scopes are applied here too.
    const FileFailure f = told(failure);
    const QString path = native(f.path);
    // "もう一度%2ください" with the action's own "して": 保存して, 書き出して.
    const QString doing = action.endsWith(u'し') ? action.chopped(1) + QStringLiteral("して")
                                                 : action + QStringLiteral("して");
    // Each kind listed returns its own words except System, which goes on to the error code below.
    switch (f.kind) {
    case FileFailure::Kind::NotAFile: return NotAFileMessage(f.path);
    case FileFailure::Kind::SecondName: return SecondNameMessage(f.path);
    case FileFailure::Kind::NotOurs: return NotOursMessage(f.path);
    case FileFailure::Kind::Value:
        return QStringLiteral("データに、記録できる範囲を超える値があります。値を直してから、もう一度%1ください。")
            .arg(doing);
    case FileFailure::Kind::Damaged:
        // What brings the data back: a backup of the file; the damaged file
        // is kept aside, not deleted (a tool may still read it).
        return QStringLiteral("「%1」のデータが壊れています。データを元に戻すには、このファイルを削除せずに別の場所へ移して残し、"
                              "バックアップしておいたこのファイル（またはそのコピー）を「%1」に置いてから、もう一度%2ください。")
            .arg(path, doing);
    case FileFailure::Kind::JournalOfAnotherFile: return JournalOfAnotherFileMessage(f.path, action);
    case FileFailure::Kind::CopiedInPart: return CopiedInPartMessage(f.path, action);
    case FileFailure::Kind::PartOfUndoneChange: return PartOfUndoneChangeMessage(f.path, action);
    case FileFailure::Kind::ReplacedDuringChange: return ReplacedDuringChangeMessage(f.path, action);
    case FileFailure::Kind::OtherProgram: return OtherProgramsDatabaseMessage(f.path, action);
    case FileFailure::Kind::NameNotRecordable:
        return QStringLiteral("「%1」の名前には、ファイルに記録できない文字（改行などの制御文字、「\"」、ファイルの文字コードで表せない文字）"
                              "が含まれています。名前を変えたファイルを選び直してから、もう一度%2ください。")
            .arg(path, doing);
    case FileFailure::Kind::System: break;
    }
    switch (f.error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("「%1」を書き込むディスクに空きがありません。ディスクの空きを作ってから、もう一度%2ください。")
            .arg(path, doing);
    case EACCES:
    case EPERM:
        // With making set it was the folder that refused, so the folder is named; without making
        // or reading the file is taken as write-protected.
        if (f.making)
            return QStringLiteral("フォルダー「%1」に書き込む権限がありません。書き込めるようにしてから、もう一度%2ください。")
                .arg(folderOf(f.path), doing);
        if (f.reading)
            return QStringLiteral("「%1」を読む権限がありません。読めるようにしてから、もう一度%2ください。").arg(path, doing);
        return QStringLiteral("「%1」が書き込み禁止になっています。書き込めるようにしてから、もう一度%2ください。")
            .arg(path, doing);
    case EROFS:
        return QStringLiteral("「%1」は読み取り専用のドライブにあるため、書き込めません。").arg(path);
    case EIO:
        return QStringLiteral("「%1」の読み書きで、ディスクのエラーが起きました。ディスクを確かめてから、もう一度%2ください。")
            .arg(path, doing);
    case EFBIG:
        return QStringLiteral("「%1」が、このコンピューターで書き込めるファイルの大きさの上限を超えるため、書き込めませんでした。")
            .arg(path);
    case ENOENT:
    case ENOTDIR:
        // A file being made cannot itself be the missing one, so the error then means its folder.
        if (f.making)
            return QStringLiteral("フォルダー「%1」が見つかりません。元の場所に戻してから、もう一度%2ください。")
                .arg(folderOf(f.path), doing);
        return QStringLiteral("「%1」が見つかりません。元の場所に戻してから、もう一度%2ください。").arg(path, doing);
    default:
        return QStringLiteral("「%1」に書き込めませんでした（%2）。").arg(path, SystemErrorWords(f.error));
    }
}

}  // namespace

QString FileFailureWords(const FileFailure& failure, const QString& action)
{
    const QString words = failureWords(failure, action);
    if (failure.journalKeptAs.isEmpty())
        return words;
    QString journal = failure.journalKeptAs;
    // Cuts the last dot and what follows to get the journal's working name: "x.db-journal.1" gives
    // "x.db-journal". The kept name must therefore be the journal's name with one dotted ending
    // added.
    journal.truncate(journal.lastIndexOf(u'.'));
    return words
           + QStringLiteral("\r\n\r\nこの%1のために書いた、変更を元に戻すためのファイル（ジャーナル）は、置き換えられる前の"
                            "ファイルのものなので、「%2」へ移しました。置き換えられる前のファイルを元の名前に戻すときは、"
                            "これも一緒に「%3」の名前に戻してください。")
                 .arg(action, native(failure.journalKeptAs), native(journal));
}

}  // namespace kv
