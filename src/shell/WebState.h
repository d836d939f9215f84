#pragma once
// State of the online services: the pending flag and mode of the request in
// flight, the access state of the start-up request, and what the main menu
// shows of the server (the system-update panel's labels and buttons, the
// notice line, the "システム更新" button). The window-free code changes this
// state and then calls the listener the menu registered, which copies it into
// its controls.
#include <QString>

namespace kv {

// Request modes.
inline constexpr short kModeVersionQuery = 1;
inline constexpr short kModeStartup = 2;
inline constexpr short kModeHelpDownload = 4;
inline constexpr short kModeLogUpload = 9;

inline short gRequestPending = 0;  // 1 while an answer is awaited
inline short gRequestMode = 0;     // kind of the last request
inline QString gAccessState;       // "Access Start", "Access OK", "Access NG"

// The system-update panel fraDownLoad.
struct UpdatePanelState {
    QString lblPgmSvr, lblDataSvr, lblHelpSvr;  // server versions
    QString lblPgmUse, lblDataUse, lblHelpUse;  // versions in use
    bool getButtonsEnabled = true;              // btnPgmGet, btnDataGet, btnHelpGet
    bool shown = false;                         // fraDownLoad visible
};
inline UpdatePanelState gUpdatePanel;

// The notice line lblSvMessage. The text comes from the server: the menu
// shows it as plain text, never as rich text.
struct ServerNoticeState {
    QString text;
    bool failureColour = false;  // back colour RGB(255, 128, 128)
};
inline ServerNoticeState gSvMessage;

inline bool gUpdateButtonEnabled = true;  // btnUpdate

// Longest notice text kept from an answer.
inline constexpr int kNoticeMaxLength = 300;

// Back to the values at program start (also drops the listener).
void ResetWebState();

}  // namespace kv
