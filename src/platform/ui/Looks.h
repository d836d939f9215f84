#pragma once
// Looks shared by the windows that the style does not give by itself.
class QAbstractButton;

namespace kv {

// An option button or check box on a dark window background: its indicator
// is drawn dark with a light rim and a light mark, so the chosen option shows
// the filled mark and the others an empty ring (a light indicator on a dark
// window reads the other way round).
void DarkBackIndicator(QAbstractButton* button);

}  // namespace kv
