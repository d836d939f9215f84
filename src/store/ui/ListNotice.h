#pragma once
// The message that the user's own scenes could not be listed
// (TellOwnScenesNotListed), told over the list window that lists them.
class QWidget;

namespace kv {

// Tells it once the events at hand are handled and while the list is shown,
// so that it stands over the list: a list that reads its scenes before it is
// shown tells it after it is. The lists call it after every reading of their
// scenes and whenever they are shown.
void TellOwnScenesNotListedOver(QWidget* list);

}  // namespace kv
