#pragma once
// The three form posts to the maker's service (start-up request, version
// query, error-log upload), the cleaning of their answers and what the main
// menu shows of them (see WebState.h).
#include <QByteArray>
#include <QString>
#include <functional>

namespace kv {

// The menu registers this to copy WebState into its controls after a change.
void SetWebStateListener(std::function<void()> listener);
void NotifyWebState();

// A form field "name=value" with the value percent-encoded as UTF-8.
QByteArray FormField(const QString& name, const QString& value);

// The payload of an answer page: the text between the first "<body>" and the
// first "</body>" (the whole text when they are missing), without CR and LF,
// trimmed. "Inet Error" stays as it is.
QString CleanWebAnswer(const QString& answer);

// Cleans an answer and, while the menu receives answers (gWebOwner = 1),
// hands it to WebDataProc.
void HandleWebResponse(const QString& answer);

// Applies a cleaned answer by gRequestMode: 1 version query, 2 start-up
// request; other modes are ignored.
void WebDataProc(const QString& text);
void ShowServerVersions(const QString& text);
void ApplyStartupResponse(const QString& text);

// "インターネットとの通信が成功しませんでした。" box.
void ShowNetFailure();

// Posts the start-up request (access state "Access Start", mode 2, pending).
// Errors are logged under "f0100-" "010-".
void SendStartupRequest();

// The "システム更新" button: versions in use, server labels "確認中", the
// version query posted, the panel shown.
void ShowUpdatePanel();

// Posts up to the ten oldest lines of the error log. They are removed from
// the log once the server has taken them; lines written meanwhile stay.
// Throws when the log cannot be read or the post cannot be started.
void UploadErrorLog();

// True once the start-up request has its outcome ("Access OK" or "Access
// NG"): the condition of the menu's start-up wait.
bool StartupAnswerArrived();

}  // namespace kv
