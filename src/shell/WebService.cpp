/*
 * Builds form posts, hands them to PostRequest and turns the answers into the state the menu
 * shows. An answer comes back later through the event loop: HandleWebResponse cleans it,
 * WebDataProc picks the handler by gRequestMode, and the handler fills gUpdatePanel and related
 * globals before NotifyWebState calls the listener. Mode and pending flag are shared by all
 * requests, so they have to describe the request in flight. The log upload instead does its work
 * in its own completion callback.
 */
#include "shell/WebService.h"

#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SafeSave.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/LineFile.h"
#include "app/NavState.h"
#include "shell/WebClient.h"
#include "shell/WebState.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace kv {

namespace {

const QString kFormHeader = QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n");
const QString kChecking = QStringLiteral("確認中");
const QString kCannotCheck = QStringLiteral("確認できません");
const QString kInetError = QStringLiteral("Inet Error");

// The function-local static is constructed at first use, so it exists whenever a caller asks for
// it.
std::function<void()>& listener()
{
    static std::function<void()> f;
    return f;
}

QByteArray CheckDateBody()
{
    return FormField(QStringLiteral("checkdt"), Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// The fields of a cleaned answer, or none when it fails the marker test.
std::optional<QStringList> ValidFields(const QString& text)
{
    // A text without a percent sign gives a single field and fails, which is how "Inet Error" ends
    // up on the failure path of both handlers.
    const QStringList fields = text.split(u'%');
    if (fields.size() <= 1 || fields[0] != settings::ServerMarker())
        return std::nullopt;
    return fields;
}

// A label takes field i when the answer has it, else keeps its text.
void TakeField(QString& label, const QStringList& fields, int i)
{
    // An answer of four fields, for example, supplies index 2 but not 4 or 6, and those two labels
    // stay as they were.
    if (i < fields.size())
        label = fields[i];
}

void ServerLabelsFailed()
{
    gUpdatePanel.lblPgmSvr = gUpdatePanel.lblDataSvr = gUpdatePanel.lblHelpSvr = kCannotCheck;
    gUpdatePanel.getButtonsEnabled = false;
}

QString LogWorkPath() { return gProgramRoot + QStringLiteral("/logwork.txt"); }

// After a successful upload: the sent lines leave the log, everything else
// stays. When the log no longer starts with them it is left alone.
void RemoveUploadedLines(const QStringList& sent)
{
    const QString logPath = ErrorLogPath();
    const std::optional<QStringList> lines = ReadLineFile(logPath);
    // The log can grow or change between the post and its answer, so the sent lines are compared
    // with its start again. With 10 lines sent and a log grown from 12 to 15, the last 5 are kept.
    if (!lines || lines->size() < sent.size() || lines->mid(0, sent.size()) != sent)
        return;
    const QStringList rest = lines->mid(sent.size());
    if (rest.isEmpty()) {
        // remove also returns false when the file is already gone; only a log that still exists
        // counts as an error.
        if (!QFile::remove(logPath) && QFileInfo::exists(logPath))
            throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error: logfile.txt"));
        return;
    }
    QString why;
    if (!SafeWriteOwnFile(logPath, JoinCrLf(rest), &why))
        throw AppError(err::PathFileAccess, why);
}

}  // namespace

void ResetWebState()
{
    // The abort comes first: it marks the reply as dropped, so its completion returns early and
    // cannot write into the state cleared below.
    AbortWebRequests();
    gRequestPending = 0;
    gRequestMode = 0;
    gAccessState.clear();
    gUpdatePanel = UpdatePanelState{};
    gSvMessage = ServerNoticeState{};
    gUpdateButtonEnabled = true;
    listener() = {};
}

void SetWebStateListener(std::function<void()> f) { listener() = std::move(f); }

void NotifyWebState()
{
    if (listener())
        listener()();
}

QByteArray FormField(const QString& name, const QString& value)
{
    // Encoding turns & into %26 and % into %25, so a value cannot break up the form; the name is
    // sent unencoded.
    return name.toUtf8() + '=' + QUrl::toPercentEncoding(value);
}

QString CleanWebAnswer(const QString& answer)
{
    QString text = answer;
    if (text != kInetError) {
        const qsizetype end = text.indexOf(QStringLiteral("</body>"));
        if (end >= 0)
            text.truncate(end);
        const qsizetype start = text.indexOf(QStringLiteral("<body>"));
        // 6 is the length of the opening tag. For <html><body>A%B</body>, start is 6 and end is
        // 15, so n is 3 and the last three characters, A%B, remain. When either tag is missing
        // this step is skipped.
        const qsizetype n = end - start - 6;
        if (start >= 0 && end >= 0 && n > 0)
            text = text.right(n);
        text.remove(u'\r');
        text.remove(u'\n');
    }
    return Trim(text);
}

void HandleWebResponse(const QString& answer)
{
    const QString text = CleanWebAnswer(answer);
    if (gWebOwner == 1)
        WebDataProc(text);
}

void WebDataProc(const QString& text)
{
    // gRequestMode is read when the answer arrives, not when the post was made. kModeLogUpload has
    // no branch here, so an upload's answer changes no labels.
    if (gRequestMode == kModeVersionQuery)
        ShowServerVersions(text);
    else if (gRequestMode == kModeStartup)
        ApplyStartupResponse(text);
}

void ShowServerVersions(const QString& text)
{
    const std::optional<QStringList> fields = ValidFields(text);
    if (!fields) {
        ServerLabelsFailed();
        NotifyWebState();
        ShowNetFailure();
        return;
    }
    // This answer carries the server versions at 2, 4 and 6, while the start-up answer has them at
    // 3, 5 and 7; the two layouts are not interchangeable.
    TakeField(gUpdatePanel.lblPgmSvr, *fields, 2);
    TakeField(gUpdatePanel.lblDataSvr, *fields, 4);
    TakeField(gUpdatePanel.lblHelpSvr, *fields, 6);
    gUpdatePanel.getButtonsEnabled = true;
    NotifyWebState();
}

void ApplyStartupResponse(const QString& text)
{
    const std::optional<QStringList> fields = ValidFields(text);
    if (!fields) {
        ServerLabelsFailed();
        gSvMessage.failureColour = true;
        gSvMessage.text = QStringLiteral(
            "　インターネットに接続できないので、プログラム更新の情報など連絡メッセージを受信できません。");
        // Failure is an outcome too: this value makes StartupAnswerArrived true and ends the
        // menu's wait. No message box is raised here, unlike in ShowServerVersions.
        gAccessState = QStringLiteral("Access NG");
        gUpdateButtonEnabled = false;
        NotifyWebState();
        return;
    }
    TakeField(gUpdatePanel.lblPgmSvr, *fields, 3);
    TakeField(gUpdatePanel.lblDataSvr, *fields, 5);
    TakeField(gUpdatePanel.lblHelpSvr, *fields, 7);
    // The notice is the tenth field, so a shorter answer leaves the earlier text in place. A
    // longer notice is cut to kNoticeMaxLength.
    if (fields->size() > 9)
        gSvMessage.text = fields->at(9).left(kNoticeMaxLength);
    gUpdatePanel.getButtonsEnabled = true;
    gAccessState = QStringLiteral("Access OK");
    gUpdateButtonEnabled = true;
    NotifyWebState();
}

void ShowNetFailure()
{
    MsgBox(QStringLiteral("インターネットとの通信が成功しませんでした。\r\n\nインターネットとの接続を確認してください。"));
}

void SendStartupRequest()
{
    Guarded(QStringLiteral("f0100-"), [] {
        ErrEnter(QStringLiteral("010-"));
        // This value is neither of the two outcomes, so StartupAnswerArrived stays false until
        // ApplyStartupResponse sets one.
        gAccessState = QStringLiteral("Access Start");
        const QByteArray body = CheckDateBody();
        gRequestMode = kModeStartup;
        gRequestPending = 1;
        PostRequest(gBaseUrl + QStringLiteral("KorvantaDateVersion.php"), body, kFormHeader);
    });
}

void ShowUpdatePanel()
{
    gUpdatePanel.lblPgmSvr = gUpdatePanel.lblDataSvr = gUpdatePanel.lblHelpSvr = kChecking;
    gUpdatePanel.lblPgmUse = QString::fromLatin1(kProgramVersion);
    // The replacement for 0.00 affects the label only; gDataVersion itself is unchanged.
    gUpdatePanel.lblDataUse = gDataVersion == u"0.00" ? QStringLiteral("3.00") : gDataVersion;
    gUpdatePanel.lblHelpUse = gHelpVersion == u"0.00" ? QStringLiteral("4.00") : gHelpVersion;
    gRequestPending = 1;
    gRequestMode = kModeVersionQuery;
    bool posted = true;
    try {
        PostRequest(gBaseUrl + QStringLiteral("KorvantaVersion.php"), CheckDateBody(), kFormHeader);
    } catch (const AppError&) {
        // Another request is still running: its answer is not this one's.
        posted = false;
        // With the flag cleared, PostRequest's completion does not pass the other request's answer
        // to HandleWebResponse, where the mode set above would have it read as a version answer.
        gRequestPending = 0;
    }
    gUpdatePanel.shown = true;
    NotifyWebState();
    // The panel is already shown and published at this point; the failure text then replaces the
    // checking labels and brings up the message box.
    if (!posted)
        ShowServerVersions(kInetError);
}

void UploadErrorLog()
{
    const QString logPath = ErrorLogPath();
    if (!QFileInfo::exists(logPath))
        return;
    const std::optional<QStringList> lines = ReadLineFile(logPath);
    // No value means the log could not be read, which differs from an empty list: an empty log is
    // deleted below, an unreadable one is reported.
    if (!lines)
        throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error: logfile.txt"));
    if (lines->isEmpty()) {
        QFile::remove(logPath);
        QFile::remove(LogWorkPath());
        return;
    }
    const QStringList sent = lines->mid(0, 10);
    QString text;
    for (const QString& line : sent)
        text += line + QStringLiteral("\r\n");
    gRequestMode = kModeLogUpload;
    // The lines are captured by value because the answer arrives after this function has returned.
    // Without a success status nothing is removed, so the same lines are still there for a later
    // upload.
    PostRequest(gBaseUrl + QStringLiteral("KorvantaErrorWrite.php"), FormField(QStringLiteral("logdata"), text),
                kFormHeader, [sent](const WebResult& result) {
                    if (result.answered)
                        RemoveUploadedLines(sent);
                });
}

bool StartupAnswerArrived() { return gAccessState == u"Access OK" || gAccessState == u"Access NG"; }

}  // namespace kv
