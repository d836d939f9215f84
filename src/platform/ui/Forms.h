#pragma once
// The program's windows by name. Each window class registers a factory under
// its name ("frmMainMenu", "frmTacticsSubMenu", ...); navigation loads, shows,
// hides and unloads windows through these names, and the registry keeps the
// list of loaded windows in load order.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace kv::forms {

using Factory = std::function<QWidget*()>;

void Register(const QString& name, Factory factory);
bool IsRegistered(const QString& name);
// Forgets a registration (tests use it to stand a program without that window).
void Unregister(const QString& name);

// The loaded window of that name, loading it (running its factory) when needed.
// nullptr when no such window is registered.
QWidget* Load(const QString& name);
// The loaded window of that name, or nullptr; never loads.
QWidget* Find(const QString& name);
bool IsLoaded(const QString& name);

// Load (when needed) and show / hide.
QWidget* Show(const QString& name);
void Hide(const QString& name);

// Close and destroy the window; its close handler runs.
void Unload(const QString& name);

// Names of the loaded windows, oldest first.
QStringList LoadedNames();

// Typed access.
template <class T>
T* LoadAs(const QString& name) { return qobject_cast<T*>(Load(name)); }
template <class T>
T* FindAs(const QString& name) { return qobject_cast<T*>(Find(name)); }

// Places a window at the top left of the screen's available area. The place
// is that of the window's frame, so a window manager's title bar and close box
// lie on screen too.
void PlaceTopLeft(QWidget* window);

// Tests: forget every registration and unload everything.
void ResetForTest();

}  // namespace kv::forms
