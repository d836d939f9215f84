#pragma once
// The program's application object: every event it hands out is guarded. An
// error that an event handler lets through (an exception out of a slot, a
// closeEvent, a timer, an event filter) would otherwise end the program with
// all its windows and their unsaved work. Here it ends only the event that
// raised it: the error goes to the handler the program installs (which writes
// it to the error log), the event counts as not handled, and the program goes
// on. A close event whose handler failed is ignored, so the window stays open
// with what it holds (a close event starts accepted).
//
// The user is told once, with a plain box after the failed dispatch has ended
// (never from inside it). While that box is pending or open, further errors
// are only handed to the handler.
//
// A window (or its window-system window) asked to close again while its
// close is still being handled (its question about closing, or a box the
// close shows, is open and the user clicks the window's close box) stays
// open: the second close is ignored, and the first one decides.
#include <QApplication>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>

namespace kv {

// What the box says.
inline const QString kUnexpectedErrorMessage =
    QStringLiteral("予期しないエラーが発生しました。エラーの内容はログファイル（logfile.txt）に記録しました。"
                   "作業はそのまま続けられます。");

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    // Takes an error that left an event handler; called on the program's
    // thread. It must not throw (what it throws is dropped).
    using ErrorHandler = std::function<void(std::exception_ptr error)>;

    // argc must outlive the object, as for QApplication.
    GuardedApplication(int& argc, char** argv);

    // Installs the handler of the errors that leave an event handler (none
    // at first: the error is dropped, the user is still told).
    void SetUnexpectedErrorHandler(ErrorHandler handler);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // On the program's thread: the error handed on, the user told.
    void unexpectedError(std::exception_ptr error);
    // Shows the box about an unexpected error; queued.
    void tell();

    ErrorHandler m_handler;
    // The windows (by their widget, and by address only: never used to reach
    // one) whose close is being handled: asked by code, or by the window
    // system (the close box), which then asks the widget in turn.
    QSet<const QObject*> m_widgetsClosing;
    QSet<const QObject*> m_systemClosing;
    // A box about an unexpected error is pending or open.
    bool m_boxPendingOrOpen = false;
};

}  // namespace kv
